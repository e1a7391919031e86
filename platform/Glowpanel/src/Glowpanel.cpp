/*
 * Implements the LED screen C API: a process-wide table of screens keyed by car park and passage,
 * each holding an open serial descriptor. One mutex guards the table and an init count, and
 * screens are used only while that count is above zero. Each call first logs itself to the probe
 * when recording, may fail on an injected failure, and passes every result through Answer.
 * LED_ShowText builds its frame before locking, then writes it to the registered screen's
 * descriptor under the lock.
 */
#include <Glowpanel/Glowpanel.h>

#include <StandinProbe/StandinProbe.h>
#include <StandinSerial/SerialPort.h>

#include <map>
#include <mutex>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

struct LedState {
    std::mutex lock;
    // Raised by LED_Init and lowered by LED_Cleanup. At zero, LED_AddScreen and LED_ShowText
    // answer LED_NOINIT.
    int initCount = 0;
    struct Screen {
        std::string portName;
        int baudRate = 0;
        int fd = -1;
    };
    // Direction and model are not part of the key, so one passage has one screen.
    std::map<std::pair<std::string, std::string>, Screen> screens;
};

LedState& Leds()
{
    // Allocated and never deleted, so the state stays usable while static destructors run.
    static LedState* s = new LedState; // outlives static destructors that clean up
    return *s;
}

// Per thread: LED_GetLastError reports the last call made on the calling thread.
thread_local int t_lastError = LED_OK;

// Every exit of the API returns through here, so the last error always equals the value just
// returned.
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

int LED_AddScreen(const char* parkingLotIndexCode, const char* passageId, unsigned char model, int direction,
                  const char* portName, int baudRate)
{
    // A null port name becomes empty, and ResolvePort decides whether that is accepted.
    const std::string port = portName ? portName : "";
    Record(("LED_AddScreen(" + std::string(parkingLotIndexCode ? parkingLotIndexCode : "null") + ", " +
            (passageId ? passageId : "null") + ", " + std::to_string(model) + ", " + std::to_string(direction) +
            ", " + port + ", " + std::to_string(baudRate) + ")")
               .c_str());
    if (!parkingLotIndexCode || !passageId)
        return Answer(LED_ERR_PARAM);
    LedState& s = Leds();
    std::lock_guard<std::mutex> guard(s.lock);
    if (s.initCount == 0)
        return Answer(LED_NOINIT);
    const auto key = std::make_pair(std::string(parkingLotIndexCode), std::string(passageId));
    const auto it = s.screens.find(key);
    // The same port and speed mean the screen is already open. For example, adding ("P1","A")
    // again on COM3 at 9600 answers LED_OK without reopening.
    if (it != s.screens.end() && it->second.portName == port && it->second.baudRate == baudRate)
        return Answer(LED_OK);
    std::string path;
    if (!StandinSerial::ResolvePort(port, path) || StandinProbe::FailureInjected("Glowpanel::LED_AddScreen"))
        return Answer(LED_ERR_PORT);
    const int fd = StandinSerial::OpenRaw(path, baudRate);
    if (fd < 0)
        return Answer(LED_ERR_PORT);
    // The old descriptor is closed only after the new one opened, so a failed reopen leaves the
    // earlier screen working.
    if (it != s.screens.end())
        ::close(it->second.fd);
    s.screens[key] = LedState::Screen{port, baudRate, fd};
    return Answer(LED_OK);
}

int LED_ShowText(const char* parkingLotIndexCode, const char* passageId, int direction,
                 const struct LEDDisplayParam* param, int model)
{
    Record(("LED_ShowText(" + std::string(parkingLotIndexCode ? parkingLotIndexCode : "null") + ", " +
            (passageId ? passageId : "null") + ", " + std::to_string(direction) + ", " + StandinProbe::Ptr(param) +
            ", " + std::to_string(model) + ")")
               .c_str());
    if (!parkingLotIndexCode || !passageId || !param)
        return Answer(LED_ERR_PARAM);
    std::vector<unsigned char> frame;
    // The frame is 5 header bytes, the record, the check byte and the end byte: 470 + 7 = 477.
    frame.reserve(sizeof(LEDDisplayParam) + 7);
    frame.push_back(LED_FRAME_START);
    frame.push_back(static_cast<unsigned char>(direction));
    frame.push_back(static_cast<unsigned char>(model));
    // The length is sent low byte first: 470 = 0x01D6 gives 0xD6, then 0x01.
    frame.push_back(static_cast<unsigned char>(sizeof(LEDDisplayParam) & 0xFF));
    frame.push_back(static_cast<unsigned char>(sizeof(LEDDisplayParam) >> 8));
    const auto* bytes = reinterpret_cast<const unsigned char*>(param);
    // The check XORs only the 470 record bytes, not the header.
    unsigned char check = 0;
    for (std::size_t i = 0; i < sizeof(LEDDisplayParam); ++i) {
        frame.push_back(bytes[i]);
        check ^= bytes[i];
    }
    frame.push_back(check);
    frame.push_back(LED_FRAME_END);

    // The lock is taken after the frame is built, so it covers only the lookup and the write.
    // Holding it during the write keeps frames from interleaving.
    LedState& s = Leds();
    std::lock_guard<std::mutex> guard(s.lock);
    if (s.initCount == 0)
        return Answer(LED_NOINIT);
    const auto it = s.screens.find(std::make_pair(std::string(parkingLotIndexCode), std::string(passageId)));
    if (it == s.screens.end())
        return Answer(LED_ERR_NOSCREEN);
    if (StandinProbe::FailureInjected("Glowpanel::LED_ShowText") ||
        !StandinSerial::WriteAll(it->second.fd, frame.data(), frame.size()))
        return Answer(LED_ERR_SEND);
    return Answer(LED_OK);
}
