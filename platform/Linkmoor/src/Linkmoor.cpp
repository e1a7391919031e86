/*
 * Keeps a process-wide, counted record of the logical initialisation and the two manager pointers
 * it was given, all under the one mutex in LinkState. Each successful InitLinkmoorLogical
 * increments the count and overwrites both pointers. Each UninitLinkmoorLogical decrements the
 * count and clears the pointers only when it reaches zero, so two inits need two uninits.
 */
#include <Linkmoor/Linkmoor.h>

#include <StandinProbe/StandinProbe.h>

#include <mutex>
#include <string>

namespace linkmoor {
namespace {

struct LinkState {
    std::mutex lock;
    int initCount = 0;
    tessel::ISystemManager* systemManager = nullptr;
    tessel::IVAGServerManager* vagServerManager = nullptr;
};

LinkState& Links()
{
    static LinkState* s = new LinkState; // outlives static destructors that clean up
    return *s;
}

} // namespace

bool InitLinkmoorLogical(tessel::ISystemManager* pSystemManager, tessel::IVAGServerManager* pVAGServerManager)
{
    if (StandinProbe::IsRecording())
        StandinProbe::Record("Linkmoor::InitLinkmoorLogical(system=" + StandinProbe::Ptr(pSystemManager) +
                             ", vag=" + StandinProbe::Ptr(pVAGServerManager) + ")");
    // An injected failure returns before the lock is taken, so the count and pointers stay as they
    // were.
    if (StandinProbe::FailureInjected("Linkmoor::InitLinkmoorLogical"))
        return false;
    LinkState& s = Links();
    std::lock_guard<std::mutex> guard(s.lock);
    ++s.initCount;
    s.systemManager = pSystemManager;
    s.vagServerManager = pVAGServerManager;
    return true;
}

bool UninitLinkmoorLogical()
{
    if (StandinProbe::IsRecording())
        StandinProbe::Record("Linkmoor::UninitLinkmoorLogical()");
    LinkState& s = Links();
    std::lock_guard<std::mutex> guard(s.lock);
    // An uninit without a matching init fails instead of taking the count below zero.
    if (s.initCount == 0)
        return false;
    if (--s.initCount == 0) {
        s.systemManager = nullptr;
        s.vagServerManager = nullptr;
    }
    return true;
}

bool IsLinkmoorInitialised()
{
    LinkState& s = Links();
    std::lock_guard<std::mutex> guard(s.lock);
    return s.initCount > 0;
}

} // namespace linkmoor
