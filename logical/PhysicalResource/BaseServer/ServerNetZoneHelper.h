#pragma once

#include <Plinth/ADDomain.h>
#include <tessel/Types.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace ParkingLot {

// The addresses of a server by network zone, and the choice of the one the
// console should use. NetInfo begins with installSite, address, netZoneId.
template <class NetInfo>
class CServerNetZoneHelper {
public:
    explicit CServerNetZoneHelper(std::vector<NetInfo> netInfos) : m_vecNetInfo(std::move(netInfos)) {}
    virtual ~CServerNetZoneHelper() = default;

    // The entry of the zone the server is installed in; a default one when
    // no entry is marked.
    NetInfo GetInstallSiteNetInfo() const
    {
        for (const NetInfo& info : m_vecNetInfo) {
            if (info.installSite)
                return info;
        }
        return NetInfo();
    }

    // The entry of the current zone, else of the first further zone that has
    // one, else the only entry; false (out untouched) when none fits.
    bool FindNetInfo(NetInfo& out, const tessel::ServerNetZoneIds& ids) const
    {
        for (const NetInfo& info : m_vecNetInfo) {
            if (info.netZoneId == ids.curNetZoneId) {
                out = info;
                return true;
            }
        }
        for (const NetInfo& info : m_vecNetInfo) {
            if (std::find(ids.otherNetZoneIds.begin(), ids.otherNetZoneIds.end(), info.netZoneId) !=
                ids.otherNetZoneIds.end()) {
                out = info;
                return true;
            }
        }
        if (m_vecNetInfo.size() == 1) {
            out = m_vecNetInfo.front();
            return true;
        }
        return false;
    }

    // The install zone becomes the current id (a later marked entry wins),
    // every other zone is appended to the further ids. Out is not cleared.
    void GetNetZoneIds(tessel::ServerNetZoneIds& out) const
    {
        for (const NetInfo& info : m_vecNetInfo) {
            if (info.installSite)
                out.curNetZoneId = info.netZoneId;
            else
                out.otherNetZoneIds.push_back(info.netZoneId);
        }
    }

    std::vector<NetInfo> GetNetInfos() const { return m_vecNetInfo; }

    // FindNetInfo with the chosen address resolved to a dotted address.
    bool GetNetInfo(NetInfo& out, const tessel::ServerNetZoneIds& ids) const
    {
        if (!FindNetInfo(out, ids))
            return false;
        std::string resolved;
        const bool ok = Plinth::ADDomain::DomainNnameResolution(resolved, out.address);
        out.address = resolved;
        return ok;
    }

private:
    std::vector<NetInfo> m_vecNetInfo;
};

} // namespace ParkingLot
