// The resource factory's edge cases, one table per family, with a central
// server current (net zone 1) as after a log-in.
#include "DownloadTestSupport.h"

#include "controller/Service/ResourceFactory/ResourceFactory.h"
#include "logical/LogicalResource/AlarmInput.h"
#include "logical/LogicalResource/AlarmInputManager.h"
#include "logical/LogicalResource/AreaManager.h"
#include "logical/LogicalResource/Camera.h"
#include "logical/LogicalResource/CameraManager.h"
#include "logical/PhysicalResource/EncDevice.h"
#include "logical/PhysicalResource/EncDeviceManager.h"
#include "logical/PhysicalResource/Server/CVRServer.h"
#include "logical/PhysicalResource/Server/CVRServerManager.h"
#include "logical/SPM/SPM.h"
#include "logical/SPM/SPMManager.h"
#include "tests/logical/Common/AssertRecorder.h"

#include <Plinth/TimeUtil.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>

namespace {

using namespace ParkingLot;
using namespace rpc_protobuf;

// Fixture for the factory edge cases. All tests share one logged-in site for the whole suite, and
// every test starts and ends with the download managers emptied, so no test sees another test's
// records.
class ResourceFactoryTest : public ::testing::Test {
protected:
    // Runs once for the suite. The site is assigned before the check, so if the log-in failed,
    // s_site is still set but not Ready, and every test's SetUp then fails on its own check.
    static void SetUpTestSuite()
    {
        sitesim::SiteDescription site = sitesim::GenerateSite();
        s_site = &lwtest::SharedSite(site);
        ASSERT_TRUE(s_site->Ready());
    }
    static void TearDownTestSuite()
    {
        // Only the pointer is dropped here. The shared site itself lives on until after the last
        // test of the program.
        s_site = nullptr;
    }
    void SetUp() override
    {
        ASSERT_TRUE(s_site && s_site->Ready());
        // The server rows pick the network entry of zone 1, so the current central server must sit
        // in zone 1 for their expected addresses to hold.
        ASSERT_EQ(Spm().GetNetZoneId(), 1);
        // Empties the managers before each test as well as after it, so a test does not depend on
        // which test ran before it.
        lwtest::ClearDownloadedResources();
    }
    void TearDown() override { lwtest::ClearDownloadedResources(); }
    // Dereferences the current SPM without checking it. This relies on the log-in that SetUp has
    // just checked.
    static CSPM& Spm() { return *CSPMManager::Instance().GetCurrentSPM(); }

    // Builds the data list the factory reads by filling m_vecData directly, so a test can pass any
    // records, including empty lists and duplicates.
    template <class T>
    static SPMDataList<T> List(std::vector<T> records)
    {
        SPMDataList<T> list(nullptr);
        list.m_vecData = std::move(records);
        return list;
    }
    static SPMCVRServerNet Net(int zone, const std::string& ip, int port)
    {
        SPMCVRServerNet net;
        net.m_nNetZoneId = zone;
        net.m_strIp = ip;
        net.m_nPort = port;
        return net;
    }
    static SPMCVRServer Cvr(int id, const std::string& name, std::vector<SPMCVRServerNet> nets)
    {
        SPMCVRServer cvr;
        cvr.m_nId = id;
        cvr.m_strName = name;
        cvr.m_vecNets = std::move(nets);
        return cvr;
    }
    // In the tables, a server id of -1 stands for an area with no stream media server. Such an
    // area is passed over when a camera's server is chosen.
    static SPMGroup Area(int id, int sms, std::vector<int> cameras)
    {
        SPMGroup group;
        group.m_nId = id;
        group.m_strName = "area " + std::to_string(id);
        group.m_nSmsId = sms;
        group.m_vecCameraIds = std::move(cameras);
        return group;
    }
    // Every device gets digital start channel 33, so the camera channel numbers below count from
    // 33 on that device.
    static void AddDevices(std::vector<int> ids)
    {
        std::vector<SPMEncodeDevice> devices;
        for (int id : ids) {
            SPMEncodeDevice device;
            device.m_nId = id;
            device.m_strName = "device " + std::to_string(id);
            device.m_nDigitalStartChannel = 33;
            devices.push_back(device);
        }
        const auto list = List(devices);
        // ASSERT inside a helper only returns from the helper, so the calling test goes on even
        // when the devices were not created.
        ASSERT_TRUE(CResourceFactory<CEncDeviceManager>::CreateResourceFromRawData(&list));
    }
    static SPMCamera Camera(int id, int device, int channel)
    {
        SPMCamera camera;
        camera.m_nId = id;
        camera.m_nDeviceId = device;
        camera.m_nChannelNo = channel;
        camera.m_strName = "camera " + std::to_string(id);
        return camera;
    }

    static lwtest::CLoggedInSite* s_site;
};

lwtest::CLoggedInSite* ResourceFactoryTest::s_site = nullptr;

TEST_F(ResourceFactoryTest, Servers)
{
    struct Row {
        const char* name;
        std::vector<SPMCVRServer> records;
        std::size_t count;
        std::string chosenName, address;
        int port;
        std::size_t netInfos;
        int lastError;
    };
    const std::vector<Row> rows = {
        {"one entry of the console's zone", {Cvr(3, "a", {Net(2, "10.0.0.2", 1), Net(1, "127.0.0.1", 8000)})}, 1, "a",
         "127.0.0.1", 8000, 2, 0},
        {"no entry of the zone: empty address, port 0, all entries kept", {Cvr(3, "a", {Net(2, "10.0.0.2", 1)})}, 1,
         "a", "", 0, 1, 0},
        {"two entries of the zone: the later wins",
         {Cvr(3, "a", {Net(1, "127.0.0.1", 8000), Net(1, "127.0.0.3", 8001)})}, 1, "a", "127.0.0.3", 8001, 2, 0},
        {"the same id twice: the first stays", {Cvr(3, "a", {Net(1, "127.0.0.1", 1)}), Cvr(3, "b", {})}, 1, "a",
         "127.0.0.1", 1, 1, 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Every row uses id 3, so the managers are emptied per row; otherwise a later row would
        // collide with the server an earlier row made.
        lwtest::ClearDownloadedResources();
        // Records the assertion texts raised while it lives. The duplicate-id row is expected to
        // raise one.
        AssertRecorder asserts;
        const auto list = List(row.records);
        EXPECT_TRUE(CResourceFactory<CCVRServerManager>::CreateResourceFromRawData(&list));
        EXPECT_EQ(CCVRServerManager::Instance().GetCount(), row.count);
        std::shared_ptr<CCVRServer> server;
        ASSERT_TRUE(CCVRServerManager::Instance().Find(server, 3u));
        const tessel::CVRServerStruct record = server->GetCVRServerStruct();
        EXPECT_EQ(record.name, row.chosenName);
        EXPECT_EQ(record.address, row.address);
        EXPECT_EQ(record.port, row.port);
        // The server type is the same value in every row, whatever entries the row gives.
        EXPECT_EQ(record.serverType, 20012);
        EXPECT_EQ(server->GetNetInfos().size(), row.netInfos);
        EXPECT_EQ(CCVRServerManager::Instance().GetLastError(), row.lastError);
        // The manager keeps its last error: the row that set it comes last.
    }
}

TEST_F(ResourceFactoryTest, CamerasAndAlarmInputs)
{
    // Devices 1 and 2 exist. Camera 12 names device 9, which is never added.
    AddDevices({1, 2});
    // Camera 10 is listed by areas 1 (no server), 2 (server 3) and 4 (server 5). The rows expect
    // 3, so the first listing area that has a server gives the camera its server. Camera 11 is
    // listed by areas 1 and 4 and gets 5.
    const auto areas = List(std::vector<SPMGroup>{Area(1, -1, {10, 11}), Area(2, 3, {10, 12}), Area(4, 5, {10, 11})});
    ASSERT_TRUE(CResourceFactory<CAreaManager>::CreateResourceFromRawData(&areas));

    AssertRecorder asserts;
    // Camera 10 comes twice, on channels 33 and then 36 of device 1. The manager is expected to
    // set last error 3, and device 1 is expected to end with two channels, for cameras 10 and 11.
    const auto cameras = List(std::vector<SPMCamera>{Camera(10, 1, 33), Camera(11, 1, 34), Camera(12, 9, 35),
                                                      Camera(13, 2, 33), Camera(10, 1, 36)});
    EXPECT_TRUE(CResourceFactory<SPMCamera>::CreateResourceFromRawData(&cameras));

    struct Row {
        const char* name;
        int id;
        bool made;
        int smsOfArea;
    };
    const std::vector<Row> rows = {
        {"listed by areas 1 (no server), 2 and 4: area 2", 10, true, 3},
        {"listed by areas 1 and 4: area 4", 11, true, 5},
        {"its device is missing: skipped", 12, false, 0},
        {"the next camera of a known device is made; in no area", 13, true, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::shared_ptr<CCamera> camera;
        // Find's boolean result is compared with made, so the row for the skipped camera passes
        // only when no camera was created.
        EXPECT_EQ(CCameraManager::Instance().Find(camera, static_cast<unsigned>(row.id)), row.made);
        if (row.made)
            EXPECT_EQ(camera->GetSMSId(), row.smsOfArea);
    }
    EXPECT_EQ(CCameraManager::Instance().GetLastError(), 3) << "camera 10 came twice";
    std::shared_ptr<CEncDevice> device;
    ASSERT_TRUE(CEncDeviceManager::Instance().Find(device, 1u));
    std::vector<std::shared_ptr<CChannel>> channels;
    device->GetChannels(channels);
    EXPECT_EQ(channels.size(), 2u) << "the device updated its channel 10";
    const std::vector<std::string> texts = asserts.Texts();
    // The skipped camera 12 is expected to raise an assertion whose text is "0".
    EXPECT_NE(std::find(texts.begin(), texts.end(), "0"), texts.end()) << "the missing device is reported";

    // Alarm inputs: the first area with a stream media server, membership not tested.
    const auto areas57 = List(std::vector<SPMGroup>{Area(5, -1, {}), Area(7, 3, {})});
    // These areas replace the earlier ones. Area 5 has no server and area 7 has server 3, so an
    // alarm input should get 3.
    ASSERT_TRUE(CResourceFactory<CAreaManager>::CreateResourceFromRawData(&areas57));
    SPMIO input;
    input.m_nId = 40;
    input.m_nDeviceId = 2;
    input.m_nChannelNo = 1;
    // A copy of the input on the absent device 9. It is expected to be skipped, just as camera 12
    // was.
    SPMIO lost = input;
    lost.m_nId = 41;
    lost.m_nDeviceId = 9;
    const auto inputs = List(std::vector<SPMIO>{input, lost});
    EXPECT_TRUE(CResourceFactory<SPMIO>::CreateResourceFromRawData(&inputs));
    std::shared_ptr<CAlarmInput> alarmInput;
    ASSERT_TRUE(CAlarmInputManager::Instance().Find(alarmInput, 40u));
    // Area 7 is the first area with a server, so its server 3 is used even though neither area
    // lists the input.
    EXPECT_EQ(alarmInput->GetSMSId(), 3);
    EXPECT_FALSE(CAlarmInputManager::Instance().Find(alarmInput, 41u));
}

TEST_F(ResourceFactoryTest, AreasWithAnIdTwice)
{
    // Id 1 repeats at the third record. The call is expected to fail and keep only areas 1 and 2,
    // so area 3, which comes after the duplicate, is never added.
    const auto areas = List(std::vector<SPMGroup>{Area(1, 1, {}), Area(2, 1, {}), Area(1, 1, {}), Area(3, 1, {})});
    AssertRecorder asserts;
    EXPECT_FALSE(CResourceFactory<CAreaManager>::CreateResourceFromRawData(&areas));
    EXPECT_EQ(CAreaManager::Instance().GetCount(), 2u);
    const auto again = List(std::vector<SPMGroup>{Area(9, 1, {})});
    // A second call replaces the manager's whole content: after the two areas from the failed
    // call, only area 9 is left.
    EXPECT_TRUE(CResourceFactory<CAreaManager>::CreateResourceFromRawData(&again));
    EXPECT_EQ(CAreaManager::Instance().GetCount(), 1u) << "areas replace the manager's content";
}

TEST_F(ResourceFactoryTest, TheCurrentServersValues)
{
    // The old zone is saved so it can be restored after the rows. Tokyo makes local time differ
    // from UTC, so the 600-second row passes only if the server's text is read as UTC.
    const char* const previousTz = std::getenv("TZ");
    const std::string savedTz = previousTz ? previousTz : "";
    setenv("TZ", "Asia/Tokyo", 1);
    tzset();

    const std::time_t now = std::time(nullptr);
    // Formats a time as UTC text in the form "YYYY-MM-DD HH:MM:SS", such as the server would send.
    auto utcText = [](std::time_t t) {
        std::tm tm{};
        gmtime_r(&t, &tm);
        char text[32];
        std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &tm);
        return std::string(text);
    };
    auto times = [](std::vector<std::string> texts) {
        SPMDataList<tessel::SPMCurrentTime> list(nullptr);
        for (const std::string& text : texts)
            list.m_vecData.push_back(tessel::SPMCurrentTime{0, text});
        return list;
    };
    struct Row {
        const char* name;
        std::vector<std::string> texts;
        bool result;
        int difference; // -1: unchanged (77)
    };
    // An empty list succeeds and changes nothing. A single record 600 s ahead of now should set
    // the difference to about 600. Two records, or text that cannot be read, make the call fail
    // and leave 77.
    const std::vector<Row> rows = {
        {"none: unchanged", {}, true, 77},
        {"the server 600 s ahead", {utcText(now + 600)}, true, 600},
        {"two records: unchanged", {utcText(now), utcText(now)}, false, 77},
        {"unreadable: unchanged", {"yesterday noon"}, false, 77},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Sets a known value before each row, so an "unchanged" row can check that 77 is still
        // there.
        Spm().SetTimeDifference(77);
        const auto list = times(row.texts);
        EXPECT_EQ(CResourceFactory<tessel::SPMCurrentTime>::CreateResourceFromRawData(&list), row.result);
        // The tolerance of 2 s covers the seconds that may pass between taking now and the factory
        // reading its own clock.
        EXPECT_NEAR(Spm().GetTimeDifference(), row.difference, 2);
    }
    // Restores the saved zone, or removes TZ if it was unset, before the rest of the test, which
    // does not depend on the zone.
    if (previousTz)
        setenv("TZ", savedTz.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();

    // The configuration without the flag leaves it; an empty vehicle list empties the stored one.
    Spm().SetDisplayCountry(true);
    const SPMDataList<tessel::SPMSystemConfig> noConfig(nullptr);
    // An empty configuration list fails and leaves the display flag set to true.
    EXPECT_FALSE(CResourceFactory<tessel::SPMSystemConfig>::CreateResourceFromRawData(&noConfig));
    EXPECT_TRUE(Spm().IsDisplayCountry());
    Spm().SetLprVehicleList({tessel::SPMLprVehicleList{"list", "red", "VL1"}});
    const SPMDataList<tessel::SPMLprVehicleList> noLists(nullptr);
    // An empty vehicle list succeeds and clears the stored list, so the following read reports
    // nothing.
    EXPECT_TRUE(CResourceFactory<tessel::SPMLprVehicleList>::CreateResourceFromRawData(&noLists));
    std::vector<tessel::SPMLprVehicleList> lists;
    EXPECT_FALSE(Spm().GetLprVehicleList(lists)) << "nothing stored";
    // An empty permission list changes nothing.
    const SPMDataList<SPMPermission> noPermission(nullptr);
    EXPECT_TRUE(CResourceFactory<SPMPermission>::CreateResourceFromRawData(&noPermission));
}

} // namespace
