/*
 * Manages log-ins to park event servers and the traffic on them. LoginCommModule opens a
 * connection with a login frame, wraps it in a link, gives it a handle, stores it in the module
 * table and starts the link's reader. The reader's sinks hold only weak pointers. Pushes are
 * converted once and passed to every registered park-event-server listener under a single registry
 * key, but only between Init and Uninit. Guard and LogoutCommModule wait for an acknowledgement.
 * The SendTMsg overloads post without waiting, and only the answer to the latest vehicle query
 * reaches listeners.
 */
#include <Linkmoor/ParkEventServerCommWrapper.h>

#include "PesFrames.h"
#include "PesRequests.h"
#include "PesPushes.h"

#include "PeerLink.h"

#include <Linkmoor/CommModuleListener.h>
#include <Linkmoor/PESCommListener.h>
#include <LinkmoorWire/parkevent.pb.h>
#include <Plinth/Log.h>
#include <StandinProbe/StandinProbe.h>

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace linkmoor {
namespace {

const char* const kParkEventServerCommWrapperLogger = "Linkmoor.ParkEventServer";
// Sent in every login frame as the login's version field.
constexpr std::uint32_t kProtocolVersion = 1;
// Pushes carry pictures; nothing a server sends may be larger.
constexpr std::size_t kMaxFrameSize = 16u * 1024u * 1024u;
// Every listener of the half hears every connection.
const details::CListenerRegistry::Key kAllConnections(0, PESCommListener::kModuleType);

using Link = details::CPeerLink<wire::PesFrame>;

// Maps the server's frame kinds onto the link's generic kinds. Acks and vehicle replies both count
// as answers, so the link matches them to requests by seq alone. Anything else becomes Invalid,
// which the link logs and ignores.
details::EFrameKind Decode(const std::string& payload, wire::PesFrame& frame)
{
    switch (details::DecodeServerFrame(payload, frame)) {
    case details::EServerFrame::LoginReply:
        return details::EFrameKind::OpeningReply;
    case details::EServerFrame::Ack:
    case details::EServerFrame::VehicleReply:
        return details::EFrameKind::Answer;
    case details::EServerFrame::Push:
        return details::EFrameKind::Push;
    case details::EServerFrame::Invalid:
        break;
    }
    return details::EFrameKind::Invalid;
}

// Built once, on first use, from the class's connect and answer timeouts. The same object serves
// OpenConnection and every link made by Make.
const details::SProtocol<wire::PesFrame>& Protocol()
{
    static const details::SProtocol<wire::PesFrame> protocol{kParkEventServerCommWrapperLogger,
                                                             "park event server",
                                                             CParkEventServerCommWrapper::kConnectTimeoutMs,
                                                             CParkEventServerCommWrapper::kAnswerTimeoutMs,
                                                             kMaxFrameSize,
                                                             &Decode};
    return protocol;
}

// Records the call, prefixed with the class name, only while the probe is recording, so the string
// is built even when nothing is kept.
void Record(const std::string& call)
{
    if (StandinProbe::IsRecording())
        StandinProbe::Record("Linkmoor::CParkEventServerCommWrapper::" + call);
}

// One log-in: its handle and its link.
struct Module {
    // -1 until LoginCommModule assigns a handle under the half's lock.
    int handle = -1;
    std::shared_ptr<Link> link;
};

} // namespace

// The half's shared state: its initialised flag, module table keyed by handle, listener registry,
// and the handle counter and latest vehicle query added here. The wrapper owns it through a
// shared_ptr, and reader callbacks reach it through a weak_ptr.
struct CParkEventServerCommWrapper::SImpl : details::CLinkHalf<int, Module>, std::enable_shared_from_this<SImpl> {
    SImpl() : CLinkHalf(kParkEventServerCommWrapperLogger) {}

    // Handed out from 1 upward; after INT32_MAX it goes back to 1, so no handle is 0 or negative.
    int nextHandle = 1; // under `lock`

    // On a connection's receive thread. The push is converted once, whatever
    // the number of listeners.
    void Deliver(int handle, wire::PesFrame& frame)
    {
        details::SPush push;
        // A push that TakePush cannot convert is dropped, and no listener hears it.
        if (!details::TakePush(frame, push))
            return;
        // The converted push is shared by reference across all listeners, e.g. a push with a
        // picture is decoded once for three listeners.
        DeliverTo(handle, [&](PESCommListener& listener) { details::DeliverPush(push, handle, listener); });
    }

    // Calls `call` on each park-event-server listener, as pushes are delivered.
    void DeliverTo(int handle, const std::function<void(PESCommListener&)>& call)
    {
        // The registry does nothing while closed, so pushes arriving before Init or after Uninit
        // are lost. A throwing listener is logged, and the rest are still called.
        listeners.Deliver(
            kAllConnections,
            [&](CommModuleListener& listener) {
                // Register accepts any CommModuleListener, so listeners of other module types are
                // skipped here rather than cast.
                if (listener.GetModuleType() == PESCommListener::kModuleType)
                    call(static_cast<PESCommListener&>(listener));
            },
            "a push of connection " + std::to_string(handle));
    }

    // The latest vehicle query sent: (handle, seq); only its answer is delivered.
    std::pair<int, std::uint32_t> latestVehicleQuery{-1, 0};

    // Looks up the module, converts the request with ToFrame and posts it without waiting. True
    // only when the link gave a nonzero seq, i.e. it was alive and the send succeeded.
    template <class Request>
    bool Send(int handle, const Request& request, const char* what)
    {
        const std::shared_ptr<Module> module = modules.Find(handle);
        if (!module) {
            PLINTH_LOG_INFO(kParkEventServerCommWrapperLogger, "No valid connection %d for the %s request.", handle,
                            what);
            return false;
        }
        wire::PesFrame frame;
        details::ToFrame(request, frame);
        // The test is fixed at compile time per request type. Only a vehicle query records its
        // seq.
        if (!std::is_same<Request, PESGetReqVehicle>::value)
            return module->link->Post(frame) != 0;
        // The query becomes the latest before it leaves, so its answer cannot
        // come first and be dropped.
        return module->link->Post(frame, [&](std::uint32_t seq) {
            // The same lock that guards nextHandle; DeliverVehicleReply reads the pair under it on
            // the reader's thread. For example, queries with seq 5 and 6 are sent; 6 is recorded,
            // so when 5's answer arrives it is dropped and only 6's is delivered.
            std::lock_guard<std::mutex> guard(lock);
            latestVehicleQuery = {handle, seq};
        }) != 0;
    }

    // On a reader's thread: an answer nobody waits for.
    void DeliverVehicleReply(int handle, const wire::PesFrame& frame)
    {
        // The answer sink also receives acks to the other posted requests, such as barrier or
        // alarm confirmation; they carry no vehicle reply and end here.
        if (!frame.has_vehicle_reply())
            return; // answer to a request that gave up waiting
        {
            std::lock_guard<std::mutex> guard(lock);
            if (latestVehicleQuery != std::make_pair(handle, frame.seq()))
                return; // the answer to an earlier query
        }
        // Records are converted before listeners are called, once per answer.
        std::vector<PESVehicleInfo> vehicles;
        for (const wire::VehicleRecord& record : frame.vehicle_reply().vehicles())
            vehicles.push_back(details::FromWire(record));
        DeliverTo(handle, [&](PESCommListener& listener) { listener.OnGetReqVehicle(handle, vehicles); });
    }

    // On the reader's thread: the log-in is over.
    void OnDisconnect(const std::shared_ptr<Module>& module, StandinNet::EResult reason)
    {
        // TakeIf removes the entry only while it is still this module. A handle that
        // LogoutCommModule has already taken, or that now holds another module, is left alone.
        PLINTH_LOG_INFO(kParkEventServerCommWrapperLogger, "Connection %d to park event server %s ended (%s).",
                        module->handle, module->link->Peer().c_str(), StandinNet::ResultText(reason));
        // The table may hold the last owner: the reader then ends with this callback.
        const std::shared_ptr<Module> taken = modules.TakeIf(module->handle, module);
    }
};

// Held by shared_ptr so that the reader callbacks can hold weak pointers to it and do nothing once
// it is gone.
CParkEventServerCommWrapper::CParkEventServerCommWrapper()
    : m_impl(std::make_shared<SImpl>())
{
}

// Shuts every link still open, stopping each reader; the registry is not closed here.
CParkEventServerCommWrapper::~CParkEventServerCommWrapper()
{
    m_impl->ShutAll();
}

// Marks the half initialised and opens the registry, so pushes start to reach listeners. An
// injected failure leaves both untouched and sets kPESErrorInit.
bool CParkEventServerCommWrapper::Init(int& error)
{
    Record("Init()");
    error = kPESErrorNone;
    if (StandinProbe::FailureInjected("Linkmoor::CParkEventServerCommWrapper::Init")) {
        error = kPESErrorInit;
        return false;
    }
    m_impl->Start();
    return true;
}

// False when not initialised. Otherwise it closes the registry, which waits for running callbacks,
// then shuts every link.
bool CParkEventServerCommWrapper::Uninit()
{
    Record("Uninit()");
    return m_impl->Stop();
}

// Passes false for whileOpenOnly, so a listener can register before Init or after Uninit.
// Registering one twice keeps it once.
void CParkEventServerCommWrapper::RegisterCommListener(CommModuleListener* listener)
{
    m_impl->listeners.Register(kAllConnections, listener, false);
}

// Returns only once no callback of this listener runs, except the one the calling thread is
// inside.
void CParkEventServerCommWrapper::UnregisterCommListener(CommModuleListener* listener)
{
    m_impl->listeners.Unregister(kAllConnections, listener);
}

int CParkEventServerCommWrapper::LoginCommModule(const std::string& address, unsigned short port, int userId,
                                                 const std::string& sessionId, int& error)
{
    // The session id is a credential: it stays out of records and logs.
    Record("LoginCommModule(" + address + ", " + std::to_string(port) + ", " + std::to_string(userId) + ")");
    // Cleared first; OpenConnection overwrites it with the link error codes, which the PES codes
    // share.
    error = kPESErrorNone;
    const std::string peer = details::PeerName(address, port);
    wire::PesFrame login;
    login.mutable_login()->set_version(kProtocolVersion);
    login.mutable_login()->set_user_id(userId);
    login.mutable_login()->set_session_id(sessionId);
    // Sends the login as seq 1 and waits up to the answer timeout for its reply. The judge maps
    // ACCEPTED to no error, SESSION_INVALID to kLinkErrorSession (7), and any other result to
    // kLinkErrorRefused (6).
    const details::Connection connection = details::OpenConnection<wire::PesFrame>(
        Protocol(), address, port, login, "the log-in",
        [&](const wire::PesFrame& reply) {
            if (reply.login_reply().result() == wire::LoginReply::ACCEPTED)
                return int(details::kLinkErrorNone);
            const bool session = reply.login_reply().result() == wire::LoginReply::SESSION_INVALID;
            PLINTH_LOG_INFO(kParkEventServerCommWrapperLogger, "Park event server %s refused the log-in of user %d%s.",
                            peer.c_str(), userId, session ? ": session not valid" : "");
            return int(session ? details::kLinkErrorSession : details::kLinkErrorRefused);
        },
        error);
    // OpenConnection has already set the error and closed any connection.
    if (!connection)
        return -1;

    auto module = std::make_shared<Module>();
    // The link owns the connection from here; it is not yet reading.
    module->link = Link::Make(Protocol(), connection, peer);
    {
        std::lock_guard<std::mutex> guard(m_impl->lock);
        module->handle = m_impl->nextHandle;
        // E.g. when nextHandle is INT32_MAX, this login gets INT32_MAX and the next gets 1.
        m_impl->nextHandle = m_impl->nextHandle == INT32_MAX ? 1 : m_impl->nextHandle + 1;
    }
    // Stored before reading starts, so a disconnect reported at once still finds its entry for
    // OnDisconnect's TakeIf to remove.
    m_impl->modules.Put(module->handle, module);

    // Weak pointers keep the sinks from holding the module or the shared state alive; after either
    // is gone, a late frame or disconnect is ignored.
    const std::weak_ptr<Module> weakModule = module;
    const std::weak_ptr<SImpl> weakImpl = m_impl;
    const int handle = module->handle;
    // Three sinks, in order: pushes, answers no request waits for, and the end of the connection.
    const bool reading = module->link->Start(
        [weakImpl, handle](wire::PesFrame& frame) {
            if (const std::shared_ptr<SImpl> impl = weakImpl.lock())
                impl->Deliver(handle, frame);
        },
        [weakImpl, handle](const wire::PesFrame& frame) {
            if (const std::shared_ptr<SImpl> impl = weakImpl.lock())
                impl->DeliverVehicleReply(handle, frame);
        },
        [weakModule, weakImpl](StandinNet::EResult reason) {
            const std::shared_ptr<Module> m = weakModule.lock();
            const std::shared_ptr<SImpl> impl = weakImpl.lock();
            if (m && impl)
                impl->OnDisconnect(m, reason);
        });
    // A failed Start has already shut the link, so only the table entry has to go.
    if (!reading) {
        m_impl->modules.Take(handle);
        error = kPESErrorResource;
        return -1;
    }
    PLINTH_LOG_INFO(kParkEventServerCommWrapperLogger, "Logged in to park event server %s as user %d: connection %d.",
                    peer.c_str(), userId, handle);
    return handle;
}

// Takes the module out first, so any later call with this handle finds nothing. It then waits for
// the log-out's answer and shuts the link either way. True only for an ack whose ok flag is set.
bool CParkEventServerCommWrapper::LogoutCommModule(int handle)
{
    Record("LogoutCommModule(" + std::to_string(handle) + ")");
    const std::shared_ptr<Module> module = m_impl->modules.Take(handle);
    if (!module)
        return false;
    wire::PesFrame request;
    request.mutable_logout();
    const std::optional<wire::PesFrame> answer = module->link->Request(request);
    // Shut on this thread, not the reader's, as Shut requires; the reader's end sink then finds
    // the entry gone.
    module->link->Shut();
    const bool ok = answer && answer->has_ack() && answer->ack().ok();
    if (!ok)
        PLINTH_LOG_INFO(kParkEventServerCommWrapperLogger,
                        "Park event server %s did not acknowledge the log-out of connection %d.",
                        module->link->Peer().c_str(), handle);
    return ok;
}

// Sends the arm or disarm and waits up to the answer timeout. False for an unknown handle, no
// answer or an answer that is not an ack; otherwise the ack's ok flag.
bool CParkEventServerCommWrapper::Guard(int handle, const PESGuardData& data)
{
    Record("Guard(" + std::to_string(handle) + ", " + data.strParkingLotId + ", " + data.strGatewayId + ", " +
           std::to_string(data.nMode) + ", " + (data.bArm ? "arm" : "disarm") + ")");
    const std::shared_ptr<Module> module = m_impl->modules.Find(handle);
    if (!module)
        return false;
    wire::PesFrame request;
    wire::GuardRequest* guard = request.mutable_guard();
    guard->set_parking_lot_id(data.strParkingLotId);
    guard->set_gateway_id(data.strGatewayId);
    guard->set_mode(data.nMode);
    guard->set_arm(data.bArm);
    const std::optional<wire::PesFrame> answer = module->link->Request(request);
    if (!answer || !answer->has_ack()) {
        PLINTH_LOG_INFO(kParkEventServerCommWrapperLogger, "No answer from park event server %s to arming gateway %s.",
                        module->link->Peer().c_str(), data.strGatewayId.c_str());
        return false;
    }
    return answer->ack().ok();
}

// Like the other SendTMsg overloads, true means only that the request left. The vehicle list
// arrives later through OnGetReqVehicle, and only for the latest query.
bool CParkEventServerCommWrapper::SendTMsg(int handle, const PESGetReqVehicle& request)
{
    Record("SendTMsg(" + std::to_string(handle) + ", vehicle query " + request.strParkingLotId + ")");
    return m_impl->Send(handle, request, "vehicle query");
}

bool CParkEventServerCommWrapper::SendTMsg(int handle, const PESGetRemainParkCount& request)
{
    Record("SendTMsg(" + std::to_string(handle) + ", space count " + request.strParkingLotId + ")");
    return m_impl->Send(handle, request, "space count");
}

bool CParkEventServerCommWrapper::SendTMsg(int handle, const PESGetUpdateVechileRequest& request)
{
    Record("SendTMsg(" + std::to_string(handle) + ", vehicle update " + request.strRecordId + ")");
    return m_impl->Send(handle, request, "vehicle update");
}

bool CParkEventServerCommWrapper::SendTMsg(int handle, const PESGetReqConfirmAlarm& request)
{
    Record("SendTMsg(" + std::to_string(handle) + ", alarm confirm " + request.strAlarmId + ")");
    return m_impl->Send(handle, request, "alarm confirm");
}

bool CParkEventServerCommWrapper::SendTMsg(int handle, const PESGetReqBarrierCtrl& request)
{
    Record("SendTMsg(" + std::to_string(handle) + ", barrier " + request.strGatewayId + " " +
           std::to_string(request.nCommand) + ")");
    return m_impl->Send(handle, request, "barrier");
}

bool CParkEventServerCommWrapper::SendTMsg(int handle, const PESManualSnapCtrl& request)
{
    Record("SendTMsg(" + std::to_string(handle) + ", manual snap " + request.strGatewayId + ")");
    return m_impl->Send(handle, request, "manual snapshot");
}

bool CParkEventServerCommWrapper::SendTMsg(int handle, const PESManualSnapConfirm& request)
{
    Record("SendTMsg(" + std::to_string(handle) + ", manual snap confirm " + request.strRecordId + ")");
    return m_impl->Send(handle, request, "manual snapshot confirmation");
}

// True while the handle is in the table and its link still stands; after a disconnect the entry is
// usually gone as well.
bool CParkEventServerCommWrapper::IsCommModuleValid(int handle) const
{
    const std::shared_ptr<Module> module = m_impl->modules.Find(handle);
    return module && module->link->IsAlive();
}

} // namespace linkmoor
