/*
 * Looks up host IPv4 addresses and the local hardware addresses for network drive code.
 * GetAddressByName resolves a name into dotted strings, kept in resolver order and without
 * repeats. GetLocalMacAddr reads each interface's address file under /sys/class/net and returns
 * the addresses ordered by interface name. Both return an empty vector rather than reporting a
 * failure.
 */
#include <Plinth/NetDriveUtil.h>

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace Plinth {
namespace NetDriveUtil {

std::vector<std::string> GetAddressByName(const std::string& host)
{
    std::vector<std::string> result;
    if (host.empty())
        return result;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* list = nullptr;
    if (getaddrinfo(host.c_str(), nullptr, &hints, &list) != 0)
        return result;
    for (addrinfo* ai = list; ai; ai = ai->ai_next) {
        if (ai->ai_family != AF_INET || !ai->ai_addr)
            continue;
        char text[INET_ADDRSTRLEN] = {};
        const auto* sin = reinterpret_cast<const sockaddr_in*>(ai->ai_addr);
        if (inet_ntop(AF_INET, &sin->sin_addr, text, sizeof(text)) &&
            std::find(result.begin(), result.end(), text) == result.end())
            result.emplace_back(text);
    }
    freeaddrinfo(list);
    return result;
}

std::vector<std::string> GetLocalMacAddr()
{
    namespace fs = std::filesystem;
    std::vector<std::pair<std::string, std::string>> found; // interface, address
    std::error_code ec;
    for (fs::directory_iterator it("/sys/class/net", ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name == "lo")
            continue;
        std::ifstream in(it->path() / "address");
        std::string mac;
        // Only the 17-character colon form is kept; an unreadable file or an all-zero address is
        // skipped.
        if (!(in >> mac) || mac.size() != 17 || mac == "00:00:00:00:00:00")
            continue;
        found.emplace_back(name, mac);
    }
    // Pairs sort by interface name first, so the output order does not depend on directory order.
    std::sort(found.begin(), found.end());
    std::vector<std::string> result;
    for (const auto& f : found)
        result.push_back(f.second);
    return result;
}

} // namespace NetDriveUtil
} // namespace Plinth
