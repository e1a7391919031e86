/*
 * Keeps one process-wide record of the manager interfaces and an initialisation count, both
 * guarded by one mutex. Each successful InitRewindle raises the count and replaces every stored
 * pointer with its arguments. UninitRewindle lowers the count and wipes the pointers only when it
 * reaches zero. Other code reads the pointers as a copy through CurrentInterfaces.
 */
#include <Rewindle/Rewindle.h>

#include "RewindleInterfaces.h"

#include <StandinProbe/StandinProbe.h>

#include <mutex>

namespace Rewindle {
namespace {

struct PlaybackState {
    std::mutex lock;
    int initCount = 0;
    Interfaces interfaces;
};

PlaybackState& Playback()
{
    static PlaybackState* s = new PlaybackState; // outlives static destructors that clean up
    return *s;
}

} // namespace

Interfaces CurrentInterfaces()
{
    PlaybackState& s = Playback();
    std::lock_guard<std::mutex> guard(s.lock);
    // Returns a copy, so callers keep the pointers after the lock is released; nothing here
    // deletes them.
    return s.interfaces;
}

bool InitRewindle(tessel::IStorageServerManager* pStorageServerManager, tessel::IVRMServerManager* pVRMServerManager,
                  tessel::ISMSManager* pSMSManager, tessel::ISystemManager* pSystemManager,
                  tessel::IUserManager* pUserManager, tessel::ICmsManager* pCmsManager,
                  tessel::ICVRServerManager* pCVRServerManager, tessel::INVRServerManager* pNVRServerManager,
                  tessel::IReferenceCounterManager* pReferenceCounterManager)
{
    if (StandinProbe::IsRecording()) {
        using StandinProbe::Ptr;
        StandinProbe::Record("Rewindle::InitRewindle(storage=" + Ptr(pStorageServerManager) +
                             ", vrm=" + Ptr(pVRMServerManager) + ", sms=" + Ptr(pSMSManager) +
                             ", system=" + Ptr(pSystemManager) + ", user=" + Ptr(pUserManager) +
                             ", cms=" + Ptr(pCmsManager) + ", cvr=" + Ptr(pCVRServerManager) +
                             ", nvr=" + Ptr(pNVRServerManager) + ", referenceCounter=" + Ptr(pReferenceCounterManager) +
                             ")");
    }
    // An injected failure returns before the lock is taken, so neither the count nor the pointers
    // change.
    if (StandinProbe::FailureInjected("Rewindle::InitRewindle"))
        return false;
    PlaybackState& s = Playback();
    std::lock_guard<std::mutex> guard(s.lock);
    ++s.initCount;
    // The latest call wins: a second init overwrites the pointers from the first, though both
    // calls count.
    s.interfaces = Interfaces{pStorageServerManager, pVRMServerManager, pSMSManager,
                              pSystemManager,        pUserManager,      pCmsManager,
                              pCVRServerManager,     pNVRServerManager, pReferenceCounterManager};
    return true;
}

bool UninitRewindle()
{
    if (StandinProbe::IsRecording())
        StandinProbe::Record("Rewindle::UninitRewindle()");
    PlaybackState& s = Playback();
    std::lock_guard<std::mutex> guard(s.lock);
    // Unbalanced calls are refused: with a count of zero nothing changes and false is returned.
    if (s.initCount == 0)
        return false;
    if (--s.initCount == 0)
        s.interfaces = Interfaces{};
    return true;
}

bool IsRewindleInitialised()
{
    PlaybackState& s = Playback();
    std::lock_guard<std::mutex> guard(s.lock);
    return s.initCount > 0;
}

} // namespace Rewindle
