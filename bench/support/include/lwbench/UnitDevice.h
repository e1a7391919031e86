#pragma once

// A stand-in device for the video benchmarks: it plays prepared access units
// to one viewer at the stream's rate, stamping each as it goes out, so the
// viewer's paint can be timed against the send.

#include <Mediafen/engine/Wire.h>
#include <StandinNet/FrameConnection.h>
#include <StandinNet/ProtobufFrames.h>
#include <sitesim/SiteDescription.h>
#include <sitesim/media/H264Encoder.h>

#include "lwmedia.pb.h"

#include <chrono>
#include <cstdint>
#include <ctime>
#include <memory>
#include <string>
#include <thread>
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

// Serves the units `unitsOf(channel)` names for the channel the viewer opens,
// then stays open until the viewer goes, as a live stream would. Returns the
// CPU the serving thread spent (nanoseconds), so a benchmark can leave it out.
template <class UnitsOf>
std::int64_t ServePreparedUnits(const std::shared_ptr<StandinNet::CFrameConnection>& connection,
                                const UnitStream& stream, const std::string& nonce, UnitsOf unitsOf)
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
        unit->set_send_stamp_ns(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                    std::chrono::steady_clock::now().time_since_epoch())
                                    .count());
        if (StandinNet::SendMessage(*connection, message) != StandinNet::EResult::Ok)
            break;
    }
    std::string ignored;
    while (connection->ReceiveFrame(ignored, 50) == StandinNet::EResult::Timeout && connection->IsOpen()) {
    }
    return ThreadCpuNs() - cpu0;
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
