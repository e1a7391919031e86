#pragma once

#include "logical/Common/ObserverableWrap.h"
#include "logical/PhysicalResource/BaseServer/ServerNetZoneHelper.h"

#include <Plinth/RunnableMethod.h>
#include <tessel/IParkEventServer.h>
#include <zrt/Mutex.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace linkmoor {
struct PESGuardData;
}

namespace ParkingLot {

struct ServerConfigStruct;

namespace details {
class CPESEmbeddedServer;
}

// A park event server of the site: passages, alarms and change notices come
// from it and the console's commands go to it. Logged in through the network
// library's park-event-server connection (not the device SDK) with the
// operator's user id and central-server session, and armed so that it
// pushes its events. Its configuration and log-in live in an embedded base
// server.
class CPESServer : public CObserverableWrap<CPESServer, tessel::IParkEventServerObserver>,
                   public CServerNetZoneHelper<tessel::IParkEventServerObserver::NetInfo> {
public:
    using NetInfo = tessel::IParkEventServerObserver::NetInfo;

    // The ports are those of the entry of the current central server's zone.
    CPESServer(const ServerConfigStruct& config, std::vector<NetInfo> netInfos, std::uint16_t controlPort,
               std::uint16_t commandPort);
    ~CPESServer() override;

    // Logs in unless logged in; the handle, or -1 (nobody logged in to the
    // console, or the server refused or cannot be reached). Blocks the caller
    // for the exchange.
    virtual int SynchLogin();
    // Logs out when logged in; the flag is not used.
    virtual void Logout(bool asynchronous);
    // The manager's key.
    virtual std::string GetIndexCode() const;

    // True while the log-in's connection stands; a log-in whose connection
    // dropped is forgotten here, so the next SynchLogin logs in again.
    bool IsLoggedIn() const;
    int GetLoginHandle() const;
    // Arms or disarms a gateway; false without a call when not logged in.
    bool Guard(const linkmoor::PESGuardData& data);

    int GetID() const;
    bool IsID(int id) const { return id == GetID(); }
    int GetRecordInt() const;
    bool IsValid() const;
    tessel::ParkEventServerStruct GetPESServerStruct() const;

    bool GetStatus(tessel::ParkEventServerWorkState& status) const;
    // Always notifies kind 3.
    void SetStatus(const tessel::ParkEventServerWorkState& status);
    // Notifies kind 0 or 1 only when the online flag changed.
    void UpdateOnlineStatus(bool online, int statusValue);

private:
    // Ends the stored log-in, if any, and answers its handle (-1 for none).
    int TakeLoginHandle() const;
    void ForgetLogin(int handle) const;
    void StoreLoginHandle(int handle) const;
    void PostNotify(int cmsId, int kind);
    void DoNotify(const tessel::IParkEventServerObserver::Param& param);

    std::unique_ptr<details::CPESEmbeddedServer> m_pServer;
    tessel::ParkEventServerWorkState m_status;
    mutable ZRT_Mutex m_mutexStatus;
    const std::uint16_t m_nControlPort;
    const std::uint16_t m_nCommandPort;
    // Makes each change of the stored handle one step (a concurrent log-in,
    // log-out or dropped connection); never held across a network call.
    mutable std::mutex m_mutexHandle;

    // Last: revoked first, so no notification outlives the server.
    Plinth::CScopedRunnableMethodFactory<CPESServer> m_notifyFactory{this};
};

} // namespace ParkingLot
