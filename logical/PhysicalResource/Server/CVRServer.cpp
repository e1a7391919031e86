/*
 * Implements the CVR server's record, work status and online status on top of the base server's
 * configuration. Work status is a plain copy under its own mutex. Online status is stored into the
 * config record by StoreOnlineStatus. Both setters post a notification with the central-server id,
 * the server id and a kind to the notification loop, where DoNotify hands it to every observer.
 */
#include "logical/PhysicalResource/Server/CVRServer.h"

#include "logical/PhysicalResource/Server/ServerStatus.h"

#include <Plinth/MessageLoop.h>
#include <zrt/Guard.h>

#include <utility>

namespace ParkingLot {

CCVRServer::CCVRServer(const ServerConfigStruct& config, std::vector<NetInfo> netInfos)
    : CBaseServer(config), CServerNetZoneHelper<NetInfo>(std::move(netInfos))
{
}

CCVRServer::~CCVRServer()
{
    m_notifyFactory.RevokeAll();
}

tessel::CVRServerStruct CCVRServer::GetCVRServerStruct() const
{
    const ServerConfigStruct config = GetServerStruct();
    tessel::CVRServerStruct record;
    // Assigns only the base part of the record, then fills the CVR fields from the same config
    // snapshot.
    static_cast<tessel::BaseServerStruct&>(record) = config.base;
    record.port = config.port;
    record.userName = config.userName;
    record.password = config.password;
    record.indexCode = config.indexCode;
    return record;
}

bool CCVRServer::GetWorkStatus(tessel::CVRServerWorkState& status) const
{
    ZRT_Guard guard(m_mutexWorkStatus);
    status = m_workStatus;
    // Always true.
    return true;
}

void CCVRServer::SetWorkStatus(const tessel::CVRServerWorkState& status)
{
    {
        ZRT_Guard guard(m_mutexWorkStatus);
        m_workStatus = status;
    }
    // Posted after the guard is released, so GetServerStruct and the post do not run under the
    // work-status mutex.
    PostNotify(GetServerStruct().base.cmsId, details::kServerWorkStatusStored);
}

void CCVRServer::UpdateOnlineStatus(bool online, int statusValue)
{
    if (!IsValid())
        return;
    // Serialises concurrent updates so that each comparison, store and notification runs for one
    // caller at a time.
    ZRT_Guard guard(m_mutexStatus);
    if (details::StoreOnlineStatus(*m_pConfig, m_mutexRecord, online, statusValue))
        PostNotify(GetServerStruct().base.cmsId, online ? details::kServerOnline : details::kServerOffline);
}

void CCVRServer::PostNotify(int cmsId, int kind)
{
    tessel::ICVRServerObserver::Param param;
    param.cmsId = cmsId;
    param.serverId = GetID();
    param.kind = kind;
    Plinth::CMessageLoopForNotify::Instance().PostTask(m_notifyFactory.NewRunnableMethod(&CCVRServer::DoNotify, param));
}

void CCVRServer::DoNotify(const tessel::ICVRServerObserver::Param& param)
{
    NotifyObservers(&tessel::ICVRServerObserver::OnCVRServerNotify, param);
}

} // namespace ParkingLot
