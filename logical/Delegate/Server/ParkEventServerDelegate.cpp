/*
 * Adapts one park event server to tessel::IParkEventServer by forwarding calls to the shared
 * CPESServer it holds. The name, type, address, online flag and both ports are read from the
 * server's PES struct on each call, so nothing is cached in the adapter. The work status comes
 * from the server's GetStatus. Net-info and observer calls pass straight through.
 */
#include "logical/Delegate/Server/ParkEventServerDelegate.h"

#include "logical/PhysicalResource/Server/PESServer.h"

#include <Plinth/Assert.h>

namespace ParkingLot {

// Asserts that the pointer is non-null, since every method below dereferences it with no further
// check.
CParkEventServerDelegate::CParkEventServerDelegate(const std::shared_ptr<CPESServer>& server)
    : m_srParkEventServer(server)
{
    (void)PLINTH_ASSERT(m_srParkEventServer);
}

CParkEventServerDelegate::~CParkEventServerDelegate() = default;

int CParkEventServerDelegate::GetID()
{
    return m_srParkEventServer->GetID();
}

int CParkEventServerDelegate::BaseServerReserved2()
{
    return 0;
}

std::string CParkEventServerDelegate::GetName()
{
    return m_srParkEventServer->GetPESServerStruct().name;
}

int CParkEventServerDelegate::GetServerType()
{
    return m_srParkEventServer->GetPESServerStruct().serverType;
}

std::string CParkEventServerDelegate::GetAddress()
{
    return m_srParkEventServer->GetPESServerStruct().address;
}

bool CParkEventServerDelegate::IsOnline()
{
    return m_srParkEventServer->GetPESServerStruct().online;
}

int CParkEventServerDelegate::GetStatusValue()
{
    // The status value is the server's record integer, which is separate from the work status
    // below.
    return m_srParkEventServer->GetRecordInt();
}

CParkEventServerDelegate::NetInfo CParkEventServerDelegate::GetInstallSiteNetInfo()
{
    return m_srParkEventServer->GetInstallSiteNetInfo();
}

bool CParkEventServerDelegate::MatchNetInfo(NetInfo& out, const tessel::ServerNetZoneIds& ids)
{
    return m_srParkEventServer->FindNetInfo(out, ids);
}

void CParkEventServerDelegate::GetNetZoneIds(tessel::ServerNetZoneIds& ids)
{
    m_srParkEventServer->GetNetZoneIds(ids);
}

void CParkEventServerDelegate::GetNetInfoList(std::vector<NetInfo>& out)
{
    out = m_srParkEventServer->GetNetInfos();
}

bool CParkEventServerDelegate::GetNetInfo(NetInfo& out, const tessel::ServerNetZoneIds& ids)
{
    return m_srParkEventServer->GetNetInfo(out, ids);
}

std::uint16_t CParkEventServerDelegate::GetCmdPort()
{
    // The command port and the control port are two fields of the same record, and each one is
    // fetched by reading the whole struct.
    return m_srParkEventServer->GetPESServerStruct().commandPort;
}

std::uint16_t CParkEventServerDelegate::GetCtrlPort()
{
    return m_srParkEventServer->GetPESServerStruct().controlPort;
}

tessel::ParkEventServerStruct CParkEventServerDelegate::GetPESServerStruct()
{
    return m_srParkEventServer->GetPESServerStruct();
}

bool CParkEventServerDelegate::GetWorkStatus(tessel::ParkEventServerWorkState& status)
{
    // The server side names this GetStatus, and its bool result is passed back unchanged.
    return m_srParkEventServer->GetStatus(status);
}

bool CParkEventServerDelegate::AddObserver(tessel::IParkEventServerObserver* observer)
{
    return m_srParkEventServer->AddObserver(observer);
}

bool CParkEventServerDelegate::RemoveObserver(tessel::IParkEventServerObserver* observer)
{
    return m_srParkEventServer->RemoveObserver(observer);
}

bool CParkEventServerDelegate::RemoveObserverAndWait(tessel::IParkEventServerObserver* observer)
{
    return m_srParkEventServer->RemoveObserverAndWait(observer);
}

} // namespace ParkingLot
