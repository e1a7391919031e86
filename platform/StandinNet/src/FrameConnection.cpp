/*
 * Wraps a connected socket descriptor to send and receive frames that carry a big-endian length
 * header, with every wait done through poll under a time-out. SendFrame writes the header and
 * payload with sendmsg. ReceiveFrame reads chunks into m_readBuffer and feeds them to a
 * CFrameDecoder, returning frames the decoder has already queued before it reads again. Sends and
 * receives lock separate mutexes, so one thread can send while another receives. A hard failure
 * stores its text under m_errorMutex and calls Close, which shuts the socket down but leaves
 * closing the descriptor to the destructor.
 */
#include "StandinNet/FrameConnection.h"

#include "SocketUtil.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

namespace StandinNet {

using detail::Clock;
using detail::ErrnoText;
using detail::RemainingMs;

namespace {
// The most bytes one recv takes; the constructor allocates m_readBuffer once at this size and
// reuses it for every read.
constexpr std::size_t kReadChunk = 64 * 1024;
}

CFrameConnection::CFrameConnection(int fd, std::size_t maxFrameSize)
    : m_fd(fd)
    , m_maxFrameSize(maxFrameSize)
    , m_decoder(maxFrameSize)
    , m_readBuffer(kReadChunk, '\0')
{
    // A negative descriptor gives a connection that is closed from the start, so SendFrame and
    // ReceiveFrame return Closed without touching a socket.
    if (m_fd < 0) {
        m_closed = true;
        m_lastError = "no socket";
        return;
    }
    // Every wait goes through poll with a time-out; a blocking call could hang.
    const int flags = ::fcntl(m_fd, F_GETFL);
    // If F_GETFL fails the flags stay as they were, but sendmsg and recv still pass MSG_DONTWAIT,
    // so neither call blocks either way.
    if (flags >= 0)
        ::fcntl(m_fd, F_SETFL, flags | O_NONBLOCK);
    ::fcntl(m_fd, F_SETFD, FD_CLOEXEC);
    detail::SetNoDelay(m_fd);
}

CFrameConnection::~CFrameConnection()
{
    // Shutdown comes before close, so threads still polling the descriptor are woken before it is
    // released.
    Close();
    if (m_fd >= 0)
        ::close(m_fd);
}

void CFrameConnection::Close()
{
    // Only shut down here: other threads may still be polling this
    // descriptor, and shutdown wakes them where close would not.
    if (!m_closed.exchange(true) && m_fd >= 0)
        ::shutdown(m_fd, SHUT_RDWR);
}

// A zero time-out makes this a check that never waits; POLLRDHUP reports that the peer shut down
// its writing side, and a missing descriptor counts as hung up.
bool CFrameConnection::PeerHungUp() const
{
    if (m_fd < 0)
        return true;
    pollfd entry{m_fd, POLLRDHUP, 0};
    if (::poll(&entry, 1, 0) <= 0)
        return false;
    return (entry.revents & (POLLRDHUP | POLLHUP | POLLERR | POLLNVAL)) != 0;
}

void CFrameConnection::SetMaxFrameSize(std::size_t maxFrameSize)
{
    m_maxFrameSize.store(maxFrameSize);
}

std::string CFrameConnection::LastErrorText() const
{
    std::lock_guard<std::mutex> lock(m_errorMutex);
    return m_lastError;
}

// Closing here makes every later SendFrame or ReceiveFrame on this connection return Closed.
EResult CFrameConnection::Fail(EResult result, const std::string& text)
{
    {
        std::lock_guard<std::mutex> lock(m_errorMutex);
        m_lastError = text;
    }
    Close();
    return result;
}

EResult CFrameConnection::SendFrame(const void* data, std::size_t size)
{
    // The header holds a 32-bit length, so the limit is capped there; an oversized frame only
    // records text and leaves the connection open.
    const std::size_t maxSize = std::min<std::size_t>(m_maxFrameSize.load(), UINT32_MAX);
    if (size > maxSize) {
        std::lock_guard<std::mutex> lock(m_errorMutex);
        m_lastError = "frame of " + std::to_string(size) + " bytes is over the maximum of "
            + std::to_string(maxSize);
        return EResult::TooLarge;
    }

    std::lock_guard<std::mutex> lock(m_sendMutex);
    if (m_closed)
        return EResult::Closed;

    unsigned char header[kFrameHeaderSize];
    CFrameDecoder::EncodeHeader(static_cast<std::uint32_t>(size), header);
    const int timeoutMs = m_sendTimeoutMs.load();
    // A negative time-out means wait without limit, and the deadline is then never used.
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs < 0 ? 0 : timeoutMs);

    const std::size_t total = kFrameHeaderSize + size;
    std::size_t sent = 0;
    while (sent < total) {
        // Header and payload go out in one call so a small frame is one segment.
        iovec parts[2];
        int count = 0;
        // While header bytes remain, the rest of the header goes out with the whole payload; once
        // past it, only the payload tail from offset sent minus the header size is sent.
        if (sent < kFrameHeaderSize) {
            parts[count++] = {header + sent, kFrameHeaderSize - sent};
            if (size > 0)
                parts[count++] = {const_cast<void*>(data), size};
        } else {
            parts[count++] = {static_cast<char*>(const_cast<void*>(data)) + (sent - kFrameHeaderSize), total - sent};
        }
        msghdr message{};
        message.msg_iov = parts;
        message.msg_iovlen = count;
        // MSG_NOSIGNAL makes a vanished peer give EPIPE instead of raising SIGPIPE.
        const ssize_t written = ::sendmsg(m_fd, &message, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (written >= 0) {
            sent += static_cast<std::size_t>(written);
            continue;
        }
        const int error = errno;
        if (error == EINTR)
            continue;
        if (error == EAGAIN || error == EWOULDBLOCK) {
            pollfd entry{m_fd, POLLOUT, 0};
            // The time-out covers the whole frame: RemainingMs gives 0 once the deadline has
            // passed, so poll returns at once with 0 and the send ends with Timeout.
            const int ready = ::poll(&entry, 1, timeoutMs < 0 ? -1 : RemainingMs(deadline));
            if (ready == 0)
                return Fail(EResult::Timeout, "send timed out after " + std::to_string(timeoutMs) + " ms");
            if (ready < 0 && errno != EINTR)
                return Fail(EResult::Error, ErrnoText("poll", errno));
            continue;
        }
        // An error caused by a Close on another thread is reported as Closed without overwriting
        // the stored error text.
        if (m_closed)
            return EResult::Closed;
        if (error == EPIPE || error == ECONNRESET)
            return Fail(EResult::Closed, ErrnoText("send", error));
        return Fail(EResult::Error, ErrnoText("send", error));
    }
    return EResult::Ok;
}

EResult CFrameConnection::ReceiveFrame(std::string& payload, int timeoutMs)
{
    std::lock_guard<std::mutex> lock(m_receiveMutex);
    // The decoder's limit is refreshed on every call, so SetMaxFrameSize takes effect from the
    // next receive.
    m_decoder.SetMaxFrameSize(m_maxFrameSize.load());
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs < 0 ? 0 : timeoutMs);

    for (;;) {
        if (m_decoder.PopFrame(payload))
            return EResult::Ok;
        if (m_decoder.Failed()) {
            return Fail(EResult::TooLarge, "peer announced a frame of " + std::to_string(m_decoder.RejectedLength())
                                               + " bytes, over the maximum of "
                                               + std::to_string(m_decoder.MaxFrameSize()));
        }
        // This comes after the decoder checks, so frames that were already queued are still
        // delivered after Close.
        if (m_closed)
            return EResult::Closed;

        pollfd entry{m_fd, POLLIN, 0};
        const int ready = ::poll(&entry, 1, timeoutMs < 0 ? -1 : RemainingMs(deadline));
        if (ready < 0) {
            if (errno == EINTR)
                continue;
            return Fail(EResult::Error, ErrnoText("poll", errno));
        }
        if (ready == 0) {
            // poll can return 0 a little before the deadline; the loop then polls again for the
            // time still left.
            if (timeoutMs >= 0 && RemainingMs(deadline) == 0)
                return EResult::Timeout;
            continue;
        }

        const ssize_t got = ::recv(m_fd, &m_readBuffer[0], m_readBuffer.size(), MSG_DONTWAIT);
        if (got > 0) {
            // One chunk may hold several frames or only part of one; the decoder queues complete
            // frames and keeps the partial one for the next chunk.
            m_decoder.Feed(m_readBuffer.data(), static_cast<std::size_t>(got));
            continue;
        }
        if (got == 0) {
            // After our own shutdown, recv returns 0 as well; that case reports Closed without
            // storing an error.
            if (m_closed)
                return EResult::Closed;
            return Fail(EResult::Closed, "peer closed the connection");
        }
        const int error = errno;
        // EAGAIN after poll reported readiness is taken as a spurious wake-up and polled again.
        if (error == EINTR || error == EAGAIN || error == EWOULDBLOCK)
            continue;
        if (m_closed)
            return EResult::Closed;
        if (error == ECONNRESET)
            return Fail(EResult::Closed, ErrnoText("recv", error));
        return Fail(EResult::Error, ErrnoText("recv", error));
    }
}

} // namespace StandinNet
