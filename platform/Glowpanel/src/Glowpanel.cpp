#include <Glowpanel/Glowpanel.h>

#include <StandinProbe/StandinProbe.h>

#include <mutex>
#include <string>

namespace {

struct LedState {
    std::mutex lock;
    int initCount = 0;
};

LedState& Leds()
{
    static LedState* s = new LedState; // outlives static destructors that clean up
    return *s;
}

thread_local int t_lastError = LED_OK;

int Answer(int result)
{
    t_lastError = result;
    return result;
}

void Record(const char* call)
{
    if (StandinProbe::IsRecording())
        StandinProbe::Record(std::string("Glowpanel::") + call);
}

} // namespace

int LED_Init(void)
{
    Record("LED_Init()");
    if (StandinProbe::FailureInjected("Glowpanel::LED_Init"))
        return Answer(LED_NOINIT);
    LedState& s = Leds();
    std::lock_guard<std::mutex> guard(s.lock);
    ++s.initCount;
    return Answer(LED_OK);
}

int LED_Cleanup(void)
{
    Record("LED_Cleanup()");
    LedState& s = Leds();
    std::lock_guard<std::mutex> guard(s.lock);
    if (s.initCount == 0)
        return Answer(LED_NOINIT);
    --s.initCount;
    return Answer(LED_OK);
}

int LED_GetLastError(void) { return t_lastError; }
