/*
 * Implements the storage-server adapter by forwarding each call to the CStorageServer it shares.
 * Name, type, address and online state are each read from a freshly fetched copy of the server's
 * record. Ports, net info, work status and observers go to the server's own methods.
 */
#include "logical/Delegate/Server/StorageServerDelegate.h"

#include "logical/PhysicalResource/Server/StorageServer.h"

namespace ParkingLot {

// Callers must pass a non-null server, since every later call dereferences it.
CStorageServerDelegate::CStorageServerDelegate(const std::shared_ptr<CStorageServer>& server)
    : m_srStorageServer(server) {}

CStorageServerDelegate::~CStorageServerDelegate() = default;

int CStorageServerDelegate::GetID()
{
    return m_srStorageServer->GetID();
}

int CStorageServerDelegate::BaseServerReserved2()
{
    // Reserved slot: always 0, without touching the server.
    return 0;
}

std::string CStorageServerDelegate::GetName()
{
    // Each getter of this kind fetches the full record and returns one field, so reading several
    // fields takes several fetches.
    return m_srStorageServer->GetStorageServerStruct().name;
}

int CStorageServerDelegate::GetServerType()
{
    return m_srStorageServer->GetStorageServerStruct().serverType;
}

std::string CStorageServerDelegate::GetAddress()
{
    return m_srStorageServer->GetStorageServerStruct().address;
}

bool CStorageServerDelegate::IsOnline()
{
    return m_srStorageServer->GetStorageServerStruct().online;
}

int CStorageServerDelegate::GetStatusValue()
{
    // The status value is the server's record int, not a field of the record struct.
    return m_srStorageServer->GetRecordInt();
}

CStorageServerDelegate::NetInfo CStorageServerDelegate::GetInstallSiteNetInfo()
{
    return m_srStorageServer->GetInstallSiteNetInfo();
}

bool CStorageServerDelegate::MatchNetInfo(NetInfo& out, const tessel::ServerNetZoneIds& ids)
{
    // Matching goes to the server's FindNetInfo, which is separate from the GetNetInfo used below.
    return m_srStorageServer->FindNetInfo(out, ids);
}

void CStorageServerDelegate::GetNetZoneIds(tessel::ServerNetZoneIds& ids)
{
    m_srStorageServer->GetNetZoneIds(ids);
}

void CStorageServerDelegate::GetNetInfoList(std::vector<NetInfo>& out)
{
    // Replaces `out` wholesale with the server's list rather than appending to it.
    out = m_srStorageServer->GetNetInfos();
}

bool CStorageServerDelegate::GetNetInfo(NetInfo& out, const tessel::ServerNetZoneIds& ids)
{
    return m_srStorageServer->GetNetInfo(out, ids);
}

std::uint16_t CStorageServerDelegate::GetPort()
{
    // The single port offered is the server's RTSP port.
    return m_srStorageServer->GetRTSPPort();
}

tessel::StorageServerStruct CStorageServerDelegate::GetStorageServerStruct()
{
    return m_srStorageServer->GetStorageServerStruct();
}

int CStorageServerDelegate::GetConnectSSHandle()
{
    return m_srStorageServer->GetConnectSSHandle();
}

bool CStorageServerDelegate::GetWorkStatus(tessel::StorageServerWorkState& status)
{
    return m_srStorageServer->GetWorkStatus(status);
}

bool CStorageServerDelegate::AddObserver(tessel::IStorageServerObserver* observer)
{
    return m_srStorageServer->AddObserver(observer);
}

bool CStorageServerDelegate::RemoveObserver(tessel::IStorageServerObserver* observer)
{
    return m_srStorageServer->RemoveObserver(observer);
}

bool CStorageServerDelegate::RemoveObserverAndWait(tessel::IStorageServerObserver* observer)
{
    return m_srStorageServer->RemoveObserverAndWait(observer);
}

} // namespace ParkingLot
