#include "StandinNet/FrameReader.h"

#include "StandinNet/FrameConnection.h"

#include <atomic>
#include <future>
#include <system_error>
#include <thread>

namespace StandinNet {

namespace {
// How often an idle reader looks for a stop request.
constexpr int kStopCheckMs = 50;
} // namespace

// Shared with the thread, which may outlive the reader object when the
// reader is destroyed from one of its own callbacks.
struct CFrameReader::SState {
    std::shared_ptr<CFrameConnection> connection;
    FrameCallback onFrame;
    DisconnectCallback onDisconnect;
    std::atomic<bool> stopRequested{false};
    std::atomic<bool> running{false};
};

struct CFrameReader::SThread {
    std::thread thread;
};

CFrameReader::CFrameReader(std::shared_ptr<CFrameConnection> connection, FrameCallback onFrame,
                           DisconnectCallback onDisconnect)
    : m_state(std::make_shared<SState>())
    , m_thread(std::make_unique<SThread>())
{
    m_state->connection = std::move(connection);
    m_state->onFrame = std::move(onFrame);
    m_state->onDisconnect = std::move(onDisconnect);
}

CFrameReader::~CFrameReader()
{
    m_state->stopRequested = true;
    std::thread& thread = m_thread->thread;
    if (!thread.joinable())
        return;
    if (thread.get_id() == std::this_thread::get_id())
        thread.detach(); // it only touches the shared state from here on
    else
        thread.join();
}

bool CFrameReader::Start()
{
    if (m_thread->thread.joinable() || !m_state->connection)
        return false;
    m_state->stopRequested = false;
    m_state->running = true;
    // The thread waits until its handle is stored: a disconnect callback that
    // destroys this reader must find the handle to detach.
    std::promise<void> stored;
    std::shared_future<void> handleStored = stored.get_future().share();
    try {
        std::shared_ptr<SState> state = m_state;
        m_thread->thread = std::thread([state, handleStored] {
            handleStored.wait();
            std::string frame;
            while (!state->stopRequested) {
                const EResult result = state->connection->ReceiveFrame(frame, kStopCheckMs);
                if (result == EResult::Timeout)
                    continue;
                if (result == EResult::Ok) {
                    if (state->onFrame)
                        state->onFrame(frame);
                    continue;
                }
                if (!state->stopRequested && state->onDisconnect)
                    state->onDisconnect(result);
                break;
            }
            state->running = false;
        });
    } catch (const std::system_error&) {
        m_state->running = false;
        return false;
    }
    stored.set_value(); // nothing of this object is touched after this
    return true;
}

void CFrameReader::Stop()
{
    m_state->stopRequested = true;
    std::thread& thread = m_thread->thread;
    if (thread.joinable() && thread.get_id() != std::this_thread::get_id())
        thread.join();
}

bool CFrameReader::IsRunning() const
{
    return m_state->running && !m_state->stopRequested;
}

} // namespace StandinNet
