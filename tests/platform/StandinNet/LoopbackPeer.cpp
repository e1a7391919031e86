#include "LoopbackPeer.h"

#include "StandinNet/Connect.h"
#include "StandinNet/FrameConnection.h"
#include "StandinNet/FrameServer.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace StandinNetTest {

namespace {

// Binding port 0 lets the kernel pick a free port, which getsockname then reads back. Returns the
// descriptor, or -1 with port left untouched.
int ListenOnLoopback(int backlog, std::uint16_t& port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The short-circuit stops at the first failing step, so a socket that never opened is never
    // passed to bind.
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
        || ::listen(fd, backlog) != 0
        || ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        if (fd >= 0)
            ::close(fd);
        return -1;
    }
    port = ntohs(address.sin_port);
    return fd;
}

} // namespace

CRawListener::CRawListener(int backlog)
{
    // On failure m_fd stays -1 and m_port stays 0. Accept's poll then ignores the negative
    // descriptor, waits out its time-out and returns -1.
    m_fd = ListenOnLoopback(backlog, m_port);
}

CRawListener::~CRawListener()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

int CRawListener::Accept(int timeoutMs)
{
    pollfd entry{m_fd, POLLIN, 0};
    // Polling first bounds the wait, because accept4 alone would block. A poll error or time-out
    // both count as nobody connecting.
    if (::poll(&entry, 1, timeoutMs) != 1)
        return -1;
    return ::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC);
}

bool WriteAll(int fd, const std::string& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        // MSG_NOSIGNAL turns a send to a closed peer into an error instead of a SIGPIPE that would
        // end the test process. Partial sends loop; a false result may follow some bytes already
        // sent.
        const ssize_t n = ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool SeesEof(int fd, int timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    char buffer[4096];
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd entry{fd, POLLIN, 0};
        // Polling in 50 ms slices means the deadline is checked at least that often.
        if (::poll(&entry, 1, 50) != 1)
            continue;
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        // 0 is an orderly close; an error such as a reset also counts as closed.
        if (n <= 0)
            return true;
    }
    return false;
}

std::uint16_t ClosedPort()
{
    std::uint16_t port = 0;
    // Backlog 1 is enough because nothing ever connects. If listening fails, the port stays 0.
    const int fd = ListenOnLoopback(1, port);
    if (fd >= 0)
        ::close(fd);
    return port;
}

bool WaitUntil(const std::function<bool()>& condition, int timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // A condition that already holds returns true even with a zero time-out; after that, checks
    // come about every 5 ms.
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

void Echo(const std::shared_ptr<StandinNet::CFrameConnection>& connection)
{
    std::string frame;
    // Each frame is sent back before the next is read; the loop ends at the first receive or send
    // whose result is not Ok.
    while (connection->ReceiveFrame(frame, kWaitMs) == StandinNet::EResult::Ok) {
        if (connection->SendFrame(frame) != StandinNet::EResult::Ok)
            return;
    }
}

std::shared_ptr<StandinNet::CFrameConnection> ConnectTo(std::uint16_t port)
{
    StandinNet::SConnectResult result = StandinNet::Connect("127.0.0.1", port, kWaitMs);
    // EXPECT rather than ASSERT records the failure and still returns whatever connection the
    // result holds.
    EXPECT_EQ(result.status, StandinNet::EConnectStatus::Ok) << result.errorText;
    return result.connection;
}

std::shared_ptr<StandinNet::CFrameConnection> ConnectTo(const StandinNet::CFrameServer& server)
{
    return ConnectTo(server.Port());
}

} // namespace StandinNetTest
