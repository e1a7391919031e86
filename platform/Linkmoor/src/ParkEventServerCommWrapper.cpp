#include <Linkmoor/ParkEventServerCommWrapper.h>

#include "PesFrames.h"
#include "PesRequests.h"
#include "PesPushes.h"

#include <Linkmoor/CommModuleListener.h>
#include <Linkmoor/PESCommListener.h>
#include <LinkmoorWire/parkevent.pb.h>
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
#include <type_traits>
#include <utility>
#include <thread>
#include <vector>

namespace linkmoor {
namespace {

const char* const kParkEventServerCommWrapperLogger = "Linkmoor.ParkEventServer";
constexpr std::uint32_t kProtocolVersion = 1;
// Pushes carry pictures; nothing a server sends may be larger.
constexpr std::size_t kMaxFrameSize = 16u * 1024u * 1024u;
constexpr std::uint32_t kLoginSeq = 1;

using Clock = std::chrono::steady_clock;
using Link = std::shared_ptr<StandinNet::CFrameConnection>;

int RemainingMs(Clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

int ErrorOf(StandinNet::EResult result)
{
    return result == StandinNet::EResult::Timeout ? kPESErrorTimeout : kPESErrorNetwork;
}

void Record(const std::string& call)
{
    if (StandinProbe::IsRecording())
        StandinProbe::Record("Linkmoor::CParkEventServerCommWrapper::" + call);
}

// One log-in: its connection, the reader of what the server sends, and the
// requests waiting for their answers.
struct Module {
    int handle = -1;
    std::string peer; // "address:port", for logs
    Link link;

    std::mutex lock;
    std::condition_variable answered;
    bool alive = true;
    std::uint32_t nextSeq = kLoginSeq + 1;
    std::map<std::uint32_t, std::optional<wire::PesFrame>> pending;
    // Called on the reader's thread with a vehicle reply nobody waits for.
    std::function<void(std::uint32_t seq, const wire::PesFrame& frame)> onVehicleReply;
    // Where pushes go (set before the reader starts; called on its thread).
    std::function<void(int, const wire::PesFrame&)> pushSink;
    // Last, so that it goes first: no callback outlives the members above.
    std::unique_ptr<StandinNet::CFrameReader> reader;

    // Ends the reader and the connection. Not on the reader's thread, and
    // not under a lock the reader's callbacks take.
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

    // Sends a request and waits for its answer; nothing when the connection
    // is gone or no answer came in time.
    std::optional<wire::PesFrame> Request(wire::PesFrame& request)
    {
        std::uint32_t seq = 0;
        {
            std::lock_guard<std::mutex> guard(lock);
            if (!alive)
                return std::nullopt;
            seq = nextSeq++;
            if (nextSeq == 0)
                nextSeq = kLoginSeq + 1;
            pending[seq];
        }
        request.set_seq(seq);
        const StandinNet::EResult sent = StandinNet::SendMessage(*link, request);

        std::unique_lock<std::mutex> guard(lock);
        std::optional<wire::PesFrame> answer;
        if (sent == StandinNet::EResult::Ok) {
            const Clock::time_point deadline =
                Clock::now() + std::chrono::milliseconds(CParkEventServerCommWrapper::kAnswerTimeoutMs);
            answered.wait_until(guard, deadline, [&] { return !alive || pending[seq].has_value(); });
            answer = std::move(pending[seq]);
        } else {
            PLINTH_LOG_WARN(kParkEventServerCommWrapperLogger, "Sending to park event server %s failed: %s",
                            peer.c_str(), link->LastErrorText().c_str());
        }
        pending.erase(seq);
        return answer;
    }

    // Sends a request without waiting for its answer; its seq, 0 when the
    // connection is gone or the send failed.
    // `claimed` learns the seq before the request leaves.
    std::uint32_t Post(wire::PesFrame& request, const std::function<void(std::uint32_t)>& claimed = {})
    {
        std::uint32_t seq = 0;
        {
            std::lock_guard<std::mutex> guard(lock);
            if (!alive)
                return 0;
            seq = nextSeq++;
            if (nextSeq == 0)
                nextSeq = kLoginSeq + 1;
        }
        request.set_seq(seq);
        if (claimed)
            claimed(seq);
        if (StandinNet::SendMessage(*link, request) != StandinNet::EResult::Ok) {
            PLINTH_LOG_WARN(kParkEventServerCommWrapperLogger, "Sending to park event server %s failed: %s",
                            peer.c_str(), link->LastErrorText().c_str());
            return 0;
        }
        return seq;
    }

    // On the reader's thread.
    void OnFrame(const std::string& payload)
    {
        wire::PesFrame frame;
        const details::EServerFrame kind = details::DecodeServerFrame(payload, frame);
        switch (kind) {
        case details::EServerFrame::Ack:
        case details::EServerFrame::VehicleReply: {
            {
                std::lock_guard<std::mutex> guard(lock);
                const auto it = pending.find(frame.seq());
                if (it != pending.end())
                    it->second = std::move(frame);
                else if (kind != details::EServerFrame::VehicleReply)
                    return; // answer to a request that gave up waiting
            }
            if (kind == details::EServerFrame::VehicleReply && frame.has_vehicle_reply() && onVehicleReply)
                onVehicleReply(frame.seq(), frame); // a posted query's answer
            answered.notify_all();
            return;
        }
        case details::EServerFrame::Push:
            if (pushSink)
                pushSink(handle, frame);
            return;
        case details::EServerFrame::LoginReply:
        case details::EServerFrame::Invalid:
            PLINTH_LOG_WARN(kParkEventServerCommWrapperLogger,
                            "Park event server %s sent a frame out of place (%zu bytes); ignored.", peer.c_str(),
                            payload.size());
            return;
        }
    }
};

} // namespace

struct CParkEventServerCommWrapper::SImpl : std::enable_shared_from_this<SImpl> {
    mutable std::mutex lock;
    bool initialised = false;
    int nextHandle = 1;
    std::map<int, std::shared_ptr<Module>> modules;

    // The listeners and the callbacks running on them. Separate from `lock`:
    // a callback may call back into the library.
    std::mutex listenerLock;
    std::condition_variable callbackEnded;
    bool delivering = false; // between Init and Uninit
    std::vector<CommModuleListener*> listeners;
    std::map<CommModuleListener*, int> running; // callbacks under way per listener
    static thread_local const CommModuleListener* t_inCallback;

    // On a connection's receive thread.
    void Deliver(int handle, const wire::PesFrame& frame)
    {
        DeliverTo(handle, [&](PESCommListener& listener) { details::DeliverPush(frame, handle, listener); });
    }

    // Calls `call` on each park-event-server listener, as pushes are delivered.
    void DeliverTo(int handle, const std::function<void(PESCommListener&)>& call)
    {
        std::vector<CommModuleListener*> targets;
        {
            std::lock_guard<std::mutex> guard(listenerLock);
            if (!delivering)
                return;
            targets = listeners;
        }
        for (CommModuleListener* listener : targets) {
            {
                std::lock_guard<std::mutex> guard(listenerLock);
                // Unregistered or shut down since the copy was taken.
                if (!delivering || std::find(listeners.begin(), listeners.end(), listener) == listeners.end())
                    continue;
                ++running[listener];
            }
            if (listener->GetModuleType() == PESCommListener::kModuleType) {
                const CommModuleListener* outer = t_inCallback;
                t_inCallback = listener;
                try {
                    call(static_cast<PESCommListener&>(*listener));
                } catch (const std::exception& e) {
                    PLINTH_LOG_ERROR(kParkEventServerCommWrapperLogger,
                                     "A listener failed on a push of connection %d: %s", handle, e.what());
                } catch (...) {
                    PLINTH_LOG_ERROR(kParkEventServerCommWrapperLogger, "A listener failed on a push of connection %d.",
                                     handle);
                }
                t_inCallback = outer;
            }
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

    // The latest vehicle query sent: (handle, seq); only its answer is delivered.
    std::pair<int, std::uint32_t> latestVehicleQuery{-1, 0};

    template <class Request>
    bool Send(int handle, const Request& request, const char* what)
    {
        const std::shared_ptr<Module> module = Find(handle);
        if (!module) {
            PLINTH_LOG_INFO(kParkEventServerCommWrapperLogger, "No valid connection %d for the %s request.", handle,
                            what);
            return false;
        }
        wire::PesFrame frame;
        details::ToFrame(request, frame);
        if (!std::is_same<Request, PESGetReqVehicle>::value)
            return module->Post(frame) != 0;
        // The query becomes the latest before it leaves, so its answer cannot
        // come first and be dropped.
        return module->Post(frame, [&](std::uint32_t seq) {
            std::lock_guard<std::mutex> guard(lock);
            latestVehicleQuery = {handle, seq};
        }) != 0;
    }

    // On a reader's thread.
    void DeliverVehicleReply(int handle, std::uint32_t seq, const wire::PesFrame& frame)
    {
        {
            std::lock_guard<std::mutex> guard(lock);
            if (latestVehicleQuery != std::make_pair(handle, seq))
                return; // the answer to an earlier query
        }
        std::vector<PESVehicleInfo> vehicles;
        for (const wire::VehicleRecord& record : frame.vehicle_reply().vehicles())
            vehicles.push_back(details::FromWire(record));
        DeliverTo(handle, [&](PESCommListener& listener) { listener.OnGetReqVehicle(handle, vehicles); });
    }

    std::shared_ptr<Module> Find(int handle) const
    {
        std::lock_guard<std::mutex> guard(lock);
        const auto it = modules.find(handle);
        return it == modules.end() ? nullptr : it->second;
    }

    std::shared_ptr<Module> Take(int handle)
    {
        std::lock_guard<std::mutex> guard(lock);
        const auto it = modules.find(handle);
        if (it == modules.end())
            return nullptr;
        std::shared_ptr<Module> module = std::move(it->second);
        modules.erase(it);
        return module;
    }

    std::map<int, std::shared_ptr<Module>> TakeAll()
    {
        std::lock_guard<std::mutex> guard(lock);
        std::map<int, std::shared_ptr<Module>> all;
        all.swap(modules);
        return all;
    }

    // On the reader's thread: the log-in is over.
    void OnDisconnect(const std::shared_ptr<Module>& module, StandinNet::EResult reason)
    {
        PLINTH_LOG_INFO(kParkEventServerCommWrapperLogger, "Connection %d to park event server %s ended (%s).",
                        module->handle, module->peer.c_str(), StandinNet::ResultText(reason));
        module->link->Close();
        module->MarkDead();
        std::shared_ptr<Module> taken;
        {
            std::lock_guard<std::mutex> guard(lock);
            const auto it = modules.find(module->handle);
            if (it != modules.end() && it->second == module) {
                taken = std::move(it->second);
                modules.erase(it);
            }
        }
        // `taken` may be the last owner: the reader then ends with this callback.
    }
};

thread_local const CommModuleListener* CParkEventServerCommWrapper::SImpl::t_inCallback = nullptr;

CParkEventServerCommWrapper::CParkEventServerCommWrapper()
    : m_impl(std::make_shared<SImpl>())
{
}

CParkEventServerCommWrapper::~CParkEventServerCommWrapper()
{
    for (auto& entry : m_impl->TakeAll())
        entry.second->Shut();
}

bool CParkEventServerCommWrapper::Init(int& error)
{
    Record("Init()");
    error = kPESErrorNone;
    if (StandinProbe::FailureInjected("Linkmoor::CParkEventServerCommWrapper::Init")) {
        error = kPESErrorInit;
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

bool CParkEventServerCommWrapper::Uninit()
{
    Record("Uninit()");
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

void CParkEventServerCommWrapper::RegisterCommListener(CommModuleListener* listener)
{
    if (!listener)
        return;
    std::lock_guard<std::mutex> guard(m_impl->listenerLock);
    std::vector<CommModuleListener*>& listeners = m_impl->listeners;
    if (std::find(listeners.begin(), listeners.end(), listener) == listeners.end())
        listeners.push_back(listener);
}

void CParkEventServerCommWrapper::UnregisterCommListener(CommModuleListener* listener)
{
    if (!listener)
        return;
    std::unique_lock<std::mutex> guard(m_impl->listenerLock);
    std::vector<CommModuleListener*>& listeners = m_impl->listeners;
    const auto it = std::find(listeners.begin(), listeners.end(), listener);
    if (it == listeners.end())
        return;
    listeners.erase(it);
    m_impl->WaitForCallbacks(guard, listener);
}

int CParkEventServerCommWrapper::LoginCommModule(const std::string& address, unsigned short port, int userId,
                                                 const std::string& sessionId, int& error)
{
    // The session id is a credential: it stays out of records and logs.
    Record("LoginCommModule(" + address + ", " + std::to_string(port) + ", " + std::to_string(userId) + ")");
    error = kPESErrorNone;
    const std::string peer = address + ":" + std::to_string(port);
    if (address.empty() || port == 0) {
        error = kPESErrorParameter;
        return -1;
    }

    StandinNet::SConnectResult connected = StandinNet::Connect(address, port, kConnectTimeoutMs);
    if (!connected) {
        PLINTH_LOG_INFO(kParkEventServerCommWrapperLogger, "Cannot reach park event server %s: %s", peer.c_str(),
                        connected.errorText.c_str());
        error = kPESErrorConnect;
        return -1;
    }
    Link link = connected.connection;
    link->SetMaxFrameSize(kMaxFrameSize);
    link->SetSendTimeout(kAnswerTimeoutMs);

    wire::PesFrame login;
    login.set_seq(kLoginSeq);
    login.mutable_login()->set_version(kProtocolVersion);
    login.mutable_login()->set_user_id(userId);
    login.mutable_login()->set_session_id(sessionId);
    StandinNet::EResult result = StandinNet::SendMessage(*link, login);

    // The reply, within the answer time; anything else before it is passed over.
    std::optional<wire::LoginReply> reply;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(kAnswerTimeoutMs);
    while (result == StandinNet::EResult::Ok && !reply) {
        const int left = RemainingMs(deadline);
        if (left == 0) {
            result = StandinNet::EResult::Timeout;
            break;
        }
        std::string payload;
        result = link->ReceiveFrame(payload, left);
        wire::PesFrame frame;
        if (result == StandinNet::EResult::Ok &&
            details::DecodeServerFrame(payload, frame) == details::EServerFrame::LoginReply &&
            frame.seq() == kLoginSeq)
            reply = frame.login_reply();
    }
    if (!reply) {
        PLINTH_LOG_INFO(kParkEventServerCommWrapperLogger, "No log-in answer from park event server %s: %s",
                        peer.c_str(), StandinNet::ResultText(result));
        link->Close();
        error = ErrorOf(result);
        return -1;
    }
    if (reply->result() != wire::LoginReply::ACCEPTED) {
        const bool session = reply->result() == wire::LoginReply::SESSION_INVALID;
        PLINTH_LOG_INFO(kParkEventServerCommWrapperLogger, "Park event server %s refused the log-in of user %d%s.",
                        peer.c_str(), userId, session ? ": session not valid" : "");
        link->Close();
        error = session ? kPESErrorSession : kPESErrorRefused;
        return -1;
    }

    auto module = std::make_shared<Module>();
    module->peer = peer;
    module->link = link;
    {
        const std::weak_ptr<SImpl> sink = m_impl;
        module->pushSink = [sink](int handle, const wire::PesFrame& frame) {
            if (const std::shared_ptr<SImpl> impl = sink.lock())
                impl->Deliver(handle, frame);
        };
    }
    {
        std::lock_guard<std::mutex> guard(m_impl->lock);
        module->handle = m_impl->nextHandle;
        m_impl->nextHandle = m_impl->nextHandle == INT32_MAX ? 1 : m_impl->nextHandle + 1;
        m_impl->modules.emplace(module->handle, module);
    }

    const std::weak_ptr<Module> weakModule = module;
    const std::weak_ptr<SImpl> weakImpl = m_impl;
    module->onVehicleReply = [weakImpl, handle = module->handle](std::uint32_t seq, const wire::PesFrame& frame) {
        if (const std::shared_ptr<SImpl> impl = weakImpl.lock())
            impl->DeliverVehicleReply(handle, seq, frame);
    };
    module->reader = std::make_unique<StandinNet::CFrameReader>(
        link,
        [weakModule](std::string& frame) {
            if (const std::shared_ptr<Module> m = weakModule.lock())
                m->OnFrame(frame);
        },
        [weakModule, weakImpl](StandinNet::EResult reason) {
            const std::shared_ptr<Module> m = weakModule.lock();
            const std::shared_ptr<SImpl> impl = weakImpl.lock();
            if (m && impl)
                impl->OnDisconnect(m, reason);
        });
    if (!module->reader->Start()) {
        m_impl->Take(module->handle);
        module->Shut();
        error = kPESErrorResource;
        return -1;
    }
    PLINTH_LOG_INFO(kParkEventServerCommWrapperLogger, "Logged in to park event server %s as user %d: connection %d.",
                    peer.c_str(), userId, module->handle);
    return module->handle;
}

bool CParkEventServerCommWrapper::LogoutCommModule(int handle)
{
    Record("LogoutCommModule(" + std::to_string(handle) + ")");
    const std::shared_ptr<Module> module = m_impl->Take(handle);
    if (!module)
        return false;
    wire::PesFrame request;
    request.mutable_logout();
    const std::optional<wire::PesFrame> answer = module->Request(request);
    module->Shut();
    const bool ok = answer && answer->has_ack() && answer->ack().ok();
    if (!ok)
        PLINTH_LOG_INFO(kParkEventServerCommWrapperLogger,
                        "Park event server %s did not acknowledge the log-out of connection %d.", module->peer.c_str(),
                        handle);
    return ok;
}

bool CParkEventServerCommWrapper::Guard(int handle, const PESGuardData& data)
{
    Record("Guard(" + std::to_string(handle) + ", " + data.strParkingLotId + ", " + data.strGatewayId + ", " +
           std::to_string(data.nMode) + ", " + (data.bArm ? "arm" : "disarm") + ")");
    const std::shared_ptr<Module> module = m_impl->Find(handle);
    if (!module)
        return false;
    wire::PesFrame request;
    wire::GuardRequest* guard = request.mutable_guard();
    guard->set_parking_lot_id(data.strParkingLotId);
    guard->set_gateway_id(data.strGatewayId);
    guard->set_mode(data.nMode);
    guard->set_arm(data.bArm);
    const std::optional<wire::PesFrame> answer = module->Request(request);
    if (!answer || !answer->has_ack()) {
        PLINTH_LOG_INFO(kParkEventServerCommWrapperLogger, "No answer from park event server %s to arming gateway %s.",
                        module->peer.c_str(), data.strGatewayId.c_str());
        return false;
    }
    return answer->ack().ok();
}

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

bool CParkEventServerCommWrapper::IsCommModuleValid(int handle) const
{
    const std::shared_ptr<Module> module = m_impl->Find(handle);
    if (!module)
        return false;
    std::lock_guard<std::mutex> guard(module->lock);
    return module->alive;
}

} // namespace linkmoor
