/*
 * Simulates an event server that consoles talk to in framed EsFrame messages. The CConsoleServer
 * passes each frame to Impl::OnFrame. OnFrame parses the frame, waits on an optional answer hold,
 * and dispatches by body to the open, close, receive-switch, confirm and plate-subscribe handling.
 * Each request is recorded, and the answer goes out after an optional delay. Accepted opens fill
 * the modules map, keyed by connection id, and the push methods use that map to pick the
 * connections that get alarms, config changes, plates and pictures. The test-facing setters change
 * refusals, delays, holds and callbacks under the one mutex that the frame handlers also take.
 */
#include "sitesim/es/EventServer.h"

#include "sitesim/link/ConsoleServer.h"

#include <LinkmoorWire/eventserver.pb.h>

#include <map>
#include <mutex>

namespace sitesim {
namespace {

// A module type that Open accepts besides kAlarmModule and kPlateModule. It can never switch
// receiving on or subscribe, because those checks ask for the other two types.
constexpr int kAcknowledgeOnly = 0;

using linkmoor::wire::EsFrame;

// Gives the kind string stored in Request::kind and matched against heldKinds. nullptr for any
// other body makes OnFrame close the connection.
const char* RequestName(EsFrame::BodyCase body)
{
    switch (body) {
    case EsFrame::kOpen: return "open";
    case EsFrame::kClose: return "close";
    case EsFrame::kReceiveSwitch: return "receive_switch";
    case EsFrame::kNormalConfirm: return "normal_confirm";
    case EsFrame::kSmartConfirm: return "smart_confirm";
    case EsFrame::kLprSubscribe: return "lpr_subscribe";
    default: return nullptr; // not something a console sends
    }
}

// Copies the fields shared by normal and smart confirms. OnFrame then adds value1, and also value2
// for a smart confirm.
CEventServer::Confirm CommonOf(const linkmoor::wire::AlarmConfirmCommon& common)
{
    CEventServer::Confirm confirm;
    confirm.alarmTime = common.alarm_time();
    confirm.userId = common.user_id();
    confirm.userName = common.user_name();
    confirm.remark = common.remark();
    confirm.confirmTime = common.confirm_time();
    confirm.alarmId = common.alarm_id();
    return confirm;
}

} // namespace

struct CEventServer::Impl {
    // The console server gets three callbacks bound to this Impl: every frame goes to OnFrame,
    // IsOpen reports whether a connection holds an opened module, and Closed drops that module
    // when its connection ends.
    explicit Impl(SessionValidator v)
        : validator(std::move(v)),
          server([this](StandinNet::CFrameConnection& c, int id, const std::string& payload) {
              return OnFrame(c, id, payload);
          },
                 [this](int id) { return IsOpen(id); }, [this](int id) { Closed(id); })
    {
    }

    // When empty, every open that passes the refusal checks is answered SESSION_INVALID.
    const SessionValidator validator;
    // Written outside lock. Requests() and ClearRequests() read and empty it.
    CRequestRecord<Request> requests;

    // Guards the fields from here through confirmed. Callbacks are copied out under it and called
    // only after it is released, because std::mutex is not recursive and a sink or observer that
    // called a setter would otherwise deadlock.
    mutable std::mutex lock;
    bool refuseOpen = false;
    std::set<int> refusedModules;
    std::set<std::string> refusedKeys;
    int answerDelayMs = 0;
    std::shared_ptr<CAnswerHold> hold;
    // An empty set holds every request kind; otherwise only kinds named here wait on hold.
    std::set<std::string> heldKinds;
    // When false, confirms on an opened module are acknowledged as refused and the confirmed
    // observer is skipped.
    bool confirmAnswer = true;
    // Keyed by connection id. Only accepted opens add entries, and only Closed removes them.
    std::map<int, Module> modules; // open connections
    std::function<void(const std::string&)> log;
    std::function<void(const Confirm&)> confirmed;
    // Last: its connections end before the members above go.
    CConsoleServer server;

    void Closed(int id)
    {
        bool opened = false;
        {
            std::lock_guard<std::mutex> guard(lock);
            opened = modules.erase(id) > 0;
        }
        // Log is called after the guard is gone, since Log takes the same lock.
        if (opened)
            Log("connection " + std::to_string(id) + ": module closed");
    }

    // The sink is read under the lock, and each line is prefixed with the listening port, e.g.
    // "event server 7000: connection 3: module closed".
    void Log(const std::string& line)
    {
        std::function<void(const std::string&)> sink;
        {
            std::lock_guard<std::mutex> guard(lock);
            sink = log;
        }
        if (sink)
            sink("event server " + std::to_string(server.Port()) + ": " + line);
    }

    bool IsOpen(int id)
    {
        std::lock_guard<std::mutex> guard(lock);
        return modules.count(id) > 0;
    }

    // Refuses when opens are refused, when the connection already holds a module, when the type is
    // refused, or when the type is not one of the three known ones. Only then is the validator
    // asked, so it never sees refused opens. A second open on the same connection is refused, and
    // the first module stays.
    bool Open(StandinNet::CFrameConnection& connection, int id, const EsFrame& frame)
    {
        const linkmoor::wire::ModuleOpen& open = frame.open();
        Request request;
        request.connection = id;
        request.kind = "open";
        request.cmsId = open.cms_id();
        request.moduleType = open.module_type();
        request.userId = open.user_id();

        linkmoor::wire::OpenReply::Result result = linkmoor::wire::OpenReply::ACCEPTED;
        bool refuse = false;
        {
            std::lock_guard<std::mutex> guard(lock);
            refuse = refuseOpen || modules.count(id) > 0 || refusedModules.count(open.module_type()) > 0 ||
                     (open.module_type() != kAlarmModule && open.module_type() != kPlateModule &&
                      open.module_type() != kAcknowledgeOnly);
        }
        if (refuse)
            result = linkmoor::wire::OpenReply::REFUSED;
        else if (!validator || !validator(open.user_id(), open.session_id()))
            result = linkmoor::wire::OpenReply::SESSION_INVALID;

        request.accepted = result == linkmoor::wire::OpenReply::ACCEPTED;
        if (request.accepted) {
            std::lock_guard<std::mutex> guard(lock);
            Module& module = modules[id];
            module.connection = id;
            module.cmsId = open.cms_id();
            module.moduleType = open.module_type();
            module.userId = open.user_id();
        }
        // Refused opens are recorded too, and before the reply is sent.
        requests.Keep(request);
        Log("connection " + std::to_string(id) + ": module " + std::to_string(request.moduleType) +
            " of central server " + std::to_string(request.cmsId) + " for user " + std::to_string(request.userId) +
            (request.accepted ? " opened"
                              : result == linkmoor::wire::OpenReply::SESSION_INVALID ? " refused: session not valid"
                                                                                     : " refused"));

        EsFrame reply;
        reply.set_seq(frame.seq());
        reply.mutable_open_reply()->set_result(result);
        // The reply echoes the request's seq so the console can pair it with its request.
        return Answer(connection, reply);
    }

    // A late answer, when asked for; false when the server stops meanwhile.
    bool Delay()
    {
        int ms = 0;
        {
            std::lock_guard<std::mutex> guard(lock);
            ms = answerDelayMs;
        }
        // The delay is read once per answer, so SetAnswerDelay takes effect from the next answer.
        // A zero or negative delay answers at once.
        return ms <= 0 || server.SleepFor(ms);
    }

    // False when the delay is cut short or the send fails. OnFrame returns this, so a failed send
    // closes the connection.
    bool Answer(StandinNet::CFrameConnection& connection, const EsFrame& answer)
    {
        return Delay() && StandinNet::SendMessage(connection, answer) == StandinNet::EResult::Ok;
    }

    bool Ack(StandinNet::CFrameConnection& connection, std::uint32_t seq, bool ok, const char* reason)
    {
        return Delay() && SendAck<EsFrame>(connection, seq, ok, reason);
    }

    // Accepted only for a plate module on this connection. A key in refusedKeys is reported back
    // as refused and leaves the module's set untouched. Every other key is inserted or erased
    // according to `on`. Example: keys {A, B} with B refused and on true adds A, replies with
    // refused B, and logs "subscribed 1 camera(s), refused 1".
    bool Subscribe(StandinNet::CFrameConnection& connection, int id, const EsFrame& frame, Request& request)
    {
        const linkmoor::wire::LprSubscribe& subscribe = frame.lpr_subscribe();
        request.on = subscribe.subscribe();
        request.keys.assign(subscribe.index_codes().begin(), subscribe.index_codes().end());
        EsFrame reply;
        reply.set_seq(frame.seq());
        linkmoor::wire::LprSubscribeReply* answer = reply.mutable_lpr_subscribe_reply();
        {
            std::lock_guard<std::mutex> guard(lock);
            const auto it = modules.find(id);
            request.accepted = it != modules.end() && it->second.moduleType == kPlateModule;
            if (request.accepted) {
                for (const std::string& key : request.keys) {
                    if (refusedKeys.count(key)) {
                        request.refused.push_back(key);
                        continue;
                    }
                    if (request.on)
                        it->second.subscribed.insert(key);
                    else
                        it->second.subscribed.erase(key);
                }
            }
        }
        requests.Keep(request);
        Log("connection " + std::to_string(id) + ": " + (request.on ? "subscribed " : "unsubscribed ") +
            std::to_string(request.keys.size() - request.refused.size()) + " camera(s), refused " +
            std::to_string(request.refused.size()));
        answer->set_ok(request.accepted);
        // The reason is set only when the whole subscription is refused; refused keys alone still
        // answer ok.
        if (!request.accepted)
            answer->set_reason("no plate module");
        for (const std::string& key : request.refused)
            answer->add_refused(key);
        return Answer(connection, reply);
    }

    // One frame of a connection; false closes it.
    bool OnFrame(StandinNet::CFrameConnection& connection, int id, const std::string& payload)
    {
        EsFrame frame;
        // A payload that fails to parse, a body that no console sends, or a seq of 0 all end the
        // connection.
        const char* name = frame.ParseFromString(payload) ? RequestName(frame.body_case()) : nullptr;
        if (!name || frame.seq() == 0)
            return false; // not a console: no use talking on

        // The hold is copied out under the lock and waited on without it, since Pass can block up
        // to its limit. The first lambda lets the hold count answers whose console hung up. The
        // second ends the wait when the server stops, and the false result then closes the
        // connection.
        std::shared_ptr<CAnswerHold> held;
        {
            std::lock_guard<std::mutex> guard(lock);
            if (heldKinds.empty() || heldKinds.count(name) > 0)
                held = hold;
        }
        if (held && !held->Pass([&connection] { return connection.IsOpen() && !connection.PeerHungUp(); },
                                [this] { return server.IsRunning(); }))
            return false;

        // Read once before dispatch, so close and confirm handling judge by the module state at
        // this moment.
        const bool opened = IsOpen(id);
        Request request;
        request.connection = id;
        request.kind = name;
        switch (frame.body_case()) {
        case EsFrame::kOpen:
            // Open records its own request and builds its own reply.
            return Open(connection, id, frame);
        case EsFrame::kClose:
            request.accepted = opened;
            requests.Keep(request);
            // The ack's result is not used here. A close without an opened module is acked not-ok
            // and the connection stays; after a real close, returning false drops it.
            Ack(connection, frame.seq(), opened, "not open");
            return !opened; // the server closes after a close
        case EsFrame::kReceiveSwitch: {
            // Only an alarm module may switch. The receiving flag gates PushAlarm but not the
            // config pushes.
            request.on = frame.receive_switch().on();
            {
                std::lock_guard<std::mutex> guard(lock);
                const auto it = modules.find(id);
                request.accepted = it != modules.end() && it->second.moduleType == kAlarmModule;
                if (request.accepted)
                    it->second.receiving = request.on;
            }
            requests.Keep(request);
            return Ack(connection, frame.seq(), request.accepted, "no alarm module");
        }
        case EsFrame::kNormalConfirm:
        case EsFrame::kSmartConfirm: {
            // Both confirm kinds share this case, and the body that is present decides which
            // fields are read.
            if (frame.has_normal_confirm()) {
                request.confirm = CommonOf(frame.normal_confirm().common());
                request.confirm.value1 = frame.normal_confirm().value();
            } else {
                request.confirm = CommonOf(frame.smart_confirm().common());
                request.confirm.value1 = frame.smart_confirm().value1();
                request.confirm.value2 = frame.smart_confirm().value2();
            }
            std::function<void(const Confirm&)> observer;
            {
                std::lock_guard<std::mutex> guard(lock);
                // The observer runs outside the lock and before the ack is sent, so it sees the
                // confirm before the console has its answer.
                request.accepted = opened && confirmAnswer;
                if (request.accepted)
                    observer = confirmed;
            }
            requests.Keep(request);
            if (observer)
                observer(request.confirm);
            // "not open" when the connection has no module, "refused" when confirmAnswer is false.
            return Ack(connection, frame.seq(), request.accepted, opened ? "refused" : "not open");
        }
        case EsFrame::kLprSubscribe:
            return Subscribe(connection, id, frame, request);
        // Not reached in practice, since RequestName already rejected other bodies.
        default:
            return false;
        }
    }

    // The plate modules that subscribed the camera.
    std::vector<int> Subscribers(const std::string& indexCode)
    {
        std::lock_guard<std::mutex> guard(lock);
        std::vector<int> targets;
        for (const auto& entry : modules)
            if (entry.second.moduleType == kPlateModule && entry.second.subscribed.count(indexCode))
                targets.push_back(entry.first);
        return targets;
    }

    // Matches any module type and ignores the receiving flag and subscriptions. Targets come in
    // ascending connection id, the map's order.
    std::vector<int> ModulesOf(unsigned cmsId, int moduleType)
    {
        std::lock_guard<std::mutex> guard(lock);
        std::vector<int> targets;
        for (const auto& entry : modules)
            if (entry.second.moduleType == moduleType && entry.second.cmsId == cmsId)
                targets.push_back(entry.first);
        return targets;
    }

    // With alarm true, only alarm modules of cmsId that switched receiving on qualify; otherwise
    // every alarm module of cmsId does. Example: two alarm modules of cms 5, one receiving:
    // PushAlarm sends to 1, PushConfigChanged to 2. An empty target list returns 0 without calling
    // Send.
    int Push(unsigned cmsId, const EsFrame& frame, bool alarm)
    {
        std::vector<int> targets;
        {
            std::lock_guard<std::mutex> guard(lock);
            for (const auto& entry : modules) {
                const Module& module = entry.second;
                if (module.moduleType == kAlarmModule && module.cmsId == cmsId && (!alarm || module.receiving))
                    targets.push_back(entry.first);
            }
        }
        if (targets.empty())
            return 0;
        return server.Send(targets, PushPayload(frame));
    }
};

CEventServer::CEventServer(SessionValidator validator) : m_impl(std::make_shared<Impl>(std::move(validator))) {}

// Stops serving before m_impl and its callbacks are released.
CEventServer::~CEventServer()
{
    Stop();
}

bool CEventServer::Start(std::uint16_t port)
{
    return m_impl->server.Start(port);
}

void CEventServer::Stop()
{
    m_impl->server.Stop();
}

std::uint16_t CEventServer::Port() const
{
    return m_impl->server.Port();
}

// Checked only by later opens; modules already open stay open.
void CEventServer::SetRefuseOpen(bool refuse)
{
    std::lock_guard<std::mutex> guard(m_impl->lock);
    m_impl->refuseOpen = refuse;
}

void CEventServer::SetRefuseModule(int moduleType, bool refuse)
{
    std::lock_guard<std::mutex> guard(m_impl->lock);
    if (refuse)
        m_impl->refusedModules.insert(moduleType);
    else
        m_impl->refusedModules.erase(moduleType);
}

// Replaces the whole set. Keys a module already subscribed stay subscribed.
void CEventServer::SetRefusedKeys(std::set<std::string> keys)
{
    std::lock_guard<std::mutex> guard(m_impl->lock);
    m_impl->refusedKeys = std::move(keys);
}

void CEventServer::SetAnswerDelay(int ms)
{
    std::lock_guard<std::mutex> guard(m_impl->lock);
    m_impl->answerDelayMs = ms;
}

// kinds are the names RequestName gives, such as "open". A null hold turns holding off.
void CEventServer::SetAnswerHold(std::shared_ptr<CAnswerHold> hold, std::set<std::string> kinds)
{
    std::lock_guard<std::mutex> guard(m_impl->lock);
    m_impl->hold = std::move(hold);
    m_impl->heldKinds = std::move(kinds);
}

void CEventServer::SetLog(std::function<void(const std::string& line)> log)
{
    std::lock_guard<std::mutex> guard(m_impl->lock);
    m_impl->log = std::move(log);
}

void CEventServer::SetConfirmed(std::function<void(const Confirm&)> confirmed)
{
    std::lock_guard<std::mutex> guard(m_impl->lock);
    m_impl->confirmed = std::move(confirmed);
}

void CEventServer::SetConfirmAnswer(bool ok)
{
    std::lock_guard<std::mutex> guard(m_impl->lock);
    m_impl->confirmAnswer = ok;
}

void CEventServer::DropConnections()
{
    m_impl->server.DropConnections();
}

int CEventServer::PushCorruptFrame(unsigned cmsId, int moduleType)
{
    // A body field number no side knows, with a length running past the end.
    return m_impl->server.Send(m_impl->ModulesOf(cmsId, moduleType), std::string("\xfa\xff\x03\x7f garbage", 13));
}

int CEventServer::PushOnModule(unsigned cmsId, int moduleType, const EsFrame& frame)
{
    return m_impl->server.Send(m_impl->ModulesOf(cmsId, moduleType), PushPayload(frame));
}

// Goes only to plate modules that subscribed indexCode. Unlike Push, Send is called even when no
// module matches.
int CEventServer::PushPlate(const std::string& indexCode, const linkmoor::wire::LprPlatePush& plate)
{
    EsFrame frame;
    *frame.mutable_lpr_plate() = plate;
    return m_impl->server.Send(m_impl->Subscribers(indexCode), PushPayload(frame));
}

int CEventServer::PushPicture(const std::string& indexCode, const std::string& recordId,
                              const std::string& pictureUrl)
{
    EsFrame frame;
    frame.mutable_lpr_picture()->set_record_id(recordId);
    frame.mutable_lpr_picture()->set_picture_url(pictureUrl);
    return m_impl->server.Send(m_impl->Subscribers(indexCode), PushPayload(frame));
}

// The union over all modules, so a key subscribed by several modules appears once.
std::set<std::string> CEventServer::Subscriptions() const
{
    std::lock_guard<std::mutex> guard(m_impl->lock);
    std::set<std::string> keys;
    for (const auto& entry : m_impl->modules)
        keys.insert(entry.second.subscribed.begin(), entry.second.subscribed.end());
    return keys;
}

int CEventServer::PushAlarm(unsigned cmsId, const linkmoor::wire::EsAlarmPush& alarm)
{
    EsFrame frame;
    *frame.mutable_alarm() = alarm;
    return m_impl->Push(cmsId, frame, true);
}

int CEventServer::PushConfigChanged(unsigned cmsId, int id, int value, const std::string& text)
{
    EsFrame frame;
    frame.mutable_config_changed()->set_id(id);
    frame.mutable_config_changed()->set_value(value);
    frame.mutable_config_changed()->set_text(text);
    return m_impl->Push(cmsId, frame, false);
}

int CEventServer::PushServerConfigChanged(unsigned cmsId, int type, const std::string& text)
{
    EsFrame frame;
    frame.mutable_server_config_changed()->set_type(type);
    frame.mutable_server_config_changed()->set_text(text);
    return m_impl->Push(cmsId, frame, false);
}

// Copies taken under the lock, so later changes to the map do not show in the result.
std::vector<CEventServer::Module> CEventServer::Modules() const
{
    std::lock_guard<std::mutex> guard(m_impl->lock);
    std::vector<Module> modules;
    for (const auto& entry : m_impl->modules)
        modules.push_back(entry.second);
    return modules;
}

std::vector<CEventServer::Request> CEventServer::Requests() const
{
    return m_impl->requests.All();
}

void CEventServer::ClearRequests()
{
    m_impl->requests.Clear();
}

} // namespace sitesim
