/*
 * Answers address, adapter and traffic questions from the C socket library and Linux files:
 * numeric parsing through inet_pton, the adapter list from getifaddrs, and per-adapter counters
 * from /proc/net/dev with link speed from sysfs. Every failure records an errno through Fail.
 */
#include <zrt/Net.h>

#include "LastError.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <ifaddrs.h>
#include <map>
#include <net/if.h>
#include <new>
#include <sstream>
#include <string>

using zrt_detail::Fail;

int ZRT_InetPton(const char* text, ZRT_IpAddress* pAddress)
{
    if (!text)
        return Fail(EINVAL);
    // Zeroed so an IPv4 address leaves bytes 4 to 15 at 0; the IPv4 form is tried first.
    ZRT_IpAddress address{};
    if (::inet_pton(AF_INET, text, address.bytes) == 1) {
        address.family = 4;
    } else if (::inet_pton(AF_INET6, text, address.bytes) == 1) {
        address.family = 6;
    } else {
        return Fail(EINVAL);
    }
    if (pAddress)
        *pAddress = address;
    return 0;
}

int ZRT_GetAdapterInfo(ZRT_AdapterInfo** ppList)
{
    if (!ppList)
        return Fail(EINVAL);
    *ppList = nullptr;

    ifaddrs* addresses = nullptr;
    if (::getifaddrs(&addresses) != 0)
        return Fail(errno);
    // One entry per interface (getifaddrs lists one per address family).
    std::map<unsigned int, std::string> adapters;
    for (const ifaddrs* a = addresses; a; a = a->ifa_next) {
        if (!a->ifa_name || (a->ifa_flags & IFF_LOOPBACK))
            continue;
        // The map keys by index, which both drops repeats of an interface and yields ascending
        // order; emplace keeps the first name seen for an index.
        const unsigned int index = ::if_nametoindex(a->ifa_name);
        if (index != 0)
            adapters.emplace(index, a->ifa_name);
    }
    ::freeifaddrs(addresses);

    // ppNext points at the link to fill next, starting with *ppList, so each node is appended in
    // map order.
    ZRT_AdapterInfo** ppNext = ppList;
    for (const auto& [index, name] : adapters) {
        auto* info = new (std::nothrow) ZRT_AdapterInfo{};
        if (!info) {
            // A failed allocation frees the nodes already linked, so the caller gets no partial
            // list.
            ZRT_FreeAdapterInfo(*ppList);
            *ppList = nullptr;
            return Fail(ENOMEM);
        }
        info->index = index;
        // Names longer than 63 bytes are cut to fit, always with a terminating null.
        std::snprintf(info->name, sizeof info->name, "%s", name.c_str());
        *ppNext = info;
        ppNext = &info->pNext;
    }
    return 0;
}

void ZRT_FreeAdapterInfo(ZRT_AdapterInfo* pList)
{
    while (pList) {
        ZRT_AdapterInfo* next = pList->pNext;
        delete pList;
        pList = next;
    }
}

namespace {

// Link speed from sysfs (megabits per second); virtual and disconnected
// adapters have none.
uint64_t LinkSpeed(const std::string& name)
{
    std::ifstream file("/sys/class/net/" + name + "/speed");
    long long megabits = 0;
    if (!(file >> megabits) || megabits <= 0)
        return 0;
    // Example: a speed file reading 1000 gives 1,000,000,000 bits per second; a negative or
    // unreadable value gives 0.
    return static_cast<uint64_t>(megabits) * 1000000u;
}

// The adapter's line of /proc/net/dev: "name: rx_bytes 7 more rx fields tx_bytes ...".
bool ReadCounters(const std::string& name, uint64_t& received, uint64_t& sent)
{
    std::ifstream file("/proc/net/dev");
    std::string line;
    while (std::getline(file, line)) {
        const size_t colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        const size_t first = line.find_first_not_of(' ');
        // The text between the leading spaces and the colon must equal name exactly, so "eth1"
        // does not match "eth10".
        if (first >= colon || line.compare(first, colon - first, name) != 0)
            continue;
        std::istringstream fields(line.substr(colon + 1));
        uint64_t value[9] = {};
        for (uint64_t& v : value) {
            if (!(fields >> v))
                return false;
        }
        received = value[0];
        // Example: "  eth0: 1500 10 0 0 0 0 0 0 900 ..." gives received 1500 and sent 900;
        // value[8] is the ninth number.
        sent = value[8];
        return true;
    }
    return false;
}

} // namespace

int ZRT_GetNetWorkFlowData(ZRT_NetWorkFlowData* pData)
{
    if (!pData)
        return Fail(EINVAL);
    char name[IF_NAMESIZE] = {};
    // if_indextoname fails for an index with no interface; ENODEV is recorded when errno is 0.
    if (!::if_indextoname(pData->index, name))
        return Fail(errno ? errno : ENODEV);
    uint64_t received = 0;
    uint64_t sent = 0;
    if (!ReadCounters(name, received, sent))
        return Fail(ENODEV);
    pData->linkSpeed = LinkSpeed(name);
    pData->bytesReceived = received;
    pData->bytesSent = sent;
    return 0;
}
