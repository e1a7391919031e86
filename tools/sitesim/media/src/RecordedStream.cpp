/*
 * Serves one recorded-video request over a frame connection: ServeRecorded builds a
 * CRecordedSession, whose Run clips the request's files to the opened range, answers the open,
 * then draws, encodes and sends pictures, forward or in reverse groups, until the range runs out,
 * the connection closes or stopping is set. Between pictures WaitUntil reads client controls, and
 * Apply changes the pause, step and speed state that Run checks at the top of each loop. A fault
 * callback is asked before and during each picture and can end, silence, slow or corrupt the
 * stream. FlipBytes and SteadyNs are helpers of the sending path.
 */
#include "RecordedStream.h"

#include "sitesim/media/H264Encoder.h"
#include "sitesim/media/PictureSource.h"

#include <Mediafen/engine/Wire.h>
#include <StandinNet/FrameConnection.h>
#include <StandinNet/ProtobufFrames.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace sitesim {
namespace detail {

namespace engine = Mediafen::engine;

// Nanoseconds on the monotonic clock, stamped on each unit as it is sent; the count has no fixed
// origin, so only differences between stamps mean anything.
std::int64_t SteadyNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void FlipBytes(std::string& data, std::uint32_t& state)
{
    // Walk the start codes; damage the payload of coded slices (types 1, 5).
    const std::size_t size = data.size();
    // The bound i + 3 < size guarantees the NAL header byte after a three-byte start code exists.
    for (std::size_t i = 0; i + 3 < size; ++i) {
        if (!(data[i] == 0 && data[i + 1] == 0 && data[i + 2] == 1))
            continue;
        const std::size_t header = i + 3;
        const int type = static_cast<unsigned char>(data[header]) & 0x1f;
        if (type != 1 && type != 5)
            continue;
        // The slice runs to the next start code or to the end of the data; with a four-byte start
        // code its leading zero falls inside this slice's range.
        std::size_t next = data.find(std::string("\0\0\1", 3), header);
        if (next == std::string::npos)
            next = size;
        // The first four bytes after the NAL header are never touched, and slices with eight or
        // fewer bytes beyond them are skipped.
        const std::size_t from = header + 4;
        if (next <= from + 8)
            continue;
        // Twelve positions per slice are XORed; state advances by a linear congruential step and
        // is carried across calls, so the damage differs from unit to unit but repeats from the
        // same starting state.
        for (int n = 0; n < 12; ++n) {
            state = state * 1664525u + 1013904223u;
            // Example: from=10, next=110 picks a position in 10..109, never reaching the next
            // start code.
            const std::size_t at = from + (state >> 8) % (next - from);
            data[at] = static_cast<char>(data[at] ^ static_cast<char>(0x5a + n));
        }
        // Resumes scanning at the next start code, which the loop's ++i lands on.
        i = next - 1;
    }
}

namespace {

// A recorded interval in milliseconds, half-open: begin included, end excluded, as Forward and
// Backward treat it.
struct Span {
    std::int64_t begin; // ms
    std::int64_t end;
};

// One request's playback state; it keeps references to the caller's connection, request, fault
// callback and stop flag, so all of them must outlive Run.
class CRecordedSession {
public:
    CRecordedSession(StandinNet::CFrameConnection& connection, const RecordedRequest& request,
                     const std::function<MediaFault()>& faultOf, const std::atomic<bool>& stopping)
        : m_connection(connection), m_request(request), m_faultOf(faultOf), m_stopping(stopping)
    {
    }

    void Run();

private:
    // Run and WaitUntil stop as soon as the peer closes or the stop flag is set.
    bool Alive() const { return m_connection.IsOpen() && !m_stopping; }
    // Reads the controls that came; waits up to the deadline (in slices).
    bool WaitUntil(std::chrono::steady_clock::time_point deadline);
    void Apply(const lwmedia::Control& control);
    // The first recorded instant at or after t; false past the last file.
    bool Forward(std::int64_t t, std::int64_t& at, std::size_t& file) const;
    // The last recorded instant before t; false before the first file.
    bool Backward(std::int64_t t, std::int64_t& at, std::size_t& file) const;
    // Recording time covered per sent picture: positive speeds double it per level, e.g. 40 ms at
    // speed 2 is 160 ms, skipping pictures; zero and negative speeds keep one frame.
    std::int64_t StepMs() const { return m_speed > 0 ? m_frameMs << m_speed : m_frameMs; }
    // Wall time between pictures: negative speeds double it per level, e.g. 40000 us at 25 fps
    // becomes 160000 us at speed -2; positive speeds leave it alone and widen StepMs instead.
    std::chrono::microseconds Interval() const
    {
        const std::int64_t us = 1000000 / m_request.format.fps;
        return std::chrono::microseconds(m_speed < 0 ? us << -m_speed : us);
    }
    // Encodes the picture of `t` and sends its units; false when the stream ends.
    bool SendPicture(std::int64_t t, bool key, std::uint32_t group, bool lastInGroup, int presentMs);
    // Always returns false so callers can end the stream with return Finish(...).
    bool Finish(const engine::ErrorPair& error);
    // Fault handling before each picture: false ends the stream.
    bool CheckFault(bool& silent);

    StandinNet::CFrameConnection& m_connection;
    const RecordedRequest& m_request;
    const std::function<MediaFault()>& m_faultOf;
    const std::atomic<bool>& m_stopping;

    // Spans clipped to the opened range, in the order of the request's files; Forward and Backward
    // rely on that order being ascending.
    std::vector<Span> m_spans;
    std::unique_ptr<CPictureSource> m_source;
    CH264Encoder m_encoder;
    // Overwritten in Run from the format's fps.
    std::int64_t m_frameMs = 40;
    // Frame counter handed to the encoder, rising by one per picture whatever the recording time
    // or direction.
    std::int64_t m_pts = 0;
    int m_speed = 0;
    bool m_paused = false;
    // A single picture was asked for while paused; cleared once that picture is sent.
    bool m_step = false;
    bool m_download = false;
    // Units sent so far, compared against the DropDownload fault's threshold.
    int m_sentUnits = 0;
    // Running state for FlipBytes, kept across pictures.
    std::uint32_t m_flip = 0x6d2b79f5u;
    // Reused encoder output buffer, cleared before each encode.
    std::vector<EncodedUnit> m_units;
};

// Reads client frames in slices of at most 20 ms so liveness is rechecked often; returns true at
// the deadline or as soon as a control changes pause or speed or asks for a step, false when the
// connection ends, stopping is set or a receive fails.
bool CRecordedSession::WaitUntil(std::chrono::steady_clock::time_point deadline)
{
    // Snapshot taken on entry to tell whether a control changed anything.
    const bool paused = m_paused;
    const int speed = m_speed;
    for (;;) {
        if (!Alive())
            return false;
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline)
            return true;
        // The +1 rounds the truncated remaining milliseconds up so the last slice does not wake
        // just short of the deadline; e.g. 7.6 ms left gives 8.
        const int slice = static_cast<int>(std::min<std::int64_t>(
            20, std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count() + 1));
        std::string payload;
        const StandinNet::EResult result = m_connection.ReceiveFrame(payload, slice);
        if (result == StandinNet::EResult::Timeout)
            continue;
        if (result != StandinNet::EResult::Ok)
            return false;
        lwmedia::ClientMessage message;
        // Frames that don't parse or carry no control are ignored.
        if (message.ParseFromString(payload) && message.has_control()) {
            Apply(message.control());
            if (paused != m_paused || speed != m_speed || m_step)
                return true; // the state changed: act at once
        }
    }
}

// Speed is clamped to -3..3; resume and speed changes also cancel a pending step, while STEP
// pauses and asks for one picture; other ops leave the state untouched.
void CRecordedSession::Apply(const lwmedia::Control& control)
{
    switch (control.op()) {
    case lwmedia::Control::PAUSE:
        m_paused = true;
        break;
    case lwmedia::Control::RESUME:
        m_paused = false;
        m_step = false;
        break;
    case lwmedia::Control::SPEED:
        m_speed = std::max(-3, std::min(3, control.speed()));
        m_paused = false;
        m_step = false;
        break;
    case lwmedia::Control::STEP:
        m_paused = true;
        m_step = true;
        break;
    }
}

// Linear scan for the first span ending after t: inside a span t is kept, in a gap it moves to the
// next span's begin. With spans [0,1000) and [5000,9000), t=2000 gives at=5000, file=1, and t=9000
// gives false.
bool CRecordedSession::Forward(std::int64_t t, std::int64_t& at, std::size_t& file) const
{
    for (std::size_t i = 0; i < m_spans.size(); ++i)
        if (t < m_spans[i].end) {
            at = std::max(t, m_spans[i].begin);
            file = i;
            return true;
        }
    return false;
}

// Scans from the last span back; with the same spans, t=6000 gives at=5999, file=1, t=5000 gives
// at=999, file=0 because ends are exclusive, and t=0 gives false.
bool CRecordedSession::Backward(std::int64_t t, std::int64_t& at, std::size_t& file) const
{
    for (std::size_t i = m_spans.size(); i-- > 0;)
        if (t > m_spans[i].begin) {
            at = std::min(t, m_spans[i].end) - 1;
            file = i;
            return true;
        }
    return false;
}

// The End carries a module and code only when the pair holds an error; the send result is ignored.
bool CRecordedSession::Finish(const engine::ErrorPair& error)
{
    lwmedia::ServerMessage end;
    lwmedia::End* out = end.mutable_end();
    if (error.IsError()) {
        out->mutable_error()->set_module(error.module);
        out->mutable_error()->set_code(error.code);
    }
    StandinNet::SendMessage(m_connection, end);
    return false;
}

// Asks the fault callback once per loop: StopClosed closes without an End, EndStream sends End
// with the fault's error, StopSilent keeps the connection but sends nothing this round, and
// SlowPeer sleeps for its delay before the picture; other kinds go on normally.
bool CRecordedSession::CheckFault(bool& silent)
{
    const MediaFault fault = m_faultOf();
    silent = false;
    switch (fault.kind) {
    case MediaFault::Kind::StopClosed:
        m_connection.Close();
        return false;
    case MediaFault::Kind::EndStream:
        return Finish(engine::ErrorPair{fault.module, fault.code});
    case MediaFault::Kind::StopSilent:
        silent = true;
        return true;
    case MediaFault::Kind::SlowPeer:
        if (fault.delay.count() > 0)
            std::this_thread::sleep_for(fault.delay);
        return true;
    default:
        return true;
    }
}

// Draws t's picture into the encoder's frame, encodes it with the next m_pts and sends each
// produced unit as its own message.
bool CRecordedSession::SendPicture(std::int64_t t, bool key, std::uint32_t group, bool lastInGroup, int presentMs)
{
    AVFrame* frame = m_encoder.Frame();
    if (!frame)
        return false;
    m_source->Draw(t, frame);
    m_units.clear();
    if (!m_encoder.Encode(m_pts++, key, m_units))
        return false;
    // The fault is read once per picture, so all of this picture's units share it.
    const MediaFault fault = m_faultOf();
    for (std::size_t i = 0; i < m_units.size(); ++i) {
        lwmedia::ServerMessage message;
        lwmedia::AccessUnit* unit = message.mutable_unit();
        // Converts the unit's frame-count pts to 90 kHz ticks, e.g. frame 50 at 25 fps is 180000.
        unit->set_pts(m_units[i].pts * 90000 / m_request.format.fps);
        unit->set_key(m_units[i].key);
        if (fault.kind == MediaFault::Kind::CorruptPackets)
            FlipBytes(m_units[i].data, m_flip);
        unit->set_data(std::move(m_units[i].data));
        unit->set_osd_time_ms(t);
        // Group fields are only set for reverse groups; last_in_group is true only on the final
        // unit of the group's final picture.
        if (group != 0) {
            unit->set_group(group);
            unit->set_last_in_group(lastInGroup && i + 1 == m_units.size());
            unit->set_present_ms(presentMs);
        }
        unit->set_send_stamp_ns(SteadyNs());
        if (StandinNet::SendMessage(m_connection, message) != StandinNet::EResult::Ok)
            return false;
        ++m_sentUnits;
    }
    // Checked after the whole picture, so the count may pass afterUnits by up to one picture's
    // units before the close.
    if (m_download && fault.kind == MediaFault::Kind::DropDownload && m_sentUnits >= fault.afterUnits) {
        m_connection.Close();
        return false;
    }
    return true;
}

void CRecordedSession::Run()
{
    const lwmedia::Open& open = m_request.open;
    // Open's bounds and the files are in seconds; spans are kept in milliseconds.
    const std::int64_t spanBegin = open.begin() * 1000;
    const std::int64_t spanEnd = open.end() * 1000;
    for (const RecordSegment& file : m_request.files) {
        // Each file is clipped to the opened range; files with nothing left inside are dropped.
        const Span span{std::max(file.begin * 1000, spanBegin), std::min(file.end * 1000, spanEnd)};
        if (span.end > span.begin)
            m_spans.push_back(span);
    }
    lwmedia::ServerMessage reply;
    lwmedia::OpenReply* answer = reply.mutable_open_reply();
    // Nothing recorded in the range: the open is refused with kNoRecording and no stream starts.
    if (m_spans.empty()) {
        answer->set_ok(false);
        answer->mutable_error()->set_module(engine::Errors::kNoRecording.module);
        answer->mutable_error()->set_code(engine::Errors::kNoRecording.code);
        StandinNet::SendMessage(m_connection, reply);
        return;
    }
    const CMediaHub::Format& format = m_request.format;
    m_source = std::make_unique<CPictureSource>(m_request.cameraId, m_request.cameraName, format.width, format.height,
                                                m_request.traffic);
    if (!m_encoder.Open(format.width, format.height, format.fps, format.fps))
        return;
    answer->set_ok(true);
    answer->set_width(format.width);
    answer->set_height(format.height);
    answer->set_fps(format.fps);
    if (StandinNet::SendMessage(m_connection, reply) != StandinNet::EResult::Ok)
        return;

    // E.g. 25 fps gives 40 ms; above 1000 fps the division would give 0, hence the floor of 1.
    m_frameMs = std::max<std::int64_t>(1, 1000 / format.fps);
    // Downloads ignore reverse, speed and paused, and send without pacing.
    m_download = open.mode() == lwmedia::Open::DOWNLOAD;
    const bool reverse = open.reverse() && !m_download;
    m_speed = m_download ? 0 : std::max(-3, std::min(3, open.speed()));
    m_paused = open.paused() && !m_download;
    m_step = m_paused; // opened paused: one picture, then wait
    // Without a start, reverse play begins at the range end, so Backward takes the instant just
    // below it, and forward at its begin; any start is clamped into the range.
    std::int64_t t = open.has_start_ms() ? open.start_ms() : (reverse ? spanEnd : spanBegin);
    t = std::max(spanBegin, std::min(spanEnd, t));

    // next paces forward pictures; shownUntil is when the client finishes showing the reverse
    // groups already sent.
    auto next = std::chrono::steady_clock::now();
    auto shownUntil = next;
    std::uint32_t group = 0;
    // The first picture, and the first after a gap or a step, is sent as a key picture.
    bool forceKey = true;
    while (Alive()) {
        bool silent = false;
        if (!CheckFault(silent))
            return;
        // While silenced or paused without a step, only controls are read, in 50 ms rounds; pacing
        // then restarts from now so no burst follows the pause.
        if (silent || (m_paused && !m_step)) {
            if (!WaitUntil(std::chrono::steady_clock::now() + std::chrono::milliseconds(50)))
                return;
            next = shownUntil = std::chrono::steady_clock::now();
            continue;
        }
        std::int64_t at = 0;
        std::size_t file = 0;
        if (!reverse) {
            // Past the last span the stream ends normally, with an End that holds no error.
            if (!Forward(t, at, file)) {
                Finish(engine::ErrorPair());
                return;
            }
            if (at != t)
                forceKey = true; // skipped a gap
            t = at;
            // A stepped picture is a key one and so is the picture after it; t is not advanced
            // after a step.
            const bool step = m_step;
            if (!SendPicture(t, forceKey || step, 0, false, 0))
                return;
            forceKey = step;
            if (step) {
                m_step = false;
                continue;
            }
            t += StepMs();
            // Downloads send back to back, and controls are not read between their pictures.
            if (m_download)
                continue;
            next += Interval();
            const auto now = std::chrono::steady_clock::now();
            // When sending fell behind, pacing restarts from now instead of catching up in a
            // burst.
            if (next < now)
                next = now;
            if (!WaitUntil(next))
                return;
            continue;
        }

        // Reverse: a group of pictures below t, newest shown first.
        if (!Backward(t, at, file)) {
            Finish(engine::ErrorPair());
            return;
        }
        // A step in reverse sends the instant just below t as a lone key picture and moves t
        // there.
        if (m_step) {
            // One picture back, shown at once (outside any group).
            m_step = false;
            if (!SendPicture(at, true, 0, false, 0))
                return;
            t = at;
            continue;
        }
        // Each picture of the group is to be shown for one interval.
        const int presentMs = static_cast<int>(
            std::chrono::duration_cast<std::chrono::milliseconds>(Interval()).count());
        std::vector<std::int64_t> times;
        {
            const std::int64_t floor = m_spans[file].begin;
            // Up to fps pictures, one StepMs apart, going back from at but never below the file's
            // begin; e.g. 25 fps, speed 0, at=9999, begin 0 gives 9999, 9959, ..., 9039.
            for (int n = 0; n < format.fps && at - n * StepMs() >= floor; ++n)
                times.push_back(at - n * StepMs());
        }
        // Sent oldest first so the group opens with its key picture; t then moves to the oldest,
        // so the next Backward continues just below it.
        std::reverse(times.begin(), times.end());
        ++group;
        for (std::size_t i = 0; i < times.size(); ++i)
            if (!SendPicture(times[i], i == 0, group, i + 1 == times.size(), presentMs))
                return;
        t = times.front();
        // One group ahead of the client: the next group goes out when the
        // client starts showing this one.
        const auto shown = Interval() * static_cast<int>(times.size());
        // If the client has already shown everything sent, this group starts showing now rather
        // than at a moment already past.
        const auto start = std::max(shownUntil, std::chrono::steady_clock::now());
        shownUntil = start + shown;
        // While paused nothing waits here; the paused branch at the top of the loop waits instead.
        if (!m_paused && !WaitUntil(start))
            return;
    }
}

} // namespace

// Runs the whole session on the calling thread and returns once it ends, so the references the
// session holds never outlive this call.
void ServeRecorded(StandinNet::CFrameConnection& connection, const RecordedRequest& request,
                   const std::function<MediaFault()>& faultOf, const std::atomic<bool>& stopping)
{
    CRecordedSession session(connection, request, faultOf, stopping);
    session.Run();
}

} // namespace detail
} // namespace sitesim
