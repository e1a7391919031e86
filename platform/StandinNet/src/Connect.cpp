/*
 * Opens a TCP client connection with a bounded wait: the host and port are resolved through
 * getaddrinfo, then each resulting address is tried with a non-blocking connect that polls against
 * one deadline shared by all attempts. A CConnectAbort is an eventfd that becomes readable when
 * raised; each attempt polls it beside the socket, so another thread can end the wait. The first
 * address that connects is wrapped in a CFrameConnection with the default frame limit; otherwise
 * the last attempt's status and text are returned.
 */
#include "StandinNet/Connect.h"

#include "StandinNet/FrameConnection.h"

#include "SocketUtil.h"

#include <netdb.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

namespace StandinNet {

using detail::Clock;
using detail::ErrnoText;
using detail::RemainingMs;

namespace {

// Outcome of one address: fd is the connected socket for Ok and -1 otherwise.
struct SAttempt {
    EConnectStatus status;
    int fd;
    std::string text;
};

// ETIMEDOUT is the system's own connect time-out; like the deadline, it stops the search over
// further addresses.
EConnectStatus StatusFromErrno(int error)
{
    switch (error) {
    case ECONNREFUSED: return EConnectStatus::Refused;
    case ETIMEDOUT: return EConnectStatus::TimedOut;
    default: return EConnectStatus::Error;
    }
}

SAttempt Aborted(const std::string& target)
{
    return {EConnectStatus::Aborted, -1, "connecting to " + target + " aborted"};
}

SAttempt ConnectOne(const addrinfo& address, Clock::time_point deadline, const std::string& target,
                    const CConnectAbort* abort)
{
    // Checked before a socket exists, so an earlier raise ends the attempt at once, even when the
    // abort has no descriptor.
    if (abort && abort->IsRaised())
        return Aborted(target);
    // Non-blocking, so connect returns at once and poll can bound the wait.
    const int fd = ::socket(address.ai_family, address.ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, address.ai_protocol);
    if (fd < 0)
        return {EConnectStatus::Error, -1, ErrnoText("socket", errno)};

    int error = 0;
    if (::connect(fd, address.ai_addr, address.ai_addrlen) != 0) {
        error = errno;
        // After EINTR the connect carries on in the background, so it is waited for the same way
        // as EINPROGRESS.
        if (error == EINPROGRESS || error == EINTR) {
            for (;;) {
                // poll ignores a negative descriptor, so without an abort only the socket is
                // watched.
                pollfd entries[2] = {{fd, POLLOUT, 0}, {abort ? abort->Descriptor() : -1, POLLIN, 0}};
                const int ready = ::poll(entries, 2, RemainingMs(deadline));
                if (ready < 0 && errno == EINTR)
                    continue;
                if (ready < 0) {
                    error = errno;
                    break;
                }
                if (ready == 0) {
                    ::close(fd);
                    return {EConnectStatus::TimedOut, -1, "connecting to " + target + " timed out"};
                }
                // When the socket and the abort are both ready, the socket's result wins.
                if (entries[1].revents != 0 && entries[0].revents == 0) {
                    ::close(fd);
                    return Aborted(target);
                }
                // SO_ERROR holds the outcome of the connect: 0 means it succeeded.
                socklen_t length = sizeof error;
                if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0)
                    error = errno;
                break;
            }
        }
    }
    if (error != 0) {
        ::close(fd);
        return {StatusFromErrno(error), -1, ErrnoText(("connecting to " + target).c_str(), error)};
    }
    return {EConnectStatus::Ok, fd, std::string()};
}

} // namespace

// The counter starts at 0, so the descriptor is readable only after Raise; when eventfd fails m_fd
// is -1 and only the flag works.
CConnectAbort::CConnectAbort() : m_fd(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

CConnectAbort::~CConnectAbort()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

// The flag is set before the write, so a connect that checks the flag sees the raise even before
// poll wakes.
void CConnectAbort::Raise()
{
    m_raised = true;
    const std::uint64_t one = 1;
    if (m_fd >= 0)
        (void)!::write(m_fd, &one, sizeof one);
}

// One read resets the eventfd counter to 0 however many raises came before; connects never read
// it, so a raise stays visible to later connects until this runs.
void CConnectAbort::Clear()
{
    m_raised = false;
    std::uint64_t count = 0;
    if (m_fd >= 0)
        (void)!::read(m_fd, &count, sizeof count);
}

SConnectResult Connect(const std::string& host, std::uint16_t port, int connectTimeoutMs,
                       const CConnectAbort* abort)
{
    SConnectResult result;
    const std::string target = host + ":" + std::to_string(port);
    // Both rejections leave the status at its default, Error.
    if (port == 0 || connectTimeoutMs <= 0) {
        result.errorText = "cannot connect to " + target + ": " + (port == 0 ? "no port" : "no connect time-out");
        return result;
    }
    const auto deadline = Clock::now() + std::chrono::milliseconds(connectTimeoutMs);

    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    // The port is passed as digits, so no service lookup is done.
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo* addresses = nullptr;
    const int lookup = ::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &addresses);
    if (lookup != 0 || addresses == nullptr) {
        // Only system and memory failures count as Error; every other resolver failure, such as an
        // unknown name, is Unresolved.
        result.status = (lookup == EAI_SYSTEM || lookup == EAI_MEMORY) ? EConnectStatus::Error
                                                                        : EConnectStatus::Unresolved;
        result.errorText = "cannot resolve " + host + ": "
            + (lookup == EAI_SYSTEM ? ErrnoText("getaddrinfo", errno) : std::string(gai_strerror(lookup)));
        return result;
    }

    SAttempt last{EConnectStatus::Error, -1, "no address for " + host};
    for (const addrinfo* address = addresses; address != nullptr; address = address->ai_next) {
        last = ConnectOne(*address, deadline, target, abort);
        // Refused and Error move on to the next address; a time-out or abort ends the search,
        // since the deadline is shared. Example: a name yielding an IPv6 and an IPv4 address, the
        // first refused, tries the second with the time left.
        if (last.status == EConnectStatus::Ok || last.status == EConnectStatus::TimedOut ||
            last.status == EConnectStatus::Aborted)
            break;
    }
    ::freeaddrinfo(addresses);

    result.status = last.status;
    if (last.status == EConnectStatus::Ok)
        result.connection = std::make_shared<CFrameConnection>(last.fd);
    else
        result.errorText = last.text;
    return result;
}

const char* ConnectStatusText(EConnectStatus status)
{
    switch (status) {
    case EConnectStatus::Ok: return "connected";
    case EConnectStatus::Refused: return "connection refused";
    case EConnectStatus::TimedOut: return "connect timed out";
    case EConnectStatus::Unresolved: return "host not resolved";
    case EConnectStatus::Error: return "connect failed";
    case EConnectStatus::Aborted: return "connect aborted";
    }
    // Reached only for a value outside the enum.
    return "unknown connect status";
}

} // namespace StandinNet
