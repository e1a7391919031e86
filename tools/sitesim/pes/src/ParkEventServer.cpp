/*
 * Serves the park-event conversation to consoles: each frame a CConsoleServer connection receives
 * is parsed as a PesFrame in OnFrame, then either handled here (login, logout, guard) or handed to
 * CConsoleRequests. Every console request is kept in a request record, which Requests reads back.
 * Logged-in connections live in a session map keyed by connection id. One mutex guards that map,
 * which the frame handlers, the test setters and Push all share, and a connection's session is
 * removed when the server reports it closed. Push sends a frame only to sessions that armed a
 * matching lot and gateway.
 */
#include "sitesim/pes/ParkEventServer.h"

#include "sitesim/pes/ConsoleRequests.h"

#include "sitesim/link/ConsoleServer.h"

#include <LinkmoorWire/parkevent.pb.h>

#include <map>
#include <mutex>

namespace sitesim {
namespace {

using linkmoor::wire::PesFrame;

// Names the bodies a console may send. Any other body case, including the server's own pushes and
// a frame with no body, gives nullptr, and OnFrame then closes the connection.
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

// Holds all server state behind the public class. The server member gets three callbacks into this
// object (frame, logged-in check, close), so it is declared after everything those callbacks touch
// and is therefore built after them.
struct CParkEventServer::Impl {
    explicit Impl(SessionValidator v)
        : validator(std::move(v)),
          server([this](StandinNet::CFrameConnection& c, int id, const std::string& payload) {
              return OnFrame(c, id, payload);
          },
                 [this](int id) { return IsLoggedIn(id); }, [this](int id) { Closed(id); })
    {
    }

    // Checks a user id, passed as its decimal text, against a session id. An empty validator makes
    // every login SESSION_INVALID.
    const SessionValidator validator;
    CRequestRecord<Request> requests;

    mutable std::mutex lock;
    // Test switches, read and written only under lock: refuseLogin refuses every login while it is
    // set, refuseNextLogins counts down one refused login at a time, and guardAnswer false refuses
    // every arming request.
    bool refuseLogin = false;
    int refuseNextLogins = 0;
    bool guardAnswer = true;
    // An entry is added only on an accepted login and is removed only when the connection closes.
    std::map<int, Session> sessions; // logged-in connections
    CConsoleRequests console;
    // Last: its connections end before the members above go.
    CConsoleServer server;

    void Keep(const Request& request) { requests.Keep(request); }

    static bool Answer(StandinNet::CFrameConnection& connection, std::uint32_t seq, bool ok, const char* reason)
    {
        return SendAck<PesFrame>(connection, seq, ok, reason);
    }

    bool IsLoggedIn(int id)
    {
        std::lock_guard<std::mutex> guard(lock);
        return sessions.count(id) > 0;
    }

    void Closed(int id)
    {
        std::lock_guard<std::mutex> guard(lock);
        sessions.erase(id);
    }

    // Refuses when the refuse flag is set or the connection already has a session. Otherwise one
    // pending forced refusal is used up before the validator is asked. For example, after
    // RefuseNextLogins(2) the next two fresh logins get REFUSED and the third reaches the
    // validator. Only ACCEPTED creates a session, and the reply echoes the request's seq.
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
        // A refused login never reaches the validator.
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

    // Accepts only on a logged-in connection while guardAnswer is set. Arming adds the (lot,
    // gateway) pair to that session's set and disarming removes it, which decides which sessions
    // Push reaches. An accepted answer carries an empty reason.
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

    // One frame of a connection; false closes it.
    bool OnFrame(StandinNet::CFrameConnection& connection, int id, const std::string& payload)
    {
        PesFrame frame;
        // A payload that does not parse, a body no console sends, or seq 0 each close the
        // connection.
        const char* name = frame.ParseFromString(payload) ? RequestName(frame.body_case()) : nullptr;
        if (!name || frame.seq() == 0)
            return false; // not a console: no use talking on

        // Login and Guard look the session up again under the lock; logout and the console
        // requests use this snapshot.
        const bool loggedIn = IsLoggedIn(id);
        switch (frame.body_case()) {
        case PesFrame::kLogin:
            return Login(connection, id, frame);
        case PesFrame::kLogout: {
            Request request;
            request.connection = id;
            request.kind = "logout";
            // A log-out does not drop the session itself: returning false closes the connection,
            // and the close callback erases the session through Closed. Without a session the
            // answer fails and the connection stays open.
            request.accepted = loggedIn;
            Keep(request);
            Answer(connection, frame.seq(), loggedIn, "not logged in");
            return !loggedIn; // the server closes after a log-out
        }
        case PesFrame::kGuard:
            return Guard(connection, id, frame);
        case PesFrame::kVehicleQuery:
        case PesFrame::kSpaceCountQuery:
        case PesFrame::kVehicleUpdate:
        case PesFrame::kAlarmConfirm:
        case PesFrame::kBarrierControl:
        case PesFrame::kManualSnap:
        case PesFrame::kManualSnapConfirm: {
            // Only the kind is recorded for these requests. CConsoleRequests answers them, told
            // whether the connection is logged in and given a way to ask whether the server still
            // runs.
            Request request;
            request.connection = id;
            request.kind = name;
            Keep(request);
            return console.Handle(connection, id, loggedIn, frame, [this] { return server.IsRunning(); });
        }
        default: {
            // Known to the conversation; not played by the simulator yet.
            Request request;
            request.connection = id;
            request.kind = name;
            Keep(request);
            return Answer(connection, frame.seq(), false, loggedIn ? "not served" : "not logged in");
        }
        }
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
    m_impl->server.DropConnections();
}

CConsoleRequests& CParkEventServer::Console()
{
    return m_impl->console;
}

void CParkEventServer::RefuseNextLogins(int count)
{
    std::lock_guard<std::mutex> guard(m_impl->lock);
    // A negative count is stored as 0, so no login is refused.
    m_impl->refuseNextLogins = count > 0 ? count : 0;
}

namespace {

// An empty gatewayId matches any armed gateway of the lot. With ("L1","G2") armed, ("L1","") and
// ("L1","G2") match while ("L1","G3") does not.
bool Armed(const CParkEventServer::Session& session, const std::string& parkingLotId, const std::string& gatewayId)
{
    for (const auto& armed : session.armedGateways) {
        if (armed.first == parkingLotId && (gatewayId.empty() || armed.second == gatewayId))
            return true;
    }
    return false;
}

} // namespace

// Collects the matching connection ids under the lock and sends outside it. Returns 0 without
// sending when no session armed a match, otherwise whatever server.Send reports.
int CParkEventServer::Push(const std::string& parkingLotId, const std::string& gatewayId, const PesFrame& frame)
{
    // Passages become the server's records whether or not a console hears them.
    m_impl->console.RememberPassage(frame);
    std::vector<int> targets;
    {
        std::lock_guard<std::mutex> guard(m_impl->lock);
        for (const auto& entry : m_impl->sessions)
            if (Armed(entry.second, parkingLotId, gatewayId))
                targets.push_back(entry.first);
    }
    if (targets.empty())
        return 0;
    return m_impl->server.Send(targets, PushPayload(frame));
}

// Uses the same matching as Push and is true as soon as any session matches.
bool CParkEventServer::IsArmed(const std::string& parkingLotId, const std::string& gatewayId) const
{
    std::lock_guard<std::mutex> guard(m_impl->lock);
    for (const auto& entry : m_impl->sessions)
        if (Armed(entry.second, parkingLotId, gatewayId))
            return true;
    return false;
}

// Returns copies, ordered by connection id because the map is.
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
    return m_impl->requests.All();
}

void CParkEventServer::ClearRequests()
{
    m_impl->requests.Clear();
}

} // namespace sitesim
