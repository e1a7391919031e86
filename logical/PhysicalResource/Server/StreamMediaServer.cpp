/*
 * Implements the stream media server: it keeps the RTSP port beside the base server's
 * configuration and stores the online and work status. Each change is announced by posting
 * DoNotify to the notify message loop through a factory the destructor revokes.
 */
#include "logical/PhysicalResource/Server/StreamMediaServer.h"

#include "logical/PhysicalResource/Server/ServerStatus.h"

#include <Plinth/MessageLoop.h>
#include <zrt/Guard.h>

#include <utility>

namespace ParkingLot {

CStreamMediaServer::CStreamMediaServer(const ServerConfigStruct& config, std::vector<NetInfo> netInfos,
                                       std::uint16_t rtspPort, std::uint16_t, const std::string&)
    : CBaseServer(config), CServerNetZoneHelper<NetInfo>(std::move(netInfos)), m_nRTSPPort(rtspPort)
{
}

CStreamMediaServer::~CStreamMediaServer()
{
    m_notifyFactory.RevokeAll();
}

tessel::StreamMediaServerStruct CStreamMediaServer::GetStreamMediaServerStruct() const
{
    tessel::StreamMediaServerStruct record;
    static_cast<tessel::BaseServerStruct&>(record) = GetServerStruct().base;
    record.port = m_nRTSPPort;
    // The second port and the text are cleared, since the constructor keeps neither.
    record.secondPort = 0;
    record.spareText.clear();
    return record;
}

bool CStreamMediaServer::GetWorkStatus(tessel::StreamMediaServerWorkState& status) const
{
    ZRT_Guard guard(m_mutexWorkStatus);
    status = m_workStatus;
    return true;
}

void CStreamMediaServer::SetWorkStatus(const tessel::StreamMediaServerWorkState& status)
{
    {
        ZRT_Guard guard(m_mutexWorkStatus);
        m_workStatus = status;
    }
    // Notified even when the work status did not change; the cmsId is read from a fresh copy of
    // the record.
    PostNotify(GetStreamMediaServerStruct().cmsId, details::kServerWorkStatusStored);
}

void CStreamMediaServer::UpdateOnlineStatus(bool online, int statusValue)
{
    if (!IsValid())
        return;
    ZRT_Guard guard(m_mutexStatus);
    // Only a change of the online flag notifies: true stored over true only updates statusValue,
    // while true stored over false posts kind 0.
    if (details::StoreOnlineStatus(*m_pConfig, m_mutexRecord, online, statusValue))
        PostNotify(GetStreamMediaServerStruct().cmsId, online ? details::kServerOnline : details::kServerOffline);
}

void CStreamMediaServer::PostNotify(int cmsId, int kind)
{
    tessel::IStreamMediaServerObserver::Param param;
    param.cmsId = cmsId;
    param.serverId = GetID();
    param.kind = kind;
    // Observers run later on the notify loop, not on the caller's thread.
    Plinth::CMessageLoopForNotify::Instance().PostTask(
        m_notifyFactory.NewRunnableMethod(&CStreamMediaServer::DoNotify, param));
}

void CStreamMediaServer::DoNotify(const tessel::IStreamMediaServerObserver::Param& param)
{
    NotifyObservers(&tessel::IStreamMediaServerObserver::OnStreamMediaServerNotify, param);
}

} // namespace ParkingLot
