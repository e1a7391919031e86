/*
 * Adapts one NVR to tessel::INVRServer by forwarding every call to the shared CNVRServer it holds.
 * Unlike the CVR adapter, the log-in calls reach the server. Logout passes the caller's
 * asynchronous flag through, and IsLogin reports the server's logged-in state. Record fields are
 * read from the server's struct on each call. Connection handles and the data and config addresses
 * are fetched through out-parameters filled by the server.
 */
#include "logical/Delegate/Server/NVRServerDelegate.h"

#include "logical/PhysicalResource/Server/NVRServer.h"

namespace ParkingLot {

CNVRServerDelegate::CNVRServerDelegate(const std::shared_ptr<CNVRServer>& server)
    : m_srNVRServer(server) {}

CNVRServerDelegate::~CNVRServerDelegate() = default;

int CNVRServerDelegate::GetID()
{
    return m_srNVRServer->GetID();
}

int CNVRServerDelegate::BaseServerReserved2()
{
    return 0;
}

std::string CNVRServerDelegate::GetName()
{
    return m_srNVRServer->GetNVRServerStruct().name;
}

int CNVRServerDelegate::GetServerType()
{
    return m_srNVRServer->GetNVRServerStruct().serverType;
}

std::string CNVRServerDelegate::GetAddress()
{
    return m_srNVRServer->GetNVRServerStruct().address;
}

bool CNVRServerDelegate::IsOnline()
{
    return m_srNVRServer->GetNVRServerStruct().online;
}

int CNVRServerDelegate::GetStatusValue()
{
    return m_srNVRServer->GetRecordInt();
}

CNVRServerDelegate::NetInfo CNVRServerDelegate::GetInstallSiteNetInfo()
{
    return m_srNVRServer->GetInstallSiteNetInfo();
}

bool CNVRServerDelegate::MatchNetInfo(NetInfo& out, const tessel::ServerNetZoneIds& ids)
{
    return m_srNVRServer->FindNetInfo(out, ids);
}

void CNVRServerDelegate::GetNetZoneIds(tessel::ServerNetZoneIds& ids)
{
    m_srNVRServer->GetNetZoneIds(ids);
}

void CNVRServerDelegate::GetNetInfoList(std::vector<NetInfo>& out)
{
    out = m_srNVRServer->GetNetInfos();
}

bool CNVRServerDelegate::GetNetInfo(NetInfo& out, const tessel::ServerNetZoneIds& ids)
{
    return m_srNVRServer->GetNetInfo(out, ids);
}

int CNVRServerDelegate::GetLoginHandle()
{
    return m_srNVRServer->GetLoginHandle();
}

tessel::NVRServerStruct CNVRServerDelegate::GetNVRServerStruct()
{
    return m_srNVRServer->GetNVRServerStruct();
}

bool CNVRServerDelegate::GetWorkStatus(tessel::NVRServerWorkState& status)
{
    return m_srNVRServer->GetWorkStatus(status);
}

long CNVRServerDelegate::GetConnectNVRSHandle()
{
    // Returns a long handle, which is distinct from the int that GetLoginHandle returns.
    return m_srNVRServer->GetConnectNVRSHandle();
}

void CNVRServerDelegate::GetNVRIpAndPort(std::string& address, std::uint16_t& port)
{
    // The server fills both out-parameters; this adapter sets neither of them itself.
    m_srNVRServer->GetNVRIpAndPort(address, port);
}

void CNVRServerDelegate::GetNVRIpAndConfigPort(std::string& address, std::uint16_t& port)
{
    // Works like GetNVRIpAndPort, but fills in the configuration port instead.
    m_srNVRServer->GetNVRIpAndConfigPort(address, port);
}

bool CNVRServerDelegate::Login()
{
    // Always passes false, so callers of this interface cannot choose the other mode of the
    // server's Login.
    return m_srNVRServer->Login(false);
}

void CNVRServerDelegate::Logout(bool asynchronous)
{
    m_srNVRServer->Logout(asynchronous);
}

bool CNVRServerDelegate::IsLogin()
{
    return m_srNVRServer->IsLoggedIn();
}

bool CNVRServerDelegate::AddObserver(tessel::INVRServerObserver* observer)
{
    return m_srNVRServer->AddObserver(observer);
}

bool CNVRServerDelegate::RemoveObserver(tessel::INVRServerObserver* observer)
{
    return m_srNVRServer->RemoveObserver(observer);
}

bool CNVRServerDelegate::RemoveObserverAndWait(tessel::INVRServerObserver* observer)
{
    return m_srNVRServer->RemoveObserverAndWait(observer);
}

} // namespace ParkingLot
