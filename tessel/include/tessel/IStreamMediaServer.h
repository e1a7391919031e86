/*
 * Declares the stream media server interface and its observer, on the same pattern as the other
 * servers. Observers added through AddObserver receive a Param whose kind marks the event. NetInfo
 * gives the address with its configuration, RTSP and SNMP agent ports in one network zone. The
 * server's net-zone base is built on that record and ServerNetZoneIds.
 */
#pragma once

#include <tessel/IBaseObserver.h>
#include <tessel/IBaseServer.h>
#include <tessel/Types.h>

#include <cstdint>
#include <string>

namespace tessel {

class TESSEL_API IStreamMediaServerObserver : public IBaseObserver {
public:
    // One address of the server in one network zone.
    struct NetInfo {
        bool installSite = false;
        std::string address;
        int netZoneId = -1;
        std::uint16_t configPort = 0;
        std::uint16_t rtspPort = 0;
        std::uint16_t snmpAgentPort = 0;
    };

    struct Param {
        int cmsId = -1;
        int serverId = -1;
        int kind = 0; // 0 came online, 1 went offline, 6 work status stored
        std::string text1;
        std::string text2;
        int value1 = 0;
        int value2 = 0;
        int value3 = 0;
    };

    ~IStreamMediaServerObserver() override;
    virtual void OnStreamMediaServerNotify(const Param& param) = 0;
};

// This is an extern template: the instantiation is compiled once elsewhere, not in each file that
// includes this header.
extern template class IBaseServerNetZone<IStreamMediaServerObserver::NetInfo, ServerNetZoneIds>;

class TESSEL_API IStreamMediaServer
    : public IBaseServer,
      public IBaseServerNetZone<IStreamMediaServerObserver::NetInfo, ServerNetZoneIds> {
public:
    ~IStreamMediaServer() override;
    virtual std::uint16_t GetPort() = 0;
    virtual int StreamMediaServerReserved9() = 0;
    virtual std::string StreamMediaServerReserved10() = 0;
    // Returned by value, so the caller's copy does not follow later changes to the server.
    virtual StreamMediaServerStruct GetStreamMediaServerStruct() = 0;
    virtual bool GetWorkStatus(StreamMediaServerWorkState& status) = 0;
    virtual bool AddObserver(IStreamMediaServerObserver* observer) = 0;
    virtual bool RemoveObserver(IStreamMediaServerObserver* observer) = 0;
    virtual bool RemoveObserverAndWait(IStreamMediaServerObserver* observer) = 0;
};

} // namespace tessel
