/*
 * Implements the park event server; its configuration and stored log-in handle live in an embedded
 * base server. Log-in, log-out, connection checks and arming go through the process-wide
 * park-event-server connection wrapper. m_mutexHandle guards each change of the stored handle
 * while network calls run outside it, so a concurrent log-in that loses the race is logged out
 * again. Status changes are stored under m_mutexStatus and announced by posting DoNotify to the
 * notify message loop, and the factory's RevokeAll in the destructor cancels any that are still
 * pending.
 */
#include "logical/PhysicalResource/Server/PESServer.h"

#include "logical/PhysicalResource/BaseServer/BaseServer.h"
#include "logical/PhysicalResource/Server/CurrentSession.h"
#include "logical/PhysicalResource/Server/ServerStatus.h"

#include <Linkmoor/PESRecords.h>
#include <Linkmoor/ParkEventServerCommWrapper.h>
#include <Plinth/Assert.h>
#include <Plinth/Log.h>
#include <Plinth/MessageLoop.h>
#include <zrt/Guard.h>

#include <utility>

namespace ParkingLot {
namespace details {

// The park event server's base server, which also takes its status reports.
class CPESEmbeddedServer : public CBaseServer {
public:
    using CBaseServer::CBaseServer;

    // True when the online flag changed.
    bool StoreOnlineStatus(bool online, int statusValue)
    {
        // The status mutex is taken before StoreOnlineStatus takes the record lock, the order that
        // helper requires.
        ZRT_Guard guard(m_mutexStatus);
        return details::StoreOnlineStatus(*m_pConfig, m_mutexRecord, online, statusValue);
    }
};

} // namespace details

namespace {

const char kPESServerLogger[] = "PESServer";

linkmoor::CParkEventServerCommWrapper& Wrapper()
{
    return Plinth::CSingleton<linkmoor::CParkEventServerCommWrapper>::Instance();
}

} // namespace

CPESServer::CPESServer(const ServerConfigStruct& config, std::vector<NetInfo> netInfos, std::uint16_t controlPort,
                       std::uint16_t commandPort)
    : CServerNetZoneHelper<NetInfo>(std::move(netInfos)),
      m_pServer(std::make_unique<details::CPESEmbeddedServer>(config)),
      m_nControlPort(controlPort),
      m_nCommandPort(commandPort)
{
}

CPESServer::~CPESServer()
{
    m_notifyFactory.RevokeAll();
}

int CPESServer::SynchLogin()
{
    // IsLoggedIn clears a handle whose connection dropped, so only a handle the wrapper still
    // finds valid is answered here.
    if (IsLoggedIn())
        return GetLoginHandle();

    const ServerConfigStruct config = m_pServer->GetServerStruct();
    const int userId = details::GetCurrentUserId();
    if (userId == -1) {
        (void)PLINTH_ASSERT(0);
        return -1;
    }
    const std::string sessionId = details::GetCurrentSessionId();

    int error = 0;
    // The exchange runs without m_mutexHandle held, so a slow or unreachable server does not block
    // log-outs or other log-ins.
    const int handle = Wrapper().LoginCommModule(config.base.address, config.port, userId, sessionId, error);
    if (handle < 0) {
        PLINTH_LOG_INFO(kPESServerLogger, "InitAlarmComm Failed.");
        return -1;
    }

    // A log-in that ran at the same time on another thread came first: keep
    // that one and end this one.
    int stored = -1;
    {
        std::lock_guard<std::mutex> lock(m_mutexHandle);
        // Example: threads A and B both log in; A stores its handle 7 first, then B sees 7 stored,
        // logs out its own new handle and answers 7.
        stored = m_pServer->GetLoginHandle();
        if (stored == -1)
            StoreLoginHandle(handle);
    }
    if (stored != -1) {
        Wrapper().LogoutCommModule(handle);
        return stored;
    }
    return handle;
}

void CPESServer::Logout(bool)
{
    // Because the handle is taken and cleared under the lock before the network call, two
    // concurrent log-outs end the log-in only once.
    const int handle = TakeLoginHandle();
    if (handle != -1)
        Wrapper().LogoutCommModule(handle);
}

std::string CPESServer::GetIndexCode() const
{
    return m_pServer->GetServerStruct().spareText;
}

bool CPESServer::IsLoggedIn() const
{
    const int handle = m_pServer->GetLoginHandle();
    if (handle == -1)
        return false;
    if (Wrapper().IsCommModuleValid(handle))
        return true;
    ForgetLogin(handle);
    return false;
}

int CPESServer::GetLoginHandle() const
{
    return m_pServer->GetLoginHandle();
}

bool CPESServer::Guard(const linkmoor::PESGuardData& data)
{
    if (!IsLoggedIn())
        return false;
    return Wrapper().Guard(GetLoginHandle(), data);
}

int CPESServer::GetID() const
{
    return m_pServer->GetID();
}

int CPESServer::GetRecordInt() const
{
    return m_pServer->GetRecordInt();
}

bool CPESServer::IsValid() const
{
    return m_pServer->IsValid();
}

tessel::ParkEventServerStruct CPESServer::GetPESServerStruct() const
{
    tessel::ParkEventServerStruct record;
    // Only the base part of the record is copied from the configuration; the two ports are kept
    // apart from it and filled in after.
    static_cast<tessel::BaseServerStruct&>(record) = m_pServer->GetServerStruct().base;
    record.controlPort = m_nControlPort;
    record.commandPort = m_nCommandPort;
    return record;
}

bool CPESServer::GetStatus(tessel::ParkEventServerWorkState& status) const
{
    ZRT_Guard guard(m_mutexStatus);
    status = m_status;
    return true;
}

void CPESServer::SetStatus(const tessel::ParkEventServerWorkState& status)
{
    {
        ZRT_Guard guard(m_mutexStatus);
        m_status = status;
    }
    // The notification is posted even when the new status equals the old.
    PostNotify(GetPESServerStruct().cmsId, details::kServerStatusStored);
}

void CPESServer::UpdateOnlineStatus(bool online, int statusValue)
{
    if (!IsValid())
        return;
    // Only a flip of the online flag is announced; a new status value alone is stored without a
    // notification.
    if (m_pServer->StoreOnlineStatus(online, statusValue))
        PostNotify(GetPESServerStruct().cmsId, online ? details::kServerOnline : details::kServerOffline);
}

int CPESServer::TakeLoginHandle() const
{
    std::lock_guard<std::mutex> lock(m_mutexHandle);
    const int handle = m_pServer->GetLoginHandle();
    if (handle != -1)
        StoreLoginHandle(-1);
    return handle;
}

void CPESServer::ForgetLogin(int handle) const
{
    std::lock_guard<std::mutex> lock(m_mutexHandle);
    // The connection of this log-in dropped; the library has let it go.
    if (m_pServer->GetLoginHandle() == handle) {
        PLINTH_LOG_INFO(kPESServerLogger, "The connection to park event server %d dropped; it will be logged in again.",
                        GetID());
        StoreLoginHandle(-1);
    }
}

void CPESServer::StoreLoginHandle(int handle) const
{
    // Rebuilds the login data from the configured address and port; storing -1 records an ended
    // log-in the same way.
    const ServerConfigStruct config = m_pServer->GetServerStruct();
    ServerLoginData data;
    data.loginHandle = handle;
    data.addressUsed = config.base.address;
    data.portUsed = config.port;
    data.startFlag = false;
    m_pServer->SetLoginData(data, true);
}

void CPESServer::PostNotify(int cmsId, int kind)
{
    tessel::IParkEventServerObserver::Param param;
    param.cmsId = cmsId;
    param.serverId = GetID();
    param.kind = kind;
    // The task is bound through m_notifyFactory, so RevokeAll in the destructor cancels it if it
    // is still pending.
    Plinth::CMessageLoopForNotify::Instance().PostTask(m_notifyFactory.NewRunnableMethod(&CPESServer::DoNotify, param));
}

void CPESServer::DoNotify(const tessel::IParkEventServerObserver::Param& param)
{
    // Runs on the notify loop, so observers are called off the thread that changed the status.
    NotifyObservers(&tessel::IParkEventServerObserver::OnParkEventServerNotify, param);
}

} // namespace ParkingLot
