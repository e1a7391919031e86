#include "StandinNet/FrameServer.h"

#include "StandinNet/FrameConnection.h"
#include "StandinNet/FrameDecoder.h"

#include "SocketUtil.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <iterator>
#include <list>
#include <mutex>
#include <system_error>
#include <thread>

namespace StandinNet {

using detail::ErrnoText;

namespace {
// The default cap counts only workers whose handlers have not yet returned.
constexpr std::size_t kDefaultMaxConnections = 256;
// Pause after the process ran out of descriptors, so the accept loop does not spin.
constexpr int kAcceptBackoffMs = 50;
} // namespace

// A std::list keeps each element's iterator valid while others are added or erased, so each worker
// thread can hold its own slot.
struct CFrameServer::SImpl {
    struct SWorker {
        std::thread thread;
        std::shared_ptr<CFrameConnection> connection;
        bool done = false;
    };

    Handler handler;
    int listenFd = -1;
    // Both ends of the pipe that Stop writes to in order to wake the accept loop.
    int wakeRead = -1;
    int wakeWrite = -1;
    // Atomic so that Port can read it without the mutex.
    std::atomic<std::uint16_t> port{0};
    std::thread acceptThread;

    mutable std::mutex mutex;
    std::condition_variable stopCondition;
    // Guarded by mutex; stopping is also the predicate that stopCondition waits on.
    bool running = false;
    bool stopping = false;
    std::list<SWorker> workers;
    std::string lastError;

    std::atomic<std::size_t> maxConnections{kDefaultMaxConnections};
    std::atomic<std::size_t> maxFrameSize{kDefaultMaxFrameSize};
    std::atomic<bool> refuse{false};

    void AcceptLoop();
    void Admit(int fd);
    // Joins handlers that have returned. Called with the mutex held.
    void ReapFinished();
    void CloseDescriptors();
    bool WaitStopping(int timeoutMs);
};

CFrameServer::CFrameServer(Handler handler)
    : m_impl(std::make_unique<SImpl>())
{
    m_impl->handler = std::move(handler);
}

CFrameServer::~CFrameServer()
{
    Stop();
}

bool CFrameServer::Start(std::uint16_t port)
{
    SImpl& impl = *m_impl;
    std::lock_guard<std::mutex> lock(impl.mutex);
    if (impl.running) {
        impl.lastError = "server already runs";
        return false;
    }
    // Records errno before closing whatever descriptors were opened so far.
    auto fail = [&impl](const char* what) {
        impl.lastError = ErrnoText(what, errno);
        impl.CloseDescriptors();
        return false;
    };

    int pipeFds[2];
    // A non-blocking pipe means Stop's one-byte write can never block.
    if (::pipe2(pipeFds, O_CLOEXEC | O_NONBLOCK) != 0)
        return fail("pipe");
    impl.wakeRead = pipeFds[0];
    impl.wakeWrite = pipeFds[1];

    impl.listenFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (impl.listenFd < 0)
        return fail("socket");
    int on = 1;
    ::setsockopt(impl.listenFd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    // Only connections from the local host can reach this socket.
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(impl.listenFd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        return fail(("bind to 127.0.0.1:" + std::to_string(port)).c_str());
    if (::listen(impl.listenFd, SOMAXCONN) != 0)
        return fail("listen");
    socklen_t length = sizeof address;
    if (::getsockname(impl.listenFd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return fail("getsockname");
    // The actual port, which differs from the one requested when that was 0.
    impl.port = ntohs(address.sin_port);

    impl.stopping = false;
    try {
        // The thread holds impl by reference, which stays valid because Stop joins the thread and
        // the destructor calls Stop.
        impl.acceptThread = std::thread([&impl] { impl.AcceptLoop(); });
    } catch (const std::system_error& error) {
        impl.lastError = std::string("cannot start the accept thread: ") + error.what();
        impl.CloseDescriptors();
        return false;
    }
    impl.running = true;
    impl.lastError.clear();
    return true;
}

void CFrameServer::Stop()
{
    SImpl& impl = *m_impl;
    {
        std::lock_guard<std::mutex> lock(impl.mutex);
        // A second or concurrent Stop returns at once and leaves the work to the first.
        if (!impl.running || impl.stopping)
            return;
        impl.stopping = true;
    }
    // Wakes SleepFor callers and an accept loop that is backing off.
    impl.stopCondition.notify_all();
    const char wake = 1;
    (void)!::write(impl.wakeWrite, &wake, 1);
    if (impl.acceptThread.joinable())
        impl.acceptThread.join();

    // Workers keep their list elements: std::list::swap moves no element.
    std::list<SImpl::SWorker> workers;
    {
        std::lock_guard<std::mutex> lock(impl.mutex);
        // Descriptors are closed only after the accept thread has been joined, so it never polls a
        // closed descriptor.
        impl.CloseDescriptors();
        for (SImpl::SWorker& worker : impl.workers)
            worker.connection->Close();
        // The workers are moved out so that they can be joined without the mutex, which each
        // worker must take to set done.
        workers.swap(impl.workers);
    }
    for (SImpl::SWorker& worker : workers) {
        if (worker.thread.joinable())
            worker.thread.join();
    }

    std::lock_guard<std::mutex> lock(impl.mutex);
    impl.running = false;
    impl.stopping = false;
    impl.port = 0;
}

bool CFrameServer::IsRunning() const
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    return m_impl->running && !m_impl->stopping;
}

std::uint16_t CFrameServer::Port() const
{
    return m_impl->port;
}

void CFrameServer::SetMaxConnections(std::size_t maxConnections)
{
    m_impl->maxConnections = maxConnections;
}

std::size_t CFrameServer::MaxConnections() const
{
    return m_impl->maxConnections;
}

void CFrameServer::SetMaxFrameSize(std::size_t maxFrameSize)
{
    m_impl->maxFrameSize = maxFrameSize;
}

std::size_t CFrameServer::ConnectionCount() const
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    std::size_t count = 0;
    for (const SImpl::SWorker& worker : m_impl->workers)
        count += worker.done ? 0 : 1;
    return count;
}

void CFrameServer::SetRefuseConnections(bool refuse)
{
    m_impl->refuse = refuse;
}

bool CFrameServer::RefusesConnections() const
{
    return m_impl->refuse;
}

bool CFrameServer::SleepFor(int timeoutMs)
{
    // True when the whole time passed without a Stop; false as soon as stopping is set, and a
    // negative time counts as 0.
    return !m_impl->WaitStopping(timeoutMs);
}

std::string CFrameServer::LastErrorText() const
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    return m_impl->lastError;
}

bool CFrameServer::SImpl::WaitStopping(int timeoutMs)
{
    std::unique_lock<std::mutex> lock(mutex);
    // The predicate handles spurious wake-ups, and the result is whether stopping was set.
    return stopCondition.wait_for(lock, std::chrono::milliseconds(timeoutMs < 0 ? 0 : timeoutMs),
                                  [this] { return stopping; });
}

void CFrameServer::SImpl::CloseDescriptors()
{
    // Each descriptor is set to -1 after closing, so a second call closes nothing twice.
    for (int* fd : {&listenFd, &wakeRead, &wakeWrite}) {
        if (*fd >= 0)
            ::close(*fd);
        *fd = -1;
    }
}

void CFrameServer::SImpl::AcceptLoop()
{
    for (;;) {
        pollfd entries[2] = {{listenFd, POLLIN, 0}, {wakeRead, POLLIN, 0}};
        // No time-out: only the listening socket or the wake-up pipe ends the wait.
        const int ready = ::poll(entries, 2, -1);
        if (ready < 0) {
            if (errno == EINTR)
                continue;
            std::lock_guard<std::mutex> lock(mutex);
            lastError = ErrnoText("poll", errno);
            return;
        }
        // Any event on the pipe, an error included, ends the loop.
        if (entries[1].revents != 0)
            return;
        if ((entries[0].revents & POLLIN) == 0)
            continue;

        const int fd = ::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) {
            const int error = errno;
            // When out of descriptors or memory, it records the error and pauses; other accept
            // errors are retried at once.
            if (error == EMFILE || error == ENFILE || error == ENOBUFS || error == ENOMEM) {
                {
                    std::lock_guard<std::mutex> lock(mutex);
                    lastError = ErrnoText("accept", error);
                }
                if (WaitStopping(kAcceptBackoffMs))
                    return;
            }
            continue;
        }
        // Refused connections are accepted and then closed at once, so the client sees the close
        // instead of waiting in the backlog.
        if (refuse) {
            ::close(fd);
            continue;
        }
        Admit(fd);
    }
}

void CFrameServer::SImpl::Admit(int fd)
{
    std::lock_guard<std::mutex> lock(mutex);
    // Reaping first keeps finished handlers from counting against the limit: with a cap of 2, one
    // live worker and one done, the done one is erased and the new socket is admitted.
    ReapFinished();
    std::size_t live = 0;
    for (const SWorker& worker : workers)
        live += worker.done ? 0 : 1;
    if (live >= maxConnections) {
        ::close(fd);
        return;
    }

    // The frame limit is read now, so a later SetMaxFrameSize on the server affects only
    // connections admitted after it.
    auto connection = std::make_shared<CFrameConnection>(fd, maxFrameSize);
    workers.emplace_back();
    const auto slot = std::prev(workers.end());
    slot->connection = connection;
    try {
        // The slot iterator stays valid for the thread's life, because a worker is erased only
        // after it has set done or after Stop has joined it.
        slot->thread = std::thread([this, slot, connection] {
            if (handler)
                handler(connection);
            connection->Close();
            std::lock_guard<std::mutex> lock(mutex);
            slot->done = true;
        });
    } catch (const std::system_error& error) {
        lastError = std::string("cannot start a connection thread: ") + error.what();
        // The slot is erased before any thread could refer to it.
        workers.erase(slot);
        connection->Close();
    }
}

// A worker sets done while it holds the mutex, and the caller holds that mutex here, so join only
// waits for a thread that is already exiting.
void CFrameServer::SImpl::ReapFinished()
{
    for (auto it = workers.begin(); it != workers.end();) {
        if (!it->done) {
            ++it;
            continue;
        }
        if (it->thread.joinable())
            it->thread.join();
        it = workers.erase(it);
    }
}

} // namespace StandinNet
