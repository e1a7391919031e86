/*
 * Implements the storage server: a lazily made, shared connection to its picture service, plus the
 * online and work status with their notifications. The connection is made under m_mutexConnection
 * on the first GetConnectSSHandle, using the address and HTTP port of the net-zone entry for the
 * current central server. It holds one library reference until the destructor disconnects and
 * gives that reference back. Status changes are announced by posting DoNotify to the notify
 * message loop through a factory that the destructor revokes.
 */
#include "logical/PhysicalResource/Server/StorageServer.h"

#include "logical/PhysicalResource/Server/CurrentSession.h"
#include "logical/PhysicalResource/Server/ServerStatus.h"

#include <Plinth/Log.h>
#include <Plinth/MessageLoop.h>
#include <Spoolwick/Spoolwick.h>
#include <zrt/Guard.h>

#include <utility>

namespace ParkingLot {
namespace {

const char kConnectLogger[] = "CStorageServer::GetConnectSSHandle";

} // namespace

CStorageServer::CStorageServer(const ServerConfigStruct& config, std::vector<NetInfo> netInfos,
                               std::uint16_t rtspPort, std::uint16_t httpPort)
    : CBaseServer(config),
      CServerNetZoneHelper<NetInfo>(std::move(netInfos)),
      m_nRTSPPort(rtspPort),
      m_nHttpPort(httpPort)
{
}

CStorageServer::~CStorageServer()
{
    m_notifyFactory.RevokeAll();
    if (m_nConnection != 0) {
        vs_disconn(m_nConnection);
        vs_fini(); // the library reference the connection held
    }
}

int CStorageServer::GetConnectSSHandle()
{
    // Picture downloads of several threads may ask at once: one connection.
    std::lock_guard<std::mutex> lock(m_mutexConnection);
    // A nonzero handle is a connection already made; later callers reuse it without another
    // vs_init.
    if (m_nConnection != 0)
        return m_nConnection;

    // Each attempt holds a reference of the library; a connection keeps it
    // until the server goes, a failed attempt gives it back at once.
    const int initResult = vs_init();
    if (initResult != VS_OK) {
        PLINTH_LOG_ERROR(kConnectLogger, "vs_init failed.The error code is %d.", initResult);
        // m_nConnection is still 0 at this point, so this answers 0 and the next call tries again.
        return m_nConnection;
    }
    tessel::ServerNetZoneIds ids;
    // The zone ids choose which net-zone entry's address and port to connect to; without them
    // there is nothing to connect to.
    if (!details::GetCurrentNetZoneIds(ids)) {
        PLINTH_LOG_ERROR(kConnectLogger, "Get current spm failed.");
        vs_fini();
        return 0;
    }
    NetInfo info;
    if (!GetNetInfo(info, ids)) {
        PLINTH_LOG_ERROR(kConnectLogger, "can't find available net zone info");
        vs_fini();
        return 0;
    }
    // vs_conn_pms writes the handle straight into the member; on success that value stays and is
    // answered to every later caller.
    const int connectResult = vs_conn_pms(info.address.c_str(), info.httpPort, &m_nConnection);
    if (connectResult != VS_OK) {
        PLINTH_LOG_ERROR(kConnectLogger, "vs_conn_pms failed.The error code is %d.", connectResult);
        vs_fini();
        m_nConnection = 0; // nothing stands behind a handle of a failed connection
    }
    return m_nConnection;
}

tessel::StorageServerStruct CStorageServer::GetStorageServerStruct() const
{
    tessel::StorageServerStruct record;
    static_cast<tessel::BaseServerStruct&>(record) = GetServerStruct().base;
    record.port = m_nRTSPPort;
    return record;
}

bool CStorageServer::GetWorkStatus(tessel::StorageServerWorkState& status) const
{
    ZRT_Guard guard(m_mutexWorkStatus);
    status = m_workStatus;
    return true;
}

void CStorageServer::SetWorkStatus(const tessel::StorageServerWorkState& status)
{
    {
        ZRT_Guard guard(m_mutexWorkStatus);
        m_workStatus = status;
    }
    // Notified even when the new work status equals the old one.
    PostNotify(GetServerStruct().base.cmsId, details::kServerWorkStatusStored);
}

void CStorageServer::UpdateOnlineStatus(bool online, int statusValue)
{
    if (!IsValid())
        return;
    // The status mutex comes before the record lock that StoreOnlineStatus takes, the order that
    // helper requires.
    ZRT_Guard guard(m_mutexStatus);
    if (details::StoreOnlineStatus(*m_pConfig, m_mutexRecord, online, statusValue))
        PostNotify(GetServerStruct().base.cmsId, online ? details::kServerOnline : details::kServerOffline);
}

void CStorageServer::PostNotify(int cmsId, int kind)
{
    tessel::IStorageServerObserver::Param param;
    param.cmsId = cmsId;
    param.serverId = GetID();
    param.kind = kind;
    Plinth::CMessageLoopForNotify::Instance().PostTask(
        m_notifyFactory.NewRunnableMethod(&CStorageServer::DoNotify, param));
}

void CStorageServer::DoNotify(const tessel::IStorageServerObserver::Param& param)
{
    NotifyObservers(&tessel::IStorageServerObserver::OnStorageServerNotify, param);
}

} // namespace ParkingLot
