/*
 * Adapts one CVR to the tessel::ICVRServer interface by forwarding each call to the shared
 * CCVRServer it holds. Name, type, address and online state are read from the server's record on
 * every call, and nothing is cached in the adapter. Net-info, observer and work-status calls go
 * straight to the server. The log-in calls and BaseServerReserved2 answer fixed values without
 * touching the server.
 */
#include "logical/Delegate/Server/CVRServerDelegate.h"

#include "logical/PhysicalResource/Server/CVRServer.h"

namespace ParkingLot {

// Shares ownership of the server without checking the pointer, so every later call requires it to
// be non-null.
CCVRServerDelegate::CCVRServerDelegate(const std::shared_ptr<CCVRServer>& server)
    : m_srCVRServer(server) {}

CCVRServerDelegate::~CCVRServerDelegate() = default;

int CCVRServerDelegate::GetID()
{
    return m_srCVRServer->GetID();
}

// Always 0; the server is never asked.
int CCVRServerDelegate::BaseServerReserved2()
{
    return 0;
}

std::string CCVRServerDelegate::GetName()
{
    return m_srCVRServer->GetCVRServerStruct().name;
}

int CCVRServerDelegate::GetServerType()
{
    return m_srCVRServer->GetCVRServerStruct().serverType;
}

std::string CCVRServerDelegate::GetAddress()
{
    return m_srCVRServer->GetCVRServerStruct().address;
}

bool CCVRServerDelegate::IsOnline()
{
    return m_srCVRServer->GetCVRServerStruct().online;
}

int CCVRServerDelegate::GetStatusValue()
{
    // The status value is the server's record integer, which is separate from the fields of the
    // struct record.
    return m_srCVRServer->GetRecordInt();
}

CCVRServerDelegate::NetInfo CCVRServerDelegate::GetInstallSiteNetInfo()
{
    return m_srCVRServer->GetInstallSiteNetInfo();
}

bool CCVRServerDelegate::MatchNetInfo(NetInfo& out, const tessel::ServerNetZoneIds& ids)
{
    return m_srCVRServer->FindNetInfo(out, ids);
}

void CCVRServerDelegate::GetNetZoneIds(tessel::ServerNetZoneIds& ids)
{
    m_srCVRServer->GetNetZoneIds(ids);
}

void CCVRServerDelegate::GetNetInfoList(std::vector<NetInfo>& out)
{
    // Replaces the whole contents of out with the server's list rather than appending to it.
    out = m_srCVRServer->GetNetInfos();
}

bool CCVRServerDelegate::GetNetInfo(NetInfo& out, const tessel::ServerNetZoneIds& ids)
{
    return m_srCVRServer->GetNetInfo(out, ids);
}

int CCVRServerDelegate::GetLoginHandle()
{
    return m_srCVRServer->GetLoginHandle();
}

tessel::CVRServerStruct CCVRServerDelegate::GetCVRServerStruct()
{
    return m_srCVRServer->GetCVRServerStruct();
}

bool CCVRServerDelegate::GetWorkStatus(tessel::CVRServerWorkState& status)
{
    // Its true means "filled": the CVR's health row reads the copy.
    return m_srCVRServer->GetWorkStatus(status);
}

bool CCVRServerDelegate::Login()
{
    return true;
}

void CCVRServerDelegate::Logout(bool) {}

bool CCVRServerDelegate::IsLogin()
{
    return true;
}

bool CCVRServerDelegate::AddObserver(tessel::ICVRServerObserver* observer)
{
    return m_srCVRServer->AddObserver(observer);
}

bool CCVRServerDelegate::RemoveObserver(tessel::ICVRServerObserver* observer)
{
    return m_srCVRServer->RemoveObserver(observer);
}

bool CCVRServerDelegate::RemoveObserverAndWait(tessel::ICVRServerObserver* observer)
{
    return m_srCVRServer->RemoveObserverAndWait(observer);
}

} // namespace ParkingLot
