/*
 * Drives the host's GPIO output lines through the Linux GPIO character-device v2 interface.
 * set_gpio checks the range, reduces the value to 0 or 1, and then, under one mutex, does one of
 * two things. If the settings name a record file, it appends a line there. Otherwise it takes a
 * cached line request for (group, line), creating it on first use, and sets the line. Settings are
 * read again from Hostnook.conf in the executable's folder on every call.
 */
#include <Hostnook/Hostnook.h>

#include <Plinth/FileUtil.h>
#include <StandinProbe/StandinProbe.h>

#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <linux/gpio.h>
#include <map>
#include <mutex>
#include <string>
#include <sys/ioctl.h>
#include <unistd.h>
#include <utility>

namespace {

constexpr int kMaxGroup = 63;
constexpr int kMaxLine = 1023;

struct GpioState {
    std::mutex lock;
    // Descriptors are kept for the life of the process.
    std::map<std::pair<int, int>, int> lines; // (group, line) -> line request descriptor
};

GpioState& State()
{
    static GpioState* s = new GpioState; // outlives static destructors
    return *s;
}

// The first line starting with "key=" wins. The '=' makes "chip2" miss "chip20=...". A missing
// file or key gives an empty string.
std::string Setting(const std::string& key)
{
    std::ifstream in(Plinth::FileUtil::GetCurExeDir() + HOSTNOOK_SETTINGS_FILE);
    std::string line;
    while (std::getline(in, line)) {
        // Strips a trailing CR so files with CRLF line endings match.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.compare(0, key.size() + 1, key + "=") == 0)
            return line.substr(key.size() + 1);
    }
    return std::string();
}

// Requests the line as an output once and keeps it: releasing it would let
// the line fall back.
int LineFd(GpioState& s, int group, int line)
{
    const auto it = s.lines.find({group, line});
    if (it != s.lines.end())
        return it->second;
    std::string chip = Setting("chip" + std::to_string(group));
    if (chip.empty())
        chip = "/dev/gpiochip" + std::to_string(group);
    const int chipFd = ::open(chip.c_str(), O_RDWR | O_CLOEXEC);
    if (chipFd < 0)
        return -1;
    gpio_v2_line_request request;
    // Zeroing leaves every unset field 0, including the last byte of consumer, so the strncpy
    // result stays terminated.
    std::memset(&request, 0, sizeof request);
    request.offsets[0] = static_cast<unsigned>(line);
    request.num_lines = 1;
    request.config.flags = GPIO_V2_LINE_FLAG_OUTPUT;
    std::strncpy(request.consumer, "Lotwarden", sizeof request.consumer - 1);
    const int result = ::ioctl(chipFd, GPIO_V2_GET_LINE_IOCTL, &request);
    ::close(chipFd);
    // On failure nothing is cached, so the next call tries again.
    if (result < 0 || request.fd < 0)
        return -1;
    s.lines[{group, line}] = request.fd;
    return request.fd;
}

} // namespace

int set_gpio(int group, int line, int value)
{
    if (StandinProbe::IsRecording())
        StandinProbe::Record("Hostnook::set_gpio(" + std::to_string(group) + ", " + std::to_string(line) + ", " +
                             std::to_string(value) + ")");
    if (group < 0 || group > kMaxGroup || line < 0 || line > kMaxLine)
        return -1;
    // For example, 5 becomes 1 and -2 becomes 1.
    value = value != 0 ? 1 : 0;
    GpioState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);

    const std::string record = Setting("record");
    // While a record file is set, the device is never touched.
    if (!record.empty()) {
        std::ofstream out(record, std::ios::app);
        out << group << ' ' << line << ' ' << value << '\n';
        return out.good() ? 0 : -1;
    }

    const int fd = LineFd(s, group, line);
    if (fd < 0)
        return -1;
    gpio_v2_line_values values;
    std::memset(&values, 0, sizeof values);
    // Bit 0 of the mask means the request's first and only line.
    values.mask = 1;
    values.bits = static_cast<unsigned>(value);
    return ::ioctl(fd, GPIO_V2_LINE_SET_VALUES_IOCTL, &values) < 0 ? -1 : 0;
}
