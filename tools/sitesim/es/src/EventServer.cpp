#include "sitesim/es/EventServer.h"

#include <LinkmoorWire/eventserver.pb.h>
#include <StandinNet/FrameConnection.h>
#include <StandinNet/FrameServer.h>
#include <StandinNet/ProtobufFrames.h>

#include <chrono>
#include <map>
#include <mutex>

namespace sitesim {
namespace {

// A connection must open within this time.
constexpr int kOpenWithinMs = 10000;
// How often a waiting connection looks whether the server stops.
constexpr int kPollMs = 500;
constexpr std::size_t kMaxRecordedRequests = 10000;
constexpr int kAlarmModule = 1;
constexpr int kAcknowledgeOnly = 0;

using Clock = std::chrono::steady_clock;
using linkmoor::wire::EsFrame;

const char* RequestName(EsFrame::BodyCase body)
{
    switch (body) {
    case EsFrame::kOpen: return "open";
    case EsFrame::kClose: return "close";
    case EsFrame::kReceiveSwitch: return "receive_switch";
    case EsFrame::kNormalConfirm: return "normal_confirm";
    case EsFrame::kSmartConfirm: return "smart_confirm";
    default: return nullptr; // not something a console sends
    }
}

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
    explicit Impl(SessionValidator v)
        : validator(std::move(v))
        , server([this](const std::shared_ptr<StandinNet::CFrameConnection>& c) { Serve(c); })
    {
    }

    const SessionValidator validator;
    StandinNet::CFrameServer server;

    mutable std::mutex lock;
    bool refuseOpen = false;
    bool confirmAnswer = true;
    int connectionSerial = 0;
    std::map<int, std::weak_ptr<StandinNet::CFrameConnection>> live;
    std::map<int, Module> modules; // open connections
    std::vector<Request> requests;

    void Keep(const Request& request)
    {
        std::lock_guard<std::mutex> guard(lock);
        if (requests.size() >= kMaxRecordedRequests)
            requests.erase(requests.begin());
        requests.push_back(request);
    }

    static bool Answer(StandinNet::CFrameConnection& connection, std::uint32_t seq, bool ok, const char* reason)
    {
        EsFrame answer;
        answer.set_seq(seq);
        answer.mutable_ack()->set_ok(ok);
        if (!ok)
            answer.mutable_ack()->set_reason(reason);
        return StandinNet::SendMessage(connection, answer) == StandinNet::EResult::Ok;
    }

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
            refuse = refuseOpen || modules.count(id) > 0 ||
                     (open.module_type() != kAlarmModule && open.module_type() != kAcknowledgeOnly);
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
        Keep(request);

        EsFrame reply;
        reply.set_seq(frame.seq());
        reply.mutable_open_reply()->set_result(result);
        return StandinNet::SendMessage(connection, reply) == StandinNet::EResult::Ok;
    }

    // Returns when the connection is to close.
    void Converse(StandinNet::CFrameConnection& connection, int id)
    {
        const Clock::time_point openDeadline = Clock::now() + std::chrono::milliseconds(kOpenWithinMs);
        for (;;) {
            bool opened = false;
            {
                std::lock_guard<std::mutex> guard(lock);
                opened = modules.count(id) > 0;
            }
            if ((!opened && Clock::now() >= openDeadline) || !server.IsRunning())
                return;

            std::string payload;
            const StandinNet::EResult received = connection.ReceiveFrame(payload, kPollMs);
            if (received == StandinNet::EResult::Timeout)
                continue;
            if (received != StandinNet::EResult::Ok)
                return;
            EsFrame frame;
            const char* name = frame.ParseFromString(payload) ? RequestName(frame.body_case()) : nullptr;
            if (!name || frame.seq() == 0)
                return; // not a console: no use talking on

            Request request;
            request.connection = id;
            request.kind = name;
            switch (frame.body_case()) {
            case EsFrame::kOpen:
                if (!Open(connection, id, frame))
                    return;
                break;
            case EsFrame::kClose:
                request.accepted = opened;
                Keep(request);
                Answer(connection, frame.seq(), opened, "not open");
                if (opened)
                    return; // the server closes after a close
                break;
            case EsFrame::kReceiveSwitch: {
                request.on = frame.receive_switch().on();
                {
                    std::lock_guard<std::mutex> guard(lock);
                    const auto it = modules.find(id);
                    request.accepted = it != modules.end() && it->second.moduleType == kAlarmModule;
                    if (request.accepted)
                        it->second.receiving = request.on;
                }
                Keep(request);
                if (!Answer(connection, frame.seq(), request.accepted, "no alarm module"))
                    return;
                break;
            }
            case EsFrame::kNormalConfirm:
            case EsFrame::kSmartConfirm: {
                if (frame.has_normal_confirm()) {
                    request.confirm = CommonOf(frame.normal_confirm().common());
                    request.confirm.value1 = frame.normal_confirm().value();
                } else {
                    request.confirm = CommonOf(frame.smart_confirm().common());
                    request.confirm.value1 = frame.smart_confirm().value1();
                    request.confirm.value2 = frame.smart_confirm().value2();
                }
                {
                    std::lock_guard<std::mutex> guard(lock);
                    request.accepted = opened && confirmAnswer;
                }
                Keep(request);
                if (!Answer(connection, frame.seq(), request.accepted, opened ? "refused" : "not open"))
                    return;
                break;
            }
            default:
                return;
            }
        }
    }

    void Serve(const std::shared_ptr<StandinNet::CFrameConnection>& connection)
    {
        int id = 0;
        {
            std::lock_guard<std::mutex> guard(lock);
            id = ++connectionSerial;
            live[id] = connection;
        }
        Converse(*connection, id);
        std::lock_guard<std::mutex> guard(lock);
        live.erase(id);
        modules.erase(id);
    }

    int Push(unsigned cmsId, EsFrame frame, bool alarm)
    {
        std::vector<std::shared_ptr<StandinNet::CFrameConnection>> targets;
        {
            std::lock_guard<std::mutex> guard(lock);
            for (const auto& entry : modules) {
                const Module& module = entry.second;
                if (module.moduleType != kAlarmModule || module.cmsId != cmsId || (alarm && !module.receiving))
                    continue;
                const auto it = live.find(entry.first);
                if (it != live.end())
                    if (auto connection = it->second.lock())
                        targets.push_back(std::move(connection));
            }
        }
        frame.set_seq(0); // pushes carry no request number
        std::string payload;
        if (targets.empty() || !frame.SerializeToString(&payload))
            return 0;
        int sent = 0;
        for (const auto& connection : targets)
            if (connection->SendFrame(payload) == StandinNet::EResult::Ok)
                ++sent;
        return sent;
    }
};

CEventServer::CEventServer(SessionValidator validator) : m_impl(std::make_shared<Impl>(std::move(validator))) {}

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

void CEventServer::SetRefuseOpen(bool refuse)
{
    std::lock_guard<std::mutex> guard(m_impl->lock);
    m_impl->refuseOpen = refuse;
}

void CEventServer::SetConfirmAnswer(bool ok)
{
    std::lock_guard<std::mutex> guard(m_impl->lock);
    m_impl->confirmAnswer = ok;
}

void CEventServer::DropConnections()
{
    std::vector<std::shared_ptr<StandinNet::CFrameConnection>> connections;
    {
        std::lock_guard<std::mutex> guard(m_impl->lock);
        for (const auto& entry : m_impl->live)
            if (auto connection = entry.second.lock())
                connections.push_back(std::move(connection));
    }
    for (const auto& connection : connections)
        connection->Close();
}

int CEventServer::PushAlarm(unsigned cmsId, const linkmoor::wire::EsAlarmPush& alarm)
{
    EsFrame frame;
    *frame.mutable_alarm() = alarm;
    return m_impl->Push(cmsId, std::move(frame), true);
}

int CEventServer::PushConfigChanged(unsigned cmsId, int id, int value, const std::string& text)
{
    EsFrame frame;
    frame.mutable_config_changed()->set_id(id);
    frame.mutable_config_changed()->set_value(value);
    frame.mutable_config_changed()->set_text(text);
    return m_impl->Push(cmsId, std::move(frame), false);
}

int CEventServer::PushServerConfigChanged(unsigned cmsId, int type, const std::string& text)
{
    EsFrame frame;
    frame.mutable_server_config_changed()->set_type(type);
    frame.mutable_server_config_changed()->set_text(text);
    return m_impl->Push(cmsId, std::move(frame), false);
}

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
    std::lock_guard<std::mutex> guard(m_impl->lock);
    return m_impl->requests;
}

void CEventServer::ClearRequests()
{
    std::lock_guard<std::mutex> guard(m_impl->lock);
    m_impl->requests.clear();
}

} // namespace sitesim
