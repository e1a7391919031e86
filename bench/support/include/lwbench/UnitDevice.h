#pragma once

// A stand-in device for the video benchmarks: it plays prepared access units
// to one viewer at the stream's rate, stamping each as it goes out, so the
// viewer's paint can be timed against the send, and keeps every stamp it
// sent, so the pictures never painted are counted too.

#include <Mediafen/engine/Wire.h>
#include <StandinNet/FrameConnection.h>
#include <StandinNet/ProtobufFrames.h>
#include <sitesim/SiteDescription.h>
#include <sitesim/media/H264Encoder.h>

#include "lwmedia.pb.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace lwbench {

inline std::int64_t ThreadCpuNs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<std::int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

struct UnitStream {
    int width = 0;
    int height = 0;
    int fps = 25;
};

// The send stamps of every picture the device sent, one list per stream in
// the order sent; any thread.
class CSentPictures {
public:
    std::size_t OpenStream()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_streams.emplace_back();
        return m_streams.size() - 1;
    }
    void Sent(std::size_t stream, std::int64_t stampNs)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        if (stream >= m_streams.size())
            return; // a stream of a run already cleared
        m_streams[stream].push_back(stampNs);
        ++m_count;
    }
    std::vector<std::vector<std::int64_t>> Streams() const
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_streams;
    }
    std::size_t Count() const
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_count;
    }
    void Clear()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_streams.clear();
        m_count = 0;
    }

private:
    mutable std::mutex m_lock;
    std::vector<std::vector<std::int64_t>> m_streams;
    std::size_t m_count = 0;
};

// Serves the units `unitsOf(channel)` names for the channel the viewer opens,
// then stays open until the viewer goes, as a live stream would; each stamp
// sent goes to `sent`. Returns the CPU the serving thread spent
// (nanoseconds), so a benchmark can leave it out.
template <class UnitsOf>
std::int64_t ServePreparedUnits(const std::shared_ptr<StandinNet::CFrameConnection>& connection,
                                const UnitStream& stream, const std::string& nonce, UnitsOf unitsOf,
                                CSentPictures& sent)
{
    const std::int64_t cpu0 = ThreadCpuNs();
    connection->SetMaxFrameSize(Mediafen::engine::kMaxMediaFrame);
    lwmedia::Hello hello;
    hello.set_nonce(nonce);
    StandinNet::SendMessage(*connection, hello);
    lwmedia::ClientMessage request;
    if (StandinNet::ReceiveMessage(*connection, request, 5000) != StandinNet::EResult::Ok || !request.has_open())
        return ThreadCpuNs() - cpu0;
    const std::vector<sitesim::EncodedUnit>& units = unitsOf(request.open().locator().channel());
    lwmedia::ServerMessage reply;
    reply.mutable_open_reply()->set_ok(true);
    reply.mutable_open_reply()->set_width(stream.width);
    reply.mutable_open_reply()->set_height(stream.height);
    reply.mutable_open_reply()->set_fps(stream.fps);
    StandinNet::SendMessage(*connection, reply);
    const std::size_t sentStream = sent.OpenStream();
    auto next = std::chrono::steady_clock::now();
    for (std::size_t i = 0; i < units.size() && connection->IsOpen(); ++i) {
        std::this_thread::sleep_until(next);
        next += std::chrono::milliseconds(1000 / stream.fps);
        lwmedia::ServerMessage message;
        lwmedia::AccessUnit* unit = message.mutable_unit();
        unit->set_pts(static_cast<std::int64_t>(i) * 90000 / stream.fps);
        unit->set_key(units[i].key);
        unit->set_data(units[i].data);
        unit->set_osd_time_ms(1700000000000 + static_cast<std::int64_t>(i) * 40);
        const std::int64_t stampNs = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                         std::chrono::steady_clock::now().time_since_epoch())
                                         .count();
        unit->set_send_stamp_ns(stampNs);
        if (StandinNet::SendMessage(*connection, message) != StandinNet::EResult::Ok)
            break;
        sent.Sent(sentStream, stampNs);
    }
    std::string ignored;
    while (connection->ReceiveFrame(ignored, 50) == StandinNet::EResult::Timeout && connection->IsOpen()) {
    }
    return ThreadCpuNs() - cpu0;
}

// A picture the viewer painted: its send stamp and when it was painted.
struct PaintedPicture {
    std::int64_t sentNs;
    std::int64_t paintedNs;
};

// Every picture sent, from its send stamp to the glass. A picture never
// painted was dropped (replaced before it was shown: a live view behind its
// peer skips pictures); it counts as late, until a later picture of its
// stream reached the glass, or, when none did, until `endNs` (the stream
// stalled: the picture is lost, a lower bound).
struct GlassToGlass {
    std::vector<double> latenciesMs;
    std::vector<std::int64_t> sentNs; // beside the latencies
    std::size_t sent = 0;
    std::size_t painted = 0;
    std::size_t dropped = 0; // never painted, a later picture was
    std::size_t lost = 0;    // never painted, nor anything after it
    std::size_t silentStreams = 0; // streams that sent and painted nothing
};

inline std::int64_t SteadyNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// After a run's play time the benchmark waits for the last pictures: until
// every stream has sent all it had and painted its last, or nothing more was
// sent or painted for kQuietMs, at most kSettleLimitMs.
constexpr std::int64_t kQuietMs = 1000;
constexpr std::int64_t kSettleLimitMs = 20000;

inline bool EveryStreamEnded(const CSentPictures& sent, std::size_t streams, std::size_t perStream,
                             const std::vector<PaintedPicture>& painted)
{
    const std::vector<std::vector<std::int64_t>> all = sent.Streams();
    if (all.size() != streams)
        return false;
    for (const std::vector<std::int64_t>& stream : all) {
        if (stream.size() != perStream ||
            std::none_of(painted.begin(), painted.end(),
                         [last = stream.back()](const PaintedPicture& p) { return p.sentNs == last; }))
            return false;
    }
    return true;
}

inline GlassToGlass Account(const CSentPictures& sent, const std::vector<PaintedPicture>& painted,
                            std::int64_t endNs)
{
    // Send stamps are nanoseconds of one clock, unique in practice.
    std::unordered_map<std::int64_t, std::int64_t> paintedAt;
    for (const PaintedPicture& picture : painted)
        paintedAt.emplace(picture.sentNs, picture.paintedNs);
    GlassToGlass out;
    for (const std::vector<std::int64_t>& stream : sent.Streams()) {
        const std::size_t paintedBefore = out.painted;
        std::int64_t nextPaintedNs = -1; // of a later picture of the stream
        for (auto it = stream.rbegin(); it != stream.rend(); ++it) {
            const auto found = paintedAt.find(*it);
            std::int64_t glassNs = 0;
            if (found != paintedAt.end()) {
                ++out.painted;
                glassNs = found->second;
                nextPaintedNs = nextPaintedNs < 0 ? glassNs : std::min(nextPaintedNs, glassNs);
            } else if (nextPaintedNs >= 0) {
                ++out.dropped;
                glassNs = nextPaintedNs;
            } else {
                ++out.lost;
                glassNs = endNs;
            }
            out.latenciesMs.push_back(static_cast<double>(glassNs - *it) / 1e6);
            out.sentNs.push_back(*it);
            ++out.sent;
        }
        if (!stream.empty() && out.painted == paintedBefore)
            ++out.silentStreams;
    }
    return out;
}

// A site of one encoder on loopback `port` with `cameras` channels, camera
// N on channel N.
inline sitesim::SiteDescription OneEncoderSite(std::uint16_t port, const std::string& encoderName,
                                               const std::string& cameraName, int cameras)
{
    sitesim::SiteDescription site;
    sitesim::SiteEncodeDevice encoder;
    encoder.id = 1;
    encoder.name = encoderName;
    encoder.port = port;
    encoder.password = "Bench0001!";
    site.encodeDevices.push_back(encoder);
    for (int i = 1; i <= cameras; ++i) {
        sitesim::SiteCamera camera;
        camera.id = i;
        camera.name = cameraName + " " + std::to_string(i);
        camera.deviceId = 1;
        camera.channelNo = i;
        site.cameras.push_back(camera);
    }
    return site;
}

} // namespace lwbench
