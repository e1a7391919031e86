#pragma once

#include <tessel/Export.h>
#include <tessel/Types.h>

#include <string>
#include <vector>

namespace tessel {

// What every server shares; the first base of each server interface.
class TESSEL_API IBaseServer {
public:
    virtual ~IBaseServer();
    virtual int GetID() = 0;
    virtual int BaseServerReserved2() = 0;
    virtual std::string GetName() = 0;
    virtual int GetServerType() = 0; // a Device::DeviceCategory value
    virtual std::string GetAddress() = 0;
    virtual bool IsOnline() = 0;
    virtual int GetStatusValue() = 0;
};

// A server's addresses, one per network zone; the second base of each server
// interface, with its own table.
template <typename NetInfo, typename NetZoneIds>
class TESSEL_API IBaseServerNetZone {
public:
    virtual ~IBaseServerNetZone();
    // The first entry in the zone where the server is installed, else a default entry.
    virtual NetInfo GetInstallSiteNetInfo() = 0;
    // Picks the entry reachable from the given zones, as configured.
    virtual bool MatchNetInfo(NetInfo& out, const NetZoneIds& ids) = 0;
    // Adds the server's zones to ids.
    virtual void GetNetZoneIds(NetZoneIds& ids) = 0;
    virtual void GetNetInfoList(std::vector<NetInfo>& out) = 0;
    // MatchNetInfo, then the picked address resolved in place.
    virtual bool GetNetInfo(NetInfo& out, const NetZoneIds& ids) = 0;
};

template <typename NetInfo, typename NetZoneIds>
IBaseServerNetZone<NetInfo, NetZoneIds>::~IBaseServerNetZone() = default;

} // namespace tessel
