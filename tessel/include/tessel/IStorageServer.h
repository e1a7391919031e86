/*
 * Declares the storage server interface and its observer. Each observer registered with
 * AddObserver receives a Param whose kind marks the event for the server named by cmsId and
 * serverId. NetInfo holds the server's address and its control, HTTP, RTSP and SNMP ports in one
 * network zone. The server's net-zone base is built on that record and ServerNetZoneIds, and
 * GetStorageServerStruct returns the flat record by value.
 */
#pragma once

#include <tessel/IBaseObserver.h>
#include <tessel/IBaseServer.h>
#include <tessel/Types.h>

#include <cstdint>
#include <string>

namespace tessel {

class TESSEL_API IStorageServerObserver : public IBaseObserver {
public:
    // One address of the server in one network zone.
    struct NetInfo {
        bool installSite = false;
        std::string address;
        int netZoneId = -1;
        std::uint16_t controlPort = 0;
        std::uint16_t httpPort = 0;
        std::uint16_t rtspPort = 0;
        std::uint16_t snmpPort = 0;
    };

    struct Param {
        int cmsId = -1;
        int serverId = -1;
        int kind = 0; // 0 came online, 1 went offline, 6 work status stored
        std::string text1;
        std::string text2;
        std::uint16_t shortValue = 0;
        int value1 = 0;
        int value2 = 0;
    };

    ~IStorageServerObserver() override;
    virtual void OnStorageServerNotify(const Param& param) = 0;
};

// Declared extern, so each file that includes this header uses the instantiation compiled
// elsewhere instead of building its own.
extern template class IBaseServerNetZone<IStorageServerObserver::NetInfo, ServerNetZoneIds>;

class TESSEL_API IStorageServer
    : public IBaseServer,
      public IBaseServerNetZone<IStorageServerObserver::NetInfo, ServerNetZoneIds> {
public:
    ~IStorageServer() override;
    virtual std::uint16_t GetPort() = 0;
    virtual StorageServerStruct GetStorageServerStruct() = 0;
    virtual int GetConnectSSHandle() = 0; // connects on first use
    virtual bool GetWorkStatus(StorageServerWorkState& status) = 0;
    virtual bool AddObserver(IStorageServerObserver* observer) = 0;
    virtual bool RemoveObserver(IStorageServerObserver* observer) = 0;
    virtual bool RemoveObserverAndWait(IStorageServerObserver* observer) = 0;
};

} // namespace tessel
