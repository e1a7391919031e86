/*
 * Keeps the process-wide record of Livewell's initialisation: a count of InitLivewell calls not
 * yet matched by UninitLivewell, and the managers handed over by the latest InitLivewell. Every
 * access goes through Live() under one mutex, and CurrentInterfaces gives the rest of the library
 * a copy of those managers.
 */
#include <Livewell/Livewell.h>

#include "LivewellInterfaces.h"

#include <StandinProbe/StandinProbe.h>

#include <mutex>

namespace Livewell {
namespace {

struct LiveState {
    std::mutex lock;
    int initCount = 0;
    Interfaces interfaces;
};

LiveState& Live()
{
    static LiveState* s = new LiveState; // outlives static destructors that clean up
    return *s;
}

} // namespace

Interfaces CurrentInterfaces()
{
    LiveState& s = Live();
    std::lock_guard<std::mutex> guard(s.lock);
    // A copy, so a later InitLivewell or the last UninitLivewell does not change what the caller
    // already holds.
    return s.interfaces;
}

bool InitLivewell(tessel::ICmsManager* pCmsManager, tessel::ISystemManager* pSystemManager,
                  tessel::ILocalDataManager* pLocalDataManager, tessel::IUserManager* pUserManager,
                  tessel::ISMSManager* pSMSManager, tessel::IVAGServerManager* pVAGServerManager,
                  tessel::IReferenceCounterManager* pReferenceCounterManager)
{
    if (StandinProbe::IsRecording()) {
        using StandinProbe::Ptr;
        StandinProbe::Record("Livewell::InitLivewell(cms=" + Ptr(pCmsManager) + ", system=" + Ptr(pSystemManager) +
                             ", localData=" + Ptr(pLocalDataManager) + ", user=" + Ptr(pUserManager) +
                             ", sms=" + Ptr(pSMSManager) + ", vag=" + Ptr(pVAGServerManager) +
                             ", referenceCounter=" + Ptr(pReferenceCounterManager) + ")");
    }
    // An injected failure returns before the count or the managers change.
    if (StandinProbe::FailureInjected("Livewell::InitLivewell"))
        return false;
    LiveState& s = Live();
    std::lock_guard<std::mutex> guard(s.lock);
    // Calls nest: Init, Init, Uninit leaves the count at 1 and the second Init's managers in
    // place. Each Init replaces the managers, even when the count was already above zero.
    ++s.initCount;
    s.interfaces = Interfaces{pCmsManager,  pSystemManager,    pLocalDataManager,       pUserManager,
                              pSMSManager, pVAGServerManager, pReferenceCounterManager};
    return true;
}

bool UninitLivewell()
{
    if (StandinProbe::IsRecording())
        StandinProbe::Record("Livewell::UninitLivewell()");
    LiveState& s = Live();
    std::lock_guard<std::mutex> guard(s.lock);
    // An Uninit without a matching Init changes nothing and reports false.
    if (s.initCount == 0)
        return false;
    if (--s.initCount == 0)
        s.interfaces = Interfaces{};
    return true;
}

bool IsLivewellInitialised()
{
    LiveState& s = Live();
    std::lock_guard<std::mutex> guard(s.lock);
    return s.initCount > 0;
}

} // namespace Livewell
