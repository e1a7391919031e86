/*
 * Stands in for lane serial hardware (barrier relay boards and screens) using pseudo-terminals.
 * `AssignDemoPorts` puts port numbers into the site; `Start` opens one pty per distinct port
 * number that a serial barrier or screen uses. A reader thread then polls the pty masters, buffers
 * bytes per port and logs each relay command and screen frame with a clock time. `Start` calls
 * `Stop` first, and `Stop` joins the reader before closing descriptors.
 */
#include "sitesim/site/LaneSerialPorts.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <ctime>
#include <fstream>
#include <map>
#include <mutex>
#include <thread>

#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace sitesim {

namespace {

constexpr int kLaneRelayPort = 11;
constexpr int kLaneFirstScreenPort = 21;
// Eight characters, for example "O(001,1)", plus the trailing zero byte, so 9 bytes are consumed
// per command.
constexpr std::size_t kLaneRelayCommand = 9;          // "O(00r,v)" and a zero
// 477 bytes in all. A screen frame is only taken once that many bytes have arrived.
constexpr std::size_t kLaneScreenFrame = 5 + 470 + 2;  // header, record, check, end
// The offset, 14, at which the logged text starts inside a screen frame.
constexpr std::size_t kLaneScreenText = 5 + 9;         // the record's text
constexpr unsigned char kLaneScreenStart = 0xA5;

// `pending` holds bytes read from `master` that do not yet form a whole command or frame. `path`
// is the slave device name, given to the console as COM`number`.
struct LanePort {
    int number = 0;
    int master = -1;
    int slave = -1;
    std::string path;
    std::string pending;
};

// Local wall-clock time as "HH:MM:SS"; the 8 characters plus the zero fit in 16.
std::string LaneClock()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%H:%M:%S", &local);
    return text;
}

} // namespace

struct CLaneSerialPorts::Impl {
    std::vector<LanePort> ports;
    std::ofstream log;
    std::mutex logLock;
    std::thread reader;
    std::atomic<bool> stop{false};

    // Flushes every line, so the log can be followed while the simulator runs.
    void Write(const LanePort& port, const std::string& what)
    {
        std::lock_guard<std::mutex> guard(logLock);
        log << LaneClock() << " COM" << port.number << ' ' << what << '\n';
        log.flush();
    }

    // Takes the complete commands and frames at the front of what arrived.
    void Parse(LanePort& port)
    {
        std::string& in = port.pending;
        for (;;) {
            if (in.empty())
                return;
            // Example: "O(001,1)\0" has `command[4]` '1' and `command[6]` '1', so it logs "relay 1
            // on". A command that does not match the shape is still consumed, but nothing is
            // logged.
            if (in[0] == 'O') {
                if (in.size() < kLaneRelayCommand)
                    return;
                const std::string command = in.substr(0, kLaneRelayCommand);
                in.erase(0, kLaneRelayCommand);
                // "O(00r,v)"
                if (command.size() >= 8 && command[1] == '(' && command[5] == ',')
                    Write(port, std::string("relay ") + command[4] + (command[6] == '1' ? " on" : " off"));
                continue;
            }
            if (static_cast<unsigned char>(in[0]) == kLaneScreenStart) {
                if (in.size() < kLaneScreenFrame)
                    return;
                const std::string frame = in.substr(0, kLaneScreenFrame);
                in.erase(0, kLaneScreenFrame);
                // `c_str` ends the text at its first zero byte and never later than the frame's
                // end.
                Write(port, "screen " + std::string(frame.c_str() + kLaneScreenText));
                continue;
            }
            // Resynchronises by dropping one byte at a time until a known start byte is at the
            // front.
            in.erase(0, 1); // not the start of anything known
        }
    }

    // `fds[i]` pairs with `ports[i]`. `Start` fills `ports` before starting this thread, and
    // `Stop` clears it only after the join. The 100 ms poll timeout bounds how long `stop` goes
    // unseen.
    void Read()
    {
        std::vector<pollfd> fds;
        for (const LanePort& port : ports)
            fds.push_back({port.master, POLLIN, 0});
        while (!stop) {
            if (::poll(fds.data(), fds.size(), 100) <= 0)
                continue;
            for (std::size_t i = 0; i < fds.size(); ++i) {
                if (!(fds[i].revents & POLLIN))
                    continue;
                char buffer[4096];
                const ssize_t got = ::read(fds[i].fd, buffer, sizeof buffer);
                if (got <= 0)
                    continue;
                ports[i].pending.append(buffer, static_cast<std::size_t>(got));
                Parse(ports[i]);
            }
        }
    }
};

CLaneSerialPorts::CLaneSerialPorts() : m_impl(std::make_unique<Impl>()) {}

CLaneSerialPorts::~CLaneSerialPorts()
{
    Stop();
}

// Only the first gateway's passages get a serial barrier, on relay port 11: entries open relay 1,
// exits open relay 2, and both close with relay 3. Every passage gets a mode-2 screen on
// consecutive ports from 21; for example, three passages get ports 21, 22 and 23.
void CLaneSerialPorts::AssignDemoPorts(SiteDescription& site)
{
    int screen = kLaneFirstScreenPort;
    bool first = true;
    for (SiteParkingLot& lot : site.parkingLots) {
        for (SiteGateway& gateway : lot.gateways) {
            for (SitePassage& passage : gateway.passages) {
                if (first) {
                    passage.barrier.enabled = true;
                    passage.barrier.type = 1;
                    passage.barrier.serialPort = kLaneRelayPort;
                    passage.barrier.openRelay = passage.type == 0 ? 1 : 2;
                    passage.barrier.closeRelay = 3;
                }
                passage.screen.enabled = true;
                passage.screen.mode = 2;
                passage.screen.serialPort = screen++;
            }
            first = false;
        }
    }
}

bool CLaneSerialPorts::Start(const SiteDescription& site, const std::string& logPath, std::string& error)
{
    Stop();
    // The map removes duplicates and sorts the numbers, so a relay port shared by two passages
    // gets one pty.
    std::map<int, bool> numbers;
    for (const SiteParkingLot& lot : site.parkingLots)
        for (const SiteGateway& gateway : lot.gateways)
            for (const SitePassage& passage : gateway.passages) {
                if (passage.barrier.enabled && passage.barrier.type == 1)
                    numbers[passage.barrier.serialPort] = true;
                if (passage.screen.enabled && passage.screen.mode == 2)
                    numbers[passage.screen.serialPort] = true;
            }
    m_impl->log.open(logPath, std::ios::app);
    if (!m_impl->log) {
        error = "cannot write " + logPath;
        return false;
    }
    for (const auto& number : numbers) {
        LanePort port;
        port.number = number.first;
        char name[256] = {};
        // If a pty cannot be opened, `Stop` closes the ptys already opened and the log.
        if (::openpty(&port.master, &port.slave, name, nullptr, nullptr) != 0) {
            error = "no pseudo-terminal for COM" + std::to_string(port.number);
            Stop();
            return false;
        }
        // Raw: nothing is echoed back to the console.
        termios raw{};
        // Raw mode is set on the slave; if its attributes cannot be read, the slave keeps its
        // defaults.
        if (::tcgetattr(port.slave, &raw) == 0) {
            ::cfmakeraw(&raw);
            ::tcsetattr(port.slave, TCSANOW, &raw);
        }
        port.path = name;
        m_impl->ports.push_back(std::move(port));
    }
    m_impl->stop = false;
    m_impl->reader = std::thread([this] { m_impl->Read(); });
    return true;
}

void CLaneSerialPorts::Stop()
{
    // The flag and join come before the closes, so the reader never polls a closed descriptor.
    m_impl->stop = true;
    if (m_impl->reader.joinable())
        m_impl->reader.join();
    for (LanePort& port : m_impl->ports) {
        ::close(port.master);
        ::close(port.slave);
    }
    m_impl->ports.clear();
    if (m_impl->log.is_open())
        m_impl->log.close();
}

// Pairs each port number with its pty path, in ascending number order.
std::vector<std::pair<int, std::string>> CLaneSerialPorts::Ports() const
{
    std::vector<std::pair<int, std::string>> out;
    for (const LanePort& port : m_impl->ports)
        out.emplace_back(port.number, port.path);
    return out;
}

} // namespace sitesim
