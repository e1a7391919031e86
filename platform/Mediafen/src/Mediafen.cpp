/*
 * Keeps a process-wide count of InitMediafen calls under a mutex; UninitMediafen takes one back
 * and returns false once the count is zero, and IsMediafenInitialised is true while it is above
 * zero. When StandinProbe records, each init and uninit is logged, and an injected failure makes
 * init fail without counting.
 */
#include <Mediafen/Mediafen.h>

#include <StandinProbe/StandinProbe.h>

#include <mutex>

namespace Mediafen {
namespace {

struct MediaState {
    std::mutex lock;
    int initCount = 0;
};

MediaState& Media()
{
    static MediaState* s = new MediaState; // outlives static destructors that clean up
    return *s;
}

} // namespace

bool InitMediafen()
{
    if (StandinProbe::IsRecording())
        StandinProbe::Record("Mediafen::InitMediafen()");
    if (StandinProbe::FailureInjected("Mediafen::InitMediafen"))
        return false;
    MediaState& s = Media();
    std::lock_guard<std::mutex> guard(s.lock);
    ++s.initCount;
    return true;
}

bool UninitMediafen()
{
    if (StandinProbe::IsRecording())
        StandinProbe::Record("Mediafen::UninitMediafen()");
    MediaState& s = Media();
    std::lock_guard<std::mutex> guard(s.lock);
    if (s.initCount == 0)
        return false;
    --s.initCount;
    return true;
}

bool IsMediafenInitialised()
{
    MediaState& s = Media();
    std::lock_guard<std::mutex> guard(s.lock);
    return s.initCount > 0;
}

} // namespace Mediafen
