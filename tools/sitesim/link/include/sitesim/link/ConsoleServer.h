#pragma once

#include <StandinNet/FrameConnection.h>
#include <StandinNet/ProtobufFrames.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace sitesim {

// The console-facing side of a simulated server of the network library's
// framing, on 127.0.0.1: it numbers the connections from 1, hands every
// frame a connection sends to the server's handler, closes a connection
// that has not opened (logged in) within kOpenWithinMs, and pushes frames to
// connections the server names. Many connections at once.
class CConsoleServer {
public:
    static constexpr int kOpenWithinMs = 10000;

    // One frame of a connection; false closes the connection.
    using FrameHandler = std::function<bool(StandinNet::CFrameConnection& connection, int id, const std::string& payload)>;
    // Whether the connection has opened by now.
    using OpenedCheck = std::function<bool(int id)>;
    // The connection is gone (closed by either side).
    using ClosedHandler = std::function<void(int id)>;

    CConsoleServer(FrameHandler onFrame, OpenedCheck opened, ClosedHandler onClosed);
    ~CConsoleServer(); // stops

    CConsoleServer(const CConsoleServer&) = delete;
    CConsoleServer& operator=(const CConsoleServer&) = delete;

    // Listens on `port` (0: one chosen by the system).
    bool Start(std::uint16_t port = 0);
    void Stop();
    bool IsRunning() const;
    std::uint16_t Port() const;

    // Sleeps up to `ms`; false as soon as the server is stopping.
    bool SleepFor(int ms);
    // Closes every connection at once, opened or not.
    void DropConnections();
    // Sends the frame on each of these connections that still stands; how
    // many it reached.
    int Send(const std::vector<int>& ids, const std::string& payload);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

// A push of `frame` as it goes out: seq 0, serialised; empty when it cannot be.
template <class Frame>
std::string PushPayload(Frame frame)
{
    frame.set_seq(0); // pushes carry no request number
    std::string payload;
    if (!frame.SerializeToString(&payload))
        payload.clear();
    return payload;
}

// Answers the request `seq` with an acknowledgement.
template <class Frame>
bool SendAck(StandinNet::CFrameConnection& connection, std::uint32_t seq, bool ok, const char* reason)
{
    Frame answer;
    answer.set_seq(seq);
    answer.mutable_ack()->set_ok(ok);
    if (!ok)
        answer.mutable_ack()->set_reason(reason);
    return StandinNet::SendMessage(connection, answer) == StandinNet::EResult::Ok;
}

// The requests a server received, in order, the oldest dropped beyond a limit.
template <class Request>
class CRequestRecord {
public:
    static constexpr std::size_t kMaxRecorded = 10000;

    void Keep(const Request& request)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        if (m_requests.size() >= kMaxRecorded)
            m_requests.erase(m_requests.begin());
        m_requests.push_back(request);
    }
    std::vector<Request> All() const
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_requests;
    }
    void Clear()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_requests.clear();
    }

private:
    mutable std::mutex m_lock;
    std::vector<Request> m_requests;
};

} // namespace sitesim
