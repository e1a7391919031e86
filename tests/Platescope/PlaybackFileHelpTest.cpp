// The playback lookup of a plate event: the span check, the four playback
// addresses (credentials percent-encoded), the walk over the camera's record
// stores and the store to log in to.

#include "FakeServers.h"

#include "Platescope/InterfaceSet.h"
#include "Platescope/logical/PlayBack/PlaybackFileHelp.h"

#include <Mediafen/engine/Wire.h>
#include <Plinth/Error.h>
#include <Rewindle/PlaybackFile.h>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using Platescope::CPlayBackFileHelp;
using Rewindle::CPlaybackFile;

constexpr std::int64_t kSpanStart = 1700000000; // 2023-11-14 22:13:20 UTC
constexpr std::int64_t kSpanEnd = kSpanStart + 10;
constexpr unsigned kNoSms = static_cast<unsigned>(-1);
const char kPassword[] = ":@/%";

class PlaybackFileHelpTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("TZ", "UTC", 1);
        tzset();
        cms.netZoneId = 3;
        AddCamera(1, {{31, 1, ""}});
        AddCamera(2, {{41, 2, "trk-2"}});
        AddCamera(3, {{51, 3, "trk-3"}});
        AddCamera(4, {{61, 4, "trk-4"}});
        AddCamera(5, {});
        AddCamera(6, {{61, 4, "trk-6"}, {31, 1, ""}});
        AddCamera(7, {{71, 9, "trk-7"}});

        sms.servers[5].name = "SMS 5";
        sms.servers[5].net.address = "10.0.0.5";
        sms.servers[5].net.rtspPort = 554;
        lwtest::FakeStorageData storage;
        storage.name = "Storage 41";
        storage.net.address = "10.0.0.41";
        storage.net.controlPort = 1;
        storage.net.httpPort = 2;
        storage.net.rtspPort = 8554; // the third of four
        storage.net.snmpPort = 4;
        storages.servers[41] = storage;
        lwtest::FakeCVRData cvr;
        cvr.record.name = "CVR 51";
        cvr.record.userName = "cvr";
        cvr.record.password = kPassword;
        cvr.net.address = "10.0.0.51";
        cvr.net.port = 9000;
        cvrs.servers[51] = cvr;
        lwtest::FakeNVRData nvr;
        nvr.record.name = "NVR 61";
        nvr.record.userName = "nvr";
        nvr.record.password = std::string("p") + kPassword;
        nvr.net.address = "10.0.0.61";
        nvr.net.port = 8000; // the first of two
        nvr.net.controlPort = 80;
        nvrs.servers[61] = nvr;

        Platescope::CInterfaceSet& set = Platescope::CInterfaceSet::Instance();
        set.SetCmsManager(&cms);
        set.SetSMSManager(&sms);
        set.SetStorageServerManager(&storages);
        set.SetCVRServerManager(&cvrs);
        set.SetNVRServerManager(&nvrs);
    }

    void TearDown() override
    {
        Platescope::CInterfaceSet& set = Platescope::CInterfaceSet::Instance();
        set.SetCmsManager(nullptr);
        set.SetSMSManager(nullptr);
        set.SetStorageServerManager(nullptr);
        set.SetCVRServerManager(nullptr);
        set.SetNVRServerManager(nullptr);
        // Every adapter handed out came back.
        EXPECT_EQ(cms.handedOut.load(), cms.released.load());
        EXPECT_EQ(sms.handedOut.load(), sms.released.load());
        EXPECT_EQ(storages.handedOut.load(), storages.released.load());
        EXPECT_EQ(cvrs.handedOut.load(), cvrs.released.load());
        EXPECT_EQ(nvrs.handedOut.load(), nvrs.released.load());
    }

    void AddCamera(int id, std::vector<tessel::StorageMediumStruct> stores)
    {
        lwtest::FakeCameraData camera;
        camera.record.cameraId = id;
        camera.record.cameraName = "Camera " + std::to_string(id);
        camera.record.channel.name = "Gate " + std::to_string(id);
        camera.record.channel.channelNo = 3;
        camera.record.channel.device.loginParam.address = "10.0.0.9";
        camera.record.channel.device.loginParam.port = 8000;
        camera.record.channel.device.loginParam.userName = "admin";
        camera.record.channel.device.loginParam.password = kPassword;
        camera.deviceId = 31;
        camera.smsId = 5;
        camera.stores = std::move(stores);
        cms.cameras[id] = camera;
    }

    lwtest::CFakeCameraCms cms;
    lwtest::CFakeSMSManager sms;
    lwtest::CFakeStorageManager storages;
    lwtest::CFakeCVRManager cvrs;
    lwtest::CFakeNVRManager nvrs;
    CPlayBackFileHelp help;
};

TEST_F(PlaybackFileHelpTest, TheSpanMustLieBetween1999And2030)
{
    struct Case {
        std::int64_t start, end;
        bool inRange;
    };
    const Case cases[] = {
        {915120000, 915120010, false}, {915120001, 915120000, true},  {915120001, 915119999, false},
        {1893427199, 1893427199, true}, {1893427199, 1893427200, false}, {1893427200, 1893427210, false},
        {kSpanEnd, kSpanStart, true}, // start and end are not compared
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + " " + std::to_string(c.end));
        EXPECT_EQ(c.inRange, CPlayBackFileHelp::IsSpanInRange(c.start, c.end));
    }
    std::vector<CPlaybackFile*> files;
    Plinth::Error::SetLastError(0, 0);
    EXPECT_FALSE(help.GetPlaybackFile(files, 1, 915120000, 915120010, 5));
    EXPECT_EQ((Plinth::Error::ErrorCode{0, 3}), Plinth::Error::GetLastError());
    EXPECT_TRUE(files.empty());
    EXPECT_TRUE(help.GetPlaybackFile(files, 1, 915120001, 915120000, 5));
}

TEST_F(PlaybackFileHelpTest, EachStoreKindHasItsAddressWithTheCredentialsEncoded)
{
    const std::string range = "?range=20231114T221320-20231114T221330";
    struct Case {
        const char* name;
        int camera;
        unsigned sms;
        int fileType;
        std::string url;
        std::string userName, password; // as the address gives them back
    };
    const Case cases[] = {
        {"device", 1, 5, CPlaybackFile::DVRFile,
         "rtsp://admin:%3A%40%2F%25@10.0.0.5:554/file/dvr://10.0.0.9:8000/0/channels/3"
         "?range=20231114T221320Z-20231114T221330Z",
         "admin", kPassword},
        {"storage server", 2, 5, CPlaybackFile::SSFile,
         "rtsp://10.0.0.41:8554/file/tracks/trk-2" + range + "&recordtype=1|2|3|4|5|8|20", "", ""},
        {"CVR", 3, 5, CPlaybackFile::CVRFile,
         "rtsp://cvr:%3A%40%2F%25@10.0.0.5:554/file/cvr://10.0.0.51:9000/0/tracks/trk-3" + range, "cvr", kPassword},
        {"NVR", 4, 5, CPlaybackFile::NVRFile,
         "rtsp://nvr:p%3A%40%2F%25@10.0.0.5:554/file/cvr://10.0.0.61:8000/0/tracks/trk-4" + range, "nvr",
         std::string("p") + kPassword},
        {"device without stream media server", 1, kNoSms, CPlaybackFile::DVRFile, "", "", ""},
        {"storage server without stream media server", 2, kNoSms, CPlaybackFile::SSFile,
         "rtsp://10.0.0.41:8554/file/tracks/trk-2" + range + "&recordtype=1|2|3|4|5|8|20", "", ""},
        {"CVR without stream media server", 3, kNoSms, CPlaybackFile::CVRFile, "", "", ""},
        {"NVR without stream media server", 4, kNoSms, CPlaybackFile::NVRFile, "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<CPlaybackFile*> files;
        ASSERT_TRUE(help.GetPlaybackFile(files, c.camera, kSpanStart, kSpanEnd, c.sms));
        ASSERT_EQ(1u, files.size());
        const CPlaybackFile& file = *files.front();
        EXPECT_EQ(c.fileType, file.GetFileType());
        EXPECT_EQ(c.url, file.GetUrl());
        EXPECT_EQ(kSpanStart, file.GetFileBegTime());
        EXPECT_EQ(kSpanEnd, file.GetFileEndTime());
        EXPECT_EQ(0u, file.GetFileIndex());
        EXPECT_EQ("", file.GetFileName());
        EXPECT_EQ(100, file.GetStreamType());
        EXPECT_EQ(1, file.GetRecordFileType());
        EXPECT_FALSE(file.IsLocked());
        EXPECT_EQ(1, help.GetStoreCount());
        if (!c.url.empty()) {
            // The playback library reads the credentials back whole.
            Mediafen::engine::PlaybackAddress address;
            ASSERT_TRUE(Mediafen::engine::ParsePlaybackAddress(c.url, address));
            EXPECT_EQ(c.userName, address.userName);
            EXPECT_EQ(c.password, address.password);
            EXPECT_EQ(kSpanStart, address.begin);
            EXPECT_EQ(kSpanEnd, address.end);
        }
    }
}

TEST_F(PlaybackFileHelpTest, TheWalkStartsAtTheStoreIndexAndFreesTheLastFiles)
{
    std::vector<CPlaybackFile*> files;
    EXPECT_FALSE(help.GetPlaybackFile(files, 5, kSpanStart, kSpanEnd, 5)); // no record store
    EXPECT_EQ(0, help.GetStoreCount());

    ASSERT_TRUE(help.GetPlaybackFile(files, 6, kSpanStart, kSpanEnd, 5));
    EXPECT_EQ(CPlaybackFile::NVRFile, files.front()->GetFileType());
    EXPECT_EQ(2, help.GetStoreCount());
    help.SetStoreIndex(1);
    ASSERT_TRUE(help.GetPlaybackFile(files, 6, kSpanStart, kSpanEnd, 5));
    EXPECT_EQ(CPlaybackFile::DVRFile, files.front()->GetFileType());

    // Past the stores: nothing, and the earlier files are gone.
    help.SetStoreIndex(2);
    EXPECT_FALSE(help.GetPlaybackFile(files, 6, kSpanStart, kSpanEnd, 5));
    EXPECT_TRUE(files.empty() || files.size() == 1u);
    help.SetStoreIndex(1);
    EXPECT_FALSE(help.GetPlaybackFile(files, 1, kSpanStart, kSpanEnd, 5)); // one store only

    // A store that cannot be reached builds nothing; the next one is tried.
    help.SetStoreIndex(0);
    nvrs.servers.clear();
    ASSERT_TRUE(help.GetPlaybackFile(files, 6, kSpanStart, kSpanEnd, 5));
    EXPECT_EQ(CPlaybackFile::DVRFile, files.front()->GetFileType());
    EXPECT_FALSE(help.GetPlaybackFile(files, 7, kSpanStart, kSpanEnd, 5)); // a kind no builder knows

    Plinth::Error::SetLastError(0, 0);
    EXPECT_FALSE(help.GetPlaybackFile(files, 99, kSpanStart, kSpanEnd, 5));
    EXPECT_EQ((Plinth::Error::ErrorCode{0, 207}), Plinth::Error::GetLastError());
    cms.current = false;
    EXPECT_FALSE(help.GetPlaybackFile(files, 1, kSpanStart, kSpanEnd, 5));
}

TEST_F(PlaybackFileHelpTest, TheStoreToLogInToFollowsTheStoreKind)
{
    struct Case {
        const char* name;
        int camera;
        int storeIndex;
        unsigned sms;
        bool told;
        std::string storeName;
        unsigned storeId;
        int category;
    };
    const Case cases[] = {
        {"no record store: the encoding device", 5, 0, kNoSms, true, "Gate 5", 31, 10001},
        {"device", 1, 0, kNoSms, true, "Gate 1", 31, 10001},
        {"storage server: no log-in", 2, 0, kNoSms, true, "", kNoSms, -1},
        {"CVR", 3, 0, kNoSms, true, "CVR 51", 51, 20012},
        {"NVR", 4, 0, kNoSms, true, "NVR 61", 61, 20025},
        {"second store", 6, 1, kNoSms, true, "Gate 6", 31, 10001},
        {"index past the stores", 1, 1, kNoSms, false, "", kNoSms, -1},
        {"unknown kind", 7, 0, kNoSms, false, "", kNoSms, -1},
        {"a stream media server: no log-in", 4, 0, 5, true, "", kNoSms, -1},
        {"unknown camera", 99, 0, kNoSms, false, "", kNoSms, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        help.SetStoreIndex(c.storeIndex);
        std::string name;
        unsigned id = 77;
        tessel::Device::DeviceCategory category = tessel::Device::StorageServer;
        EXPECT_EQ(c.told, help.GetPlayBackStore(name, id, category, c.camera, c.sms));
        EXPECT_EQ(c.storeName, name);
        EXPECT_EQ(c.storeId, id);
        EXPECT_EQ(c.category, static_cast<int>(category));
    }
    // A recorder the console does not know.
    help.SetStoreIndex(0);
    cvrs.servers.clear();
    std::string name;
    unsigned id = 0;
    tessel::Device::DeviceCategory category{};
    EXPECT_FALSE(help.GetPlayBackStore(name, id, category, 3, kNoSms));
}

} // namespace
