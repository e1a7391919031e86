// The clip download controller against the simulated site's recorder: the
// span saved as an MP4 with the events reaching the GUI thread, and a
// controller destroyed mid-download that hears nothing afterwards.

#include "MediaTestSite.h"

#include "logical/LogicalResource/Area.h"
#include "logical/LogicalResource/Camera.h"
#include "logical/LogicalResource/CameraManager.h"
#include "logical/PhysicalResource/Channel.h"
#include "logical/PhysicalResource/EncDevice.h"
#include "logical/PhysicalResource/Server/CVRServer.h"
#include "logical/PhysicalResource/Server/CVRServerManager.h"
#include "logical/PhysicalResource/Server/CurrentSession.h"
#include "logical/PhysicalResource/Server/SMSManager.h"
#include "logical/PhysicalResource/Server/StreamMediaServer.h"
#include "FakeUserManager.h"
#include "controller/Public/ClientUserRightController.h"
#include "controller/Public/InformationMgr.h"
#include "controller/Public/PublicClientController.h"
#include "ui/CorvelPlayWindow/DownloadController.h"
#include "ui/CorvelPlayWindow/PlayControllBar.h"
#include "ui/CorvelPlayWindow/PlaybackWnd.h"
#include "logical/PlayBack/PlayBackFileHelp.h"
#include "ui/ParkingLot/Public/DetailVehicleInfo/VehiclePass.h"
#include "ui/CorvelPlayWindow/PassageClipDownloader.h"

#include <Mediafen/PlayLocalFile.h>
#include <Plinth/Error.h>
#include <Rewindle/PlaybackFile.h>
#include <TestSupport/EventLoops.h>
#include <TestSupport/Screenshot.h>
#include <CorvelPlayWindow/controller/Playback/BaseCameraPlaybackController.h>
#include <sitesim/media/MediaFault.h>
#include <sitesim/media/MediaHub.h>
#include <sitesim/media/RecorderIndex.h>

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QTabWidget>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <ctime>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

using CorvelPlayWindow::CPlaybackDownloadEvent;
using ParkingLot::CCameraDownloadController;

// Each test gets its own simulated site and a continuous playback file covering a ten-second span
// of camera 1's recordings.
class DownloadControllerTest : public ::testing::Test {
protected:
    // A span of camera 1's recordings, a few hours back.
    void SetUp() override
    {
        // Seconds since the epoch; the index is asked for camera 1's files between four and three
        // hours back. For example, now = 100000 gives the window 85600 to 89200.
        const std::int64_t now = std::time(nullptr);
        const auto recorded = sitesim::CRecorderIndex::Files(1, now - 4 * 3600, now - 3 * 3600, now);
        // Without a recording, no span can be chosen, so the whole test stops here.
        ASSERT_FALSE(recorded.empty());
        // The span starts ten seconds into the first file and lasts ten seconds; for example, a
        // file beginning at 85600 gives 85610 to 85620.
        begin = recorded[0].begin + 10;
        end = begin + 10;
        // The file is held through the base type so the tests can pass file.get() in the file
        // list; begin and end are the span, and the other arguments are left as they stand.
        file = std::make_unique<Rewindle::CDVRContinuousFile>(0, std::string(), 100, begin, end, 1, std::string(),
                                                             false);
    }

    lwtest::MediaTestSite site;
    std::int64_t begin = 0;
    std::int64_t end = 0;
    // Owned by the fixture, so it outlives each download that is given a raw pointer to it.
    std::unique_ptr<Rewindle::CPlaybackFile> file;
};

TEST_F(DownloadControllerTest, SavesTheSpanAndReportsOnTheGuiThread)
{
    CCameraDownloadController controller;
    std::vector<int> kinds;
    bool onGuiThread = true;
    CPlaybackDownloadEvent last;
    // Events are emitted from another thread, so with the default connection they are queued and
    // delivered to this GUI-thread object.
    QObject receiver; // a receiver on the GUI thread: the default connection queues
    QObject::connect(&controller, &CCameraDownloadController::SignalPlaybackDownloadEvent, &receiver,
                     [&](const CPlaybackDownloadEvent& event) {
                         onGuiThread = onGuiThread && QThread::currentThread() == qApp->thread();
                         kinds.push_back(event.GetEventType());
                         last = event;
                     });
    // Both are refused before a camera is set: a null camera, and a start without SetParam.
    EXPECT_FALSE(controller.SetParam(nullptr));
    EXPECT_FALSE(controller.StartDownloadWithName({}, begin, end, site.Folder() + "none", 0, {}));
    // From here on the controller is bound to site camera 1, which GetCameraStruct reports back.
    ASSERT_TRUE(controller.SetParam(site.Camera(1)));
    EXPECT_EQ(1, controller.GetCameraStruct().cameraId);
    controller.SetDownloadPlateVideo(true);

    // The name has no extension; the controller adds ".mp4", as the path check below expects.
    const std::string name = site.Folder() + "clips/clip";
    // On failure the library's last error module and code are printed.
    ASSERT_TRUE(controller.StartDownloadWithName({file.get()}, begin, end, name, 0, {}))
        << Plinth::Error::GetLastError().module << "," << Plinth::Error::GetLastError().code;
    // Waits up to 20 s for a final event of type 4 or 5, which ends the wait either way; only 5
    // passes the next check, and the first event must be 0.
    ASSERT_TRUE(lwtest::WaitUntil([&] { return !kinds.empty() && (kinds.back() == 5 || kinds.back() == 4); },
                                  std::chrono::seconds(20)));
    EXPECT_EQ(5, kinds.back());
    EXPECT_EQ(0, kinds.front());
    EXPECT_TRUE(onGuiThread);
    // The downloader's own state follows its last event on its thread.
    EXPECT_TRUE(lwtest::WaitUntil([&] { return !controller.IsDownloading(); }, std::chrono::seconds(2)));
    // The final event carries the written file, which is the name plus ".mp4".
    EXPECT_EQ(name + ".mp4", last.GetFileInfo().filePath);

    Mediafen::CPlayLocalFile clip;
    // The saved clip is opened again. Its start must equal the span's begin exactly, and its end
    // may fall at most one second short of the span's end.
    ASSERT_TRUE(clip.StartPlayLocalFile(name + ".mp4", nullptr));
    EXPECT_EQ(begin, clip.GetBegTime());
    EXPECT_GE(clip.GetEndTime(), end - 1);
    clip.StopPlay();
}

TEST_F(DownloadControllerTest, DestroyedDuringADownloadStopsItAndHearsNothingMore)
{
    // Camera 1's media is slowed by 200 ms steps, so the download is still running when the
    // controller is destroyed.
    site.Hub().SetFault(1, sitesim::MediaFault::Slow(std::chrono::milliseconds(200)));
    // Held by unique_ptr so the test can destroy it in the middle of the download.
    auto controller = std::make_unique<CCameraDownloadController>();
    QObject receiver;
    // Atomics, because the direct-connected lambda runs on the library's thread while the test
    // thread sets and reads them.
    std::atomic<int> afterDestruction{0};
    std::atomic<bool> destroyed{false};
    std::atomic<int> events{0};
    // Direct: counts on the library's thread, where a late callback would land.
    QObject::connect(controller.get(), &CCameraDownloadController::SignalPlaybackDownloadEvent, &receiver,
                     [&](const CPlaybackDownloadEvent&) {
                         // events counts every delivery; afterDestruction counts only those after
                         // the destroyed flag is set.
                         ++events;
                         if (destroyed)
                             ++afterDestruction;
                     },
                     Qt::DirectConnection);
    ASSERT_TRUE(controller->SetParam(site.Camera(1)));
    const std::string name = site.Folder() + "clips/cut";
    ASSERT_TRUE(controller->StartDownloadWithName({file.get()}, begin, end, name, 0, {}));
    // The first event shows the download is under way before the controller is destroyed.
    ASSERT_TRUE(lwtest::WaitUntil([&] { return events > 0; }, std::chrono::seconds(10)));
    EXPECT_TRUE(controller->IsDownloading());
    controller.reset();
    // The flag is set only after reset returns, so events raised during destruction are not
    // counted; only later ones are.
    destroyed = true;
    // 300 ms of event processing gives any late callback time to arrive.
    lwtest::ProcessQtEvents(300);
    EXPECT_EQ(0, afterDestruction.load());
    EXPECT_FALSE(std::filesystem::exists(name + ".mp4")) << "a stopped download leaves no half file";
}

} // namespace

namespace {

using namespace ParkingLot;

// The console's view of the test site's camera 1: its channel on the site's
// encoding device, its area's stream media server and its CVR, so that the
// passage export's clip download composes real addresses.
class PassageClipTest : public DownloadControllerTest, public details::ISessionSource {
protected:
    // Runs the base SetUp first, so the site and span exist. It then builds the console's objects
    // for camera 1 from the site description and registers them in the shared managers: the
    // device, the channel, every stream media server and CVR, the area and the camera.
    void SetUp() override
    {
        DownloadControllerTest::SetUp();
        // This fixture answers the session queries, with net zone 1, user 1 and session "s";
        // TearDown unsets it before the fixture goes away.
        details::SetSessionSource(this);
        const sitesim::SiteDescription& d = site.Description();
        const sitesim::SiteCamera& camera = d.cameras.front();
        // The tests address camera 1, so the first described camera must be it.
        ASSERT_EQ(1, camera.id);
        const sitesim::SiteEncodeDevice& dev = d.encodeDevices.front();
        tessel::LoginParam login;
        login.address = dev.address;
        // The site's port is an int; the log-in takes 16 bits.
        login.port = static_cast<std::uint16_t>(dev.port);
        login.userName = dev.userName;
        login.password = dev.password;
        device = std::make_shared<CEncDevice>(1, static_cast<unsigned>(dev.id), dev.name, login, dev.serialNo, 1, 33,
                                              0, 0, 0, 1, 0, 0);
        std::vector<tessel::StorageMediumStruct> storages;
        // The camera's storage media are copied one to one into the channel's storage list.
        for (const sitesim::SiteStorageMedium& s : camera.storage)
            storages.push_back({s.id, s.type, s.guid});
        channel = std::make_shared<CChannel>(1, camera.name, 1, camera.channelNo, 0, 0, storages, "", -1, device);
        // Stays -1 unless an area of the camera has a stream media server; if several match, the
        // last one wins.
        int smsId = -1;
        for (const sitesim::SiteArea& area : d.areas)
            if (area.id == camera.areaId && area.smsId != 0)
                smsId = area.smsId;
        ASSERT_NE(-1, smsId) << "the test site's camera 1 lies in an area with a stream media server";
        // Every stream media server is registered under its site id with one net entry on its RTSP
        // port.
        for (const sitesim::SiteServer& s : d.streamMediaServers) {
            CSMSManager::Instance().Add(
                static_cast<unsigned>(s.id),
                std::make_shared<CStreamMediaServer>(ServerConfigStruct(),
                                                     std::vector<CStreamMediaServer::NetInfo>{
                                                         {true, s.address, 1, 0, static_cast<std::uint16_t>(s.rtspPort), 0}},
                                                     static_cast<std::uint16_t>(s.rtspPort), 0, ""));
        }
        // Every CVR is registered under its site id with its name, credentials and one address
        // entry.
        for (const sitesim::SiteServer& s : d.cvrs) {
            ServerConfigStruct config;
            config.base.name = s.name;
            config.userName = s.userName;
            config.password = s.password;
            CCVRServerManager::Instance().Add(
                static_cast<unsigned>(s.id),
                std::make_shared<CCVRServer>(config, std::vector<CCVRServer::NetInfo>{
                                                         {1, s.address, 1, static_cast<std::uint16_t>(s.port)}}));
        }
        // The area carries the server id found above, which gives camera 1 its route through the
        // stream media server.
        camera1 = std::make_shared<CCamera>(channel, std::make_shared<CArea>(1, "Area", -1, smsId, 1));
        CCameraManager::Instance().Add(1, camera1);
    }
    // Undoes SetUp on the shared singletons: it detaches the camera, clears the managers, drops
    // the fixture's references and the device's elements, then unsets the session source. Without
    // this, later tests would find these objects still registered.
    void TearDown() override
    {
        camera1->Detach();
        CCameraManager::Instance().Clear();
        CSMSManager::Instance().Clear();
        CCVRServerManager::Instance().Clear();
        camera1.reset();
        channel.reset();
        device->ClearElements();
        details::SetSessionSource(nullptr);
    }
    bool GetCurrentNetZoneIds(tessel::ServerNetZoneIds& ids) override
    {
        ids.curNetZoneId = 1;
        return true;
    }
    int GetCurrentUserId() override { return 1; }
    std::string GetCurrentSessionId() override { return "s"; }

    std::shared_ptr<CEncDevice> device;
    std::shared_ptr<CChannel> channel;
    std::shared_ptr<CCamera> camera1;
};

TEST_F(PassageClipTest, ExportClipComesFromTheComposedAddresses)
{
    CPassageClipDownloader clips;
    std::vector<int> kinds;
    QObject receiver;
    // The handler is called on the downloader's thread. It queues each type onto receiver, so
    // kinds changes only on the test thread; event is captured by value because the reference is
    // only good during the call.
    clips.SetEventHandler([&](const CPlaybackDownloadEvent& event) {
        QMetaObject::invokeMethod(&receiver, [&kinds, event] { kinds.push_back(event.GetEventType()); },
                                  Qt::QueuedConnection);
    });
    std::string storeName;
    PlaybackStoreParam store;
    // For camera 1 the store id is -1, because fetching goes through the stream media server.
    ASSERT_TRUE(clips.GetPlayBackStore(storeName, store, 1));
    EXPECT_EQ(-1, store.storeId) << "the stream media server fetches: nothing to log in to";

    std::vector<PlaybackRecordFile> files;
    // At least two files come back for the span: one from the device and one from the CVR by way
    // of the server.
    ASSERT_TRUE(clips.GetPlaybackFile(files, 1, begin, end));
    ASSERT_GE(files.size(), 2u) << "the device and the CVR through the stream media server";
    ASSERT_TRUE(clips.SetCamera(site.Camera(1)));
    const std::string name = site.Folder() + "export/AB123_clip";
    ASSERT_TRUE(clips.StartDownloadByTimeWithName(files, begin, end, name));
    // The wait stops on any type of 4 or more; only 5 counts as success.
    ASSERT_TRUE(lwtest::WaitUntil([&] { return !kinds.empty() && kinds.back() >= 4; }, std::chrono::seconds(20)));
    EXPECT_EQ(5, kinds.back());
    Mediafen::CPlayLocalFile clip;
    ASSERT_TRUE(clip.StartPlayLocalFile(name + ".mp4", nullptr));
    EXPECT_EQ(begin, clip.GetBegTime());
    clip.StopPlay();
    // The recorder was reached through the stream media server by address.
    bool viaServer = false;
    // The test looks at every download request the site served and needs one that succeeded for
    // camera 1 through the stream media server.
    for (const sitesim::MediaRequest& request : site.Requests("download"))
        viaServer = viaServer || (request.peer == "stream-media-server" && request.cameraId == 1 &&
                                  request.outcome == "ok");
    EXPECT_TRUE(viaServer);
}

} // namespace

namespace {

// The pass record panel's Playback tab over camera 1 of the test site.
class PassPanelPlaybackTest : public PassageClipTest {
protected:
    // The operator is logged in with right 10004 through the fake user manager; corner notices are
    // collected so a failed wait can print them.
    void SetUp() override
    {
        PassageClipTest::SetUp();
        users.loggedIn = true;
        users.rights = {10004};
        // The controller is created with qApp as parent; TearDown deletes it before the base
        // fixture's teardown runs.
        ParkingLot::CPublicClientController::CreateInstance(qApp)->GetRightController()->SetUserManager(&users);
        QObject::connect(CInformationMgr::Instance(), &CInformationMgr::SignalShowInformationAtScreenRightBottom,
                         &sink, [this](const QString& text, QWidget*, bool) { notices << text; });
    }
    void TearDown() override
    {
        ParkingLot::CPublicClientController::DeleteInstance();
        PassageClipTest::TearDown();
    }

    lwtest::FakeUserManager users;
    QObject sink;
    QStringList notices;
};

TEST_F(PassPanelPlaybackTest, PlaysTheSecondsAroundThePassageAndCleansItsStillPicture)
{
    CVehiclePass panel;
    panel.SetMode(2);
    panel.resize(528, 530);
    panel.show();
    VehiclePassData data;
    // The export name must start with "AB_12_3_": the slash and the double dot each become one
    // underscore.
    data.strPlate = "AB/12..3";
    // The pass is five seconds into the span, and the slider minimum must be begin, five seconds
    // earlier.
    data.tmPassTime = begin + 5;
    panel.SetVehiclePassData(data, false);
    panel.SetCameraId(1);
    // Index 1 is the Playback tab; choosing it starts the playback.
    panel.GetTabWidget()->setCurrentIndex(1);
    CPlaybackWnd* wnd = panel.GetPlaybackWnd();
    // The export button turns on only once playback runs; the notices are printed when this fails.
    ASSERT_TRUE(lwtest::WaitUntil([&] { return wnd->GetControlBar()->IsExportBtnEnabled(); },
                                  std::chrono::seconds(10)))
        << notices.join('|').toStdString();
    EXPECT_TRUE(panel.IsPlayingVideo());
    EXPECT_EQ(begin, wnd->GetControlBar()->GetSliderMinimum()) << "played from five seconds before";
    EXPECT_EQ(0u, wnd->GetExportName().find("AB_12_3_")) << wnd->GetExportName();
    EXPECT_EQ(0, panel.GetPlayBackFileHelp()->GetStoreIndex());
    lwtest::SaveScreenshot(&panel, "pass_panel_playback");

    // A playback that ended at once leaves its last picture over the area,
    // deleted with the next tab change.
    const QString still = QString::fromStdString(site.Folder()) + "still.jpg";
    QImage picture(64, 36, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    ASSERT_TRUE(picture.save(still));
    // The playback controller's signal is raised by name with the picture's path, as when a
    // playback ends at once.
    QMetaObject::invokeMethod(panel.GetPlaybackWnd()->GetPlaybackController(), "SignalSpecialDeal",
                              Q_ARG(QString, still));
    ASSERT_NE(nullptr, panel.GetStillPicture());
    EXPECT_TRUE(panel.GetStillPicture()->isVisible());
    // Changing the tab deletes the still picture and its file and stops the playback.
    panel.GetTabWidget()->setCurrentIndex(0);
    EXPECT_EQ(nullptr, panel.GetStillPicture());
    EXPECT_FALSE(QFile::exists(still));
    EXPECT_FALSE(panel.IsPlayingVideo());
}

} // namespace
