// The console's playback addresses: the span check, the four address forms
// with their net-zone rules, the walk over a camera's storage locations and
// the recorder to log in to.

#include "Common/AssertRecorder.h"
#include "PhysicalResource/LogCapture.h"

#include "logical/LogicalResource/Area.h"
#include "logical/LogicalResource/Camera.h"
#include "logical/LogicalResource/CameraManager.h"
#include "logical/PhysicalResource/Channel.h"
#include "logical/PhysicalResource/EncDevice.h"
#include "logical/PhysicalResource/Server/CVRServer.h"
#include "logical/PhysicalResource/Server/CVRServerManager.h"
#include "logical/PhysicalResource/Server/CurrentSession.h"
#include "logical/PhysicalResource/Server/NVRServer.h"
#include "logical/PhysicalResource/Server/NVRServerManager.h"
#include "logical/PhysicalResource/Server/SMSManager.h"
#include "logical/PhysicalResource/Server/StorageServer.h"
#include "logical/PhysicalResource/Server/StorageServerManager.h"
#include "logical/PhysicalResource/Server/StreamMediaServer.h"
#include "logical/PlayBack/PlayBackFileHelp.h"
#include "logical/PlayBack/PlaybackAddress.h"

#include <Mediafen/engine/Wire.h>
#include <Plinth/Error.h>
#include <Rewindle/PlaybackFile.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace ParkingLot;
using Rewindle::CPlaybackFile;

constexpr std::int64_t kBegin = 1700000000; // 2023-11-14 22:13:20 UTC
constexpr std::int64_t kEnd = kBegin + 10;
const char kRange[] = "?range=20231114T221320-20231114T221330";
const char kDeviceRange[] = "?range=20231114T221320Z-20231114T221330Z";
const char kSecret[] = ":@/%";

// The console logged in to a central server of net zone 3 (or none).
class CZoneSession : public details::ISessionSource {
public:
    explicit CZoneSession(int zone, bool current = true) : m_zone(zone), m_current(current)
    {
        details::SetSessionSource(this);
    }
    ~CZoneSession() { details::SetSessionSource(nullptr); }
    bool GetCurrentNetZoneIds(tessel::ServerNetZoneIds& ids) override
    {
        ids.curNetZoneId = m_zone;
        return m_current;
    }
    int GetCurrentUserId() override { return 1; }
    std::string GetCurrentSessionId() override { return "s"; }

private:
    int m_zone;
    bool m_current;
};

ServerConfigStruct Config(int id, int type, const std::string& name, const std::string& user,
                          const std::string& password)
{
    ServerConfigStruct config;
    config.base.serverId = id;
    config.base.serverType = type;
    config.base.name = name;
    config.userName = user;
    config.password = password;
    return config;
}

class PlayBackFileHelpTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("TZ", "UTC", 1);
        tzset();
        tessel::LoginParam login;
        login.address = "192.168.1.9";
        login.port = 8000;
        login.userName = "adm@in";
        login.password = kSecret;
        device = std::make_shared<CEncDevice>(1, 90, "Encoder", login, "SN", 1, 33, 0, 0, 0, 1, 0, 0);

        // Stream media server 5: the console's zone 3, installed in zone 8.
        CSMSManager::Instance().Add(5, std::make_shared<CStreamMediaServer>(
                                           Config(5, 0, "SMS", "", ""),
                                           std::vector<CStreamMediaServer::NetInfo>{{false, "10.0.0.5", 3, 0, 554, 0},
                                                                                    {true, "172.16.0.5", 8, 0, 1554, 0}},
                                           554, 0, ""));
        // 6 has no entry of zone 3.
        CSMSManager::Instance().Add(6, std::make_shared<CStreamMediaServer>(
                                           Config(6, 0, "SMS 6", "", ""),
                                           std::vector<CStreamMediaServer::NetInfo>{{true, "10.0.6.1", 5, 0, 554, 0},
                                                                                    {false, "10.0.6.2", 6, 0, 554, 0}},
                                           554, 0, ""));
        const auto storage = [](int id, int zoneA, int zoneB) {
            return std::make_shared<CStorageServer>(
                Config(id, 0, "Storage", "", ""),
                std::vector<CStorageServer::NetInfo>{{false, "10.0.0.41", zoneA, 1, 2, 8554, 4},
                                                     {false, "10.1.0.41", zoneB, 1, 2, 9554, 4}},
                8554, 2);
        };
        CStorageServerManager::Instance().Add(41, storage(41, 3, 4));
        CStorageServerManager::Instance().Add(42, storage(42, 4, 5));
        // Recorders: the stream media server's own zone 8 holds 172.16.x, the console's zone 10.0.x.
        const auto cvr = [](int id, int zoneA, int zoneB) {
            return std::make_shared<CCVRServer>(
                Config(id, tessel::Device::CVRServer, "CVR " + std::to_string(id), "cvr", kSecret),
                std::vector<CCVRServer::NetInfo>{{0, "10.0.0.51", zoneA, 9001}, {1, "172.16.0.51", zoneB, 9000}});
        };
        CCVRServerManager::Instance().Add(51, cvr(51, 3, 8));
        CCVRServerManager::Instance().Add(52, cvr(52, 1, 2));
        const auto nvr = [](int id, int zoneA, int zoneB) {
            return std::make_shared<CNVRServer>(
                Config(id, tessel::Device::NVRServer, "NVR " + std::to_string(id), "nvr", std::string("p") + kSecret),
                std::vector<CNVRServer::NetInfo>{{false, "10.0.0.61", zoneA, 8001, 80},
                                                 {true, "172.16.0.61", zoneB, 8000, 80}});
        };
        CNVRServerManager::Instance().Add(61, nvr(61, 3, 8));
        CNVRServerManager::Instance().Add(62, nvr(62, 1, 2));
    }

    void TearDown() override
    {
        for (auto& camera : cameras)
            camera->Detach();
        CCameraManager::Instance().Clear();
        CSMSManager::Instance().Clear();
        CStorageServerManager::Instance().Clear();
        CCVRServerManager::Instance().Clear();
        CNVRServerManager::Instance().Clear();
        cameras.clear();
        channels.clear();
        if (device)
            device->ClearElements();
    }

    // A camera of the device's channel 2, in an area with that stream media server (-1 none).
    int AddCamera(int smsId, std::vector<tessel::StorageMediumStruct> storages)
    {
        const unsigned id = 200 + static_cast<unsigned>(cameras.size());
        auto channel = std::make_shared<CChannel>(id, "Lane " + std::to_string(id), 0, 2, 0, 0, storages, "", -1,
                                                  device);
        auto area = std::make_shared<CArea>(id, "Area", -1, smsId, 1);
        auto camera = std::make_shared<CCamera>(channel, area);
        CCameraManager::Instance().Add(id, camera);
        channels.push_back(channel);
        cameras.push_back(camera);
        return static_cast<int>(id);
    }

    std::shared_ptr<CEncDevice> device;
    std::vector<std::shared_ptr<CChannel>> channels;
    std::vector<std::shared_ptr<CCamera>> cameras;
};

TEST_F(PlayBackFileHelpTest, AddressOfEachStorageKindFollowsItsServersAndNetZones)
{
    const std::string device = std::string("rtsp://adm%40in:%3A%40%2F%25@10.0.0.5:554/file/dvr://192.168.1.9:8000/0/"
                                           "channels/2") + kDeviceRange;
    const std::string cvr =
        std::string("rtsp://cvr:%3A%40%2F%25@10.0.0.5:554/file/cvr://172.16.0.51:9000/0/tracks/trk-3") + kRange;
    const std::string nvr =
        std::string("rtsp://nvr:p%3A%40%2F%25@10.0.0.5:554/file/cvr://172.16.0.61:8000/0/tracks/trk-4") + kRange;
    const std::string storage =
        std::string("rtsp://10.0.0.41:8554/file/tracks/%7Btrk-2%7D") + kRange + "&recordtype=1|2|3|4|5|8|20";
    struct Case {
        const char* name;
        int sms;
        tessel::StorageMediumStruct store;
        bool built;
        int fileType;
        std::string url;
        const char* log; // the error line, or null
    } const cases[] = {
        {"device via sms", 5, {0, 1, ""}, true, CPlaybackFile::DVRFile, device, nullptr},
        {"device without sms", -1, {0, 1, ""}, true, CPlaybackFile::DVRFile, "", nullptr},
        {"device, sms outside zone", 6, {0, 1, ""}, false, 0, "", "Failed to get sms net zone information"},
        {"storage", -1, {41, 2, "{trk-2}"}, true, CPlaybackFile::SSFile, storage, nullptr},
        {"storage with sms", 5, {41, 2, "{trk-2}"}, true, CPlaybackFile::SSFile, storage, nullptr},
        {"storage outside zone", -1, {42, 2, "t"}, false, 0, "", "Failed to get rs net zone information"},
        {"cvr via sms", 5, {51, 3, "trk-3"}, true, CPlaybackFile::CVRFile, cvr, nullptr},
        {"cvr without sms", -1, {51, 3, "trk-3"}, true, CPlaybackFile::CVRFile, "", nullptr},
        {"cvr, sms outside zone", 6, {51, 3, "trk-3"}, false, 0, "", "Failed to get sms net zone information"},
        {"cvr outside sms zones", 5, {52, 3, "trk-3"}, false, 0, "", "Failed to get cvr net zone information"},
        {"cvr unknown", 5, {59, 3, "trk-3"}, false, 0, "", nullptr},
        {"nvr via sms", 5, {61, 4, "trk-4"}, true, CPlaybackFile::NVRFile, nvr, nullptr},
        {"nvr without sms", -1, {61, 4, "trk-4"}, true, CPlaybackFile::NVRFile, "", nullptr},
        {"nvr outside sms zones", 5, {62, 4, "trk-4"}, false, 0, "", "Failed to get nvr net zone information"},
        {"unknown kind", 5, {61, 9, "trk-9"}, false, 0, "", nullptr},
    };
    CZoneSession session(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int camera = AddCamera(c.sms, {c.store});
        lwtest::CRootLogCapture log;
        AssertRecorder asserts;
        CPlayBackFileHelp help;
        std::vector<CPlaybackFile*> files;
        EXPECT_EQ(c.built, help.GetPlaybackFile(files, camera, kBegin, kEnd));
        EXPECT_EQ(1, help.GetStoreCount());
        EXPECT_TRUE(log.Contains("the store name is Lane " + std::to_string(camera) + ". the type is " +
                                 std::to_string(c.store.type)));
        if (c.log)
            EXPECT_TRUE(log.Contains(c.log));
        EXPECT_EQ(c.store.type == 9, !asserts.Texts().empty());
        ASSERT_EQ(c.built ? 1u : 0u, files.size());
        if (!c.built)
            continue;
        EXPECT_EQ(c.fileType, files[0]->GetFileType());
        EXPECT_EQ(c.url, files[0]->GetUrl());
        EXPECT_EQ(kBegin, files[0]->GetFileBegTime());
        EXPECT_EQ(kEnd, files[0]->GetFileEndTime());
        EXPECT_EQ(100, files[0]->GetStreamType());
        if (c.url.empty())
            continue;
        // The playback library reads every part back whole.
        Mediafen::engine::PlaybackAddress parsed;
        ASSERT_TRUE(Mediafen::engine::ParsePlaybackAddress(c.url, parsed));
        EXPECT_EQ(kBegin, parsed.begin);
        EXPECT_EQ(kEnd, parsed.end);
        if (c.store.type != 2)
            EXPECT_EQ(c.store.type == 1 ? "adm@in" : c.store.type == 3 ? "cvr" : "nvr", parsed.userName);
        if (c.store.type == 2)
            EXPECT_EQ("{trk-2}", parsed.track) << "braces travel encoded";
    }
}

TEST_F(PlayBackFileHelpTest, SpanBoundsCameraAndNetZoneRefusals)
{
    const int camera = AddCamera(5, {{0, 1, ""}});
    struct Case {
        const char* name;
        std::int64_t begin;
        std::int64_t end;
        bool session;
        int zone;
        bool ok;
        int lastCode; // -1: not set
    } const cases[] = {
        {"begin at the floor", 915120000, kEnd, true, 3, false, 3},
        {"end at the floor", 915120001, 915120000, true, 3, true, -1},
        {"begin at the ceiling", 1893427200, 1893427200 - 1, true, 3, false, 3},
        {"end at the ceiling", kBegin, 1893427200, true, 3, false, 3},
        {"last second", 1893427199, 1893427199, true, 3, true, -1},
        {"negative", -5, kEnd, true, 3, false, 3},
        {"no central server", kBegin, kEnd, false, 3, false, -1},
        {"central server without zone", kBegin, kEnd, true, -1, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CZoneSession session(c.zone, c.session);
        AssertRecorder asserts;
        Plinth::Error::SetLastError(9, 9);
        CPlayBackFileHelp help;
        std::vector<CPlaybackFile*> files;
        EXPECT_EQ(c.ok, help.GetPlaybackFile(files, camera, c.begin, c.end));
        EXPECT_EQ(c.ok ? 1u : 0u, files.size());
        if (c.lastCode >= 0) {
            EXPECT_EQ(0, Plinth::Error::GetLastError().module);
            EXPECT_EQ(c.lastCode, Plinth::Error::GetLastError().code);
        }
    }
    CZoneSession session(3);
    CPlayBackFileHelp help;
    std::vector<CPlaybackFile*> files;
    EXPECT_FALSE(help.GetPlaybackFile(files, 999, kBegin, kEnd));
    EXPECT_EQ(207, Plinth::Error::GetLastError().code);
}

TEST_F(PlayBackFileHelpTest, StoreIndexPicksTheLocationsBuiltAndTheRecorderToLogIn)
{
    CZoneSession session(3);
    const int direct = AddCamera(-1, {{51, 3, "trk-3"}, {61, 4, "trk-4"}, {0, 1, ""}});
    const int viaSms = AddCamera(5, {{51, 3, "trk-3"}, {61, 4, "trk-4"}});
    const int noStores = AddCamera(-1, {});
    const int onStorage = AddCamera(-1, {{41, 2, "t"}});
    const int unknownCvr = AddCamera(-1, {{59, 3, "t"}});
    struct Case {
        const char* name;
        int camera;
        int index;
        bool ok;
        unsigned id;
        int category;
        const char* storeName;
        std::size_t files; // GetPlaybackFile's objects at that index
    } const cases[] = {
        {"cvr first", direct, 0, true, 51, tessel::Device::CVRServer, "CVR 51", 3},
        {"nvr second", direct, 1, true, 61, tessel::Device::NVRServer, "NVR 61", 2},
        {"device third", direct, 2, true, 90, tessel::Device::EncodeDevice, nullptr, 1},
        {"index beyond", direct, 3, false, ~0u, -1, "", 0},
        {"sms fetches", viaSms, 1, true, ~0u, -1, "", 1},
        {"no locations: the device", noStores, 0, true, 90, tessel::Device::EncodeDevice, nullptr, 0},
        {"storage server: nothing", onStorage, 0, true, ~0u, -1, "", 1},
        {"recorder unknown", unknownCvr, 0, false, ~0u, -1, "", 1},
        {"camera unknown", 999, 0, false, ~0u, -1, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPlayBackFileHelp help;
        help.SetStoreIndex(c.index);
        std::string name;
        unsigned id = 0;
        tessel::Device::DeviceCategory category = tessel::Device::EncodeDevice;
        EXPECT_EQ(c.ok, help.GetPlayBackStore(name, id, category, c.camera));
        EXPECT_EQ(c.id, id);
        EXPECT_EQ(c.category, static_cast<int>(category));
        if (c.ok)
            EXPECT_EQ(c.storeName ? std::string(c.storeName) : "Lane " + std::to_string(c.camera), name);
        std::vector<CPlaybackFile*> files;
        EXPECT_EQ(c.files > 0, help.GetPlaybackFile(files, c.camera, kBegin, kEnd));
        EXPECT_EQ(c.files, files.size());
    }
}

TEST(PlaybackAddressTextTest, WorkedExampleUnderPinnedZoneAndUnconvertibleTimes)
{
    setenv("TZ", "Asia/Shanghai", 1);
    tzset();
    std::string url;
    ASSERT_TRUE(PlaybackAddress::ComposeDevice(url, "admin", "12345", {"10.0.0.5", 554}, {"192.168.1.64", 8000}, 1,
                                               1700000000, 1700000010));
    EXPECT_EQ("rtsp://admin:12345@10.0.0.5:554/file/dvr://192.168.1.64:8000/0/channels/1"
              "?range=20231115T061320Z-20231115T061330Z",
              url);
    setenv("TZ", "UTC", 1);
    tzset();
    // A time without a local time fails the composer instead of leaving a hole.
    EXPECT_FALSE(PlaybackAddress::ComposeStorage(url, {"h", 1}, "t", 0x7fffffffffffffffLL, 1));
    EXPECT_TRUE(url.empty());
    EXPECT_FALSE(PlaybackAddress::ComposeRecorder(url, "u", "p", {"h", 1}, {"r", 2}, "t", 1, 0x7fffffffffffffffLL));
}

} // namespace
