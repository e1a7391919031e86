#pragma once

#include "logical/PhysicalResource/Entity.h"
#include "logical/PhysicalResource/Linkmoor/DeviceSDKComm.h"

#include <Plinth/NonThreadSafe.h>
#include <tessel/Types.h>
#include <zrt/Mutex.h>

#include <cstdint>
#include <memory>
#include <shared_mutex>
#include <string>

namespace ParkingLot {

// The configuration of a recorder or server as the resource download made it.
struct ServerConfigStruct {
    tessel::BaseServerStruct base;
    std::uint16_t port = 0;
    std::uint16_t secondPort = 0;
    std::string userName;
    std::string password;
    std::string indexCode;
    std::string spareText;
};

// Base of every recorder and server (and part of a park event server): its
// configuration and its device-SDK log-in.
class CBaseServer : public CEntity<unsigned>, public Plinth::CNonThreadSafe {
public:
    explicit CBaseServer(const ServerConfigStruct& config);
    // Does not log out: the managers do that before they let go.
    ~CBaseServer() override;

    // Logs in on the calling thread unless logged in; the error pair is
    // written only when a log-in was tried. The handle, -1 on failure.
    virtual int SynchLogin(int& errorModule, int& errorCode);
    // Ends the log-in: on the device worker thread (asynchronous) or at once.
    virtual void Logout(bool asynchronous);
    virtual void Logout() { Logout(false); }
    // Takes over the other server's configuration; a changed log-in ends
    // the current log-in.
    virtual void Update(const std::shared_ptr<CBaseServer>& other);
    virtual int GetID() const { return static_cast<int>(CEntity<unsigned>::GetID()); }
    virtual void SetLoginData(const ServerLoginData& data, bool flag);

    ServerConfigStruct GetServerStruct() const;
    tessel::LoginParam GetLoginParam() const;
    bool IsLoggedIn() const;
    int GetLoginHandle() const;
    int GetRecordInt() const;

protected:
    // Held by the derived kinds' UpdateOnlineStatus while they write the
    // record's online flag and status value.
    ZRT_Mutex m_mutexStatus;
    // The configuration; replaced under the record lock's exclusive side.
    mutable std::shared_mutex m_mutexRecord;
    std::unique_ptr<ServerConfigStruct> m_pConfig;

private:
    mutable std::shared_mutex m_mutexLogin;
    ServerLoginData m_loginData;
};

} // namespace ParkingLot
