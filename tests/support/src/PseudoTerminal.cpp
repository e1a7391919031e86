/*
 * Opens a pseudo-terminal pair, sets its slave side raw and its master side non-blocking, and
 * reads from the master against deadlines. A failed open leaves both descriptors at -1, so every
 * read returns empty. MapSerialPort appends one line to SerialPorts.conf beside the executable:
 * port 3 with the slave path gives "COM3=" followed by that path.
 */
#include "TestSupport/PseudoTerminal.h"

#include <Plinth/FileUtil.h>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace lwtest {

PseudoTerminal::PseudoTerminal()
{
    char name[128] = {};
    if (::openpty(&m_master, &m_slave, name, nullptr, nullptr) != 0) {
        m_master = m_slave = -1;
        return;
    }
    m_slavePath = name;
    // Raw from the start: nothing the code writes is translated.
    termios tio{};
    if (::tcgetattr(m_slave, &tio) == 0) {
        ::cfmakeraw(&tio);
        ::tcsetattr(m_slave, TCSANOW, &tio);
    }
    ::fcntl(m_master, F_SETFL, ::fcntl(m_master, F_GETFL) | O_NONBLOCK);
}

PseudoTerminal::~PseudoTerminal()
{
    if (m_slave >= 0)
        ::close(m_slave);
    if (m_master >= 0)
        ::close(m_master);
}

std::string PseudoTerminal::Read(std::size_t count, std::chrono::milliseconds timeout, Clock::time_point* lastAt)
{
    std::string out;
    const Clock::time_point deadline = Clock::now() + timeout;
    while (out.size() < count && m_master >= 0) {
        // The remaining time is recomputed on each pass, so an interrupted or empty poll cannot
        // stretch the overall timeout.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            break;
        pollfd pfd{m_master, POLLIN, 0};
        if (::poll(&pfd, 1, static_cast<int>(left)) <= 0)
            continue;
        char buffer[512];
        const std::size_t want = std::min(sizeof buffer, count - out.size());
        const ssize_t n = ::read(m_master, buffer, want);
        if (n > 0) {
            out.append(buffer, static_cast<std::size_t>(n));
            if (lastAt)
                *lastAt = Clock::now();
        } else if (n < 0 && errno != EAGAIN && errno != EINTR) {
            break;
        }
    }
    return out;
}

std::string PseudoTerminal::ReadAvailable(std::chrono::milliseconds quiet)
{
    std::string out;
    for (;;) {
        // Each pass waits up to quiet for new bytes, so the result is returned only after one full
        // quiet window in which nothing arrived.
        const std::string more = Read(4096, quiet);
        if (more.empty())
            return out;
        out += more;
    }
}

void MapSerialPort(int port, const std::string& path)
{
    std::ofstream out(Plinth::FileUtil::GetCurExeDir() + "SerialPorts.conf", std::ios::app);
    out << "COM" << port << '=' << path << '\n';
}

} // namespace lwtest
