/*
 * Keeps the console's connections to event servers, one module per central-server id and module
 * type, alarm or plate. Opening a module connects, sends an open frame with the operator's user id
 * and session, waits for acceptance, and starts a reader. The reader's pushes are checked against
 * the module and fanned out to listeners registered under the same key. Switches, subscriptions
 * and closes are requests on the module's link that wait for an ack. Alarm confirmations open a
 * short connection of their own with the alarm module's credentials. AbortAll raises a shared
 * abort that ends waits in progress; Init clears it.
 */
#include <Linkmoor/EventServerCommWrapper.h>

#include "EsFrames.h"
#include "PeerLink.h"

#include <Linkmoor/AlarmCommListener.h>
#include <Linkmoor/CommModuleListener.h>
#include <Linkmoor/LPRCommListener.h>
#include <LinkmoorWire/eventserver.pb.h>
#include <Plinth/Log.h>
#include <StandinProbe/StandinProbe.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

// Explicitly instantiates the singleton template for this class with the library's export
// attribute, so code outside the library links to this instantiation.
template class LINKMOOR_API Plinth::CSingleton<linkmoor::EventServerCommWrapper>;

namespace linkmoor {
namespace {

const char* const kEventServerCommWrapperLogger = "Linkmoor.EventServer";
constexpr std::uint32_t kEsProtocolVersion = 1;
// Alarms may carry a picture; nothing a server sends may be larger.
constexpr std::size_t kMaxEsFrameSize = 16u * 1024u * 1024u;
// Sent as the module type when Acknowledge opens its own connection; no module record is kept for
// such a connection.
constexpr int kAcknowledgeOnly = 0; // the module type of an acknowledgement's connection

using Key = details::CListenerRegistry::Key; // central-server id, module type
using Link = details::CPeerLink<wire::EsFrame>;

// The modules a console opens and listens to.
bool IsModule(int type)
{
    // Open refuses any other type with kEsErrorParameter, and RegisterCommListener returns false
    // for it.
    return type == kModuleAlarm || type == kModuleLPR;
}

// Translates the event server's frame kinds into the shared link's kinds, which the generic
// connection code uses to tell opening replies, answers and pushes apart.
details::EFrameKind Decode(const std::string& payload, wire::EsFrame& frame)
{
    switch (details::DecodeEsServerFrame(payload, frame)) {
    case details::EEsServerFrame::OpenReply:
        return details::EFrameKind::OpeningReply;
    case details::EEsServerFrame::Ack:
        return details::EFrameKind::Answer;
    case details::EEsServerFrame::Push:
        return details::EFrameKind::Push;
    case details::EEsServerFrame::Invalid:
        break;
    }
    return details::EFrameKind::Invalid;
}

const details::SProtocol<wire::EsFrame>& EsProtocol()
{
    // A function-local static, built once on first use; every connection and link of this file
    // shares its timeouts, size limit and decoder.
    static const details::SProtocol<wire::EsFrame> protocol{kEventServerCommWrapperLogger,
                                                            "event server",
                                                            EventServerCommWrapper::kConnectTimeoutMs,
                                                            EventServerCommWrapper::kAnswerTimeoutMs,
                                                            kMaxEsFrameSize,
                                                            &Decode};
    return protocol;
}

// Records the call only while the probe is recording; callers still build the text each time.
void RecordEs(const std::string& call)
{
    if (StandinProbe::IsRecording())
        StandinProbe::Record("Linkmoor::EventServerCommWrapper::" + call);
}

// Connects and opens a module (or an acknowledgement connection) as the
// operator's session; the connection, or null with `error` set.
details::Connection OpenConnection(const std::string& address, unsigned short port, unsigned id, int moduleType,
                                   unsigned userId, const std::string& sessionId, int& error,
                                   details::CExchangeAbort& abort)
{
    wire::EsFrame open;
    wire::ModuleOpen* body = open.mutable_open();
    body->set_version(kEsProtocolVersion);
    body->set_cms_id(id);
    body->set_module_type(moduleType);
    body->set_user_id(userId);
    body->set_session_id(sessionId);
    // Computed here so the refusal log inside the reply check below can name the server.
    const std::string peer = details::PeerName(address, port);
    return details::OpenConnection<wire::EsFrame>(
        EsProtocol(), address, port, open, "opening module " + std::to_string(moduleType) + " of " + std::to_string(id),
        [&](const wire::EsFrame& reply) {
            // Maps the opening reply to a link error: accepted gives none, session invalid gives a
            // session error, and any other result gives a refusal.
            if (reply.open_reply().result() == wire::OpenReply::ACCEPTED)
                return int(details::kLinkErrorNone);
            const bool session = reply.open_reply().result() == wire::OpenReply::SESSION_INVALID;
            PLINTH_LOG_INFO(kEventServerCommWrapperLogger, "Event server %s refused module %d of %u for user %u%s.",
                            peer.c_str(), moduleType, id, userId, session ? ": session not valid" : "");
            return int(session ? details::kLinkErrorSession : details::kLinkErrorRefused);
        },
        error, &abort);
}

// One open module: its link and what it was opened with.
struct EsModule {
    Key key;
    std::string address;
    unsigned short port = 0;
    unsigned userId = 0;
    std::string sessionId; // kept for reopening and acknowledgements; never logged
    std::shared_ptr<Link> link;
};

} // namespace

// enable_shared_from_this lets Open give the reader's callbacks weak pointers, so a callback that
// arrives after the wrapper's state is gone does nothing.
struct EventServerCommWrapper::SImpl : details::CLinkHalf<Key, EsModule>, std::enable_shared_from_this<SImpl> {
    SImpl() : CLinkHalf(kEventServerCommWrapperLogger) {}

    // On a module's receive thread.
    void Deliver(const Key& key, const wire::EsFrame& frame)
    {
        // For example, a plate push arriving on an alarm module's connection yields kModuleLPR,
        // which differs from the key's alarm type, so it is logged and dropped.
        if (details::PushModuleOf(frame) != key.second) {
            PLINTH_LOG_WARN(kEventServerCommWrapperLogger,
                            "A push for another module came on module %d of %u; ignored.", key.second, key.first);
            return;
        }
        // Runs the lambda once for each listener registered under this exact key, that is, the
        // same central-server id and module type.
        listeners.Deliver(
            key,
            [&](CommModuleListener& listener) {
                // Registration let in only listeners of the key's module type.
                if (key.second == kModuleLPR)
                    details::DeliverLprPush(frame, static_cast<LPRCommListener&>(listener));
                else
                    details::DeliverEsPush(frame, static_cast<AlarmCommListener&>(listener));
            },
            "a push of module " + std::to_string(key.second) + " of " + std::to_string(key.first));
    }

    // On the reader's thread: the module's connection is over.
    void OnDisconnect(const std::shared_ptr<EsModule>& module, StandinNet::EResult reason)
    {
        // TooLarge means the reader refused a frame over its limit; it gets a warning of its own
        // before the common end-of-connection log.
        if (reason == StandinNet::EResult::TooLarge)
            PLINTH_LOG_WARN(kEventServerCommWrapperLogger,
                            "Event server %s sent module %d of %u a frame over its size limit; refused.",
                            module->link->Peer().c_str(), module->key.second, module->key.first);
        PLINTH_LOG_INFO(kEventServerCommWrapperLogger, "Module %d of %u at event server %s ended (%s).",
                        module->key.second, module->key.first, module->link->Peer().c_str(),
                        StandinNet::ResultText(reason));
        // The module stays known, no longer valid, so that it can be opened
        // again as it was (ReInitCommModule) or closed.
    }

    bool Open(unsigned id, ModuleType type, const std::string& address, unsigned short port, unsigned userId,
              const std::string& sessionId, int& error)
    {
        if (!IsModule(type)) {
            error = kEsErrorParameter;
            return false;
        }
        if (!IsInitialised()) {
            error = kEsErrorInit;
            return false;
        }
        const Key key(id, type);
        // Any module already open under the key is removed and shut before connecting. While the
        // new connection is being opened the key therefore has none, and a failed open leaves it
        // without a module.
        if (const std::shared_ptr<EsModule> old = modules.Take(key))
            old->link->Shut();

        const details::Connection connection =
            OpenConnection(address, port, id, type, userId, sessionId, error, abort);
        if (!connection)
            return false;
        // Plate connections get their own frame limit in place of kMaxEsFrameSize.
        if (type == kModuleLPR)
            connection->SetMaxFrameSize(kMaxPlateFrameSize);
        auto module = std::make_shared<EsModule>();
        module->key = key;
        module->address = address;
        module->port = port;
        module->userId = userId;
        module->sessionId = sessionId;
        module->link = Link::Make(EsProtocol(), connection, details::PeerName(address, port));
        // Opened meanwhile by another caller.
        if (const std::shared_ptr<EsModule> replaced = modules.Put(key, module))
            replaced->link->Shut();
        // Opened as the quit aborted: no request may wait on it.
        if (abort.IsRaised())
            module->link->Abort();

        // The callbacks hold only weak pointers: once the wrapper's state or this module is
        // released, locking fails and nothing is delivered or logged.
        const std::weak_ptr<SImpl> weakImpl = shared_from_this();
        const std::weak_ptr<EsModule> weakModule = module;
        const bool reading = module->link->Start(
            [weakImpl, key](const wire::EsFrame& frame) {
                if (const std::shared_ptr<SImpl> impl = weakImpl.lock())
                    impl->Deliver(key, frame);
            },
            nullptr,
            [weakImpl, weakModule](StandinNet::EResult reason) {
                const std::shared_ptr<EsModule> m = weakModule.lock();
                const std::shared_ptr<SImpl> impl = weakImpl.lock();
                if (m && impl)
                    impl->OnDisconnect(m, reason);
            });
        // The module is removed only if the table still holds this one (TakeIf), so a module put
        // in by another caller meanwhile stays.
        if (!reading) {
            if (modules.TakeIf(key, module))
                PLINTH_LOG_ERROR(kEventServerCommWrapperLogger, "No thread for module %d of %u.", type, id);
            error = kEsErrorResource;
            return false;
        }
        PLINTH_LOG_INFO(kEventServerCommWrapperLogger, "Opened module %d of %u at event server %s as user %u.", type,
                        id, module->link->Peer().c_str(), userId);
        return true;
    }

    // An acknowledgement on a connection of its own, as the session of the
    // central server's alarm module.
    bool Acknowledge(unsigned id, wire::EsFrame& request, const std::string& address, unsigned short port)
    {
        // Needs an open alarm module under the id, but only for its user id and session; its link
        // is not used.
        const std::shared_ptr<EsModule> module = modules.Find(Key(id, kModuleAlarm));
        if (!module) {
            PLINTH_LOG_INFO(kEventServerCommWrapperLogger, "No alarm module of %u to acknowledge through.", id);
            return false;
        }
        int error = 0;
        const details::Connection connection =
            OpenConnection(address, port, id, kAcknowledgeOnly, module->userId, module->sessionId, error, abort);
        if (!connection)
            return false;
        // On this fresh connection the first request after the opening exchange takes the number
        // after the opening's.
        const std::uint32_t seq = details::kOpeningSeq + 1;
        request.set_seq(seq);
        StandinNet::EResult result = StandinNet::EResult::Ok;
        std::optional<wire::EsFrame> answer;
        {
            // While the watch lives, AbortAll can end the send and the wait on this connection;
            // its scope ends before the connection is closed.
            const details::CExchangeAbort::CWatch watch(&abort, connection);
            result = StandinNet::SendMessage(*connection, request);
            if (result == StandinNet::EResult::Ok)
                answer = details::ReceiveAnswer(EsProtocol(), *connection, seq, details::EFrameKind::Answer, result);
        }
        connection->Close();
        // A missing answer after the abort was raised is logged as the quit's doing rather than as
        // a server failure.
        if (!answer && abort.IsRaised()) {
            PLINTH_LOG_INFO(kEventServerCommWrapperLogger, "The quit ended an acknowledgement to event server %s.",
                            details::PeerName(address, port).c_str());
            return false;
        }
        if (!answer) {
            PLINTH_LOG_INFO(kEventServerCommWrapperLogger, "No answer from event server %s to an acknowledgement: %s",
                            details::PeerName(address, port).c_str(), StandinNet::ResultText(result));
            return false;
        }
        // An answer with another body reads as protobuf's default ack, whose ok is false.
        return answer->ack().ok();
    }

    // Asks the module to close and closes it; one whose connection is over
    // has nothing to ask.
    bool Close(const std::shared_ptr<EsModule>& module) const
    {
        // A module whose connection is already over is only shut, and counts as closed without
        // asking the server.
        if (!module->link->IsAlive()) {
            module->link->Shut();
            return true;
        }
        wire::EsFrame request;
        request.mutable_close();
        // The link is shut whether or not the answer came, so the module ends either way.
        const std::optional<wire::EsFrame> answer = module->link->Request(request);
        module->link->Shut();
        if (!answer && abort.IsRaised())
            PLINTH_LOG_INFO(kEventServerCommWrapperLogger, "The quit ended closing module %d of %u at event server %s.",
                            module->key.second, module->key.first, module->link->Peer().c_str());
        return answer && answer->ack().ok();
    }

    // Shared by Open, Acknowledge and Close; AbortAll raises it and Init clears it.
    details::CExchangeAbort abort;
};

// Held by shared_ptr because SImpl hands out weak pointers to itself through shared_from_this.
EventServerCommWrapper::EventServerCommWrapper() : m_impl(std::make_shared<SImpl>()) {}

EventServerCommWrapper::~EventServerCommWrapper()
{
    m_impl->ShutAll();
}

bool EventServerCommWrapper::Init(int& error)
{
    RecordEs("Init()");
    error = kEsErrorNone;
    // An injected failure makes Init report kEsErrorInit before clearing the abort or starting
    // anything.
    if (StandinProbe::FailureInjected("Linkmoor::EventServerCommWrapper::Init")) {
        error = kEsErrorInit;
        return false;
    }
    // Cleared before Start, so a quit raised earlier no longer ends new waits.
    m_impl->abort.Clear();
    m_impl->Start();
    return true;
}

void EventServerCommWrapper::AbortAll()
{
    RecordEs("AbortAll()");
    // Raise ends the waits on connections being opened or used for acknowledgements, and returns
    // their count for the log. Each module's link is then aborted, but the modules stay in the
    // table.
    const std::size_t connections = m_impl->abort.Raise();
    const std::vector<std::shared_ptr<EsModule>> open = m_impl->modules.Matching([](const Key&) { return true; });
    for (const std::shared_ptr<EsModule>& module : open)
        module->link->Abort();
    PLINTH_LOG_INFO(kEventServerCommWrapperLogger,
                    "The quit ends what waits for event servers: %zu connection(s), %zu module(s).", connections,
                    open.size());
}

bool EventServerCommWrapper::Uninit()
{
    RecordEs("Uninit()");
    return m_impl->Stop();
}

bool EventServerCommWrapper::InitCommModule(unsigned id, ModuleType type, const std::string& address,
                                            unsigned short port, unsigned userId, const std::string& sessionId,
                                            int& error)
{
    // The session id is a credential: it stays out of records and logs.
    RecordEs("InitCommModule(" + std::to_string(id) + ", " + std::to_string(type) + ", " +
           details::PeerName(address, port) + ", " + std::to_string(userId) + ")");
    error = kEsErrorNone;
    return m_impl->Open(id, type, address, port, userId, sessionId, error);
}

bool EventServerCommWrapper::UninitCommModule(unsigned id, ModuleType type)
{
    RecordEs("UninitCommModule(" + std::to_string(id) + ", " + std::to_string(type) + ")");
    // Taken out of the table first, so the module is gone even when closing fails; the result is
    // true whenever one existed, whatever the server answered.
    const std::shared_ptr<EsModule> module = m_impl->modules.Take(Key(id, type));
    if (!module)
        return false;
    if (!m_impl->Close(module))
        PLINTH_LOG_INFO(kEventServerCommWrapperLogger, "Event server %s did not acknowledge closing module %d of %u.",
                        module->link->Peer().c_str(), type, id);
    return true;
}

bool EventServerCommWrapper::ReInitCommModule(unsigned id)
{
    RecordEs("ReInitCommModule(" + std::to_string(id) + ")");
    // A snapshot of the id's modules; each Open below replaces its entry using the stored address
    // and credentials.
    const std::vector<std::shared_ptr<EsModule>> opened =
        m_impl->modules.Matching([id](const Key& key) { return key.first == id; });
    // Starts false when the id has no modules. Each Open runs before `&& ok`, so every module is
    // tried even after a failure. For example, with two modules where the first fails, ok turns
    // false but the second is still reopened.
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
    // TakeAll empties the table first; each module is then closed in turn, and the results are
    // ignored.
    for (auto& entry : m_impl->modules.TakeAll())
        m_impl->Close(entry.second);
}

bool EventServerCommWrapper::AlarmReviceSwitch(unsigned id, bool on)
{
    RecordEs("AlarmReviceSwitch(" + std::to_string(id) + ", " + (on ? "on" : "off") + ")");
    // Needs an open alarm module under the id; the request waits on that module's link.
    const std::shared_ptr<EsModule> module = m_impl->modules.Find(Key(id, kModuleAlarm));
    if (!module)
        return false;
    wire::EsFrame request;
    request.mutable_receive_switch()->set_on(on);
    const std::optional<wire::EsFrame> answer = module->link->Request(request);
    return answer && answer->ack().ok();
}

bool EventServerCommWrapper::SubscribeLPR(unsigned id, const std::vector<std::string>& keys, bool subscribe,
                                          std::vector<std::string>& failedKeys)
{
    RecordEs("SubscribeLPR(" + std::to_string(id) + ", " + std::to_string(keys.size()) + " keys, " +
           (subscribe ? "on" : "off") + ")");
    // Cleared before any check. With no keys the call returns false and reports nothing as failed.
    failedKeys.clear();
    if (keys.empty())
        return false;
    const std::shared_ptr<EsModule> module = m_impl->modules.Find(Key(id, kModuleLPR));
    std::optional<wire::EsFrame> answer;
    if (module) {
        wire::EsFrame request;
        details::ToSubscribeFrame(keys, subscribe, request);
        answer = module->link->Request(request);
    } else {
        PLINTH_LOG_INFO(kEventServerCommWrapperLogger, "No plate module of %u to subscribe through.", id);
    }
    // No module, no answer, another body or a reply with ok false makes the whole request fail,
    // and every key asked for is reported failed.
    if (!answer || !answer->has_lpr_subscribe_reply() || !answer->lpr_subscribe_reply().ok()) {
        if (module)
            PLINTH_LOG_INFO(kEventServerCommWrapperLogger, "Event server %s took no plate subscription of %u: %s",
                            module->link->Peer().c_str(), id,
                            !answer                                 ? "no answer"
                                : answer->has_lpr_subscribe_reply() ? answer->lpr_subscribe_reply().reason().c_str()
                                                                    : "not understood");
        failedKeys = keys;
        return false;
    }
    // Only what was asked for can have been refused.
    for (const std::string& refused : answer->lpr_subscribe_reply().refused())
        if (std::find(keys.begin(), keys.end(), refused) != keys.end() &&
            std::find(failedKeys.begin(), failedKeys.end(), refused) == failedKeys.end())
            failedKeys.push_back(refused);
    return failedKeys.empty();
}

bool EventServerCommWrapper::RegisterCommListener(unsigned id, ModuleType type, CommModuleListener* listener)
{
    // The listener's own type must equal the requested one and be alarm or plate; this is what
    // makes the static_cast in Deliver hold.
    if (!listener || listener->GetModuleType() != type || !IsModule(type))
        return false;
    return m_impl->listeners.Register(Key(id, type), listener, true);
}

bool EventServerCommWrapper::UnRegisterCommListener(unsigned id, ModuleType type, CommModuleListener* listener)
{
    // No type check: any listener registered under the key can be removed.
    return m_impl->listeners.Unregister(Key(id, type), listener);
}

bool EventServerCommWrapper::SendNormalAlarmConfirmMsg(unsigned id, const EsNormalAlarmConfirmParam& param,
                                                       const std::string& address, unsigned short port)
{
    RecordEs("SendNormalAlarmConfirmMsg(" + std::to_string(id) + ", " + std::to_string(param.alarmId) + ", " +
           details::PeerName(address, port) + ")");
    wire::EsFrame request;
    details::ToFrame(param, request);
    // Acknowledge numbers the frame and sends it on a connection of its own, not on the alarm
    // module's link.
    return m_impl->Acknowledge(id, request, address, port);
}

bool EventServerCommWrapper::SendSmartAlarmConfirmMsg(unsigned id, const EsSmartAlarmConfirmParam& param,
                                                      const std::string& address, unsigned short port)
{
    RecordEs("SendSmartAlarmConfirmMsg(" + std::to_string(id) + ", " + std::to_string(param.alarmId) + ", " +
           details::PeerName(address, port) + ")");
    wire::EsFrame request;
    details::ToFrame(param, request);
    return m_impl->Acknowledge(id, request, address, port);
}

bool EventServerCommWrapper::IsCommModuleValid(unsigned id, ModuleType type) const
{
    const std::shared_ptr<EsModule> module = m_impl->modules.Find(Key(id, type));
    // A module whose connection dropped stays in the table, so validity needs both the entry and a
    // live link.
    return module && module->link->IsAlive();
}

} // namespace linkmoor
