/*
 * Maps Windows-style "COM<n>" names to tty device paths, then opens and writes those devices.
 * ResolvePort checks the name with PortNumber and looks for a matching line in the mapping file
 * beside the executable, falling back to /dev/ttyS<n-1>. OpenRaw opens the path without blocking
 * and sets raw mode and an optional speed through termios. The descriptor stays non-blocking, so
 * WriteAll polls whenever the device cannot take more.
 */
#include <StandinSerial/SerialPort.h>

#include <Plinth/FileUtil.h>

#include <cerrno>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace StandinSerial {
namespace {

// "COM" and 1 to 3 decimal digits without a leading zero; 0 when not.
int PortNumber(const std::string& name)
{
    // A length of 4 to 6 allows 1 to 3 digits, and the check on name[3] rejects "COM0" and
    // "COM07"; "COM256" passes this test but fails the range check below.
    if (name.size() < 4 || name.size() > 6 || name.compare(0, 3, "COM") != 0 || name[3] == '0')
        return 0;
    int n = 0;
    for (std::size_t i = 3; i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9')
            return 0;
        n = n * 10 + (name[i] - '0');
    }
    return n >= kMinPort && n <= kMaxPort ? n : 0;
}

std::string Trim(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return std::string();
    const auto last = text.find_last_not_of(" \t\r");
    // Only spaces, tabs and carriage returns are trimmed, which also handles files with CRLF line
    // ends.
    return text.substr(first, last - first + 1);
}

speed_t Speed(int baud)
{
    switch (baud) {
    case 1200: return B1200;
    case 2400: return B2400;
    case 4800: return B4800;
    case 9600: return B9600;
    case 19200: return B19200;
    case 38400: return B38400;
    case 57600: return B57600;
    case 115200: return B115200;
    case 230400: return B230400;
    // B0 marks an unsupported rate, which OpenRaw rejects.
    default: return B0;
    }
}

} // namespace

bool ResolvePort(const std::string& name, std::string& path)
{
    const int port = PortNumber(name);
    if (port == 0)
        return false;
    // Read at every open: ports are opened rarely, and tests rewrite the file.
    std::ifstream in(Plinth::FileUtil::GetCurExeDir() + kMappingFile);
    std::string line;
    while (std::getline(in, line)) {
        const auto hash = line.find('#');
        // The comment is cut off before looking for '=', so an '=' inside a comment is ignored.
        if (hash != std::string::npos)
            line.erase(hash);
        const auto eq = line.find('=');
        if (eq == std::string::npos)
            continue;
        // Keys go through PortNumber, so " COM3 " matches port 3 while "COM03" matches nothing;
        // the first matching line wins.
        if (PortNumber(Trim(line.substr(0, eq))) == port) {
            const std::string mapped = Trim(line.substr(eq + 1));
            // A mapping with an empty path makes the port fail to resolve instead of falling back
            // to the default.
            if (mapped.empty())
                return false;
            path = mapped;
            return true;
        }
    }
    // For example, COM1 gives /dev/ttyS0.
    path = "/dev/ttyS" + std::to_string(port - 1);
    return true;
}

int OpenRaw(const std::string& path, int baud)
{
    // O_NONBLOCK keeps open from waiting on modem lines, and O_NOCTTY keeps the tty from becoming
    // the controlling terminal.
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return -1;
    termios tio{};
    if (::tcgetattr(fd, &tio) != 0) {
        ::close(fd);
        return -1;
    }
    ::cfmakeraw(&tio);
    // CLOCAL ignores modem control lines, and CREAD turns the receiver on.
    tio.c_cflag |= CLOCAL | CREAD;
    if (baud != 0) {
        const speed_t speed = Speed(baud);
        if (speed == B0 || ::cfsetspeed(&tio, speed) != 0) {
            ::close(fd);
            return -1;
        }
    }
    if (::tcsetattr(fd, TCSANOW, &tio) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool WriteAll(int fd, const void* data, std::size_t size)
{
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd, p, size);
        if (n > 0) {
            p += n;
            size -= static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // A full output queue: wait for room, but not forever.
            pollfd pfd{fd, POLLOUT, 0};
            // Waits at most 2 seconds for room; a time-out or a poll error fails the call, and
            // bytes already written stay written.
            if (::poll(&pfd, 1, 2000) <= 0)
                return false;
            continue;
        }
        // Any other error, or a write that returns 0, ends with false.
        return false;
    }
    return true;
}

} // namespace StandinSerial
