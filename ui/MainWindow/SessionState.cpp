/*
 * Answers whether an operator is logged in through a replaceable probe guarded by a mutex. With no
 * probe set, it needs both a current server session and a current user.
 */
#include "ui/MainWindow/SessionState.h"

#include "logical/SPM/SPMManager.h"
#include "logical/User/UserManager.h"

#include <mutex>

namespace ParkingLot {

namespace {

struct ProbeHolder {
    std::mutex mutex;
    CSessionState::Probe probe;
};

ProbeHolder& TheProbe()
{
    static ProbeHolder holder;
    return holder;
}

bool DefaultProbe()
{
    if (!CSPMManager::Instance().GetCurrentSPM())
        return false;
    UserInfoStruct user;
    return CUserManager::Instance().GetCurrentUser(user);
}

} // namespace

bool CSessionState::IsOperatorLoggedIn()
{
    Probe probe;
    {
        std::lock_guard<std::mutex> lock(TheProbe().mutex);
        probe = TheProbe().probe;
    }
    // The probe is copied under the lock and called outside it, so a probe may itself call
    // SetProbe; setting an empty probe restores the default check.
    return probe ? probe() : DefaultProbe();
}

void CSessionState::SetProbe(Probe probe)
{
    std::lock_guard<std::mutex> lock(TheProbe().mutex);
    TheProbe().probe = std::move(probe);
}

} // namespace ParkingLot
