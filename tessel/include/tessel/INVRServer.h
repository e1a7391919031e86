#pragma once

#include <tessel/IBaseObserver.h>
#include <tessel/IBaseServer.h>
#include <tessel/Types.h>

#include <cstdint>
#include <string>

namespace tessel {

class TESSEL_API INVRServerObserver : public IBaseObserver {
public:
    // One address of the server in one network zone.
    struct NetInfo {
        bool installSite = false;
        std::string address;
        int netZoneId = -1;
        std::uint16_t port = 0;
        std::uint16_t controlPort = 0;
    };

    struct Param {
        int cmsId = -1;
        int serverId = -1;
        int kind = 0; // 0 came online, 1 went offline, 2 log-in result stored, 6 work status stored
        std::string text1;
        std::string text2;
        std::uint16_t shortValue = 0;
        int value1 = 0;
        int value2 = 0;
    };

    ~INVRServerObserver() override;
    virtual void OnNVRServerNotify(const Param& param) = 0;
};

extern template class IBaseServerNetZone<INVRServerObserver::NetInfo, ServerNetZoneIds>;

class TESSEL_API INVRServer
    : public IBaseServer,
      public IBaseServerNetZone<INVRServerObserver::NetInfo, ServerNetZoneIds> {
public:
    ~INVRServer() override;
    virtual int GetLoginHandle() = 0; // -1 when not logged in
    virtual NVRServerStruct GetNVRServerStruct() = 0;
    virtual bool GetWorkStatus(NVRServerWorkState& status) = 0;
    virtual long GetConnectNVRSHandle() = 0; // -1 when the HTTP client could not be created
    virtual void GetNVRIpAndPort(std::string& address, std::uint16_t& port) = 0;
    virtual void GetNVRIpAndConfigPort(std::string& address, std::uint16_t& port) = 0;
    virtual bool Login() = 0; // posts the log-in and returns at once
    virtual void Logout(bool asynchronous) = 0;
    virtual bool IsLogin() = 0;
    virtual bool AddObserver(INVRServerObserver* observer) = 0;
    virtual bool RemoveObserver(INVRServerObserver* observer) = 0;
    virtual bool RemoveObserverAndWait(INVRServerObserver* observer) = 0;
};

} // namespace tessel
