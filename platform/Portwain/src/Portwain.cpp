/*
 * Implements the C serial-port interface over StandinSerial. One process-wide state holds an init
 * counter and a map from handles to open descriptors, under a mutex. Each thread keeps its own
 * last error, which every call except GetLastError sets through Fail or Succeed. Those calls first
 * record themselves with StandinProbe while recording is on. Init, OpenComm and SendData can be
 * made to fail through injected failures.
 */
#include <Portwain/Portwain.h>

#include <StandinProbe/StandinProbe.h>
#include <StandinSerial/SerialPort.h>

#include <map>
#include <mutex>
#include <string>

namespace {

struct PortState {
    std::mutex lock;
    int initCount = 0;
    int nextHandle = 0;
    std::map<int, int> ports; // handle -> descriptor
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
    // An injected failure leaves the count unchanged, so no Cleanup is owed for it.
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

int SERIAL_PORT_OpenComm(const char* name, int baudRate, int reserved)
{
    const std::string portName = name ? name : "";
    Record(("SERIAL_PORT_OpenComm(" + portName + ", " + std::to_string(baudRate) + ", " + std::to_string(reserved) +
            ")")
               .c_str());
    PortState& s = Ports();
    {
        std::lock_guard<std::mutex> guard(s.lock);
        if (s.initCount == 0)
            return Fail(SERIAL_PORT_ERR_NOINIT);
    }
    // The lock is released while the name is resolved and the device opened, so a slow open does
    // not hold up other calls.
    std::string path;
    if (!StandinSerial::ResolvePort(portName, path))
        return Fail(SERIAL_PORT_ERR_NAME);
    if (StandinProbe::FailureInjected("Portwain::SERIAL_PORT_OpenComm"))
        return Fail(SERIAL_PORT_ERR_OPEN);
    const int fd = StandinSerial::OpenRaw(path, baudRate);
    if (fd < 0)
        return Fail(SERIAL_PORT_ERR_OPEN);
    std::lock_guard<std::mutex> guard(s.lock);
    // Handles count up from 0 and are not reused.
    const int handle = s.nextHandle++;
    s.ports[handle] = fd;
    // The last error is cleared, but the result is the handle rather than 0.
    Succeed();
    return handle;
}

int SERIAL_PORT_SendData(int handle, const char* data, int length)
{
    Record(("SERIAL_PORT_SendData(" + std::to_string(handle) + ", " + std::to_string(length) + ")").c_str());
    if (!data || length < 0)
        return Fail(SERIAL_PORT_ERR_PARAM);
    int fd = -1;
    {
        PortState& s = Ports();
        std::lock_guard<std::mutex> guard(s.lock);
        const auto it = s.ports.find(handle);
        if (it == s.ports.end())
            return Fail(SERIAL_PORT_ERR_HANDLE);
        fd = it->second;
    }
    // The descriptor is written outside the lock, so sends on different handles can run at the
    // same time.
    if (StandinProbe::FailureInjected("Portwain::SERIAL_PORT_SendData") ||
        !StandinSerial::WriteAll(fd, data, static_cast<std::size_t>(length)))
        return Fail(SERIAL_PORT_ERR_SEND);
    return Succeed();
}
