#include <Linkmoor/EventServerCommWrapper.h>

#include "EsFrames.h"

#include <Linkmoor/AlarmCommListener.h>
#include <Linkmoor/CommModuleListener.h>
#include <LinkmoorWire/eventserver.pb.h>
#include <Plinth/Log.h>
#include <StandinNet/Connect.h>
#include <StandinNet/FrameConnection.h>
#include <StandinNet/FrameReader.h>
#include <StandinNet/ProtobufFrames.h>
#include <StandinProbe/StandinProbe.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace linkmoor {
namespace {

const char* const kEventServerCommWrapperLogger = "Linkmoor.EventServer";
constexpr std::uint32_t kEsProtocolVersion = 1;
// Alarms may carry a picture; nothing a server sends may be larger.
constexpr std::size_t kMaxEsFrameSize = 16u * 1024u * 1024u;
constexpr std::uint32_t kOpenSeq = 1;
constexpr int kAcknowledgeOnly = 0; // the module type of an acknowledgement's connection

using Clock = std::chrono::steady_clock;
using Link = std::shared_ptr<StandinNet::CFrameConnection>;
using Key = std::pair<unsigned, int>; // central-server id, module type

int EsRemainingMs(Clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

void RecordEs(const std::string& call)
{
    if (StandinProbe::IsRecording())
        StandinProbe::Record("Linkmoor::EventServerCommWrapper::" + call);
}

std::string Peer(const std::string& address, unsigned short port)
{
    return address + ":" + std::to_string(port);
}

// Waits for the answer of seq on a connection nobody else reads.
std::optional<wire::EsFrame> ReceiveAnswer(StandinNet::CFrameConnection& link, std::uint32_t seq,
                                           details::EEsServerFrame kind, StandinNet::EResult& result)
{
    const Clock::time_point deadline =
        Clock::now() + std::chrono::milliseconds(EventServerCommWrapper::kAnswerTimeoutMs);
    result = StandinNet::EResult::Ok;
    while (result == StandinNet::EResult::Ok) {
        const int left = EsRemainingMs(deadline);
        if (left == 0) {
            result = StandinNet::EResult::Timeout;
            break;
        }
        std::string payload;
        result = link.ReceiveFrame(payload, left);
        wire::EsFrame frame;
        if (result == StandinNet::EResult::Ok && details::DecodeEsServerFrame(payload, frame) == kind &&
            frame.seq() == seq)
            return frame;
    }
    return std::nullopt;
}

// Connects and opens a module (or an acknowledgement connection) as the
// operator's session; the connection, or null with `error` set.
Link OpenConnection(const std::string& address, unsigned short port, unsigned id, int moduleType, unsigned userId,
                    const std::string& sessionId, int& error)
{
    const std::string peer = Peer(address, port);
    if (address.empty() || port == 0) {
        error = kEsErrorParameter;
        return nullptr;
    }
    StandinNet::SConnectResult connected =
        StandinNet::Connect(address, port, EventServerCommWrapper::kConnectTimeoutMs);
    if (!connected) {
        PLINTH_LOG_INFO(kEventServerCommWrapperLogger, "Cannot reach event server %s: %s", peer.c_str(),
                        connected.errorText.c_str());
        error = kEsErrorConnect;
        return nullptr;
    }
    Link link = connected.connection;
    link->SetMaxFrameSize(kMaxEsFrameSize);
    link->SetSendTimeout(EventServerCommWrapper::kAnswerTimeoutMs);

    wire::EsFrame open;
    open.set_seq(kOpenSeq);
    wire::ModuleOpen* body = open.mutable_open();
    body->set_version(kEsProtocolVersion);
    body->set_cms_id(id);
    body->set_module_type(moduleType);
    body->set_user_id(userId);
    body->set_session_id(sessionId);
    StandinNet::EResult result = StandinNet::SendMessage(*link, open);
    std::optional<wire::EsFrame> reply;
    if (result == StandinNet::EResult::Ok)
        reply = ReceiveAnswer(*link, kOpenSeq, details::EEsServerFrame::OpenReply, result);
    if (!reply) {
        PLINTH_LOG_INFO(kEventServerCommWrapperLogger, "No answer from event server %s to opening module %d of %u: %s",
                        peer.c_str(), moduleType, id, StandinNet::ResultText(result));
        link->Close();
        error = result == StandinNet::EResult::Timeout ? kEsErrorTimeout : kEsErrorNetwork;
        return nullptr;
    }
    if (reply->open_reply().result() != wire::OpenReply::ACCEPTED) {
        const bool session = reply->open_reply().result() == wire::OpenReply::SESSION_INVALID;
        PLINTH_LOG_INFO(kEventServerCommWrapperLogger, "Event server %s refused module %d of %u for user %u%s.",
                        peer.c_str(), moduleType, id, userId, session ? ": session not valid" : "");
        link->Close();
        error = session ? kEsErrorSession : kEsErrorRefused;
        return nullptr;
    }
    error = kEsErrorNone;
    return link;
}

// One open module: its connection, what it was opened with, the reader of
// what the server sends and the requests waiting for their answers.
struct EsModule {
    Key key;
    std::string address;
    unsigned short port = 0;
    unsigned userId = 0;
    std::string sessionId; // kept for reopening and acknowledgements; never logged
    std::string peer;
    Link link;

    std::mutex lock;
    std::condition_variable answered;
    bool alive = true;
    std::uint32_t nextSeq = kOpenSeq + 1;
    std::map<std::uint32_t, std::optional<wire::EsFrame>> pending;
    std::function<void(const wire::EsFrame&)> pushSink;
    // Last, so that it goes first: no callback outlives the members above.
    std::unique_ptr<StandinNet::CFrameReader> reader;

    void Shut()
    {
        if (reader)
            reader->Stop();
        link->Close();
        MarkDead();
    }

    void MarkDead()
    {
        {
            std::lock_guard<std::mutex> guard(lock);
            alive = false;
        }
        answered.notify_all();
    }

    std::optional<wire::EsFrame> Request(wire::EsFrame& request)
    {
        std::uint32_t seq = 0;
        {
            std::lock_guard<std::mutex> guard(lock);
            if (!alive)
                return std::nullopt;
            seq = nextSeq++;
            if (nextSeq == 0)
                nextSeq = kOpenSeq + 1;
            pending[seq];
        }
        request.set_seq(seq);
        const StandinNet::EResult sent = StandinNet::SendMessage(*link, request);

        std::unique_lock<std::mutex> guard(lock);
        std::optional<wire::EsFrame> answer;
        if (sent == StandinNet::EResult::Ok) {
            const Clock::time_point deadline =
                Clock::now() + std::chrono::milliseconds(EventServerCommWrapper::kAnswerTimeoutMs);
            answered.wait_until(guard, deadline, [&] { return !alive || pending[seq].has_value(); });
            answer = std::move(pending[seq]);
        } else {
            PLINTH_LOG_WARN(kEventServerCommWrapperLogger, "Sending to event server %s failed: %s", peer.c_str(),
                            link->LastErrorText().c_str());
        }
        pending.erase(seq);
        return answer;
    }

    // On the reader's thread.
    void OnFrame(const std::string& payload)
    {
        wire::EsFrame frame;
        switch (details::DecodeEsServerFrame(payload, frame)) {
        case details::EEsServerFrame::Ack: {
            {
                std::lock_guard<std::mutex> guard(lock);
                const auto it = pending.find(frame.seq());
                if (it == pending.end())
                    return; // answer to a request that gave up waiting
                it->second = std::move(frame);
            }
            answered.notify_all();
            return;
        }
        case details::EEsServerFrame::Push:
            if (pushSink)
                pushSink(frame);
            return;
        case details::EEsServerFrame::OpenReply:
        case details::EEsServerFrame::Invalid:
            PLINTH_LOG_WARN(kEventServerCommWrapperLogger,
                            "Event server %s sent a frame out of place (%zu bytes); ignored.", peer.c_str(),
                            payload.size());
            return;
        }
    }
};

} // namespace

struct EventServerCommWrapper::SImpl : std::enable_shared_from_this<SImpl> {
    mutable std::mutex lock;
    bool initialised = false;
    std::map<Key, std::shared_ptr<EsModule>> modules;

    // The listeners and the callbacks running on them. Separate from `lock`:
    // a callback may call back into the library.
    std::mutex listenerLock;
    std::condition_variable callbackEnded;
    bool delivering = false; // between Init and Uninit
    std::map<Key, std::vector<CommModuleListener*>> listeners;
    std::map<CommModuleListener*, int> running; // callbacks under way per listener
    static thread_local const CommModuleListener* t_inCallback;

    bool IsInitialised() const
    {
        std::lock_guard<std::mutex> guard(lock);
        return initialised;
    }

    // On a module's receive thread.
    void Deliver(const Key& key, const wire::EsFrame& frame)
    {
        std::vector<CommModuleListener*> targets;
        {
            std::lock_guard<std::mutex> guard(listenerLock);
            if (!delivering)
                return;
            const auto it = listeners.find(key);
            if (it == listeners.end())
                return;
            targets = it->second;
        }
        for (CommModuleListener* listener : targets) {
            {
                std::lock_guard<std::mutex> guard(listenerLock);
                // Unregistered or shut down since the copy was taken.
                const auto it = listeners.find(key);
                if (!delivering || it == listeners.end() ||
                    std::find(it->second.begin(), it->second.end(), listener) == it->second.end())
                    continue;
                ++running[listener];
            }
            const CommModuleListener* outer = t_inCallback;
            t_inCallback = listener;
            try {
                details::DeliverEsPush(frame, static_cast<AlarmCommListener&>(*listener));
            } catch (const std::exception& e) {
                PLINTH_LOG_ERROR(kEventServerCommWrapperLogger, "A listener of module %d of %u failed on a push: %s",
                                 key.second, key.first, e.what());
            } catch (...) {
                PLINTH_LOG_ERROR(kEventServerCommWrapperLogger, "A listener of module %d of %u failed on a push.",
                                 key.second, key.first);
            }
            t_inCallback = outer;
            {
                std::lock_guard<std::mutex> guard(listenerLock);
                if (--running[listener] == 0)
                    running.erase(listener);
            }
            callbackEnded.notify_all();
        }
    }

    // Waits until no callback of `listener` (null: of any listener) runs,
    // leaving out one that this thread itself is inside.
    void WaitForCallbacks(std::unique_lock<std::mutex>& guard, const CommModuleListener* listener)
    {
        callbackEnded.wait(guard, [&] {
            if (listener) {
                const auto it = running.find(const_cast<CommModuleListener*>(listener));
                const int own = t_inCallback == listener ? 1 : 0;
                return it == running.end() || it->second <= own;
            }
            int total = 0;
            for (const auto& entry : running)
                total += entry.second;
            return total <= (t_inCallback ? 1 : 0);
        });
    }

    std::shared_ptr<EsModule> Find(const Key& key) const
    {
        std::lock_guard<std::mutex> guard(lock);
        const auto it = modules.find(key);
        return it == modules.end() ? nullptr : it->second;
    }

    std::shared_ptr<EsModule> Take(const Key& key)
    {
        std::lock_guard<std::mutex> guard(lock);
        const auto it = modules.find(key);
        if (it == modules.end())
            return nullptr;
        std::shared_ptr<EsModule> module = std::move(it->second);
        modules.erase(it);
        return module;
    }

    std::map<Key, std::shared_ptr<EsModule>> TakeAll()
    {
        std::lock_guard<std::mutex> guard(lock);
        std::map<Key, std::shared_ptr<EsModule>> all;
        all.swap(modules);
        return all;
    }

    // On the reader's thread: the module's connection is over.
    void OnDisconnect(const std::shared_ptr<EsModule>& module, StandinNet::EResult reason)
    {
        PLINTH_LOG_INFO(kEventServerCommWrapperLogger, "Module %d of %u at event server %s ended (%s).",
                        module->key.second, module->key.first, module->peer.c_str(), StandinNet::ResultText(reason));
        module->link->Close();
        module->MarkDead();
        std::shared_ptr<EsModule> taken;
        {
            std::lock_guard<std::mutex> guard(lock);
            const auto it = modules.find(module->key);
            if (it != modules.end() && it->second == module) {
                taken = std::move(it->second);
                modules.erase(it);
            }
        }
        // `taken` may be the last owner: the reader then ends with this callback.
    }

    bool Open(unsigned id, ModuleType type, const std::string& address, unsigned short port, unsigned userId,
              const std::string& sessionId, int& error)
    {
        if (type != kModuleAlarm) {
            error = kEsErrorParameter;
            return false;
        }
        if (!IsInitialised()) {
            error = kEsErrorInit;
            return false;
        }
        const Key key(id, type);
        if (const std::shared_ptr<EsModule> old = Take(key))
            old->Shut();

        Link link = OpenConnection(address, port, id, type, userId, sessionId, error);
        if (!link)
            return false;
        auto module = std::make_shared<EsModule>();
        module->key = key;
        module->address = address;
        module->port = port;
        module->userId = userId;
        module->sessionId = sessionId;
        module->peer = Peer(address, port);
        module->link = link;
        const std::weak_ptr<SImpl> weakImpl = shared_from_this();
        module->pushSink = [weakImpl, key](const wire::EsFrame& frame) {
            if (const std::shared_ptr<SImpl> impl = weakImpl.lock())
                impl->Deliver(key, frame);
        };
        const std::weak_ptr<EsModule> weakModule = module;
        module->reader = std::make_unique<StandinNet::CFrameReader>(
            link,
            [weakModule](std::string& frame) {
                if (const std::shared_ptr<EsModule> m = weakModule.lock())
                    m->OnFrame(frame);
            },
            [weakModule, weakImpl](StandinNet::EResult reason) {
                const std::shared_ptr<EsModule> m = weakModule.lock();
                const std::shared_ptr<SImpl> impl = weakImpl.lock();
                if (m && impl)
                    impl->OnDisconnect(m, reason);
            });
        std::shared_ptr<EsModule> replaced;
        {
            std::lock_guard<std::mutex> guard(lock);
            std::shared_ptr<EsModule>& slot = modules[key];
            replaced = std::move(slot); // opened meanwhile by another caller
            slot = module;
        }
        if (replaced)
            replaced->Shut();
        if (!module->reader->Start()) {
            if (Take(key) == module)
                PLINTH_LOG_ERROR(kEventServerCommWrapperLogger, "No thread for module %d of %u.", type, id);
            module->Shut();
            error = kEsErrorResource;
            return false;
        }
        PLINTH_LOG_INFO(kEventServerCommWrapperLogger, "Opened module %d of %u at event server %s as user %u.", type,
                        id, module->peer.c_str(), userId);
        return true;
    }

    // An acknowledgement on a connection of its own, as the session of the
    // central server's alarm module.
    bool Acknowledge(unsigned id, wire::EsFrame& request, const std::string& address, unsigned short port)
    {
        const std::shared_ptr<EsModule> module = Find(Key(id, kModuleAlarm));
        if (!module) {
            PLINTH_LOG_INFO(kEventServerCommWrapperLogger, "No alarm module of %u to acknowledge through.", id);
            return false;
        }
        int error = 0;
        const Link link =
            OpenConnection(address, port, id, kAcknowledgeOnly, module->userId, module->sessionId, error);
        if (!link)
            return false;
        const std::uint32_t seq = kOpenSeq + 1;
        request.set_seq(seq);
        StandinNet::EResult result = StandinNet::SendMessage(*link, request);
        std::optional<wire::EsFrame> answer;
        if (result == StandinNet::EResult::Ok)
            answer = ReceiveAnswer(*link, seq, details::EEsServerFrame::Ack, result);
        link->Close();
        if (!answer) {
            PLINTH_LOG_INFO(kEventServerCommWrapperLogger, "No answer from event server %s to an acknowledgement: %s",
                            Peer(address, port).c_str(), StandinNet::ResultText(result));
            return false;
        }
        return answer->ack().ok();
    }
};

thread_local const CommModuleListener* EventServerCommWrapper::SImpl::t_inCallback = nullptr;

EventServerCommWrapper::EventServerCommWrapper() : m_impl(std::make_shared<SImpl>()) {}

EventServerCommWrapper::~EventServerCommWrapper()
{
    for (auto& entry : m_impl->TakeAll())
        entry.second->Shut();
}

bool EventServerCommWrapper::Init(int& error)
{
    RecordEs("Init()");
    error = kEsErrorNone;
    if (StandinProbe::FailureInjected("Linkmoor::EventServerCommWrapper::Init")) {
        error = kEsErrorInit;
        return false;
    }
    {
        std::lock_guard<std::mutex> guard(m_impl->lock);
        m_impl->initialised = true;
    }
    std::lock_guard<std::mutex> guard(m_impl->listenerLock);
    m_impl->delivering = true;
    return true;
}

bool EventServerCommWrapper::Uninit()
{
    RecordEs("Uninit()");
    {
        std::lock_guard<std::mutex> guard(m_impl->lock);
        if (!m_impl->initialised)
            return false;
        m_impl->initialised = false;
    }
    {
        std::unique_lock<std::mutex> guard(m_impl->listenerLock);
        m_impl->delivering = false;
        m_impl->WaitForCallbacks(guard, nullptr);
    }
    for (auto& entry : m_impl->TakeAll())
        entry.second->Shut();
    return true;
}

bool EventServerCommWrapper::InitCommModule(unsigned id, ModuleType type, const std::string& address,
                                            unsigned short port, unsigned userId, const std::string& sessionId,
                                            int& error)
{
    // The session id is a credential: it stays out of records and logs.
    RecordEs("InitCommModule(" + std::to_string(id) + ", " + std::to_string(type) + ", " + Peer(address, port) + ", " +
           std::to_string(userId) + ")");
    error = kEsErrorNone;
    return m_impl->Open(id, type, address, port, userId, sessionId, error);
}

bool EventServerCommWrapper::UninitCommModule(unsigned id, ModuleType type)
{
    RecordEs("UninitCommModule(" + std::to_string(id) + ", " + std::to_string(type) + ")");
    const std::shared_ptr<EsModule> module = m_impl->Take(Key(id, type));
    if (!module)
        return false;
    wire::EsFrame request;
    request.mutable_close();
    const std::optional<wire::EsFrame> answer = module->Request(request);
    module->Shut();
    if (!answer || !answer->ack().ok())
        PLINTH_LOG_INFO(kEventServerCommWrapperLogger, "Event server %s did not acknowledge closing module %d of %u.",
                        module->peer.c_str(), type, id);
    return true;
}

bool EventServerCommWrapper::ReInitCommModule(unsigned id)
{
    RecordEs("ReInitCommModule(" + std::to_string(id) + ")");
    std::vector<std::shared_ptr<EsModule>> opened;
    {
        std::lock_guard<std::mutex> guard(m_impl->lock);
        for (const auto& entry : m_impl->modules)
            if (entry.first.first == id)
                opened.push_back(entry.second);
    }
    bool ok = !opened.empty();
    for (const std::shared_ptr<EsModule>& module : opened) {
        int error = 0;
        ok = m_impl->Open(id, static_cast<ModuleType>(module->key.second), module->address, module->port,
                          module->userId, module->sessionId, error) &&
             ok;
    }
    return ok;
}

void EventServerCommWrapper::UninitAllCommModule()
{
    RecordEs("UninitAllCommModule()");
    for (auto& entry : m_impl->TakeAll()) {
        wire::EsFrame request;
        request.mutable_close();
        entry.second->Request(request);
        entry.second->Shut();
    }
}

bool EventServerCommWrapper::AlarmReviceSwitch(unsigned id, bool on)
{
    RecordEs("AlarmReviceSwitch(" + std::to_string(id) + ", " + (on ? "on" : "off") + ")");
    const std::shared_ptr<EsModule> module = m_impl->Find(Key(id, kModuleAlarm));
    if (!module)
        return false;
    wire::EsFrame request;
    request.mutable_receive_switch()->set_on(on);
    const std::optional<wire::EsFrame> answer = module->Request(request);
    return answer && answer->ack().ok();
}

bool EventServerCommWrapper::RegisterCommListener(unsigned id, ModuleType type, CommModuleListener* listener)
{
    if (!listener || listener->GetModuleType() != type || type != kModuleAlarm)
        return false;
    std::lock_guard<std::mutex> guard(m_impl->listenerLock);
    if (!m_impl->delivering)
        return false;
    std::vector<CommModuleListener*>& registered = m_impl->listeners[Key(id, type)];
    if (std::find(registered.begin(), registered.end(), listener) == registered.end())
        registered.push_back(listener);
    return true;
}

bool EventServerCommWrapper::UnRegisterCommListener(unsigned id, ModuleType type, CommModuleListener* listener)
{
    if (!listener)
        return false;
    std::unique_lock<std::mutex> guard(m_impl->listenerLock);
    const auto entry = m_impl->listeners.find(Key(id, type));
    if (entry == m_impl->listeners.end())
        return false;
    const auto it = std::find(entry->second.begin(), entry->second.end(), listener);
    if (it == entry->second.end())
        return false;
    entry->second.erase(it);
    if (entry->second.empty())
        m_impl->listeners.erase(entry);
    m_impl->WaitForCallbacks(guard, listener);
    return true;
}

bool EventServerCommWrapper::SendNormalAlarmConfirmMsg(unsigned id, const EsNormalAlarmConfirmParam& param,
                                                       const std::string& address, unsigned short port)
{
    RecordEs("SendNormalAlarmConfirmMsg(" + std::to_string(id) + ", " + std::to_string(param.alarmId) + ", " +
           Peer(address, port) + ")");
    wire::EsFrame request;
    details::ToFrame(param, request);
    return m_impl->Acknowledge(id, request, address, port);
}

bool EventServerCommWrapper::SendSmartAlarmConfirmMsg(unsigned id, const EsSmartAlarmConfirmParam& param,
                                                      const std::string& address, unsigned short port)
{
    RecordEs("SendSmartAlarmConfirmMsg(" + std::to_string(id) + ", " + std::to_string(param.alarmId) + ", " +
           Peer(address, port) + ")");
    wire::EsFrame request;
    details::ToFrame(param, request);
    return m_impl->Acknowledge(id, request, address, port);
}

bool EventServerCommWrapper::IsCommModuleValid(unsigned id, ModuleType type) const
{
    const std::shared_ptr<EsModule> module = m_impl->Find(Key(id, type));
    if (!module)
        return false;
    std::lock_guard<std::mutex> guard(module->lock);
    return module->alive;
}

} // namespace linkmoor
