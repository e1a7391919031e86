/*
 * Adapts the event server to tessel::IEventServer by forwarding calls to the shared CEventServer
 * it holds. Descriptive fields come from the server's EventServerStruct, read on each call.
 * Net-info and observer calls pass straight through, and the reported port is the server's data
 * port. IsOnline and GetWorkStatus never consult the server and answer true after asserting.
 */
#include "logical/Delegate/Server/EventServerDelegate.h"

#include "logical/PhysicalResource/Server/EventServer.h"

#include <Plinth/Assert.h>

namespace ParkingLot {

// Holds a share of the server without checking it, so callers must pass a non-null pointer.
CEventServerDelegate::CEventServerDelegate(const std::shared_ptr<CEventServer>& server)
    : m_srEventServer(server) {}

CEventServerDelegate::~CEventServerDelegate() = default;

int CEventServerDelegate::GetID()
{
    return m_srEventServer->GetID();
}

int CEventServerDelegate::BaseServerReserved2()
{
    // Fixed 0, whatever the server's state.
    return 0;
}

std::string CEventServerDelegate::GetName()
{
    return m_srEventServer->GetEventServerStruct().name;
}

int CEventServerDelegate::GetServerType()
{
    return m_srEventServer->GetEventServerStruct().serverType;
}

std::string CEventServerDelegate::GetAddress()
{
    return m_srEventServer->GetEventServerStruct().address;
}

bool CEventServerDelegate::IsOnline()
{
    // Not kept for the event server.
    (void)PLINTH_ASSERT(0);
    return true;
}

int CEventServerDelegate::GetStatusValue()
{
    return m_srEventServer->GetRecordInt();
}

CEventServerDelegate::NetInfo CEventServerDelegate::GetInstallSiteNetInfo()
{
    return m_srEventServer->GetInstallSiteNetInfo();
}

bool CEventServerDelegate::MatchNetInfo(NetInfo& out, const tessel::ServerNetZoneIds& ids)
{
    return m_srEventServer->FindNetInfo(out, ids);
}

void CEventServerDelegate::GetNetZoneIds(tessel::ServerNetZoneIds& ids)
{
    m_srEventServer->GetNetZoneIds(ids);
}

void CEventServerDelegate::GetNetInfoList(std::vector<NetInfo>& out)
{
    // Overwrites out with the server's whole list.
    out = m_srEventServer->GetNetInfos();
}

bool CEventServerDelegate::GetNetInfo(NetInfo& out, const tessel::ServerNetZoneIds& ids)
{
    return m_srEventServer->GetNetInfo(out, ids);
}

std::uint16_t CEventServerDelegate::GetPort()
{
    // The interface's single port is filled from the server's data port.
    return m_srEventServer->GetDataPort();
}

tessel::EventServerStruct CEventServerDelegate::GetEventServerStruct()
{
    return m_srEventServer->GetEventServerStruct();
}

bool CEventServerDelegate::GetWorkStatus(void*)
{
    (void)PLINTH_ASSERT(0);
    return true;
}

bool CEventServerDelegate::AddObserver(tessel::IEventServerObserver* observer)
{
    return m_srEventServer->AddObserver(observer);
}

bool CEventServerDelegate::RemoveObserver(tessel::IEventServerObserver* observer)
{
    return m_srEventServer->RemoveObserver(observer);
}

bool CEventServerDelegate::RemoveObserverAndWait(tessel::IEventServerObserver* observer)
{
    return m_srEventServer->RemoveObserverAndWait(observer);
}

} // namespace ParkingLot
