/*
 * Implements the NVR server: its record, work and online status, a lazily created HTTP client for
 * picture downloads, the address of the current net zone, and its log-in. Login gets the manager's
 * shared pointer and posts a log-in task to the device worker thread. The task's callback ends in
 * SetLoginData, which stores the result through the base and posts kind 2. Status setters post
 * their notifications through a scoped factory that the destructor revokes.
 */
#include "logical/PhysicalResource/Server/NVRServer.h"

#include "logical/DeviceWorkThread.h"
#include "logical/PhysicalResource/DeviceTask/LogoutTask.h"
#include "logical/PhysicalResource/Server/CurrentSession.h"
#include "logical/PhysicalResource/Server/NVRServerLoginTask.h"
#include "logical/PhysicalResource/Server/NVRServerManager.h"
#include "logical/PhysicalResource/Server/ServerStatus.h"

#include <Plinth/Error.h>
#include <Plinth/Log.h>
#include <Plinth/MessageLoop.h>
#include <VexaNetUtils/VexaNetUtils.h>
#include <zrt/Guard.h>

#include <utility>

namespace ParkingLot {
namespace {

const char kNVRServerLogger[] = "NvrServer";

// A handle the picture downloader may have left behind; treated as none.
constexpr long kStaleHttpClient = 500;

} // namespace

CNVRServer::CNVRServer(const ServerConfigStruct& config, std::vector<NetInfo> netInfos)
    : CBaseServer(config), CServerNetZoneHelper<NetInfo>(std::move(netInfos))
{
}

CNVRServer::~CNVRServer()
{
    m_notifyFactory.RevokeAll();
    // -1 means no client exists. Any other value, the stale value included, is handed to
    // VNU_DestroyHttpClient.
    if (m_nHttpClient != -1)
        VNU_DestroyHttpClient(static_cast<int>(m_nHttpClient));
}

tessel::NVRServerStruct CNVRServer::GetNVRServerStruct() const
{
    const ServerConfigStruct config = GetServerStruct();
    tessel::NVRServerStruct record;
    static_cast<tessel::BaseServerStruct&>(record) = config.base;
    record.port = config.port;
    record.controlPort = config.secondPort;
    record.userName = config.userName;
    record.password = config.password;
    record.indexCode = config.indexCode;
    return record;
}

bool CNVRServer::GetWorkStatus(tessel::NVRServerWorkState& status) const
{
    ZRT_Guard guard(m_mutexWorkStatus);
    status = m_workStatus;
    return true;
}

void CNVRServer::SetWorkStatus(const tessel::NVRServerWorkState& status)
{
    {
        ZRT_Guard guard(m_mutexWorkStatus);
        m_workStatus = status;
    }
    PostNotify(GetServerStruct().base.cmsId, details::kServerWorkStatusStored);
}

void CNVRServer::UpdateOnlineStatus(bool online, int statusValue)
{
    if (!IsValid())
        return;
    ZRT_Guard guard(m_mutexStatus);
    if (details::StoreOnlineStatus(*m_pConfig, m_mutexRecord, online, statusValue))
        PostNotify(GetServerStruct().base.cmsId, online ? details::kServerOnline : details::kServerOffline);
}

long CNVRServer::GetConnectNVRSHandle()
{
    // Picture downloads of several threads may ask at once: one client only.
    std::lock_guard<std::mutex> lock(m_mutexHttpClient);
    // An existing client is reused. -1 or the stale value leads to a new one, so a stored 500 is
    // replaced by a fresh VNU_CreateHttpClient result.
    if (m_nHttpClient != -1 && m_nHttpClient != kStaleHttpClient)
        return m_nHttpClient;
    // A failure leaves -1 stored, which makes the next call try again.
    m_nHttpClient = VNU_CreateHttpClient();
    if (m_nHttpClient == -1)
        PLINTH_LOG_ERROR(kNVRServerLogger, "VNU_CreateHttpClient failed.");
    return m_nHttpClient;
}

bool CNVRServer::FindCurrentNetInfo(NetInfo& out, const char* logger) const
{
    tessel::ServerNetZoneIds ids;
    // Fails when no central server is current, or when an installed session source says so.
    if (!details::GetCurrentNetZoneIds(ids)) {
        PLINTH_LOG_ERROR(logger, "Get current spm failed.");
        return false;
    }
    // Fails when none of this server's net-zone entries matches the current ids.
    if (!GetNetInfo(out, ids)) {
        PLINTH_LOG_ERROR(logger, "can't find available net zone info");
        return false;
    }
    return true;
}

void CNVRServer::GetNVRIpAndPort(std::string& address, std::uint16_t& port) const
{
    NetInfo info;
    // On failure the outputs keep the values the caller gave them.
    if (!FindCurrentNetInfo(info, "CNVRServer::GetNVRIpAndPort"))
        return;
    address = info.address;
    port = info.port;
}

void CNVRServer::GetNVRIpAndConfigPort(std::string& address, std::uint16_t& port) const
{
    NetInfo info;
    if (!FindCurrentNetInfo(info, "CNVRServer::GetNVRIpAndConfigPort"))
        return;
    address = info.address;
    port = info.controlPort;
}

bool CNVRServer::Login(bool normalPriority)
{
    // The task holds the server alive through the manager's own pointer.
    std::shared_ptr<CNVRServer> self;
    // The manager's own pointer is needed so that the task shares ownership with it. A server that
    // is already gone from the manager is refused.
    if (!CNVRServerManager::Instance().Find(self, static_cast<unsigned>(GetID())) || !self) {
        // Error module 0, code 2, the same for both failures.
        Plinth::Error::SetLastError(0, 2);
        return false;
    }
    // The raw pointer is taken before self moves into the task, and the task's shared pointer
    // keeps the object alive for the callback.
    CNVRServer* const server = self.get();
    // The callback runs later on the GUI thread, through the synch object, and stores the result
    // on this server.
    auto* task = new details::CNVRServerLoginTask(
        std::move(self), normalPriority,
        [server](const ServerLoginData& data, bool flag) { server->SetLoginData(data, flag); });
    CDeviceWorkThread& thread = CDeviceWorkThread::Instance();
    // Priority follows the caller: PostTask when normalPriority is true, PostPriorityTask
    // otherwise.
    const bool posted = normalPriority ? thread.PostTask(task) : thread.PostPriorityTask(task);
    if (!posted) {
        Plinth::Error::SetLastError(0, 2);
        return false;
    }
    return true;
}

void CNVRServer::SetLoginData(const ServerLoginData& data, bool flag)
{
    // A log-in task that found the server logged in brings no handle and no
    // error: storing it would forget the open log-in.
    if (!data.HasError() && data.loginHandle == -1)
        return;
    // The base logs a replaced log-in out.
    CBaseServer::SetLoginData(data, flag);
    // Carries cmsId 0, while the status notifications carry the configured central-server id.
    PostNotify(0, details::kServerLoginStored);
}

void CNVRServer::ResetDownloadState()
{
    // Both are cleared so that the picture downloader starts again from zero failures, with
    // downloading allowed.
    m_nDownloadFailCount = 0;
    m_bDownloadStopped = false;
}

void CNVRServer::PostNotify(int cmsId, int kind)
{
    tessel::INVRServerObserver::Param param;
    param.cmsId = cmsId;
    param.serverId = GetID();
    param.kind = kind;
    // The task binds param and runs DoNotify on the notification loop unless the factory has been
    // revoked first.
    Plinth::CMessageLoopForNotify::Instance().PostTask(m_notifyFactory.NewRunnableMethod(&CNVRServer::DoNotify, param));
}

void CNVRServer::DoNotify(const tessel::INVRServerObserver::Param& param)
{
    NotifyObservers(&tessel::INVRServerObserver::OnNVRServerNotify, param);
}

} // namespace ParkingLot
