#pragma once

// One connection to a server, as both halves of the library hold them. It
// opens with a handshake (the opening frame, seq 1, and its reply); then the
// console's requests carry a seq of their own and are answered with that
// seq, and the server pushes frames with seq 0 at any time, read on a thread
// of the link's own. Frame is the half's protobuf message (EsFrame,
// PesFrame). Internal to the library.

#include <Plinth/Log.h>
#include <StandinNet/Connect.h>
#include <StandinNet/FrameConnection.h>
#include <StandinNet/FrameReader.h>
#include <StandinNet/ProtobufFrames.h>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace linkmoor {

class CommModuleListener;

namespace details {

using Clock = std::chrono::steady_clock;
using Connection = std::shared_ptr<StandinNet::CFrameConnection>;

// What a frame from a server is, as the half's decoder says.
enum class EFrameKind {
    Invalid,
    OpeningReply, // the answer to the opening frame
    Answer,       // the answer to a request, with its seq
    Push,         // seq 0
};

// The error codes of both halves (EsCommError and PESCommError hold the same values).
enum ELinkError : int {
    kLinkErrorNone = 0,
    kLinkErrorParameter = 1,
    kLinkErrorConnect = 2,
    kLinkErrorTimeout = 3,
    kLinkErrorNetwork = 4,
    kLinkErrorRefused = 6,
    kLinkErrorSession = 7,
    kLinkErrorResource = 9,
};

constexpr std::uint32_t kOpeningSeq = 1;

int RemainingMs(Clock::time_point deadline);
std::string PeerName(const std::string& address, unsigned short port);

// The quit's abort of a half's exchanges: once raised, connects end at once
// (StandinNet's connect abort), the connections being waited on are closed,
// and every later exchange fails at once, until cleared.
class CExchangeAbort {
public:
    // Marks a connection as waited on while it lives: closed by Raise, and at
    // once when raised already.
    class CWatch {
    public:
        CWatch(CExchangeAbort* abort, Connection connection) : m_abort(abort), m_connection(std::move(connection))
        {
            if (!m_abort)
                return;
            std::lock_guard<std::mutex> guard(m_abort->m_lock);
            m_abort->m_waiting.insert(m_connection);
            if (m_abort->m_connect.IsRaised())
                m_connection->Close();
        }
        ~CWatch()
        {
            if (!m_abort)
                return;
            std::lock_guard<std::mutex> guard(m_abort->m_lock);
            m_abort->m_waiting.erase(m_abort->m_waiting.find(m_connection));
        }
        CWatch(const CWatch&) = delete;
        CWatch& operator=(const CWatch&) = delete;

    private:
        CExchangeAbort* const m_abort;
        const Connection m_connection;
    };

    // How many connections it closed.
    std::size_t Raise()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_connect.Raise();
        for (const Connection& connection : m_waiting)
            connection->Close();
        return m_waiting.size();
    }
    void Clear() { m_connect.Clear(); }
    bool IsRaised() const { return m_connect.IsRaised(); }
    const StandinNet::CConnectAbort& ConnectAbort() const { return m_connect; }

private:
    std::mutex m_lock;
    StandinNet::CConnectAbort m_connect;
    std::multiset<Connection> m_waiting;
};

// How a half talks to its servers.
template <class Frame>
struct SProtocol {
    const char* logger = "";
    const char* peerKind = ""; // "event server", in log lines
    int connectTimeoutMs = 0;
    int answerTimeoutMs = 0;
    std::size_t maxFrameSize = 0;
    std::function<EFrameKind(const std::string& payload, Frame& frame)> decode;
};

// Waits for the frame of that kind and seq on a connection nobody else
// reads, passing over anything else, for at most the answer time.
template <class Frame>
std::optional<Frame> ReceiveAnswer(const SProtocol<Frame>& protocol, StandinNet::CFrameConnection& connection,
                                   std::uint32_t seq, EFrameKind kind, StandinNet::EResult& result)
{
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(protocol.answerTimeoutMs);
    result = StandinNet::EResult::Ok;
    while (result == StandinNet::EResult::Ok) {
        const int left = RemainingMs(deadline);
        if (left == 0) {
            result = StandinNet::EResult::Timeout;
            break;
        }
        std::string payload;
        result = connection.ReceiveFrame(payload, left);
        Frame frame;
        if (result == StandinNet::EResult::Ok && protocol.decode(payload, frame) == kind && frame.seq() == seq)
            return frame;
    }
    return std::nullopt;
}

// Connects to (address, port), sends `opening` as seq 1 and waits for its
// reply, which `judge` reads: kLinkErrorNone to go on, or the refusal's
// error (it logs why). The open connection, or null with `error` set. `what`
// names the opening in log lines ("the log-in"). An abort, when given, ends
// the connect and the wait for the reply.
template <class Frame>
Connection OpenConnection(const SProtocol<Frame>& protocol, const std::string& address, unsigned short port,
                          Frame& opening, const std::string& what, const std::function<int(const Frame&)>& judge,
                          int& error, CExchangeAbort* abort = nullptr)
{
    const std::string peer = PeerName(address, port);
    if (address.empty() || port == 0) {
        error = kLinkErrorParameter;
        return nullptr;
    }
    StandinNet::SConnectResult connected =
        StandinNet::Connect(address, port, protocol.connectTimeoutMs, abort ? &abort->ConnectAbort() : nullptr);
    if (!connected) {
        PLINTH_LOG_INFO(protocol.logger, "Cannot reach %s %s: %s", protocol.peerKind, peer.c_str(),
                        connected.errorText.c_str());
        error = kLinkErrorConnect;
        return nullptr;
    }
    Connection connection = connected.connection;
    connection->SetMaxFrameSize(protocol.maxFrameSize);
    connection->SetSendTimeout(protocol.answerTimeoutMs);

    opening.set_seq(kOpeningSeq);
    std::optional<Frame> reply;
    StandinNet::EResult result = StandinNet::EResult::Ok;
    {
        const CExchangeAbort::CWatch watch(abort, connection);
        result = StandinNet::SendMessage(*connection, opening);
        if (result == StandinNet::EResult::Ok)
            reply = ReceiveAnswer(protocol, *connection, kOpeningSeq, EFrameKind::OpeningReply, result);
    }
    if (!reply && abort && abort->IsRaised()) {
        PLINTH_LOG_INFO(protocol.logger, "The quit ended %s at %s %s.", what.c_str(), protocol.peerKind, peer.c_str());
        connection->Close();
        error = kLinkErrorNetwork;
        return nullptr;
    }
    if (!reply) {
        PLINTH_LOG_INFO(protocol.logger, "No answer from %s %s to %s: %s", protocol.peerKind, peer.c_str(),
                        what.c_str(), StandinNet::ResultText(result));
        connection->Close();
        error = result == StandinNet::EResult::Timeout ? kLinkErrorTimeout : kLinkErrorNetwork;
        return nullptr;
    }
    error = judge(*reply);
    if (error != kLinkErrorNone) {
        connection->Close();
        return nullptr;
    }
    return connection;
}

// An open connection: the reader of what the server sends and the requests
// waiting for their answers. Made by Make, so its reader can tell whether
// the link still exists.
template <class Frame>
class CPeerLink : public std::enable_shared_from_this<CPeerLink<Frame>> {
public:
    // A push, on the reader's thread. The frame is the reader's own: the sink
    // may move its contents out.
    using PushSink = std::function<void(Frame& frame)>;
    // An answer no request waits for (a posted request's), on the reader's thread.
    using AnswerSink = std::function<void(const Frame& frame)>;
    // The connection is over (closed here already), on the reader's thread.
    using EndSink = std::function<void(StandinNet::EResult reason)>;

    static std::shared_ptr<CPeerLink> Make(const SProtocol<Frame>& protocol, Connection connection,
                                           std::string peer)
    {
        return std::shared_ptr<CPeerLink>(new CPeerLink(protocol, std::move(connection), std::move(peer)));
    }

    // Starts reading; false (link shut) when no thread could be made.
    bool Start(PushSink push, AnswerSink answer, EndSink end)
    {
        m_push = std::move(push);
        m_answer = std::move(answer);
        m_end = std::move(end);
        const std::weak_ptr<CPeerLink> weak = this->shared_from_this();
        m_reader = std::make_unique<StandinNet::CFrameReader>(
            m_connection,
            [weak](std::string& payload) {
                if (const std::shared_ptr<CPeerLink> link = weak.lock())
                    link->OnFrame(payload);
            },
            [weak](StandinNet::EResult reason) {
                if (const std::shared_ptr<CPeerLink> link = weak.lock())
                    link->OnEnd(reason);
            });
        if (m_reader->Start())
            return true;
        Shut();
        return false;
    }

    // Sends a request and waits for its answer; nothing when the connection
    // is gone or no answer came within the answer time.
    std::optional<Frame> Request(Frame& request)
    {
        const std::uint32_t seq = Claim(true);
        if (seq == 0)
            return std::nullopt;
        request.set_seq(seq);
        const StandinNet::EResult sent = StandinNet::SendMessage(*m_connection, request);

        std::unique_lock<std::mutex> guard(m_lock);
        std::optional<Frame> answer;
        if (sent == StandinNet::EResult::Ok) {
            const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(m_protocol.answerTimeoutMs);
            m_answered.wait_until(guard, deadline, [&] { return !m_alive || m_pending[seq].has_value(); });
            answer = std::move(m_pending[seq]);
        } else {
            LogSendFailure();
        }
        m_pending.erase(seq);
        return answer;
    }

    // Sends a request without waiting for its answer; its seq, 0 when the
    // connection is gone or the send failed. `claimed` learns the seq
    // before the request leaves.
    std::uint32_t Post(Frame& request, const std::function<void(std::uint32_t)>& claimed = {})
    {
        const std::uint32_t seq = Claim(false);
        if (seq == 0)
            return 0;
        request.set_seq(seq);
        if (claimed)
            claimed(seq);
        if (StandinNet::SendMessage(*m_connection, request) != StandinNet::EResult::Ok) {
            LogSendFailure();
            return 0;
        }
        return seq;
    }

    // Ends the reader and the connection. Not on the reader's thread, and
    // not under a lock the sinks take.
    void Shut()
    {
        if (m_reader)
            m_reader->Stop();
        m_connection->Close();
        MarkDead();
    }

    // Closes the connection, which ends a request waiting for its answer
    // and the reader; any thread, under no lock the sinks take.
    void Abort()
    {
        m_connection->Close();
        MarkDead();
    }

    // True while the connection stands.
    bool IsAlive() const
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_alive;
    }

    // "address:port", for log lines.
    const std::string& Peer() const { return m_peer; }

private:
    CPeerLink(const SProtocol<Frame>& protocol, Connection connection, std::string peer)
        : m_protocol(protocol), m_connection(std::move(connection)), m_peer(std::move(peer))
    {
    }

    // The next seq (kept among the waiting ones when `wait`), 0 when the link is gone.
    std::uint32_t Claim(bool wait)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        if (!m_alive)
            return 0;
        const std::uint32_t seq = m_nextSeq++;
        if (m_nextSeq == 0)
            m_nextSeq = kOpeningSeq + 1;
        if (wait)
            m_pending[seq];
        return seq;
    }

    void MarkDead()
    {
        {
            std::lock_guard<std::mutex> guard(m_lock);
            m_alive = false;
        }
        m_answered.notify_all();
    }

    void LogSendFailure() const
    {
        PLINTH_LOG_WARN(m_protocol.logger, "Sending to %s %s failed: %s", m_protocol.peerKind, m_peer.c_str(),
                        m_connection->LastErrorText().c_str());
    }

    // On the reader's thread.
    void OnFrame(const std::string& payload)
    {
        Frame frame;
        switch (m_protocol.decode(payload, frame)) {
        case EFrameKind::Answer: {
            {
                std::lock_guard<std::mutex> guard(m_lock);
                const auto it = m_pending.find(frame.seq());
                if (it != m_pending.end()) {
                    it->second = std::move(frame);
                    m_answered.notify_all();
                    return;
                }
            }
            // A posted request's answer, or one whose request gave up waiting.
            if (m_answer)
                m_answer(frame);
            return;
        }
        case EFrameKind::Push:
            if (m_push)
                m_push(frame);
            return;
        case EFrameKind::OpeningReply:
        case EFrameKind::Invalid:
            PLINTH_LOG_WARN(m_protocol.logger, "The %s %s sent a frame out of place (%zu bytes); ignored.",
                            m_protocol.peerKind, m_peer.c_str(), payload.size());
            return;
        }
    }

    // On the reader's thread.
    void OnEnd(StandinNet::EResult reason)
    {
        m_connection->Close();
        MarkDead();
        if (m_end)
            m_end(reason);
    }

    const SProtocol<Frame> m_protocol;
    const Connection m_connection;
    const std::string m_peer;

    mutable std::mutex m_lock;
    std::condition_variable m_answered;
    bool m_alive = true;
    std::uint32_t m_nextSeq = kOpeningSeq + 1;
    std::map<std::uint32_t, std::optional<Frame>> m_pending;
    PushSink m_push;
    AnswerSink m_answer;
    EndSink m_end;
    // Last, so that it goes first: no callback outlives the members above.
    std::unique_ptr<StandinNet::CFrameReader> m_reader;
};

// A half's open modules by key; each module holds its link.
template <class Key, class Module>
class CModuleTable {
public:
    std::shared_ptr<Module> Find(const Key& key) const
    {
        std::lock_guard<std::mutex> guard(m_lock);
        const auto it = m_modules.find(key);
        return it == m_modules.end() ? nullptr : it->second;
    }

    std::shared_ptr<Module> Take(const Key& key)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        const auto it = m_modules.find(key);
        if (it == m_modules.end())
            return nullptr;
        std::shared_ptr<Module> module = std::move(it->second);
        m_modules.erase(it);
        return module;
    }

    // Takes the entry only while it is this module; what was taken, or null.
    std::shared_ptr<Module> TakeIf(const Key& key, const std::shared_ptr<Module>& module)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        const auto it = m_modules.find(key);
        if (it == m_modules.end() || it->second != module)
            return nullptr;
        std::shared_ptr<Module> taken = std::move(it->second);
        m_modules.erase(it);
        return taken;
    }

    std::map<Key, std::shared_ptr<Module>> TakeAll()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        std::map<Key, std::shared_ptr<Module>> all;
        all.swap(m_modules);
        return all;
    }

    // Puts the module under its key; the one it replaces, or null.
    std::shared_ptr<Module> Put(const Key& key, std::shared_ptr<Module> module)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        std::shared_ptr<Module>& slot = m_modules[key];
        std::shared_ptr<Module> replaced = std::move(slot);
        slot = std::move(module);
        return replaced;
    }

    std::vector<std::shared_ptr<Module>> Matching(const std::function<bool(const Key&)>& match) const
    {
        std::lock_guard<std::mutex> guard(m_lock);
        std::vector<std::shared_ptr<Module>> found;
        for (const auto& entry : m_modules)
            if (match(entry.first))
                found.push_back(entry.second);
        return found;
    }

private:
    mutable std::mutex m_lock;
    std::map<Key, std::shared_ptr<Module>> m_modules;
};

// The listeners of a half and the callbacks running on them. A listener
// that is unregistered is never called after Unregister has returned.
class CListenerRegistry {
public:
    // Central-server id and module type; the park-event-server half keeps
    // all its listeners under one key.
    using Key = std::pair<unsigned, int>;

    explicit CListenerRegistry(const char* logger);

    // Between Open and Close pushes are delivered.
    void Open();
    // Returns once no callback runs any more (but one this thread is inside).
    void Close();

    // A listener registered twice is kept once. False for null, and while
    // closed when `whileOpenOnly`.
    bool Register(const Key& key, CommModuleListener* listener, bool whileOpenOnly);
    // Returns once no callback of the listener runs any more (at once from
    // inside one of its own callbacks). False when it was not registered.
    bool Unregister(const Key& key, CommModuleListener* listener);

    // Calls `call` on each listener of the key in turn, as long as it stays
    // registered; `what` names the push in the log line of a listener that
    // throws.
    void Deliver(const Key& key, const std::function<void(CommModuleListener&)>& call, const std::string& what);

private:
    void WaitForCallbacks(std::unique_lock<std::mutex>& guard, const CommModuleListener* listener);

    const char* const m_logger;
    std::mutex m_lock;
    std::condition_variable m_callbackEnded;
    bool m_open = false;
    std::map<Key, std::vector<CommModuleListener*>> m_listeners;
    std::map<CommModuleListener*, int> m_running; // callbacks under way per listener
};

// What each half keeps: whether it is initialised, its open modules (each
// with a `link` member) and its listeners.
template <class Key, class Module>
struct CLinkHalf {
    explicit CLinkHalf(const char* logger) : listeners(logger) {}
    ~CLinkHalf() { ShutAll(); }

    bool IsInitialised() const
    {
        std::lock_guard<std::mutex> guard(lock);
        return initialised;
    }

    void Start()
    {
        {
            std::lock_guard<std::mutex> guard(lock);
            initialised = true;
        }
        listeners.Open();
    }

    // Closes every module; no callback runs once it has returned. False
    // when not initialised.
    bool Stop()
    {
        {
            std::lock_guard<std::mutex> guard(lock);
            if (!initialised)
                return false;
            initialised = false;
        }
        listeners.Close();
        ShutAll();
        return true;
    }

    void ShutAll()
    {
        for (auto& entry : modules.TakeAll())
            entry.second->link->Shut();
    }

    mutable std::mutex lock; // `initialised`, and what the half adds
    bool initialised = false;
    CModuleTable<Key, Module> modules;
    // Separate from `lock`: a callback may call back into the library.
    CListenerRegistry listeners;
};

} // namespace details
} // namespace linkmoor
