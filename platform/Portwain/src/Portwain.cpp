#include <Portwain/Portwain.h>

#include <StandinProbe/StandinProbe.h>

#include <mutex>
#include <string>

namespace {

struct PortState {
    std::mutex lock;
    int initCount = 0;
};

PortState& Ports()
{
    static PortState* s = new PortState; // outlives static destructors that clean up
    return *s;
}

thread_local int t_lastError = SERIAL_PORT_NOERROR;

int Fail(int error)
{
    t_lastError = error;
    return -1;
}

int Succeed()
{
    t_lastError = SERIAL_PORT_NOERROR;
    return 0;
}

void Record(const char* call)
{
    if (StandinProbe::IsRecording())
        StandinProbe::Record(std::string("Portwain::") + call);
}

} // namespace

int SERIAL_PORT_Init(void)
{
    Record("SERIAL_PORT_Init()");
    if (StandinProbe::FailureInjected("Portwain::SERIAL_PORT_Init"))
        return Fail(SERIAL_PORT_ERR_INIT_FAILED);
    PortState& s = Ports();
    std::lock_guard<std::mutex> guard(s.lock);
    ++s.initCount;
    return Succeed();
}

int SERIAL_PORT_Cleanup(void)
{
    Record("SERIAL_PORT_Cleanup()");
    PortState& s = Ports();
    std::lock_guard<std::mutex> guard(s.lock);
    if (s.initCount == 0)
        return Fail(SERIAL_PORT_ERR_NOINIT);
    --s.initCount;
    return Succeed();
}

int SERIAL_PORT_GetLastError(void) { return t_lastError; }
