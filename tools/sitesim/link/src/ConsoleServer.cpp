/*
 * Runs the console side of a simulated server on top of the library's frame server, which calls
 * Serve for each accepted connection. Serve gives the connection the next id, enters it in `live`,
 * and runs Converse until the connection is to close; it then removes the entry and reports the id
 * to onClosed. Send and DropConnections take strong pointers from `live` under the lock and then
 * use them outside it.
 */
#include "sitesim/link/ConsoleServer.h"

#include <StandinNet/FrameServer.h>

#include <chrono>
#include <map>

namespace sitesim {
namespace {

// How often a waiting connection looks whether the server stops.
constexpr int kPollMs = 500;

using Clock = std::chrono::steady_clock;

} // namespace

struct CConsoleServer::Impl {
    Impl(FrameHandler frame, OpenedCheck opened, ClosedHandler closed)
        : onFrame(std::move(frame)), isOpened(std::move(opened)), onClosed(std::move(closed)),
          server([this](const std::shared_ptr<StandinNet::CFrameConnection>& c) { Serve(c); })
    {
    }

    const FrameHandler onFrame;
    const OpenedCheck isOpened;
    const ClosedHandler onClosed;
    StandinNet::CFrameServer server;

    std::mutex lock;
    int connectionSerial = 0;
    // Weak pointers, so the map never keeps a connection alive; an entry leaves only when its
    // Serve returns.
    std::map<int, std::weak_ptr<StandinNet::CFrameConnection>> live;

    // Returns when the connection is to close.
    void Converse(StandinNet::CFrameConnection& connection, int id)
    {
        const Clock::time_point openDeadline = Clock::now() + std::chrono::milliseconds(kOpenWithinMs);
        for (;;) {
            // Checked on every pass, so a connection that never opens closes within about kPollMs
            // after the 10000 ms deadline, and any connection closes within about kPollMs of the
            // server stopping.
            if ((!isOpened(id) && Clock::now() >= openDeadline) || !server.IsRunning())
                return;
            std::string payload;
            const StandinNet::EResult received = connection.ReceiveFrame(payload, kPollMs);
            // A timeout only ends one poll slice; the connection stays.
            if (received == StandinNet::EResult::Timeout)
                continue;
            // A receive error or a false from the handler ends the conversation.
            if (received != StandinNet::EResult::Ok || !onFrame(connection, id, payload))
                return;
        }
    }

    void Serve(const std::shared_ptr<StandinNet::CFrameConnection>& connection)
    {
        int id = 0;
        {
            std::lock_guard<std::mutex> guard(lock);
            // Ids start at 1 and are not reused while this Impl lives.
            id = ++connectionSerial;
            live[id] = connection;
        }
        Converse(*connection, id);
        {
            std::lock_guard<std::mutex> guard(lock);
            // The entry goes before onClosed runs, so a Send made from onClosed no longer reaches
            // this id.
            live.erase(id);
        }
        onClosed(id);
    }
};

CConsoleServer::CConsoleServer(FrameHandler onFrame, OpenedCheck opened, ClosedHandler onClosed)
    : m_impl(std::make_unique<Impl>(std::move(onFrame), std::move(opened), std::move(onClosed)))
{
}

CConsoleServer::~CConsoleServer()
{
    Stop();
}

bool CConsoleServer::Start(std::uint16_t port)
{
    return m_impl->server.Start(port);
}

void CConsoleServer::Stop()
{
    m_impl->server.Stop();
}

bool CConsoleServer::IsRunning() const
{
    return m_impl->server.IsRunning();
}

std::uint16_t CConsoleServer::Port() const
{
    return m_impl->server.Port();
}

bool CConsoleServer::SleepFor(int ms)
{
    return m_impl->server.SleepFor(ms);
}

void CConsoleServer::DropConnections()
{
    std::vector<std::shared_ptr<StandinNet::CFrameConnection>> connections;
    {
        std::lock_guard<std::mutex> guard(m_impl->lock);
        for (const auto& entry : m_impl->live)
            if (auto connection = entry.second.lock())
                connections.push_back(std::move(connection));
    }
    // Closing happens outside the lock, which leaves it free for each Serve to remove its own
    // entry.
    for (const auto& connection : connections)
        connection->Close();
}

int CConsoleServer::Send(const std::vector<int>& ids, const std::string& payload)
{
    // An empty payload, as PushPayload gives when serialising fails, reaches no one.
    if (ids.empty() || payload.empty())
        return 0;
    std::vector<std::shared_ptr<StandinNet::CFrameConnection>> targets;
    {
        std::lock_guard<std::mutex> guard(m_impl->lock);
        // An id listed twice gets the frame twice and is counted twice.
        for (int id : ids) {
            const auto it = m_impl->live.find(id);
            if (it != m_impl->live.end())
                if (auto connection = it->second.lock())
                    targets.push_back(std::move(connection));
        }
    }
    int sent = 0;
    for (const auto& connection : targets)
        if (connection->SendFrame(payload) == StandinNet::EResult::Ok)
            ++sent;
    return sent;
}

} // namespace sitesim
