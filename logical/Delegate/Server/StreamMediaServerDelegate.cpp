/*
 * Implements the stream-media-server adapter: every call forwards to the shared
 * CStreamMediaServer. Name, type, address and online state are each taken from a fresh copy of its
 * record. Two reserved slots assert and return empty values, and one more reserved slot returns 0
 * without asserting.
 */
#include "logical/Delegate/Server/StreamMediaServerDelegate.h"

#include "logical/PhysicalResource/Server/StreamMediaServer.h"

#include <Plinth/Assert.h>

namespace ParkingLot {

CStreamMediaServerDelegate::CStreamMediaServerDelegate(const std::shared_ptr<CStreamMediaServer>& server)
    : m_srStreamMediaServer(server)
{
    (void)PLINTH_ASSERT(m_srStreamMediaServer);
}

CStreamMediaServerDelegate::~CStreamMediaServerDelegate() = default;

int CStreamMediaServerDelegate::GetID()
{
    return m_srStreamMediaServer->GetID();
}

int CStreamMediaServerDelegate::BaseServerReserved2()
{
    // Reserved: 0 without asserting, unlike the two reserved slots further down.
    return 0;
}

std::string CStreamMediaServerDelegate::GetName()
{
    // Copies the whole record to return one field, so reading several fields repeats the copy.
    return m_srStreamMediaServer->GetStreamMediaServerStruct().name;
}

int CStreamMediaServerDelegate::GetServerType()
{
    return m_srStreamMediaServer->GetStreamMediaServerStruct().serverType;
}

std::string CStreamMediaServerDelegate::GetAddress()
{
    return m_srStreamMediaServer->GetStreamMediaServerStruct().address;
}

bool CStreamMediaServerDelegate::IsOnline()
{
    return m_srStreamMediaServer->GetStreamMediaServerStruct().online;
}

int CStreamMediaServerDelegate::GetStatusValue()
{
    // The status value comes from the server's record int rather than from the record struct.
    return m_srStreamMediaServer->GetRecordInt();
}

CStreamMediaServerDelegate::NetInfo CStreamMediaServerDelegate::GetInstallSiteNetInfo()
{
    return m_srStreamMediaServer->GetInstallSiteNetInfo();
}

bool CStreamMediaServerDelegate::MatchNetInfo(NetInfo& out, const tessel::ServerNetZoneIds& ids)
{
    // Matching uses the server's FindNetInfo; the plain GetNetInfo below uses the server's
    // GetNetInfo.
    return m_srStreamMediaServer->FindNetInfo(out, ids);
}

void CStreamMediaServerDelegate::GetNetZoneIds(tessel::ServerNetZoneIds& ids)
{
    m_srStreamMediaServer->GetNetZoneIds(ids);
}

void CStreamMediaServerDelegate::GetNetInfoList(std::vector<NetInfo>& out)
{
    // Replaces `out` entirely rather than appending to it.
    out = m_srStreamMediaServer->GetNetInfos();
}

bool CStreamMediaServerDelegate::GetNetInfo(NetInfo& out, const tessel::ServerNetZoneIds& ids)
{
    return m_srStreamMediaServer->GetNetInfo(out, ids);
}

std::uint16_t CStreamMediaServerDelegate::GetPort()
{
    // The port offered is the server's RTSP port.
    return m_srStreamMediaServer->GetRTSPPort();
}

int CStreamMediaServerDelegate::StreamMediaServerReserved9()
{
    (void)PLINTH_ASSERT(0);
    return 0;
}

std::string CStreamMediaServerDelegate::StreamMediaServerReserved10()
{
    (void)PLINTH_ASSERT(0);
    return std::string();
}

tessel::StreamMediaServerStruct CStreamMediaServerDelegate::GetStreamMediaServerStruct()
{
    return m_srStreamMediaServer->GetStreamMediaServerStruct();
}

bool CStreamMediaServerDelegate::GetWorkStatus(tessel::StreamMediaServerWorkState& status)
{
    return m_srStreamMediaServer->GetWorkStatus(status);
}

bool CStreamMediaServerDelegate::AddObserver(tessel::IStreamMediaServerObserver* observer)
{
    // The adapter records nothing here. Removal must go through RemoveObserver, because the
    // default destructor does not call it.
    return m_srStreamMediaServer->AddObserver(observer);
}

bool CStreamMediaServerDelegate::RemoveObserver(tessel::IStreamMediaServerObserver* observer)
{
    return m_srStreamMediaServer->RemoveObserver(observer);
}

bool CStreamMediaServerDelegate::RemoveObserverAndWait(tessel::IStreamMediaServerObserver* observer)
{
    return m_srStreamMediaServer->RemoveObserverAndWait(observer);
}

} // namespace ParkingLot
