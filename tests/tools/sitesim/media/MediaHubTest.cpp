// The site's video as a peer sees it: the recorders' index, and live and
// recorded streams over the media framing with their checks.
#include <sitesim/SiteDescription.h>
#include <sitesim/media/MediaHub.h>
#include <sitesim/media/RecorderIndex.h>
#include <sitesim/site/WholeSite.h>

#include <Mediafen/engine/Wire.h>
#include <StandinNet/FrameConnection.h>
#include <StandinNet/ProtobufFrames.h>

#include "lwmedia.pb.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <set>

namespace {

namespace engine = Mediafen::engine;
using sitesim::CRecorderIndex;
using sitesim::RecordSegment;

TEST(RecorderIndexTest, SevenDaysOfFilesTheSameForEveryoneWithGapsAndTypes)
{
    // A fixed now makes every call below see the same week.
    const std::int64_t now = 1700000000;
    const std::vector<RecordSegment> week = CRecorderIndex::Files(5, 0, now, now);
    ASSERT_FALSE(week.empty());
    // Asking from 0 clips the list to the retention window, which ends at now.
    EXPECT_GE(week.front().begin, now - CRecorderIndex::kRetentionSeconds);
    EXPECT_EQ(week.back().end, now); // the last file still grows
    std::set<int> types;
    int gaps = 0;
    for (std::size_t i = 0; i < week.size(); ++i) {
        const RecordSegment& file = week[i];
        EXPECT_LT(file.begin, file.end);
        EXPECT_LE(file.end - file.begin, 1200);
        // Files never cross an hour. Using end - 1 lets a file end exactly on the hour: 2400..3600
        // gives 0 and 3599 / 3600 = 0. A file 3590..3610 would give 0 and 1.
        EXPECT_EQ(file.begin / 3600, (file.end - 1) / 3600) << "split at the hour";
        // The size grows linearly with length, so a 600 s file weighs 600 * kBytesPerSecond bytes.
        EXPECT_EQ(file.size, static_cast<std::uint64_t>(file.end - file.begin) * CRecorderIndex::kBytesPerSecond);
        types.insert(file.recordType);
        if (i > 0) {
            EXPECT_GE(file.begin, week[i - 1].end);
            // Files are ordered and never overlap. A strict gap counts, and a file that starts
            // where the last ended does not.
            gaps += file.begin > week[i - 1].end;
        }
    }
    // The week holds all seven record types.
    EXPECT_EQ(types, (std::set<int>{1, 2, 3, 4, 5, 8, 20}));
    EXPECT_GT(gaps, 10);
    // Deterministic: a part of the week is the same files.
    const std::vector<RecordSegment> day = CRecorderIndex::Files(5, now - 2 * 86400, now - 86400, now);
    ASSERT_FALSE(day.empty());
    const auto same = std::find_if(week.begin(), week.end(), [&](const RecordSegment& f) {
        return f.begin == day.front().begin && f.end == day.front().end;
    });
    // The first file of the narrow query appears whole in the week list, so a query range does not
    // change the files it returns.
    EXPECT_NE(same, week.end());
    // Changing the first argument from 6 to 5 moves where the last hour's first file ends.
    EXPECT_NE(CRecorderIndex::Files(6, now - 3600, now, now).front().end,
              CRecorderIndex::Files(5, now - 3600, now, now).front().end);
    // Types asked for only; nothing past now or before the week.
    for (const RecordSegment& file : CRecorderIndex::Files(5, now - 86400, now, now, {8, 20}))
        EXPECT_TRUE(file.recordType == 8 || file.recordType == 20);
    // A range after now, or one ending eight days back (past retention), gives no files.
    EXPECT_TRUE(CRecorderIndex::Files(5, now + 10, now + 3600, now).empty());
    EXPECT_TRUE(CRecorderIndex::Files(5, 0, now - 8 * 86400, now).empty());
}

class MediaHubTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        sitesim::SiteSize size;
        size.parkingLots = 0;
        size.lanes = 0;
        size.encodeDevices = 1;
        size.cameras = 2;
        size.users = 1;
        size.vehicleLists = 0;
        size.records = 0;
        sitesim::SiteDescription description = sitesim::GenerateSite(size);
        // Area 99 is added so that one camera can sit outside every stream media server's area.
        description.areas.push_back(sitesim::SiteArea{99, "AREA0099", "Elsewhere", 0});
        description.cameras[1].areaId = 99; // camera 2: in an area without a stream media server
        site = std::make_unique<sitesim::CWholeSite>(description);
        std::string error;
        // The test stops here if the whole site cannot start, and prints the reason.
        ASSERT_TRUE(site->Start(0, error)) << error;
    }

    // Opens camera `id`'s third stream through the stream media server.
    std::shared_ptr<StandinNet::CFrameConnection> OpenLive(int id, const std::string& password,
                                                           lwmedia::ServerMessage& reply, engine::ErrorPair& error)
    {
        // The device's port and the camera's channel address the video. The credentials go to the
        // stream media server's rtspPort under the device's user name, so a wrong password is
        // refused there.
        const sitesim::SiteDescription& d = site->Site();
        const sitesim::SiteEncodeDevice& device = d.encodeDevices.front();
        lwmedia::ClientMessage request;
        lwmedia::Open* open = request.mutable_open();
        open->set_mode(lwmedia::Open::LIVE);
        open->set_stream_type(2);
        open->mutable_locator()->set_device_address("127.0.0.1");
        open->mutable_locator()->set_device_port(static_cast<std::uint32_t>(device.port));
        // Camera ids are 1-based, so camera 1 is cameras[0].
        open->mutable_locator()->set_channel(d.cameras[static_cast<std::size_t>(id - 1)].channelNo);
        engine::MediaEndpoint sms{"127.0.0.1", static_cast<std::uint16_t>(d.streamMediaServers.front().rtspPort),
                                  device.userName, password};
        // Exchange waits up to 3000 ms. It either returns a connection with the reply filled in,
        // or null with the error pair set.
        return engine::Exchange(sms, request, reply, 3000, error);
    }

    std::unique_ptr<sitesim::CWholeSite> site;
};

TEST_F(MediaHubTest, StreamMediaServerRelaysLiveUnitsOfItsAreasCamerasAfterTheDevicesLogIn)
{
    const std::string password = site->Site().encodeDevices.front().password;
    lwmedia::ServerMessage reply;
    engine::ErrorPair error;
    auto connection = OpenLive(1, password, reply, error);
    // On failure, the error pair's module and code are printed.
    ASSERT_TRUE(connection) << error.module << "," << error.code;
    ASSERT_TRUE(reply.has_open_reply());
    EXPECT_TRUE(reply.open_reply().ok());
    // These are the generated camera's expected 320x180 at 12 fps.
    EXPECT_EQ(reply.open_reply().width(), 320);
    EXPECT_EQ(reply.open_reply().height(), 180);
    EXPECT_EQ(reply.open_reply().fps(), 12);
    // A key unit first, then units with their times and send stamps.
    std::int64_t lastOsd = 0;
    // The stream sends four units.
    for (int i = 0; i < 4; ++i) {
        lwmedia::ServerMessage unit;
        ASSERT_EQ(StandinNet::ReceiveMessage(*connection, unit, 3000), StandinNet::EResult::Ok);
        ASSERT_TRUE(unit.has_unit());
        if (i == 0)
            EXPECT_TRUE(unit.unit().key());
        EXPECT_GT(unit.unit().send_stamp_ns(), 0);
        EXPECT_GE(unit.unit().osd_time_ms(), lastOsd);
        // The OSD time is in milliseconds. Dividing by 1000 gives seconds, which must be within 5
        // of the wall clock.
        EXPECT_LT(std::abs(unit.unit().osd_time_ms() / 1000 - std::time(nullptr)), 5);
        lastOsd = unit.unit().osd_time_ms();
    }
    // While the stream is open, exactly one watcher is counted for camera 1 with the 2 of the
    // request.
    EXPECT_EQ(site->Media()->LiveWatchers(1, 2), 1);
    connection->Close();

    // A wrong password, a camera of another area: refused with their pairs.
    struct Case {
        int camera;
        std::string password;
        int module;
        int code;
    };
    // A wrong password gives the pair 1,1. Camera 2, in area 99 without a server, gives 3,80.
    for (const Case& c : {Case{1, "wrong", 1, 1}, Case{2, password, 3, 80}}) {
        auto refused = OpenLive(c.camera, c.password, reply, error);
        // A refusal still returns a connection, because the server answers with a failed
        // open_reply rather than dropping the link.
        ASSERT_TRUE(refused);
        EXPECT_FALSE(reply.open_reply().ok());
        EXPECT_EQ(reply.open_reply().error().module(), c.module);
        EXPECT_EQ(reply.open_reply().error().code(), c.code);
    }
    const std::vector<sitesim::MediaRequest> requests = site->Media()->Requests();
    // Three requests are logged in order: the successful open, then the two refusals.
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[1].outcome, "refused login");
    EXPECT_EQ(requests[2].outcome, "refused");

    // The port lines name the stream media server and the storage server's video.
    const auto lines = site->PortLines();
    // rfind at position 0 tests for a prefix: the role, index 1, then the address without its
    // port.
    EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                           [](const std::string& l) { return l.rfind("stream-media-server 1 127.0.0.1:", 0) == 0; }),
              lines.end());
    EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                           [](const std::string& l) { return l.rfind("storage-server-video 1 127.0.0.1:", 0) == 0; }),
              lines.end());
}

} // namespace
