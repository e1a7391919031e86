/*
 * Declares an event server and its observer in the same shape as the other server interfaces.
 * IBaseServer gives identity and status, and IBaseServerNetZone, built on this observer's NetInfo,
 * gives the addresses in each zone. The server adds a port, the full record, a work-status call
 * and observer registration. Changes reach observers through OnEventServerNotify.
 */
#pragma once

#include <tessel/IBaseObserver.h>
#include <tessel/IBaseServer.h>
#include <tessel/Types.h>

#include <cstdint>
#include <string>

namespace tessel {

class TESSEL_API IEventServerObserver : public IBaseObserver {
public:
    // One address of the server in one network zone.
    struct NetInfo {
        // A bool here, where ICVRServerObserver::NetInfo has an int, so the two NetInfo types
        // cannot stand in for each other.
        bool installSite = false;
        std::string address;
        int netZoneId = -1;
        // Three ports for each zone entry, against one port in ICVRServerObserver::NetInfo.
        std::uint16_t httpPort = 0;
        std::uint16_t dataPort = 0;
        std::uint16_t snmpPort = 0;
    };

    struct Param {
        int cmsId = -1;
        int serverId = -1;
        int kind = 0;
        std::string text1;
        std::string text2;
        std::uint16_t shortValue = 0;
        int value1 = 0;
        int value2 = 0;
    };

    ~IEventServerObserver() override;
    virtual void OnEventServerNotify(const Param& param) = 0;
};

// Stops implicit instantiation in the files that include this header. Exactly one translation unit
// must instantiate it explicitly.
extern template class IBaseServerNetZone<IEventServerObserver::NetInfo, ServerNetZoneIds>;

class TESSEL_API IEventServer
    : public IBaseServer,
      public IBaseServerNetZone<IEventServerObserver::NetInfo, ServerNetZoneIds> {
public:
    ~IEventServer() override;
    // The server's single port, kept apart from the three ports in each NetInfo entry.
    virtual std::uint16_t GetPort() = 0;
    virtual EventServerStruct GetEventServerStruct() = 0;
    // The event server keeps no work status of its own: the record is opaque here.
    virtual bool GetWorkStatus(void* status) = 0;
    // Observers added here receive OnEventServerNotify and leave through RemoveObserver or
    // RemoveObserverAndWait.
    virtual bool AddObserver(IEventServerObserver* observer) = 0;
    virtual bool RemoveObserver(IEventServerObserver* observer) = 0;
    virtual bool RemoveObserverAndWait(IEventServerObserver* observer) = 0;
};

} // namespace tessel
