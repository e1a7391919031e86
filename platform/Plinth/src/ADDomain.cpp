/*
 * Turns a host name or address text into one dotted IPv4 address, and reads the effective user's
 * name and the host's DNS domain from the system.
 */
#include <Plinth/ADDomain.h>

#include <Plinth/NetDriveUtil.h>

#include <arpa/inet.h>
#include <netdb.h>
#include <pwd.h>
#include <unistd.h>

#include <cstring>
#include <vector>

namespace Plinth {
namespace ADDomain {

bool DomainNnameResolution(std::string& out, const std::string& in)
{
    out.clear();
    in_addr addr{};
    // Text that already parses as IPv4 is rewritten in dotted form without any lookup.
    if (inet_pton(AF_INET, in.c_str(), &addr) == 1) {
        char text[INET_ADDRSTRLEN] = {};
        if (!inet_ntop(AF_INET, &addr, text, sizeof(text)))
            return false;
        out = text;
        return true;
    }
    const std::vector<std::string> addresses = NetDriveUtil::GetAddressByName(in);
    if (addresses.empty())
        return false;
    // Only the first address the lookup gives is kept.
    out = addresses.front();
    return true;
}

bool GetADDomainInformation(std::string& domain, std::string& user)
{
    domain.clear();
    user.clear();
    // A user entry larger than this buffer makes getpwuid_r fail, leaving user empty.
    std::vector<char> buffer(16384);
    passwd pw{};
    passwd* found = nullptr;
    if (getpwuid_r(geteuid(), &pw, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_name)
        user = found->pw_name;

    // The domain is what follows the first dot of the host's full name.
    char host[256] = {};
    // Passing one byte less keeps a terminator even if a long name is cut.
    if (gethostname(host, sizeof(host) - 1) == 0) {
        addrinfo hints{};
        hints.ai_flags = AI_CANONNAME;
        addrinfo* list = nullptr;
        std::string full = host;
        // Only a name without a dot asks for the canonical name: "pc1" resolving to "pc1.ad.local"
        // yields domain "ad.local".
        if (full.find('.') == std::string::npos && getaddrinfo(host, nullptr, &hints, &list) == 0) {
            if (list && list->ai_canonname)
                full = list->ai_canonname;
            freeaddrinfo(list);
        }
        const std::size_t dot = full.find('.');
        if (dot != std::string::npos)
            domain = full.substr(dot + 1);
    }
    // Success depends on the user alone; the domain may still be empty.
    return !user.empty();
}

} // namespace ADDomain
} // namespace Plinth
