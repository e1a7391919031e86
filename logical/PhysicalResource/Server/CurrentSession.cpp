/*
 * Answers session questions for the servers, either from a source installed with SetSessionSource
 * or from the central-server and user managers. Each query loads the atomic source pointer once
 * and takes its whole answer from that source, or from the managers when it is null.
 */
#include "logical/PhysicalResource/Server/CurrentSession.h"

#include "logical/SPM/SPMManager.h"
#include "logical/User/UserInfoStruct.h"
#include "logical/User/UserManager.h"

#include <atomic>
#include <memory>

namespace ParkingLot {
namespace details {
namespace {

// Null means the managers answer.
std::atomic<ISessionSource*> g_pSource{nullptr};

} // namespace

void SetSessionSource(ISessionSource* source)
{
    g_pSource.store(source);
}

bool GetCurrentNetZoneIds(tessel::ServerNetZoneIds& ids)
{
    if (ISessionSource* source = g_pSource.load())
        return source->GetCurrentNetZoneIds(ids);
    // With no source installed, the current central server's zone is the only zone, and an absent
    // central server gives false.
    const std::shared_ptr<CSPM> spm = CSPMManager::Instance().GetCurrentSPM();
    if (!spm)
        return false;
    ids.curNetZoneId = spm->GetNetZoneId();
    ids.otherNetZoneIds.clear();
    return true;
}

int GetCurrentUserId()
{
    if (ISessionSource* source = g_pSource.load())
        return source->GetCurrentUserId();
    UserInfoStruct user;
    // The id is taken from user as it stands after the call; the call's result is not checked.
    CUserManager::Instance().GetCurrentUser(user);
    return user.userId;
}

std::string GetCurrentSessionId()
{
    if (ISessionSource* source = g_pSource.load())
        return source->GetCurrentSessionId();
    tessel::WebServiceInfo info;
    CSPMManager::Instance().GetWebServiceInfo(info);
    return info.sessionId;
}

} // namespace details
} // namespace ParkingLot
