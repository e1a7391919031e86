/*
 * Declares the park event server interface and the observer that receives its notices. Each
 * observer passed to AddObserver is handed a Param whose kind tells what happened to the server
 * named by cmsId and serverId. NetInfo gives the server's address with its control and command
 * ports in one network zone. The server's net-zone base is built on that record and on
 * ServerNetZoneIds.
 */
#pragma once

#include <tessel/IBaseObserver.h>
#include <tessel/IBaseServer.h>
#include <tessel/Types.h>

#include <cstdint>
#include <string>

namespace tessel {

class TESSEL_API IParkEventServerObserver : public IBaseObserver {
public:
    // One address of the server in one network zone.
    struct NetInfo {
        bool installSite = false;
        std::string address;
        int netZoneId = -1;
        std::uint16_t controlPort = 0;
        std::uint16_t commandPort = 0;
    };

    struct Param {
        int cmsId = -1;
        int serverId = -1;
        int kind = 0; // 0 came online, 1 went offline, 3 status record changed
        std::string text1;
        std::string text2;
        int value1 = 0;
        int value2 = 0;
        int value3 = 0;
    };

    ~IParkEventServerObserver() override;
    virtual void OnParkEventServerNotify(const Param& param) = 0;
};

// This is an explicit instantiation declaration. Files that include this header do not instantiate
// the base themselves; they rely on an explicit instantiation compiled elsewhere.
extern template class IBaseServerNetZone<IParkEventServerObserver::NetInfo, ServerNetZoneIds>;

class TESSEL_API IParkEventServer
    : public IBaseServer,
      public IBaseServerNetZone<IParkEventServerObserver::NetInfo, ServerNetZoneIds> {
public:
    ~IParkEventServer() override;
    virtual std::uint16_t GetCmdPort() = 0;  // the port the console logs in on
    virtual std::uint16_t GetCtrlPort() = 0;
    virtual ParkEventServerStruct GetPESServerStruct() = 0;
    virtual bool GetWorkStatus(ParkEventServerWorkState& status) = 0;
    virtual bool AddObserver(IParkEventServerObserver* observer) = 0;
    virtual bool RemoveObserver(IParkEventServerObserver* observer) = 0;
    virtual bool RemoveObserverAndWait(IParkEventServerObserver* observer) = 0;
};

} // namespace tessel
