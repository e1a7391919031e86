/*
 * Keeps a server's configuration and its SDK log-in under two separate shared mutexes, so
 * replacing one never waits on the other. Log-ins arrive through SetLoginData, which either keeps
 * only the address and port that were tried or replaces the whole log-in record. Log-outs take the
 * handle out first and then end it, either at once or on the device worker thread.
 */
#include "logical/PhysicalResource/BaseServer/BaseServer.h"

#include "logical/DeviceWorkThread.h"
#include "logical/PhysicalResource/DeviceTask/LogoutTask.h"

#include <Plinth/Assert.h>
#include <VexaNetSDK/VexaNetSDK.h>

#include <mutex>

namespace ParkingLot {

using ReadLock = std::shared_lock<std::shared_mutex>;
using WriteLock = std::unique_lock<std::shared_mutex>;

CBaseServer::CBaseServer(const ServerConfigStruct& config)
    : CEntity<unsigned>(static_cast<unsigned>(config.base.serverId)),
      m_pConfig(std::make_unique<ServerConfigStruct>(config))
{
}

CBaseServer::~CBaseServer() = default;

int CBaseServer::SynchLogin(int& errorModule, int& errorCode)
{
    if (IsLoggedIn())
        return GetLoginHandle();
    ServerLoginData data;
    // The request runs on the calling thread with parameters read from the current configuration.
    // Its result goes through SetLoginData like any other log-in, so a failure leaves the handle
    // at -1.
    ServerLoginData::RequestLoginServerData(data, GetLoginParam());
    SetLoginData(data, false);
    errorModule = data.errorModule;
    errorCode = data.errorCode;
    return GetLoginHandle();
}

void CBaseServer::Logout(bool asynchronous)
{
    // The handle leaves the record in one step, so two log-outs racing for it
    // cannot both end the same SDK log-in.
    int handle = -1;
    {
        WriteLock lock(m_mutexLogin);
        handle = m_loginData.loginHandle;
        m_loginData.loginHandle = -1;
    }
    // -1 means there was no log-in, or another log-out already took the handle, so there is
    // nothing to end.
    if (handle == -1)
        return;
    if (asynchronous)
        CDeviceWorkThread::Instance().PostTask(new details::CLogoutTask(handle));
    else
        VNS_Logout(handle);
}

void CBaseServer::Update(const std::shared_ptr<CBaseServer>& other)
{
    if (!other)
        return;
    if (other->GetID() != GetID()) {
        (void)PLINTH_ASSERT(0);
        return;
    }
    // Both sides are read before the configuration is replaced, because GetLoginParam builds its
    // answer from the configuration itself.
    const tessel::LoginParam mine = GetLoginParam();
    const tessel::LoginParam theirs = other->GetLoginParam();
    const bool changed = mine != theirs;

    const ServerConfigStruct config = other->GetServerStruct();
    {
        WriteLock lock(m_mutexRecord);
        *m_pConfig = config;
    }
    // The log-out is synchronous, so the old handle has been ended by the time Update returns.
    if (changed)
        Logout(false);
}

void CBaseServer::SetLoginData(const ServerLoginData& data, bool)
{
    int previous = -1;
    {
        WriteLock lock(m_mutexLogin);
        // A failed log-in keeps the previous handle and only records which address and port were
        // tried.
        if (data.HasError()) {
            m_loginData.addressUsed = data.addressUsed;
            m_loginData.portUsed = data.portUsed;
            return;
        }
        // The replaced handle is remembered here so it can be ended after the lock is released.
        previous = m_loginData.loginHandle;
        m_loginData = data;
    }
    // Two log-ins that overlapped: the one replaced must not stay open.
    if (previous != -1 && previous != data.loginHandle)
        CDeviceWorkThread::Instance().PostTask(new details::CLogoutTask(previous));
}

ServerConfigStruct CBaseServer::GetServerStruct() const
{
    ReadLock lock(m_mutexRecord);
    return *m_pConfig;
}

tessel::LoginParam CBaseServer::GetLoginParam() const
{
    ReadLock lock(m_mutexRecord);
    tessel::LoginParam param;
    // Only loginMode (always 0) and these four fields are filled; the rest keep a
    // default-constructed LoginParam's values.
    param.loginMode = 0;
    param.address = m_pConfig->base.address;
    param.port = m_pConfig->port;
    param.userName = m_pConfig->userName;
    param.password = m_pConfig->password;
    return param;
}

bool CBaseServer::IsLoggedIn() const
{
    return GetLoginHandle() != -1;
}

int CBaseServer::GetLoginHandle() const
{
    ReadLock lock(m_mutexLogin);
    return m_loginData.loginHandle;
}

int CBaseServer::GetRecordInt() const
{
    ReadLock lock(m_mutexRecord);
    return m_pConfig->base.statusValue;
}

} // namespace ParkingLot
