#include "sitesim/pes/ParkEventServer.h"

#include "sitesim/pes/ConsoleRequests.h"

#include <LinkmoorWire/parkevent.pb.h>
#include <StandinNet/FrameConnection.h>
#include <StandinNet/FrameServer.h>
#include <StandinNet/ProtobufFrames.h>

#include <chrono>
#include <map>
#include <mutex>

namespace sitesim {
namespace {

// A connection must log in within this time.
constexpr int kLoginWithinMs = 10000;
// How often a waiting connection looks whether the server stops.
constexpr int kPollMs = 500;
constexpr std::size_t kMaxRecordedRequests = 10000;

using Clock = std::chrono::steady_clock;
using linkmoor::wire::PesFrame;

const char* RequestName(PesFrame::BodyCase body)
{
    switch (body) {
    case PesFrame::kLogin: return "login";
    case PesFrame::kLogout: return "logout";
    case PesFrame::kGuard: return "guard";
    case PesFrame::kVehicleQuery: return "vehicle_query";
    case PesFrame::kSpaceCountQuery: return "space_count_query";
    case PesFrame::kVehicleUpdate: return "vehicle_update";
    case PesFrame::kAlarmConfirm: return "alarm_confirm";
    case PesFrame::kBarrierControl: return "barrier_control";
    case PesFrame::kManualSnap: return "manual_snap";
    case PesFrame::kManualSnapConfirm: return "manual_snap_confirm";
    default: return nullptr; // not something a console sends
    }
}

} // namespace

struct CParkEventServer::Impl {
    explicit Impl(SessionValidator v)
        : validator(std::move(v))
        , server([this](const std::shared_ptr<StandinNet::CFrameConnection>& c) { Serve(c); })
    {
    }

    const SessionValidator validator;
    StandinNet::CFrameServer server;

    mutable std::mutex lock;
    bool refuseLogin = false;
    int refuseNextLogins = 0;
    bool guardAnswer = true;
    int connectionSerial = 0;
    std::map<int, std::weak_ptr<StandinNet::CFrameConnection>> live;
    std::map<int, Session> sessions; // logged-in connections
    std::vector<Request> requests;
    CConsoleRequests console;

    void Keep(const Request& request)
    {
        std::lock_guard<std::mutex> guard(lock);
        if (requests.size() >= kMaxRecordedRequests)
            requests.erase(requests.begin());
        requests.push_back(request);
    }

    static bool Answer(StandinNet::CFrameConnection& connection, std::uint32_t seq, bool ok, const char* reason)
    {
        PesFrame answer;
        answer.set_seq(seq);
        answer.mutable_ack()->set_ok(ok);
        if (!ok)
            answer.mutable_ack()->set_reason(reason);
        return StandinNet::SendMessage(connection, answer) == StandinNet::EResult::Ok;
    }

    bool Login(StandinNet::CFrameConnection& connection, int id, const PesFrame& frame)
    {
        const linkmoor::wire::LoginRequest& login = frame.login();
        Request request;
        request.connection = id;
        request.kind = "login";
        request.userId = login.user_id();

        linkmoor::wire::LoginReply::Result result = linkmoor::wire::LoginReply::ACCEPTED;
        bool refuse = false;
        {
            std::lock_guard<std::mutex> guard(lock);
            refuse = refuseLogin || sessions.count(id) > 0;
            if (!refuse && refuseNextLogins > 0) {
                --refuseNextLogins;
                refuse = true;
            }
        }
        if (refuse)
            result = linkmoor::wire::LoginReply::REFUSED;
        else if (!validator || !validator(std::to_string(login.user_id()), login.session_id()))
            result = linkmoor::wire::LoginReply::SESSION_INVALID;

        request.accepted = result == linkmoor::wire::LoginReply::ACCEPTED;
        if (request.accepted) {
            std::lock_guard<std::mutex> guard(lock);
            Session& session = sessions[id];
            session.connection = id;
            session.userId = login.user_id();
        }
        Keep(request);

        PesFrame reply;
        reply.set_seq(frame.seq());
        reply.mutable_login_reply()->set_result(result);
        return StandinNet::SendMessage(connection, reply) == StandinNet::EResult::Ok;
    }

    bool Guard(StandinNet::CFrameConnection& connection, int id, const PesFrame& frame)
    {
        const linkmoor::wire::GuardRequest& guardRequest = frame.guard();
        Request request;
        request.connection = id;
        request.kind = "guard";
        request.parkingLotId = guardRequest.parking_lot_id();
        request.gatewayId = guardRequest.gateway_id();
        request.mode = guardRequest.mode();
        request.arm = guardRequest.arm();
        {
            std::lock_guard<std::mutex> guard(lock);
            const auto it = sessions.find(id);
            request.accepted = it != sessions.end() && guardAnswer;
            if (request.accepted) {
                const auto gateway = std::make_pair(request.parkingLotId, request.gatewayId);
                if (request.arm)
                    it->second.armedGateways.insert(gateway);
                else
                    it->second.armedGateways.erase(gateway);
            }
        }
        Keep(request);
        return Answer(connection, frame.seq(), request.accepted, request.accepted ? "" : "arming refused");
    }

    // Returns when the connection is to close.
    void Converse(StandinNet::CFrameConnection& connection, int id)
    {
        const Clock::time_point loginDeadline = Clock::now() + std::chrono::milliseconds(kLoginWithinMs);
        for (;;) {
            bool loggedIn = false;
            {
                std::lock_guard<std::mutex> guard(lock);
                loggedIn = sessions.count(id) > 0;
            }
            if (!loggedIn && Clock::now() >= loginDeadline)
                return;
            if (!server.IsRunning())
                return;

            std::string payload;
            const StandinNet::EResult received = connection.ReceiveFrame(payload, kPollMs);
            if (received == StandinNet::EResult::Timeout)
                continue;
            if (received != StandinNet::EResult::Ok)
                return;
            PesFrame frame;
            const char* name = frame.ParseFromString(payload) ? RequestName(frame.body_case()) : nullptr;
            if (!name || frame.seq() == 0)
                return; // not a console: no use talking on

            switch (frame.body_case()) {
            case PesFrame::kLogin:
                if (!Login(connection, id, frame))
                    return;
                break;
            case PesFrame::kLogout: {
                Request request;
                request.connection = id;
                request.kind = "logout";
                request.accepted = loggedIn;
                Keep(request);
                Answer(connection, frame.seq(), loggedIn, "not logged in");
                if (loggedIn)
                    return; // the server closes after a log-out
                break;
            }
            case PesFrame::kGuard:
                if (!Guard(connection, id, frame))
                    return;
                break;
            case PesFrame::kVehicleQuery:
            case PesFrame::kSpaceCountQuery:
            case PesFrame::kVehicleUpdate:
            case PesFrame::kAlarmConfirm:
            case PesFrame::kBarrierControl:
            case PesFrame::kManualSnap:
            case PesFrame::kManualSnapConfirm: {
                Request request;
                request.connection = id;
                request.kind = name;
                Keep(request);
                if (!console.Handle(connection, id, loggedIn, frame, [this] { return server.IsRunning(); }))
                    return;
                break;
            }
            default: {
                // Known to the conversation; not played by the simulator yet.
                Request request;
                request.connection = id;
                request.kind = name;
                Keep(request);
                if (!Answer(connection, frame.seq(), false, loggedIn ? "not served" : "not logged in"))
                    return;
                break;
            }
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
        sessions.erase(id);
    }
};

CParkEventServer::CParkEventServer(SessionValidator validator)
    : m_impl(std::make_shared<Impl>(std::move(validator)))
{
}

CParkEventServer::~CParkEventServer()
{
    Stop();
}

bool CParkEventServer::Start(std::uint16_t port)
{
    return m_impl->server.Start(port);
}

void CParkEventServer::Stop()
{
    m_impl->server.Stop();
}

std::uint16_t CParkEventServer::Port() const
{
    return m_impl->server.Port();
}

void CParkEventServer::SetRefuseLogin(bool refuse)
{
    std::lock_guard<std::mutex> guard(m_impl->lock);
    m_impl->refuseLogin = refuse;
}

void CParkEventServer::SetGuardAnswer(bool ok)
{
    std::lock_guard<std::mutex> guard(m_impl->lock);
    m_impl->guardAnswer = ok;
}

void CParkEventServer::DropConnections()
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

CConsoleRequests& CParkEventServer::Console()
{
    return m_impl->console;
}

void CParkEventServer::RefuseNextLogins(int count)
{
    std::lock_guard<std::mutex> guard(m_impl->lock);
    m_impl->refuseNextLogins = count > 0 ? count : 0;
}

namespace {

bool Armed(const CParkEventServer::Session& session, const std::string& parkingLotId, const std::string& gatewayId)
{
    for (const auto& armed : session.armedGateways) {
        if (armed.first == parkingLotId && (gatewayId.empty() || armed.second == gatewayId))
            return true;
    }
    return false;
}

} // namespace

int CParkEventServer::Push(const std::string& parkingLotId, const std::string& gatewayId, const PesFrame& frame)
{
    // Passages become the server's records whether or not a console hears them.
    m_impl->console.RememberPassage(frame);
    std::vector<std::shared_ptr<StandinNet::CFrameConnection>> targets;
    {
        std::lock_guard<std::mutex> guard(m_impl->lock);
        for (const auto& entry : m_impl->sessions) {
            if (!Armed(entry.second, parkingLotId, gatewayId))
                continue;
            const auto live = m_impl->live.find(entry.first);
            if (live != m_impl->live.end())
                if (auto connection = live->second.lock())
                    targets.push_back(std::move(connection));
        }
    }
    if (targets.empty())
        return 0;
    PesFrame push = frame;
    push.set_seq(0); // pushes carry no request number
    std::string payload;
    if (!push.SerializeToString(&payload))
        return 0;
    int sent = 0;
    for (const auto& connection : targets)
        if (connection->SendFrame(payload) == StandinNet::EResult::Ok)
            ++sent;
    return sent;
}

bool CParkEventServer::IsArmed(const std::string& parkingLotId, const std::string& gatewayId) const
{
    std::lock_guard<std::mutex> guard(m_impl->lock);
    for (const auto& entry : m_impl->sessions)
        if (Armed(entry.second, parkingLotId, gatewayId))
            return true;
    return false;
}

std::vector<CParkEventServer::Session> CParkEventServer::Sessions() const
{
    std::lock_guard<std::mutex> guard(m_impl->lock);
    std::vector<Session> sessions;
    for (const auto& entry : m_impl->sessions)
        sessions.push_back(entry.second);
    return sessions;
}

std::vector<CParkEventServer::Request> CParkEventServer::Requests() const
{
    std::lock_guard<std::mutex> guard(m_impl->lock);
    return m_impl->requests;
}

void CParkEventServer::ClearRequests()
{
    std::lock_guard<std::mutex> guard(m_impl->lock);
    m_impl->requests.clear();
}

} // namespace sitesim
