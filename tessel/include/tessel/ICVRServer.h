/*
 * Declares a server and its observer. The server takes identity and status from IBaseServer and
 * its addresses in each network zone from IBaseServerNetZone, built on this observer's NetInfo. It
 * adds log-in, a full record, work status and observer registration. Changes reach observers
 * through OnCVRServerNotify, where Param's kind says which event happened.
 */
#pragma once

#include <tessel/IBaseObserver.h>
#include <tessel/IBaseServer.h>
#include <tessel/Types.h>

#include <cstdint>
#include <string>

namespace tessel {

class TESSEL_API ICVRServerObserver : public IBaseObserver {
public:
    // One address of the server in one network zone.
    struct NetInfo {
        int installSite = 0; // a flag held in 32 bits
        std::string address;
        int netZoneId = -1;
        std::uint16_t port = 0;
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

    ~ICVRServerObserver() override;
    virtual void OnCVRServerNotify(const Param& param) = 0;
};

// Stops each file that includes this header from instantiating the template itself. Exactly one
// translation unit must provide the explicit instantiation.
extern template class IBaseServerNetZone<ICVRServerObserver::NetInfo, ServerNetZoneIds>;

class TESSEL_API ICVRServer
    : public IBaseServer,
      public IBaseServerNetZone<ICVRServerObserver::NetInfo, ServerNetZoneIds> {
public:
    ~ICVRServer() override;
    virtual int GetLoginHandle() = 0; // -1 when not logged in
    virtual CVRServerStruct GetCVRServerStruct() = 0;
    // Fills a caller-owned record, so the status stays valid after the call.
    virtual bool GetWorkStatus(CVRServerWorkState& status) = 0;
    virtual bool Login() = 0;
    // Returns nothing, unlike IBaseDevice::Logout, so only IsLogin or GetLoginHandle show the
    // outcome.
    virtual void Logout(bool asynchronous) = 0;
    virtual bool IsLogin() = 0;
    virtual bool AddObserver(ICVRServerObserver* observer) = 0;
    virtual bool RemoveObserver(ICVRServerObserver* observer) = 0;
    virtual bool RemoveObserverAndWait(ICVRServerObserver* observer) = 0;
};

} // namespace tessel
