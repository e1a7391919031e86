/*
 * Sends PTZ requests for a camera over a session that every controller with the same device host,
 * port, user name and channel shares. SetStream resolves the camera's endpoint and gets that
 * session from LinkOf. Each control method builds a PtzRequest, and Impl::Ask runs it through
 * Link::Exchange, turning a failure into engine::Refuse. Each Link has a keeper thread that opens
 * the session with an OPEN request carrying the process's token, checks it while it is open and
 * retries after failures. Exchange sends one numbered request at a time and waits for the answer
 * with the same number.
 */
#include <Livewell/PTZCtrlCamera.h>

#include "lwmedia.pb.h"

#include <Mediafen/engine/CameraSource.h>
#include <Mediafen/engine/StreamPlayer.h>
#include <Mediafen/engine/Wire.h>
#include <StandinNet/FrameConnection.h>
#include <StandinNet/ProtobufFrames.h>
#include <tessel/ICamera.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <tuple>

namespace Livewell {

namespace engine = Mediafen::engine;

namespace {

using Clock = std::chrono::steady_clock;
// These are the keeper's pauses: kReopenPause after a failed open, and kWatchPause between checks
// of an open session.
constexpr auto kReopenPause = std::chrono::milliseconds(300);
constexpr auto kWatchPause = std::chrono::milliseconds(100);
constexpr engine::ErrorPair kLockedByOther{1, 36};

int ConnectMs()
{
    // Clamped to at least 1 ms, so a zero or negative setting still yields a future deadline and a
    // positive timeout.
    return std::max(1, engine::GetTimings().connectMs);
}

int RemainingMs(Clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    // Zero once the deadline has passed, and callers take zero as a timeout.
    return left <= 0 ? 0 : static_cast<int>(left);
}

// Shared by all sessions. Each successful open takes the next value, so a reopened session reports
// a new handle.
std::atomic<int> g_nextHandle{1};

// This program's token towards the devices' PTZ side.
const std::string& ClientToken()
{
    // Built once per process, on first use, from 16 random bytes. Every OPEN request sends the
    // same token.
    static const std::string token = [] {
        std::string bytes(16, '\0');
        std::random_device random;
        for (char& byte : bytes)
            byte = static_cast<char>(random() & 0xff);
        return bytes;
    }();
    return token;
}

} // namespace

PTZLockStatus::PTZLockStatus() = default;
PTZLockStatus::~PTZLockStatus() = default;
PTZLockStatus::PTZLockStatus(const PTZLockStatus&) = default;
PTZLockStatus& PTZLockStatus::operator=(const PTZLockStatus&) = default;

// The process's PTZ session with one camera: opened by a thread of its own
// and reopened when it breaks; one exchange at a time.
struct CPTZCtrlCamera::Link {
    Link(const engine::MediaEndpoint& endpoint, int channel) : m_endpoint(endpoint), m_channel(channel)
    {
        // The keeper starts in the constructor's body, after every member has been initialised.
        m_thread = std::thread([this] { Keep(); });
    }
    ~Link()
    {
        {
            std::lock_guard<std::mutex> guard(m_mutex);
            // Set under m_mutex so the keeper's waits see it. The join then waits out any open
            // attempt still under way, up to the connect timeout, before the connection is closed.
            m_stop = true;
        }
        m_cv.notify_all();
        m_thread.join();
        if (m_connection)
            m_connection->Close();
    }

    int Handle()
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        // -1 while no session is open.
        return m_connection && m_connection->IsOpen() ? m_handle : -1;
    }

    // One request and its answer; false with the pair when it failed.
    bool Exchange(lwmedia::PtzRequest request, lwmedia::PtzReply& reply, engine::ErrorPair& error)
    {
        // Held for the whole exchange, so two callers never read each other's answers from the
        // shared connection.
        std::lock_guard<std::mutex> exchange(m_exchange);
        const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(ConnectMs());
        std::shared_ptr<StandinNet::CFrameConnection> connection;
        {
            // A session just asked for gets its first attempt; a device known
            // to be unreachable is not waited for.
            std::unique_lock<std::mutex> lock(m_mutex);
            // Waits only until the keeper has made its first attempt. After that, a session that
            // is down fails at once with kConnectFailed instead of waiting for a reopen.
            m_cv.wait_until(lock, deadline, [this] { return m_stop || m_attempts > 0 || Open(); });
            // A shared copy keeps the connection alive while it is used outside m_mutex, even if
            // the keeper drops it meanwhile.
            if (Open())
                connection = m_connection;
        }
        if (!connection) {
            error = engine::Errors::kConnectFailed;
            return false;
        }
        // m_sequence is guarded by m_exchange, not by m_mutex.
        request.set_sequence(++m_sequence);
        lwmedia::ClientMessage message;
        *message.mutable_ptz() = request;
        // Sending and receiving share the deadline taken at the start. The whole call, including
        // the wait for the session, lasts at most about one connect timeout.
        connection->SetSendTimeout(std::max(1, RemainingMs(deadline)));
        if (StandinNet::SendMessage(*connection, message) != StandinNet::EResult::Ok)
            return Broken(connection, engine::Errors::kStreamBroken, error);
        for (;;) {
            lwmedia::ServerMessage answer;
            const int left = RemainingMs(deadline);
            const StandinNet::EResult result =
                left > 0 ? StandinNet::ReceiveMessage(*connection, answer, left) : StandinNet::EResult::Timeout;
            if (result == StandinNet::EResult::Timeout)
                return Broken(connection, engine::Errors::kTimedOut, error);
            if (result != StandinNet::EResult::Ok || !answer.has_ptz_reply())
                return Broken(connection, engine::Errors::kStreamBroken, error);
            // Reading goes on under the same deadline, so a run of stale answers still ends in
            // kTimedOut.
            if (answer.ptz_reply().sequence() != m_sequence)
                continue; // a late answer to an abandoned request
            reply = answer.ptz_reply();
            if (!reply.ok()) {
                error = engine::ErrorPair{reply.error().module(), reply.error().code()};
                // A refusal that carries no error pair is reported as kInvalidParameter, so a
                // false return always comes with an error.
                if (!error.IsError())
                    error = engine::Errors::kInvalidParameter;
                return false;
            }
            error = engine::ErrorPair();
            return true;
        }
    }

private:
    // A session counts as open only when it is present, open and not hung up by the peer.
    bool Open() const { return m_connection && m_connection->IsOpen() && !m_connection->PeerHungUp(); }

    // A session that failed mid-exchange is closed; the keeper reopens it.
    bool Broken(const std::shared_ptr<StandinNet::CFrameConnection>& connection, const engine::ErrorPair& pair,
                engine::ErrorPair& error)
    {
        // Closing makes the next Open() false, and the notification wakes the keeper from its
        // watch pause so it reopens at once.
        connection->Close();
        m_cv.notify_all();
        error = pair;
        return false;
    }

    void Keep()
    {
        // m_mutex is held except during the network open, so Handle and Exchange are not blocked
        // while the device is slow to answer.
        std::unique_lock<std::mutex> lock(m_mutex);
        while (!m_stop) {
            if (Open()) {
                m_cv.wait_for(lock, kWatchPause);
                continue;
            }
            if (m_connection) {
                m_connection->Close();
                m_connection.reset();
            }
            lock.unlock();
            lwmedia::ClientMessage open;
            lwmedia::PtzRequest* request = open.mutable_ptz();
            request->set_op(lwmedia::PtzRequest::OPEN);
            request->mutable_locator()->set_channel(m_channel);
            request->set_client(ClientToken());
            lwmedia::ServerMessage reply;
            engine::ErrorPair error;
            std::shared_ptr<StandinNet::CFrameConnection> connection =
                engine::Exchange(m_endpoint, open, reply, ConnectMs(), error);
            // A connection whose OPEN was not answered with an ok reply is dropped and counts as a
            // failed attempt.
            if (connection && !(reply.has_ptz_reply() && reply.ptz_reply().ok())) {
                connection->Close();
                connection.reset();
            }
            lock.lock();
            // Failures are counted as well, and the first count ends the initial wait in Exchange.
            ++m_attempts;
            if (connection) {
                m_connection = connection;
                m_handle = g_nextHandle++;
            }
            m_cv.notify_all();
            // After a failure the keeper pauses for kReopenPause unless stopped. After a success
            // it goes straight back to watching.
            if (!connection)
                m_cv.wait_for(lock, kReopenPause, [this] { return m_stop; });
        }
    }

    const engine::MediaEndpoint m_endpoint;
    const int m_channel;
    std::mutex m_exchange; // one request at a time; taken before m_mutex
    std::uint64_t m_sequence = 0;
    std::mutex m_mutex;
    std::condition_variable m_cv;
    std::shared_ptr<StandinNet::CFrameConnection> m_connection;
    int m_handle = -1;
    int m_attempts = 0;
    bool m_stop = false;
    std::thread m_thread;
};

namespace {

using LinkKey = std::tuple<std::string, int, std::string, int>;

// The sessions in use, one per device address, user and channel.
std::shared_ptr<CPTZCtrlCamera::Link> LinkOf(const engine::MediaEndpoint& endpoint, int channel)
{
    // Never destroyed, so it outlives static destructors. The map holds weak references: a session
    // ends when the last controller using it drops it, and expired entries are swept on each call.
    static std::mutex mutex;
    static auto* links = new std::map<LinkKey, std::weak_ptr<CPTZCtrlCamera::Link>>;
    std::lock_guard<std::mutex> guard(mutex);
    // The key leaves out the password, so controllers with the same host, port, user name and
    // channel share one session.
    const LinkKey key{endpoint.host, endpoint.port, endpoint.userName, channel};
    std::shared_ptr<CPTZCtrlCamera::Link> link = (*links)[key].lock();
    if (!link) {
        link = std::make_shared<CPTZCtrlCamera::Link>(endpoint, channel);
        (*links)[key] = link;
    }
    for (auto it = links->begin(); it != links->end();)
        it = it->second.expired() ? links->erase(it) : std::next(it);
    return link;
}

} // namespace

struct CPTZCtrlCamera::Impl {
    std::mutex mutex;
    std::shared_ptr<Link> link;

    // A copy taken under the mutex, so an exchange keeps its session even if SetStream swaps it
    // meanwhile.
    std::shared_ptr<Link> Current()
    {
        std::lock_guard<std::mutex> guard(mutex);
        return link;
    }
    bool Ask(const lwmedia::PtzRequest& request, lwmedia::PtzReply& reply)
    {
        const std::shared_ptr<Link> current = Current();
        // No camera has been set, or its endpoint was not found.
        if (!current)
            return engine::Refuse(engine::Errors::kInvalidParameter);
        engine::ErrorPair error;
        if (!current->Exchange(request, reply, error))
            return engine::Refuse(error);
        return true;
    }
    bool Ask(const lwmedia::PtzRequest& request)
    {
        lwmedia::PtzReply reply;
        return Ask(request, reply);
    }
};

CPTZCtrlCamera::CPTZCtrlCamera() : m_impl(std::make_unique<Impl>()) {}

CPTZCtrlCamera::~CPTZCtrlCamera() = default;

bool CPTZCtrlCamera::SetStream(tessel::ICamera* camera)
{
    // A null camera leaves the controller without a session and still returns true. A camera whose
    // endpoint can't be found also clears the session, but the call is refused.
    std::shared_ptr<Link> link;
    if (camera) {
        engine::MediaEndpoint endpoint;
        if (!engine::DeviceEndpoint(camera, endpoint)) {
            std::lock_guard<std::mutex> guard(m_impl->mutex);
            m_impl->link.reset();
            return engine::Refuse(engine::Errors::kInvalidParameter);
        }
        link = LinkOf(endpoint, camera->GetChannelNo());
    }
    // The old session is released outside the lock because its destructor joins the keeper thread
    // when this was its last user.
    std::shared_ptr<Link> previous;
    {
        std::lock_guard<std::mutex> guard(m_impl->mutex);
        previous = std::move(m_impl->link);
        m_impl->link = std::move(link);
    }
    return true; // `previous` ends here, outside the lock
}

namespace {

lwmedia::PtzRequest Request(lwmedia::PtzRequest::Op op, unsigned command = 0)
{
    // Ops that take no command send 0.
    lwmedia::PtzRequest request;
    request.set_op(op);
    request.set_command(command);
    return request;
}

} // namespace

bool CPTZCtrlCamera::Control(unsigned command, bool stop, int speed)
{
    lwmedia::PtzRequest request = Request(lwmedia::PtzRequest::CONTROL, command);
    request.set_stop(stop);
    request.set_speed(speed);
    return m_impl->Ask(request);
}

bool CPTZCtrlCamera::Preset(unsigned command, unsigned preset)
{
    lwmedia::PtzRequest request = Request(lwmedia::PtzRequest::PRESET, command);
    request.set_preset(preset);
    return m_impl->Ask(request);
}

bool CPTZCtrlCamera::Track(unsigned command)
{
    return m_impl->Ask(Request(lwmedia::PtzRequest::TRACK, command));
}

bool CPTZCtrlCamera::Cruise(unsigned command, unsigned char patrol, unsigned char point, unsigned short value)
{
    lwmedia::PtzRequest request = Request(lwmedia::PtzRequest::CRUISE, command);
    request.set_patrol(patrol);
    request.set_point(point);
    request.set_value(value);
    return m_impl->Ask(request);
}

bool CPTZCtrlCamera::SelZoomIn(VNS_POINT_FRAME* frame)
{
    if (!frame)
        return engine::Refuse(engine::Errors::kInvalidParameter);
    lwmedia::PtzRequest request = Request(lwmedia::PtzRequest::SEL_ZOOM);
    // Corners go in the order xTop, yTop, xBottom, yBottom, and each must be 0 to 255. For
    // example, {10, 20, 300, 40} is refused at 300 before anything is sent.
    for (int value : {frame->xTop, frame->yTop, frame->xBottom, frame->yBottom}) {
        if (value < 0 || value > 255)
            return engine::Refuse(engine::Errors::kInvalidParameter);
        request.add_frame(value);
    }
    return m_impl->Ask(request);
}

bool CPTZCtrlCamera::ManualTrack(float x, float y)
{
    // Written as a negation so that NaN, which fails every comparison, is refused too.
    if (!(x >= 0 && x <= 1 && y >= 0 && y <= 1))
        return engine::Refuse(engine::Errors::kInvalidParameter);
    lwmedia::PtzRequest request = Request(lwmedia::PtzRequest::MANUAL_TRACK);
    request.set_x(x);
    request.set_y(y);
    return m_impl->Ask(request);
}

bool CPTZCtrlCamera::FocusOnePush()
{
    return m_impl->Ask(Request(lwmedia::PtzRequest::FOCUS_ONE_PUSH));
}

bool CPTZCtrlCamera::ResetLens()
{
    return m_impl->Ask(Request(lwmedia::PtzRequest::RESET_LENS));
}

bool CPTZCtrlCamera::GetCruise(VNS_CRUISEPOINT& points, long patrol)
{
    if (patrol < 1 || patrol > 255)
        return engine::Refuse(engine::Errors::kInvalidParameter);
    lwmedia::PtzRequest request = Request(lwmedia::PtzRequest::GET_CRUISE);
    request.set_patrol(static_cast<unsigned>(patrol));
    lwmedia::PtzReply reply;
    if (!m_impl->Ask(request, reply))
        return false;
    VNS_CRUISEPOINT filled;
    // Zero-filled, so the entries past the reply's points stay zero. Points past
    // VNS_MAX_CRUISE_POINT are ignored.
    std::memset(&filled, 0, sizeof filled);
    filled.dwSize = sizeof filled;
    int count = 0;
    for (const lwmedia::PtzPoint& point : reply.points()) {
        if (count == VNS_MAX_CRUISE_POINT)
            break;
        // One point out of range, such as preset 0 or 70000, refuses the whole reply with kBadData
        // and leaves `points` as it was.
        if (point.preset() == 0 || point.preset() > 0xffff || point.dwell() > 0xffff || point.speed() > 0xff)
            return engine::Refuse(engine::Errors::kBadData);
        VNS_CRUISE_POINT_ITEM& item = filled.struCruisePoint[count++];
        item.wPresetNo = static_cast<unsigned short>(point.preset());
        item.wDwell = static_cast<unsigned short>(point.dwell());
        item.bySpeed = static_cast<unsigned char>(point.speed());
    }
    points = filled;
    return true;
}

bool CPTZCtrlCamera::GetPTZLockStatus(PTZLockStatus& status)
{
    lwmedia::PtzReply reply;
    if (!m_impl->Ask(Request(lwmedia::PtzRequest::GET_LOCK), reply))
        return false;
    status.bLocked = reply.locked();
    // Remaining time is clamped to zero or more, and is zero whenever the PTZ is not locked.
    status.iRemainTime = reply.locked() ? std::max(0, reply.remaining()) : 0;
    status.bLockedBySelf = reply.mine();
    return true;
}

bool CPTZCtrlCamera::PTZLock(int seconds)
{
    // Zero or negative durations are refused before anything is sent.
    if (seconds <= 0)
        return engine::Refuse(engine::Errors::kInvalidParameter);
    lwmedia::PtzRequest request = Request(lwmedia::PtzRequest::LOCK);
    request.set_seconds(seconds);
    return m_impl->Ask(request);
}

bool CPTZCtrlCamera::PTZUnLock()
{
    return m_impl->Ask(Request(lwmedia::PtzRequest::UNLOCK));
}

int CPTZCtrlCamera::GetVAGServerHandle()
{
    const std::shared_ptr<Link> current = m_impl->Current();
    // -1 without a camera or while its session is down.
    return current ? current->Handle() : -1;
}

} // namespace Livewell
