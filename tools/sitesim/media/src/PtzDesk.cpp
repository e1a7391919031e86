/*
 * Simulates pan-tilt-zoom camera heads. Each camera gets a Head, created on first use, and Handle
 * applies one protobuf request to it under a single mutex, fills the reply and logs a PtzRecord
 * whether the request is accepted or refused. Motion is stored as a running command plus its start
 * time rather than stepped by a timer. Head::At computes the current position on demand, and
 * Settle folds that position back into the stored one before a change. Separate calls inject
 * per-camera faults, take cameras offline by closing their registered connections, and read back
 * views, patrols, presets and the record log.
 */
#include "PtzDesk.h"

#include "lwmedia.pb.h"

#include <StandinNet/FrameConnection.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>

namespace sitesim {
namespace detail {

namespace {

// PRESET commands and patrol points accept preset numbers from 1 to this value.
constexpr int kPresets = 256;
constexpr int kPatrols = 16;
// Highest point number a patrol may address; setting a preset past the end grows the list up to
// that point.
constexpr int kPatrolPoints = 32;
// Scene widths per second at speed 1, and zoom steps per second at speed 1.
constexpr double kPanPerSpeed = 0.02;
constexpr double kZoomPerSpeed = 0.1;
// Auto-pan advances x by this many scene widths per second, not scaled by zoom.
constexpr double kAutoPanRate = 0.05;
constexpr double kMaxZoom = 8.0;
constexpr double kMaxTilt = 0.25;
// A running pattern shows each recorded position for this long, in turn.
constexpr std::int64_t kPatternStepMs = 1000;
// The pairs the head refuses with.
constexpr int kModule = 1;
constexpr int kBadParameter = 17;
constexpr int kLockedByOther = 36;

std::int64_t NowMs()
{
    // Uses the steady clock, so motion and lock expiry don't jump when the wall clock changes;
    // every Head timestamp shares this base.
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

double Wrap(double x)
{
    // fmod keeps the sign of x, so a negative remainder is shifted up: Wrap(-0.3) returns 0.7 and
    // Wrap(1.1) returns 0.1.
    x = std::fmod(x, 1.0);
    return x < 0 ? x + 1.0 : x;
}

// Pan x is kept in [0, 1) by Wrap, tilt y is clamped to plus or minus kMaxTilt, and zoom is
// clamped to 1..kMaxZoom by the writers in this file.
struct Position {
    double x = 0;
    double y = 0;
    double zoom = 1;
};

// Direction of a move command: pan, tilt (up negative).
bool Direction(int command, int& dx, int& dy)
{
    // Commands 21 to 28 are the eight move directions; diagonals set both axes and so pan and tilt
    // by the same step. Other commands return false and leave dx and dy untouched.
    switch (command) {
    case 21: dx = 0; dy = -1; return true;
    case 22: dx = 0; dy = 1; return true;
    case 23: dx = -1; dy = 0; return true;
    case 24: dx = 1; dy = 0; return true;
    case 25: dx = -1; dy = -1; return true;
    case 26: dx = 1; dy = -1; return true;
    case 27: dx = -1; dy = 1; return true;
    case 28: dx = 1; dy = 1; return true;
    default: return false;
    }
}

const char* OpName(int op)
{
    // Label for PtzRecord::op; an unknown op is logged as "bad request", the same text refusals
    // use as their outcome.
    switch (op) {
    case lwmedia::PtzRequest::OPEN: return "open";
    case lwmedia::PtzRequest::CONTROL: return "control";
    case lwmedia::PtzRequest::PRESET: return "preset";
    case lwmedia::PtzRequest::TRACK: return "track";
    case lwmedia::PtzRequest::CRUISE: return "cruise";
    case lwmedia::PtzRequest::SEL_ZOOM: return "sel-zoom";
    case lwmedia::PtzRequest::MANUAL_TRACK: return "manual-track";
    case lwmedia::PtzRequest::FOCUS_ONE_PUSH: return "focus-one-push";
    case lwmedia::PtzRequest::RESET_LENS: return "reset-lens";
    case lwmedia::PtzRequest::GET_CRUISE: return "get-cruise";
    case lwmedia::PtzRequest::GET_LOCK: return "get-lock";
    case lwmedia::PtzRequest::LOCK: return "lock";
    case lwmedia::PtzRequest::UNLOCK: return "unlock";
    default: return "bad request";
    }
}

} // namespace

// Per-camera state, kept lazily: pos is the position as of since, and moving, autoPan, patrol and
// pattern describe what changes it after that.
struct CPtzDesk::Head {
    Position pos;
    int focus = 50;
    int iris = 50;
    // The running move or lens command and since when it runs.
    int moving = 0;
    int speed = 0;
    std::int64_t since = 0;
    bool light = false;
    bool wiper = false;
    bool autoPan = false;
    std::int64_t autoPanSince = 0;
    // Saved positions by preset number; a patrol point whose preset is missing leaves the position
    // unchanged.
    std::map<int, Position> presets;
    std::array<std::vector<PtzPoint>, kPatrols> patrols;
    int patrol = 0; // running, 1-based; 0 none
    std::int64_t patrolSince = 0;
    bool recording = false;
    bool patternRunning = false;
    std::int64_t patternSince = 0;
    // Holds the position saved at command 34 and, if recording was still on, the one saved at
    // command 35.
    std::vector<Position> pattern;
    std::string lockClient; // empty: not locked
    // A lock is in force only while lockUntil > now, so an expired lock needs no cleanup.
    std::int64_t lockUntil = 0;
    // Weak pointers keep the desk from holding connections alive; SetOffline skips expired ones.
    std::map<int, std::weak_ptr<StandinNet::CFrameConnection>> sessions;

    // Where the head is at `now`, with the running move applied.
    Position At(std::int64_t now) const
    {
        // Layers apply in order, each later one overriding the earlier: the manual move or zoom,
        // then auto-pan on x, then a running patrol's preset, then a running pattern's position.
        Position p = pos;
        const double seconds = static_cast<double>(std::max<std::int64_t>(0, now - since)) / 1000.0;
        int dx = 0;
        int dy = 0;
        if (moving && Direction(moving, dx, dy)) {
            // Pan and tilt slow with zoom. Example: speed 4 for 5 s at zoom 2 gives 0.02 * 4 * 5 /
            // 2 = 0.2, so panning right from x = 0.9 wraps to 0.1, while tilt stops at the 0.25
            // limit.
            const double step = kPanPerSpeed * speed * seconds / p.zoom;
            p.x = Wrap(p.x + dx * step);
            p.y = std::max(-kMaxTilt, std::min(kMaxTilt, p.y + dy * step));
        } else if (moving == 11 || moving == 12) {
            // Commands 11 and 12 zoom in and out and are not scaled by zoom: speed 2 for 3 s
            // changes zoom by 0.6, clamped to 1..8.
            const double step = kZoomPerSpeed * speed * seconds;
            p.zoom = std::max(1.0, std::min(kMaxZoom, p.zoom + (moving == 11 ? step : -step)));
        }
        if (autoPan)
            p.x = Wrap(p.x + kAutoPanRate * static_cast<double>(now - autoPanSince) / 1000.0);
        // The patrol cycle is the sum of its dwells, each at least 1 s. Example: dwells of 2 and 3
        // give 5000 ms; 6500 ms after the start, at = 1500 falls in the first point, so that
        // point's preset is shown. An empty patrol leaves p as it was.
        if (patrol > 0) {
            const std::vector<PtzPoint>& points = patrols[static_cast<std::size_t>(patrol - 1)];
            std::int64_t total = 0;
            for (const PtzPoint& point : points)
                total += std::max(1, point.dwell) * 1000;
            if (total > 0) {
                std::int64_t at = (now - patrolSince) % total;
                for (const PtzPoint& point : points) {
                    const std::int64_t dwell = std::max(1, point.dwell) * 1000;
                    if (at < dwell) {
                        const auto it = presets.find(point.preset);
                        if (it != presets.end())
                            p = it->second;
                        break;
                    }
                    at -= dwell;
                }
            }
        }
        if (patternRunning && !pattern.empty())
            p = pattern[static_cast<std::size_t>(((now - patternSince) / kPatternStepMs) %
                                                 static_cast<std::int64_t>(pattern.size()))];
        return p;
    }
    // Fixes the position at `now` and ends what moves the head on its own.
    void Settle(std::int64_t now, bool endRuns)
    {
        // Folding At(now) into pos keeps whatever the patrol, pattern or auto-pan was showing, so
        // stopping them leaves the head where it was last seen.
        pos = At(now);
        since = now;
        moving = 0;
        // The auto-pan clock restarts because its progress so far is now part of pos; without the
        // restart that progress would count twice.
        if (autoPan)
            autoPanSince = now;
        // Callers pass false to stop only the manual move and keep the patrol, pattern and
        // auto-pan running.
        if (endRuns) {
            patrol = 0;
            patternRunning = false;
            autoPan = false;
        }
    }
    bool LockedByOther(const std::string& client, std::int64_t now) const
    {
        // An empty or expired lock blocks nobody, and the owner is never blocked by its own lock.
        return !lockClient.empty() && lockClient != client && lockUntil > now;
    }
};

// Defined here because destroying m_heads needs the complete Head type, which exists only in this
// file.
CPtzDesk::CPtzDesk() = default;
CPtzDesk::~CPtzDesk() = default;

CPtzDesk::Head& CPtzDesk::HeadOf(int cameraId)
{
    // operator[] inserts an empty pointer for a new camera, which is then filled. The Head lives
    // on the heap, so the returned reference stays valid. The const readers use find and never
    // create a head.
    std::unique_ptr<Head>& head = m_heads[cameraId];
    if (!head)
        head = std::make_unique<Head>();
    return *head;
}

int CPtzDesk::OpenSession(int cameraId, const std::shared_ptr<StandinNet::CFrameConnection>& connection,
                          const std::string& client)
{
    std::lock_guard<std::mutex> guard(m_mutex);
    if (m_offline[cameraId])
        return -1;
    // One counter serves every camera, so session numbers are unique across cameras.
    const int session = m_nextSession++;
    HeadOf(cameraId).sessions[session] = connection;
    // Sessions without a token are clients of their own.
    m_clients[session] = client.empty() ? "session " + std::to_string(session) : client;
    return session;
}

void CPtzDesk::CloseSession(int cameraId, int session)
{
    std::lock_guard<std::mutex> guard(m_mutex);
    HeadOf(cameraId).sessions.erase(session);
    m_clients.erase(session);
}

void CPtzDesk::Handle(int cameraId, int session, const lwmedia::PtzRequest& request, lwmedia::PtzReply& reply)
{
    // The record fills in as the request is decoded and is appended on every return path,
    // including refusals.
    PtzRecord record;
    record.cameraId = cameraId;
    record.session = session;
    record.op = OpName(request.op());
    record.command = static_cast<int>(request.command());
    record.stop = request.stop();
    record.speed = request.speed();
    reply.set_sequence(request.sequence());
    const auto refuse = [&](int code, const char* outcome) {
        reply.set_ok(false);
        reply.mutable_error()->set_module(kModule);
        reply.mutable_error()->set_code(code);
        record.outcome = outcome;
    };

    std::lock_guard<std::mutex> guard(m_mutex);
    Head& head = HeadOf(cameraId);
    const std::string client = m_clients[session];
    const std::int64_t now = NowMs();
    reply.set_ok(true);
    record.outcome = "ok";
    const int command = static_cast<int>(request.command());
    // A fault set for this camera wins over one set for camera 0, which applies to every camera
    // that has no fault of its own.
    const auto fault = m_faults.count(cameraId) ? m_faults[cameraId] : m_faults.count(0) ? m_faults[0] : PtzFault();
    const bool reads = request.op() == lwmedia::PtzRequest::GET_CRUISE || request.op() == lwmedia::PtzRequest::GET_LOCK;
    // Reads and OPEN bypass both a Refuse fault and another client's lock, and the fault reports
    // its own module and code, not kModule.
    if (fault.kind == PtzFault::Kind::Refuse && !reads && request.op() != lwmedia::PtzRequest::OPEN) {
        reply.set_ok(false);
        reply.mutable_error()->set_module(fault.module);
        reply.mutable_error()->set_code(fault.code);
        record.outcome = "refused";
        m_records.push_back(record);
        return;
    }
    if (!reads && request.op() != lwmedia::PtzRequest::OPEN && head.LockedByOther(client, now)) {
        refuse(kLockedByOther, "locked");
        m_records.push_back(record);
        return;
    }

    switch (request.op()) {
    case lwmedia::PtzRequest::OPEN:
        break;
    case lwmedia::PtzRequest::CONTROL: {
        int dx = 0;
        int dy = 0;
        // Commands 11 and 12 zoom continuously, while 13 to 16 step focus and iris.
        const bool lens = command >= 11 && command <= 16;
        if (Direction(command, dx, dy) || lens) {
            if (request.stop()) {
                // A direction stop halts any pan or tilt, as devices do (the
                // on-screen control stops with one fixed direction).
                int mx = 0;
                // A lens stop ends only the same lens command, but a direction stop ends any
                // running direction; neither stop ends the patrol, pattern or auto-pan.
                int my = 0;
                if (head.moving == command || (!lens && Direction(head.moving, mx, my)))
                    head.Settle(now, false);
            } else {
                head.Settle(now, true);
                head.moving = command;
                head.speed = std::max(1, request.speed());
                // Commands 13 and 14 change focus, and 15 and 16 change iris; odd commands go
                // down. Each command applies the speed once, clamped to 0..100, and moving is
                // cleared. Example: focus 50 with command 13 at speed 3 gives 47.
                if (command >= 13 && command <= 16) {
                    int& value = command <= 14 ? head.focus : head.iris;
                    value = std::max(0, std::min(100, value + (command % 2 == 1 ? -head.speed : head.speed)));
                    head.moving = 0;
                }
            }
        } else if (command == 2) {
            head.light = !request.stop();
        } else if (command == 3) {
            head.wiper = !request.stop();
        } else if (command == 29) {
            // Starting command 29 ends the other runs first; stopping it folds the pan done so far
            // into pos, then turns auto-pan off.
            head.Settle(now, !request.stop());
            head.autoPan = !request.stop();
            head.autoPanSince = now;
        } else {
            refuse(kBadParameter, "bad request");
        }
        break;
    }
    case lwmedia::PtzRequest::PRESET: {
        const int preset = static_cast<int>(request.preset());
        record.a = preset;
        if (preset < 1 || preset > kPresets) {
            refuse(kBadParameter, "bad request");
            break;
        }
        // Command 8 saves the settled position and 9 erases the preset (a missing one still
        // succeeds). Command 39 jumps to a saved preset with no travel time; a missing one is
        // refused.
        if (command == 8) {
            head.Settle(now, false);
            head.presets[preset] = head.pos;
        } else if (command == 9) {
            head.presets.erase(preset);
        } else if (command == 39) {
            const auto it = head.presets.find(preset);
            if (it == head.presets.end()) {
                refuse(kBadParameter, "bad request");
                break;
            }
            head.Settle(now, true);
            head.pos = it->second;
        } else {
            refuse(kBadParameter, "bad request");
        }
        break;
    }
    case lwmedia::PtzRequest::TRACK:
        if (command == 34) {
            head.Settle(now, true);
            head.recording = true;
            // The pattern restarts from the current position, and a later 35 appends one more, so
            // a pattern holds at most two positions.
            head.pattern.assign(1, head.pos);
        } else if (command == 35) {
            head.Settle(now, false);
            if (head.recording)
                head.pattern.push_back(head.pos);
            head.recording = false;
        } else if (command == 36) {
            // Command 36 replays from now; command 44 stops the replay but keeps the recorded
            // positions.
            head.Settle(now, true);
            head.patternRunning = true;
            head.patternSince = now;
        } else if (command == 44) {
            head.Settle(now, false);
            head.patternRunning = false;
        } else {
            refuse(kBadParameter, "bad request");
        }
        break;
    case lwmedia::PtzRequest::CRUISE: {
        const int patrol = static_cast<int>(request.patrol());
        const int point = static_cast<int>(request.point());
        const int value = static_cast<int>(request.value());
        record.a = patrol;
        record.b = point;
        record.c = value;
        if (patrol < 1 || patrol > kPatrols) {
            refuse(kBadParameter, "bad request");
            break;
        }
        std::vector<PtzPoint>& points = head.patrols[static_cast<std::size_t>(patrol - 1)];
        if (command >= 30 && command <= 33) {
            // Only setting a preset (30) may address a point past the end. Values are checked per
            // command: preset 1..kPresets, dwell (31) 1..30, speed (32) 1..40.
            if (point < 1 || point > kPatrolPoints || (command != 30 && point > static_cast<int>(points.size())) ||
                (command == 30 && (value < 1 || value > kPresets)) || (command == 31 && (value < 1 || value > 30)) ||
                (command == 32 && (value < 1 || value > 40))) {
                refuse(kBadParameter, "bad request");
                break;
            }
            if (command == 33) {
                points.erase(points.begin() + (point - 1));
                break;
            }
            if (point > static_cast<int>(points.size()))
                points.resize(static_cast<std::size_t>(point));
            PtzPoint& target = points[static_cast<std::size_t>(point - 1)];
            (command == 30 ? target.preset : command == 31 ? target.dwell : target.speed) = value;
        } else if (command == 37) {
            head.Settle(now, true);
            head.patrol = patrol;
            head.patrolSince = now;
        } else if (command == 38) {
            // Stopping applies only if this same patrol is running, and the head stays at the
            // preset it was showing.
            if (head.patrol == patrol)
                head.Settle(now, false), head.patrol = 0;
        } else {
            refuse(kBadParameter, "bad request");
        }
        break;
    }
    case lwmedia::PtzRequest::SEL_ZOOM: {
        if (request.frame_size() != 4) {
            refuse(kBadParameter, "bad request");
            break;
        }
        const int x1 = request.frame(0), y1 = request.frame(1), x2 = request.frame(2), y2 = request.frame(3);
        record.a = x1;
        record.b = y1;
        record.c = x2;
        record.d = y2;
        head.Settle(now, true);
        // The view moves by the frame centre's offset from the middle, divided by zoom. Example:
        // frame 0,0,127,255 at zoom 1 has cx ≈ 0.249, so x moves by about -0.25; the width 127/255
        // ≈ 0.5 then raises zoom to about 2.0.
        const double cx = (x1 + x2) / 2.0 / 255.0;
        const double cy = (y1 + y2) / 2.0 / 255.0;
        head.pos.x = Wrap(head.pos.x + (cx - 0.5) / head.pos.zoom);
        head.pos.y = std::max(-kMaxTilt, std::min(kMaxTilt, head.pos.y + (cy - 0.5) / head.pos.zoom));
        // A zero-width frame counts as 1/255, which avoids dividing by zero; the resulting zoom is
        // clamped to 1..kMaxZoom.
        const double width = std::max(1, std::abs(x2 - x1)) / 255.0;
        // A frame drawn leftwards zooms out.
        head.pos.zoom = x2 >= x1 ? head.pos.zoom / width : head.pos.zoom * width;
        head.pos.zoom = std::max(1.0, std::min(kMaxZoom, head.pos.zoom));
        break;
    }
    case lwmedia::PtzRequest::MANUAL_TRACK: {
        record.x = request.x();
        record.y = request.y();
        // The negated range test also refuses NaN, which fails every comparison.
        if (!(request.x() >= 0 && request.x() <= 1 && request.y() >= 0 && request.y() <= 1)) {
            refuse(kBadParameter, "bad request");
            break;
        }
        head.Settle(now, true);
        head.pos.x = Wrap(head.pos.x + (request.x() - 0.5) / head.pos.zoom);
        head.pos.y = std::max(-kMaxTilt, std::min(kMaxTilt, head.pos.y + (request.y() - 0.5) / head.pos.zoom));
        break;
    }
    case lwmedia::PtzRequest::FOCUS_ONE_PUSH:
        head.focus = 50;
        break;
    case lwmedia::PtzRequest::RESET_LENS:
        // Settling first stops a running zoom from changing zoom after the reset; the patrol,
        // pattern and auto-pan are not ended.
        head.Settle(now, false);
        head.pos.zoom = 1;
        head.focus = 50;
        head.iris = 50;
        break;
    case lwmedia::PtzRequest::GET_CRUISE: {
        const int patrol = static_cast<int>(request.patrol());
        record.a = patrol;
        if (patrol < 1 || patrol > kPatrols) {
            refuse(kBadParameter, "bad request");
            break;
        }
        for (const PtzPoint& point : head.patrols[static_cast<std::size_t>(patrol - 1)]) {
            lwmedia::PtzPoint* out = reply.add_points();
            out->set_preset(static_cast<std::uint32_t>(point.preset));
            out->set_dwell(static_cast<std::uint32_t>(point.dwell));
            out->set_speed(static_cast<std::uint32_t>(point.speed));
        }
        break;
    }
    case lwmedia::PtzRequest::GET_LOCK: {
        const bool locked = !head.lockClient.empty() && head.lockUntil > now;
        reply.set_locked(locked);
        // Rounded up to whole seconds: 1500 ms left reports 2, so a lock in force never reports 0.
        reply.set_remaining(locked ? static_cast<int>((head.lockUntil - now + 999) / 1000) : 0);
        reply.set_mine(locked && head.lockClient == client);
        break;
    }
    case lwmedia::PtzRequest::LOCK:
        record.a = request.seconds();
        if (request.seconds() <= 0) {
            refuse(kBadParameter, "bad request");
            break;
        }
        head.lockClient = client;
        // Replaces an expired lock, or extends the caller's own lock from now; another client's
        // lock in force was refused above.
        head.lockUntil = now + static_cast<std::int64_t>(request.seconds()) * 1000;
        break;
    case lwmedia::PtzRequest::UNLOCK:
        // Every caller that gets here passed the lock check, so only the owner can clear a lock
        // still in force.
        head.lockClient.clear();
        head.lockUntil = 0;
        break;
    default:
        refuse(kBadParameter, "bad request");
        break;
    }
    m_records.push_back(record);
}

PtzView CPtzDesk::View(int cameraId) const
{
    std::lock_guard<std::mutex> guard(m_mutex);
    PtzView view;
    const auto it = m_heads.find(cameraId);
    // A camera with no head gets a default PtzView and no head is created.
    if (it == m_heads.end())
        return view;
    const Head& head = *it->second;
    const Position p = head.At(NowMs());
    view.x = p.x;
    view.y = p.y;
    view.zoom = p.zoom;
    view.focus = head.focus;
    view.iris = head.iris;
    view.light = head.light;
    view.wiper = head.wiper;
    view.autoPan = head.autoPan;
    view.patrolRunning = head.patrol > 0;
    view.patrol = head.patrol;
    view.patternRecording = head.recording;
    view.patternRunning = head.patternRunning;
    return view;
}

std::vector<PtzPoint> CPtzDesk::Patrol(int cameraId, int patrol) const
{
    std::lock_guard<std::mutex> guard(m_mutex);
    const auto it = m_heads.find(cameraId);
    if (it == m_heads.end() || patrol < 1 || patrol > kPatrols)
        return {};
    // Returns a copy; an unknown camera or an out-of-range patrol number gives an empty list.
    return it->second->patrols[static_cast<std::size_t>(patrol - 1)];
}

bool CPtzDesk::HasPreset(int cameraId, int preset) const
{
    std::lock_guard<std::mutex> guard(m_mutex);
    const auto it = m_heads.find(cameraId);
    return it != m_heads.end() && it->second->presets.count(preset) > 0;
}

void CPtzDesk::SetFault(int cameraId, const PtzFault& fault)
{
    std::lock_guard<std::mutex> guard(m_mutex);
    if (fault.kind == PtzFault::Kind::None)
        m_faults.erase(cameraId);
    else
        m_faults[cameraId] = fault;
}

PtzFault CPtzDesk::FaultOf(int cameraId) const
{
    std::lock_guard<std::mutex> guard(m_mutex);
    auto it = m_faults.find(cameraId);
    if (it == m_faults.end())
        it = m_faults.find(0);
    return it == m_faults.end() ? PtzFault() : it->second;
}

void CPtzDesk::SetOffline(int cameraId, bool offline)
{
    // Connections are closed after the mutex is released, so a close that calls back into the
    // desk, such as CloseSession, does not wait on it. Going back online reopens nothing.
    std::vector<std::shared_ptr<StandinNet::CFrameConnection>> closing;
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        m_offline[cameraId] = offline;
        if (offline)
            for (auto& session : HeadOf(cameraId).sessions)
                if (auto connection = session.second.lock())
                    closing.push_back(connection);
    }
    for (const auto& connection : closing)
        connection->Close();
}

bool CPtzDesk::IsOffline(int cameraId) const
{
    std::lock_guard<std::mutex> guard(m_mutex);
    const auto it = m_offline.find(cameraId);
    return it != m_offline.end() && it->second;
}

void CPtzDesk::ClearFaults()
{
    std::lock_guard<std::mutex> guard(m_mutex);
    // Clearing the offline flags lets cameras accept sessions again; connections already closed
    // stay closed.
    m_faults.clear();
    m_offline.clear();
}

void CPtzDesk::Note(const PtzRecord& record)
{
    std::lock_guard<std::mutex> guard(m_mutex);
    m_records.push_back(record);
}

std::vector<PtzRecord> CPtzDesk::Records() const
{
    std::lock_guard<std::mutex> guard(m_mutex);
    // Returns a copy that the caller can read while other threads keep appending.
    return m_records;
}

void CPtzDesk::ClearRecords()
{
    std::lock_guard<std::mutex> guard(m_mutex);
    m_records.clear();
}

} // namespace detail
} // namespace sitesim
