#include "sitesim/es/EventServer.h"

#include "sitesim/link/ConsoleServer.h"

#include <LinkmoorWire/eventserver.pb.h>

#include <map>
#include <mutex>

namespace sitesim {
namespace {

constexpr int kAlarmModule = 1;
constexpr int kAcknowledgeOnly = 0;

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
        : validator(std::move(v)),
          server([this](StandinNet::CFrameConnection& c, int id, const std::string& payload) {
              return OnFrame(c, id, payload);
          },
                 [this](int id) { return IsOpen(id); }, [this](int id) { Closed(id); })
    {
    }

    const SessionValidator validator;
    CRequestRecord<Request> requests;

    mutable std::mutex lock;
    bool refuseOpen = false;
    bool confirmAnswer = true;
    std::map<int, Module> modules; // open connections
    // Last: its connections end before the members above go.
    CConsoleServer server;

    void Closed(int id)
    {
        std::lock_guard<std::mutex> guard(lock);
        modules.erase(id);
    }

    bool IsOpen(int id)
    {
        std::lock_guard<std::mutex> guard(lock);
        return modules.count(id) > 0;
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
        requests.Keep(request);

        EsFrame reply;
        reply.set_seq(frame.seq());
        reply.mutable_open_reply()->set_result(result);
        return StandinNet::SendMessage(connection, reply) == StandinNet::EResult::Ok;
    }

    // One frame of a connection; false closes it.
    bool OnFrame(StandinNet::CFrameConnection& connection, int id, const std::string& payload)
    {
        EsFrame frame;
        const char* name = frame.ParseFromString(payload) ? RequestName(frame.body_case()) : nullptr;
        if (!name || frame.seq() == 0)
            return false; // not a console: no use talking on

        const bool opened = IsOpen(id);
        Request request;
        request.connection = id;
        request.kind = name;
        switch (frame.body_case()) {
        case EsFrame::kOpen:
            return Open(connection, id, frame);
        case EsFrame::kClose:
            request.accepted = opened;
            requests.Keep(request);
            SendAck<EsFrame>(connection, frame.seq(), opened, "not open");
            return !opened; // the server closes after a close
        case EsFrame::kReceiveSwitch: {
            request.on = frame.receive_switch().on();
            {
                std::lock_guard<std::mutex> guard(lock);
                const auto it = modules.find(id);
                request.accepted = it != modules.end() && it->second.moduleType == kAlarmModule;
                if (request.accepted)
                    it->second.receiving = request.on;
            }
            requests.Keep(request);
            return SendAck<EsFrame>(connection, frame.seq(), request.accepted, "no alarm module");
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
            requests.Keep(request);
            return SendAck<EsFrame>(connection, frame.seq(), request.accepted, opened ? "refused" : "not open");
        }
        default:
            return false;
        }
    }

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
    m_impl->server.DropConnections();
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
