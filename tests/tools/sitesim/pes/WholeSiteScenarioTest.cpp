// The whole simulated site: every peer listens at the port the central
// server's description gives, and a scenario's pushes go out from the park
// event server of each step's car park.
#include <Linkmoor/PESCommListener.h>
#include <Linkmoor/ParkEventServerCommWrapper.h>
#include <sitesim/CentralSite.h>
#include <sitesim/CentralServer.h>
#include <sitesim/PesScenario.h>
#include <sitesim/devices/DeviceSimulator.h>
#include <sitesim/nvr/NvrHttpServer.h>
#include <sitesim/pes/ConsoleRequests.h>
#include <sitesim/pes/ParkEventServer.h>
#include <sitesim/pictures/PictureCatalog.h>
#include <sitesim/site/DemoPassages.h>
#include <sitesim/site/LaneSerialPorts.h>
#include <sitesim/site/WholeSite.h>
#include <sitesim/storage/PictureService.h>
#include <VexaNetSDK/VexaNetSDK.h>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include <map>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <thread>

namespace {

// Keeps each space count as a (handle, total) pair. It is a set, so a pair repeated by a later
// push counts once and the test can compare against exactly two pairs.
class CLots : public linkmoor::PESCommListener {
public:
    void OnRecvParkingSpace(int handle, const ParkingLot::ParkingSpaceCount& count) override
    {
        std::lock_guard<std::mutex> guard(lock);
        seen.insert({handle, count.nTotal});
    }
    std::set<std::pair<int, int>> Seen()
    {
        std::lock_guard<std::mutex> guard(lock);
        return seen;
    }
    std::mutex lock;
    std::set<std::pair<int, int>> seen; // (connection, total)
};

TEST(SitesimWholeSite, PeersListenWhereTheDescriptionSaysAndScenariosReachTheirCarPark)
{
    sitesim::SiteSize size;
    // Two servers per kind, which the port-line count below depends on.
    size.servers = 2;
    sitesim::CWholeSite site(sitesim::GenerateSite(size));
    std::string error;
    ASSERT_TRUE(site.Start(0, error)) << error;
    // A second Start is refused.
    EXPECT_FALSE(site.Start(0, error)) << "once";

    // Held: pushed passages replace the central server's description.
    const auto index = site.Central().Site().Index();
    const sitesim::SiteDescription& described = index->Site();
    ASSERT_EQ(described.parkEventServers.size(), 2u);
    // Each port in the description must be the one the running peer listens on, found by index
    // code or by id.
    for (const sitesim::SiteServer& server : described.parkEventServers)
        EXPECT_EQ(server.commandPort, site.ParkEventServer(server.indexCode)->Port()) << server.indexCode;
    for (const sitesim::SiteServer& server : described.storageServers)
        EXPECT_EQ(server.httpPort, site.Storage(server.id)->Port());
    for (const sitesim::SiteServer& server : described.nvrs)
        EXPECT_EQ(server.controlPort, site.NvrPictures(server.id)->Port());
    for (const sitesim::SiteEncodeDevice& device : described.encodeDevices)
        EXPECT_EQ(device.port, site.Devices()->PortOf(device.id));
    for (const sitesim::SiteServer& server : described.streamMediaServers)
        EXPECT_GT(server.rtspPort, 0) << server.indexCode;
    // 16 lines: one for the central server, then one per listening peer of each kind.
    EXPECT_EQ(site.PortLines().size(), 1u + 2 + 2 + 2 + 2 + 3 + 2 + 2)
        << "central, park event, storage, NVR, event servers, devices, stream media servers, storage servers' video";

    // An encoding device reports at log-in the streams the site serves, so
    // the pane's menu offers the sub-stream it plays.
    {
        const sitesim::SiteEncodeDevice& device = described.encodeDevices.front();
        ASSERT_TRUE(VNS_Init());
        VNS_DEVICE_INFO info{};
        const int handle = VNS_Login("127.0.0.1", static_cast<unsigned short>(device.port), device.userName.c_str(),
                                     device.password.c_str(), &info);
        ASSERT_GE(handle, 0);
        // The capability field must equal exactly these three flags OR-ed together, and the log-in
        // handle must be 0 or more.
        EXPECT_EQ(info.byMultiStreamCap, 0x40 | 0x80 | 0x01);
        VNS_Logout(handle);
        VNS_Cleanup();
    }

    // One connection to each car park's server, arming the whole car park.
    CLots lots;
    int initError = 0;
    linkmoor::CParkEventServerCommWrapper& wrapper = linkmoor::CParkEventServerCommWrapper::Instance();
    ASSERT_TRUE(wrapper.Init(initError));
    wrapper.RegisterCommListener(&lots);
    // One central session for user 1 is used to log in to every car park's server.
    const std::string session = site.Central().Site().OpenSession(1);
    std::map<std::string, int> handleOf;
    // One log-in per car park, to the server ParkEventServerOf gives for it, arming only its first
    // gateway. The handles show which connection heard which push.
    for (const sitesim::SiteParkingLot& lot : described.parkingLots) {
        int loginError = 0;
        const int handle = wrapper.LoginCommModule("127.0.0.1", site.ParkEventServerOf(lot.indexCode)->Port(), 1,
                                                   session, loginError);
        ASSERT_GE(handle, 1) << lot.indexCode;
        linkmoor::PESGuardData guard;
        guard.strParkingLotId = lot.indexCode;
        guard.strGatewayId = lot.gateways.front().id;
        guard.bArm = true;
        ASSERT_TRUE(wrapper.Guard(handle, guard));
        handleOf[lot.indexCode] = handle;
    }
    sitesim::CPesScenario scenario;
    // Each car park gets its own total, 301 and 302, so the set shows every push reached only its
    // own car park's connection. The passage names no gateway.
    ASSERT_TRUE(scenario.LoadText(R"({"steps": [
        {"push": "space_count", "parking_lot": "PL0001", "total": 301, "remain": 1},
        {"push": "space_count", "parking_lot": "PL0002", "total": 302, "remain": 2},
        {"push": "passage", "parking_lot": "PL0001", "vehicles": [
            {"record_id": "IN-7", "plate": "AB777", "direction": 0, "pass_time": 1000}]}]})",
                                  error))
        << error;
    std::atomic<bool> stop{false};
    site.PlayScenario(scenario, stop);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Polls for up to 10 s until the two space counts have been heard.
    while (lots.Seen().size() < 2 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    wrapper.UnregisterCommListener(&lots);
    wrapper.Uninit();
    // Exactly two pairs. A push reaching the wrong connection would add a third pair or change a
    // handle.
    EXPECT_EQ(lots.Seen(), (std::set<std::pair<int, int>>{{handleOf["PL0001"], 301}, {handleOf["PL0002"], 302}}));

    // A pushed passage answers later vehicle queries, its pictures at the
    // site's first storage server.
    const auto answer = site.ParkEventServerOf("PL0001")->Console().PassagesMatching("AB7");
    ASSERT_EQ(answer.size(), 1u);
    const int storage = described.storageServers.front().id;
    // URLs are built from the first storage server's id and the catalogue's vehicle and plate
    // paths. The plate URL is in extraText4.
    EXPECT_EQ(answer[0].vehiclePictureUrl,
              sitesim::CPictureCatalog::Url(storage, sitesim::CPictureCatalog::VehiclePath("IN-7")));
    EXPECT_EQ(answer[0].extraText4, sitesim::CPictureCatalog::Url(storage, sitesim::CPictureCatalog::PlatePath("IN-7")));
    EXPECT_TRUE(site.Pictures().HasRecord("IN-7"));

    // It is the central server's record too, in front, with its gateway.
    const auto nowIndex = site.Central().Site().Index();
    const sitesim::SiteDescription& now = nowIndex->Site();
    ASSERT_FALSE(now.passageRecords.empty());
    // The newest record is at the front.
    const sitesim::SitePassageRecord& record = now.passageRecords.front();
    EXPECT_EQ(record.id, "IN-7");
    EXPECT_EQ(record.plate, "AB777");
    EXPECT_EQ(record.passTime, 1000);
    EXPECT_EQ(record.vehicleImageUrl, answer[0].vehiclePictureUrl);
    EXPECT_EQ(record.parkingLot, "PL0001");
    EXPECT_TRUE(record.gatewayId.empty()) << "the push named no lane";
}

// What a console armed at a gateway hears of its passages.
class CPassages : public linkmoor::PESCommListener {
public:
    void OnRecvVehicleInfo(int, const std::vector<linkmoor::PESVehicleInfo>& vehicles) override
    {
        std::lock_guard<std::mutex> guard(lock);
        heard.push_back(vehicles);
    }
    std::vector<std::vector<linkmoor::PESVehicleInfo>> Heard()
    {
        std::lock_guard<std::mutex> guard(lock);
        return heard;
    }
    std::mutex lock;
    std::vector<std::vector<linkmoor::PESVehicleInfo>> heard;
};

TEST(SitesimWholeSite, TheDemosTrafficGivesEachLaneAPassageEveryThirdStepAsCentralRecords)
{
    sitesim::CWholeSite site(sitesim::GenerateSite());
    std::string error;
    ASSERT_TRUE(site.Start(0, error)) << error;
    // The count is taken before the demo, so growth can be measured.
    const std::size_t before = site.Central().Site().Index()->Site().passageRecords.size();
    const sitesim::SiteParkingLot lot = site.Site().parkingLots.front();
    const sitesim::SiteGateway& first = lot.gateways.front();
    sitesim::CParkEventServer* pes = site.ParkEventServerOf(lot.indexCode);
    ASSERT_NE(pes, nullptr);

    // A console armed at the first gateway.
    CPassages passages;
    int initError = 0;
    linkmoor::CParkEventServerCommWrapper& wrapper = linkmoor::CParkEventServerCommWrapper::Instance();
    ASSERT_TRUE(wrapper.Init(initError));
    wrapper.RegisterCommListener(&passages);
    int loginError = 0;
    const int handle =
        wrapper.LoginCommModule("127.0.0.1", pes->Port(), 1, site.Central().Site().OpenSession(1), loginError);
    ASSERT_GE(handle, 1);
    linkmoor::PESGuardData guard;
    guard.strParkingLotId = lot.indexCode;
    guard.strGatewayId = first.id;
    guard.bArm = true;
    ASSERT_TRUE(wrapper.Guard(handle, guard));
    // Confirms the server has recorded the guard before any demo passage is sent.
    ASSERT_TRUE(pes->IsArmed(lot.indexCode, first.id));

    // Three cycles: entry, exit, rest. A lane's screen shows each text for
    // 10 s; at the run command's 4 s a step, a lane's passages are 12 s apart.
    sitesim::CDemoPassages demo(site);
    std::vector<std::size_t> perStep;
    // Nine steps make three cycles of entry, exit and rest. Each step records how many central
    // records it added.
    for (int i = 0; i < 9; ++i) {
        const std::size_t was = site.Central().Site().Index()->Site().passageRecords.size();
        demo.Step();
        perStep.push_back(site.Central().Site().Index()->Site().passageRecords.size() - was);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Polls for up to 10 s for the six passages expected at the first gateway: an entry and an
    // exit in each of three cycles.
    while (passages.Heard().size() < 6 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    wrapper.UnregisterCommListener(&passages);
    wrapper.Uninit();

    const auto index = site.Central().Site().Index();
    const sitesim::SiteDescription& described = index->Site();
    std::size_t gateways = 0;
    for (const sitesim::SiteParkingLot& each : described.parkingLots)
        gateways += each.gateways.size();
    ASSERT_GT(gateways, 0u);
    // One record per passage: a matched entry pushed again is not a second one.
    ASSERT_EQ(described.passageRecords.size(), before + 6 * gateways);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(perStep[static_cast<std::size_t>(i)], i % 3 == 2 ? 0u : gateways) << "step " << i;

    // The first gateway's passages, oldest first: entry, exit with its entry,
    // entry, exit alone, entry, exit of a plate that never entered.
    std::vector<const sitesim::SitePassageRecord*> mine;
    // Records are stored newest first, so walking them in reverse gives oldest first. Only
    // "DEMO-PS-" ids at the first gateway are kept.
    for (auto it = described.passageRecords.rbegin(); it != described.passageRecords.rend(); ++it)
        if (it->gatewayId == first.id && it->id.rfind("DEMO-PS-", 0) == 0)
            mine.push_back(&*it);
    ASSERT_EQ(mine.size(), 6u);
    for (std::size_t i = 0; i < mine.size(); ++i) {
        SCOPED_TRACE(i);
        // Even positions are entries (passageType 0, releaseRule 1). Odd positions are exits
        // (passageType 1, releaseRule 0).
        EXPECT_EQ(mine[i]->passageType, static_cast<int>(i % 2));
        EXPECT_EQ(mine[i]->releaseRule, i % 2 == 0 ? 1 : 0);
        EXPECT_FALSE(mine[i]->vehicleImageUrl.empty());
        EXPECT_TRUE(site.Pictures().HasRecord(mine[i]->id));
    }
    // Exits 1 and 3 share their plates with the entries just before them. Exit 5 is a stranger.
    EXPECT_EQ(mine[1]->plate, mine[0]->plate);
    EXPECT_EQ(mine[3]->plate, mine[2]->plate);
    for (const sitesim::SitePassageRecord& record : described.passageRecords)
        EXPECT_FALSE(record.passageType == 0 && record.plate == mine[5]->plate) << "the stranger never entered";
    // Exit 3 was pushed without its entry, yet a search for its plate still finds something.
    EXPECT_FALSE(pes->Console().PassagesMatching(mine[2]->plate).empty()) << "the exit alone finds its entry";
    // The stranger's plate matches only the stranger's exit.
    EXPECT_EQ(pes->Console().PassagesMatching(mine[5]->plate).size(), 1u) << "only the exit itself";
    // The parking-duration records: an exit's stay runs from its entry; a
    // stranger's from before the records began.
    EXPECT_EQ(mine[1]->stayTime, mine[1]->passTime - mine[0]->passTime);
    EXPECT_EQ(mine[3]->stayTime, mine[3]->passTime - mine[2]->passTime);
    EXPECT_GT(mine[5]->stayTime, 0);
    // The stranger's stay starts before the first recorded entry.
    EXPECT_LT(mine[5]->passTime - mine[5]->stayTime, mine[0]->passTime);
    for (const sitesim::SitePassageRecord* entry : {mine[0], mine[2], mine[4]})
        EXPECT_EQ(entry->stayTime, 0);

    // The exit pushed with its matched entry names where the entry's pictures are served.
    const std::vector<std::vector<linkmoor::PESVehicleInfo>> heard = passages.Heard();
    ASSERT_EQ(heard.size(), 6u);
    // The first exit's push carries two vehicles, the exit and then its matched entry.
    ASSERT_EQ(heard[1].size(), 2u);
    const linkmoor::PESVehicleInfo& matched = heard[1][1];
    EXPECT_EQ(matched.strRecordId, mine[0]->id);
    EXPECT_EQ(matched.strVehiclePictureUrl, mine[0]->vehicleImageUrl);
    EXPECT_EQ(matched.strExtra4, mine[0]->plateImageUrl);
    EXPECT_FALSE(matched.strVehiclePictureUrl.empty());
}

TEST(SitesimWholeSite, TheDemosLaneHardwareLogsRelayCommandsAndScreenTexts)
{
    sitesim::SiteDescription site = sitesim::GenerateSite();
    // Assigns serial ports. The first lane's barrier gets type 1 on port 11.
    sitesim::CLaneSerialPorts::AssignDemoPorts(site);
    const sitesim::SitePassage& entry = site.parkingLots.front().gateways.front().passages.front();
    EXPECT_EQ(entry.barrier.type, 1);
    EXPECT_EQ(entry.barrier.serialPort, 11);
    // The process id keeps parallel runs from sharing a log. It is removed first so that old lines
    // cannot satisfy the search.
    const std::string log = ::testing::TempDir() + "lanes-" + std::to_string(::getpid()) + ".log";
    std::remove(log.c_str());
    sitesim::CLaneSerialPorts ports;
    std::string error;
    ASSERT_TRUE(ports.Start(site, log, error)) << error;
    std::size_t lanes = 0;
    for (const sitesim::SiteParkingLot& lot : site.parkingLots)
        for (const sitesim::SiteGateway& gateway : lot.gateways)
            lanes += gateway.passages.size();
    const auto opened = ports.Ports();
    // One relay board plus one screen per lane. The board, on port 11, comes first.
    ASSERT_EQ(opened.size(), 1 + lanes) << "the relay board and a screen per lane";
    ASSERT_EQ(opened.front().first, 11);

    // As the console writes them: a relay pulse, noise, then a screen's frame in two pieces.
    const int relay = ::open(opened.front().second.c_str(), O_WRONLY | O_NOCTTY);
    const int screen = ::open(opened[1].second.c_str(), O_WRONLY | O_NOCTTY);
    ASSERT_GE(relay, 0);
    ASSERT_GE(screen, 0);
    // Two NUL-terminated relay commands of 9 bytes each, 18 in all. The log must show relay 1 on
    // and then off.
    ASSERT_EQ(::write(relay, "O(001,1)\0O(001,0)\0", 18), 18);
    // 477 bytes = 5 + 470 + 2, with a start byte first, the text at offset 14, an end byte last
    // and zeros elsewhere.
    std::string frame(5 + 470 + 2, '\0');
    frame[0] = static_cast<char>(0xA5);
    const std::string text = "AB 123 Fee 2.50";
    frame.replace(5 + 9, text.size(), text);
    frame[frame.size() - 1] = static_cast<char>(0x5A);
    // "zz" before the start byte is noise the reader has to skip.
    ASSERT_EQ(::write(screen, "zz", 2), 2);
    // Splitting the frame at 100 bytes makes the reader join two pieces.
    ASSERT_EQ(::write(screen, frame.data(), 100), 100);
    ASSERT_EQ(::write(screen, frame.data() + 100, frame.size() - 100), static_cast<ssize_t>(frame.size() - 100));
    std::string lines;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Rereads the whole log every 10 ms until it has three lines or 5 s have passed.
    while (std::count(lines.begin(), lines.end(), '\n') < 3 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(log);
        std::stringstream all;
        all << in.rdbuf();
        lines = all.str();
    }
    ::close(relay);
    ::close(screen);
    // Stops the ports before the log is removed.
    ports.Stop();
    std::remove(log.c_str());
    // The log names each port as "COM" followed by its number.
    const std::string screenPort = "COM" + std::to_string(opened[1].first);
    EXPECT_NE(lines.find(" COM11 relay 1 on\n"), std::string::npos) << lines;
    EXPECT_NE(lines.find(" COM11 relay 1 off\n"), std::string::npos) << lines;
    EXPECT_NE(lines.find(" " + screenPort + " screen AB 123 Fee 2.50\n"), std::string::npos) << lines;
}

} // namespace
