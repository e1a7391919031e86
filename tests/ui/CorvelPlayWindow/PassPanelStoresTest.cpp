// The pass record panel's Playback tab over each kind of record store of the
// simulated site: the camera's own device without a stream media server
// (logged in behind the wait dialog), a storage server, a CVR and an NVR
// through the stream media server; and the silent retry on the second of two
// stores after a refused store log-in or a failed playback.

#include "MediaTestSite.h"

#include "FakeUserManager.h"
#include "controller/Public/InformationMgr.h"
#include "controller/Public/PublicClientController.h"
#include "controller/Public/ClientUserRightController.h"
#include "logical/DeviceWorkThread.h"
#include "logical/LogicalResource/Area.h"
#include "logical/LogicalResource/Camera.h"
#include "logical/LogicalResource/CameraManager.h"
#include "logical/PhysicalResource/Channel.h"
#include "logical/PhysicalResource/EncDevice.h"
#include "logical/PhysicalResource/EncDeviceManager.h"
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
#include "ui/CorvelPlayWindow/PlayControllBar.h"
#include "ui/CorvelPlayWindow/PlaybackWnd.h"
#include "ui/ParkingLot/Public/DetailVehicleInfo/VehiclePass.h"

#include <CorvelGUIToolkit/ModalScript.h>
#include <Plinth/MessageLoop.h>
#include <TestSupport/EventLoops.h>
#include <TestSupport/Screenshot.h>
#include <TestSupport/Skin.h>
#include <VexaNetSDK/VexaNetSDK.h>
#include <sitesim/devices/DeviceSimulator.h>
#include <sitesim/media/MediaFault.h>
#include <sitesim/media/MediaHub.h>
#include <sitesim/media/RecorderIndex.h>
#include <sitesim/site/WholeSite.h>

#include <QDialog>
#include <QTabWidget>
#include <QThreadPool>
#include <QTimer>

#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace ParkingLot;
using CorvelGUIToolkit::CModalScript;

// Brings up the skin, the SDK, the device work thread and the notify loop, then mirrors the
// simulated site's first encoding device and all its stream media, storage, CVR and NVR servers
// into the console's managers. The fixture also answers session queries for the code under test.
// Each test adds cameras with a chosen list of stores and takes a passage time inside one of their
// recordings. It then switches the panel to Playback and checks the playbacks the site served, the
// control bar's slider, the wait-dialog transcript and the collected notices. TearDown undoes
// SetUp from the panel outward, draining each worker before stopping it.
class PassPanelStoresTest : public ::testing::Test, public details::ISessionSource {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(lwtest::LoadSkin());
        CModalScript::Reset();
        // The SDK is initialised before any device or server object exists and is cleaned up last
        // in TearDown.
        ASSERT_TRUE(VNS_Init());
        CDeviceWorkThread::Instance().Start();
        Plinth::CMessageLoopForNotify::Instance().Start();
        // Until TearDown clears it, the console asks this fixture for the current net zone, user
        // and session.
        details::SetSessionSource(this);
        const sitesim::SiteDescription& d = site.Description();
        // Only the first encoding device is mirrored, and every channel AddCamera builds hangs off
        // it.
        const sitesim::SiteEncodeDevice& dev = d.encodeDevices.front();
        tessel::LoginParam login;
        login.address = dev.address;
        login.port = static_cast<std::uint16_t>(dev.port);
        login.userName = dev.userName;
        login.password = dev.password;
        device = std::make_shared<CEncDevice>(1, static_cast<unsigned>(dev.id), dev.name, login, dev.serialNo, 1, 33,
                                              0, 0, 0, 1, 0, 0);
        CEncDeviceManager::Instance().Add(static_cast<unsigned>(dev.id), device);
        for (const sitesim::SiteServer& s : d.streamMediaServers) {
            // Holds the last stream media server's id, which AddCamera gives to areas built with
            // withSms.
            smsId = s.id;
            CSMSManager::Instance().Add(
                static_cast<unsigned>(s.id),
                std::make_shared<CStreamMediaServer>(
                    ServerConfigStruct(),
                    std::vector<CStreamMediaServer::NetInfo>{
                        {true, s.address, s.netZoneId, 0, static_cast<std::uint16_t>(s.rtspPort), 0}},
                    static_cast<std::uint16_t>(s.rtspPort), 0, ""));
        }
        for (const sitesim::SiteServer& s : d.storageServers)
            CStorageServerManager::Instance().Add(
                static_cast<unsigned>(s.id),
                std::make_shared<CStorageServer>(
                    Config(s),
                    std::vector<CStorageServer::NetInfo>{{true, s.address, s.netZoneId, 0,
                                                          static_cast<std::uint16_t>(s.httpPort),
                                                          static_cast<std::uint16_t>(s.rtspPort), 0}},
                    static_cast<std::uint16_t>(s.rtspPort), static_cast<std::uint16_t>(s.httpPort)));
        for (const sitesim::SiteServer& s : d.cvrs)
            CCVRServerManager::Instance().Add(
                static_cast<unsigned>(s.id),
                std::make_shared<CCVRServer>(Config(s), std::vector<CCVRServer::NetInfo>{
                                                            {1, s.address, s.netZoneId, static_cast<std::uint16_t>(s.port)}}));
        for (const sitesim::SiteServer& s : d.nvrs)
            CNVRServerManager::Instance().Add(
                static_cast<unsigned>(s.id),
                std::make_shared<CNVRServer>(Config(s), std::vector<CNVRServer::NetInfo>{
                                                            {true, s.address, s.netZoneId,
                                                             static_cast<std::uint16_t>(s.port),
                                                             static_cast<std::uint16_t>(s.controlPort)}}));

        // The console's right controller consults this fake, which reports a logged-in user
        // holding only right 10004.
        users.loggedIn = true;
        users.rights = {10004};
        CPublicClientController::CreateInstance(qApp)->GetRightController()->SetUserManager(&users);
        // Every bottom-right information message is kept in notices, and the silent paths expect
        // it to stay empty; sink is the context object, so the connection ends with the fixture.
        QObject::connect(CInformationMgr::Instance(), &CInformationMgr::SignalShowInformationAtScreenRightBottom,
                         &sink, [this](const QString& text, QWidget*, bool) { notices << text; });
        panel = std::make_unique<CVehiclePass>();
        panel->SetMode(2);
        panel->resize(528, 530);
        panel->show();
    }

    void TearDown() override
    {
        // The panel goes first so that none of its playback outlives the cameras and servers
        // cleared below.
        panel.reset();
        CPublicClientController::DeleteInstance();
        // Cameras are detached before the camera manager is emptied.
        for (const std::shared_ptr<CCamera>& camera : cameras)
            camera->Detach();
        CCameraManager::Instance().Clear();
        cameras.clear();
        CSMSManager::Instance().Clear();
        CStorageServerManager::Instance().Clear();
        CCVRServerManager::Instance().Clear();
        CNVRServerManager::Instance().Clear();
        CEncDeviceManager::Instance().Clear();
        device->ClearElements();
        details::SetSessionSource(nullptr);
        // Each worker is drained before it is stopped, then pending Qt events and pooled tasks run
        // out, so nothing still calls into the SDK when it is cleaned up.
        CDeviceWorkThread::Instance().WaitForIdle();
        CDeviceWorkThread::Instance().Stop();
        lwtest::DrainNotifyLoop();
        Plinth::CMessageLoopForNotify::Instance().Stop();
        lwtest::ProcessQtEvents();
        QThreadPool::globalInstance()->waitForDone();
        VNS_Cleanup();
        CModalScript::Reset();
    }

    bool GetCurrentNetZoneIds(tessel::ServerNetZoneIds& ids) override
    {
        // Every server is looked up from net zone 1, and the query always succeeds.
        ids.curNetZoneId = 1;
        return true;
    }
    // The user id is fixed at 1 and the session id at "s".
    int GetCurrentUserId() override { return 1; }
    std::string GetCurrentSessionId() override { return "s"; }

    static ServerConfigStruct Config(const sitesim::SiteServer& s)
    {
        // Only the id, name, address, port and credentials come from the site; the other fields
        // keep their defaults.
        ServerConfigStruct config;
        config.base.serverId = s.id;
        config.base.name = s.name;
        config.base.address = s.address;
        config.port = static_cast<std::uint16_t>(s.port);
        config.userName = s.userName;
        config.password = s.password;
        return config;
    }

    // The site's record store of `kind` for a camera: its id and track.
    sitesim::SiteStorageMedium Store(int cameraId, int kind) const
    {
        // The first store of the kind wins.
        for (const sitesim::SiteCamera& camera : site.Description().cameras)
            if (camera.id == cameraId)
                for (const sitesim::SiteStorageMedium& s : camera.storage)
                    if (s.type == kind)
                        return s;
        // A miss is a non-fatal failure, and the default medium returned lets the test go on and
        // fail later at its own assertions.
        ADD_FAILURE() << "camera " << cameraId << " has no store of kind " << kind;
        return {};
    }

    // The console's camera of the site's camera with these stores, in an area
    // with or without the stream media server.
    void AddCamera(int cameraId, const std::vector<int>& kinds, bool withSms)
    {
        const sitesim::SiteCamera* siteCamera = nullptr;
        // If ids repeated, the last matching camera would be kept.
        for (const sitesim::SiteCamera& camera : site.Description().cameras)
            if (camera.id == cameraId)
                siteCamera = &camera;
        // This assertion returns only from AddCamera, so the calling test continues with no camera
        // added.
        ASSERT_NE(nullptr, siteCamera);
        std::vector<tessel::StorageMediumStruct> storages;
        for (int kind : kinds) {
            const sitesim::SiteStorageMedium s = Store(cameraId, kind);
            // The stores keep the order of kinds, so store index 0 is the first kind listed and
            // index 1 the second; the retry tests read GetStoreIndex on that basis.
            storages.push_back({s.id, s.type, s.guid});
        }
        auto channel = std::make_shared<CChannel>(static_cast<unsigned>(cameraId), siteCamera->name, 1,
                                                  siteCamera->channelNo, 0, 0, storages, "", -1, device);
        auto camera = std::make_shared<CCamera>(
            channel, std::make_shared<CArea>(static_cast<unsigned>(cameraId), "Area", -1, withSms ? smsId : -1, 1));
        CCameraManager::Instance().Add(static_cast<unsigned>(cameraId), camera);
        cameras.push_back(camera);
    }

    // A passage of the camera in the middle of one of its recordings.
    std::int64_t PassTime(int cameraId) const
    {
        const std::int64_t now = std::time(nullptr);
        for (const sitesim::RecordSegment& file :
             sitesim::CRecorderIndex::Files(cameraId, now - 4 * 3600, now - 3 * 3600, now))
            if (file.end - file.begin >= 60)
                return file.begin + 20;
        ADD_FAILURE() << "no recording of camera " << cameraId;
        return 0;
    }

    // The passage shown and the Playback tab chosen.
    void ShowPlayback(int cameraId, std::int64_t passTime)
    {
        VehiclePassData data;
        data.strPlate = "LW 54";
        data.tmPassTime = passTime;
        panel->SetVehiclePassData(data, false);
        panel->SetCameraId(cameraId);
        // Requests are cleared before the tab switch, so only the playbacks this tab starts are
        // counted.
        site.Hub().ClearRequests();
        // Index 1 is the Playback tab, and choosing it starts the playback.
        panel->GetTabWidget()->setCurrentIndex(1);
    }

    // Playing a recording the site serves.
    bool WaitPlaying()
    {
        CPlayControllBar* bar = panel->GetPlaybackWnd()->GetControlBar();
        // All three must hold together within 20 seconds: export is enabled, the panel reports
        // video playing, and the site served at least one successful playback.
        return lwtest::WaitUntil(
            [&] { return bar->IsExportBtnEnabled() && panel->IsPlayingVideo() && !Playbacks().empty(); },
            std::chrono::seconds(20));
    }

    // The playbacks the site served, by outcome.
    std::vector<sitesim::MediaRequest> Playbacks(const std::string& outcome = "ok") const
    {
        std::vector<sitesim::MediaRequest> out;
        // Requests are filtered by their outcome text; the default keeps the successful ones only.
        for (const sitesim::MediaRequest& request : site.Requests("playback"))
            if (request.outcome == outcome)
                out.push_back(request);
        return out;
    }

    // Store log-ins wait behind the real wait dialog until the log-in ends it.
    static void RunWaitDialog()
    {
        // The pushed handler takes over the next wait dialog; the tests push one for each log-in
        // they expect.
        CModalScript::PushHandler([](QDialog* box) {
            // If no log-in ends the dialog, it is rejected after 20 seconds so the test cannot
            // hang; the box is the timer's context, so the timer dies with the dialog.
            QTimer::singleShot(20000, box, [box] { box->done(QDialog::Rejected); });
            // The base QDialog::exec runs the real modal loop, which the log-in ends by closing
            // the dialog.
            return box->QDialog::exec();
        });
    }

    lwtest::MediaTestSite site;
    // Stays -1 when the site has no stream media server.
    int smsId = -1;
    std::shared_ptr<CEncDevice> device;
    std::vector<std::shared_ptr<CCamera>> cameras;
    lwtest::FakeUserManager users;
    QObject sink;
    QStringList notices;
    std::unique_ptr<CVehiclePass> panel;
};

TEST_F(PassPanelStoresTest, EachKindOfStorePlaysTheSecondsAroundThePassage)
{
    struct Row {
        const char* what;
        int cameraId;
        int kind;
        bool withSms;
        const char* peer;   // the site's peer that served the recording
        bool waitsForLogin; // the store is logged in behind the wait dialog
    };
    // Each row uses its own camera id, because the cameras added by earlier rows stay registered.
    const Row rows[] = {
        {"the device, no stream media server", 3, 1, false, "encoding-device", true},
        {"a storage server", 2, 2, false, "storage-server", false},
        {"a CVR through the stream media server", 1, 3, true, "stream-media-server", false},
        {"an NVR through the stream media server", 4, 4, true, "stream-media-server", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        AddCamera(row.cameraId, {row.kind}, row.withSms);
        const std::int64_t passTime = PassTime(row.cameraId);
        // Each row starts from an empty transcript with no leftover handlers, so only this row's
        // dialogs are checked.
        CModalScript::Reset();
        if (row.waitsForLogin)
            RunWaitDialog();
        ShowPlayback(row.cameraId, passTime);
        ASSERT_TRUE(WaitPlaying()) << notices.join('|').toStdString();
        CPlayControllBar* bar = panel->GetPlaybackWnd()->GetControlBar();
        // For a passage at 1020 the slider runs from 1015 to 1025.
        EXPECT_EQ(passTime - 5, bar->GetSliderMinimum()) << "played from five seconds before";
        EXPECT_EQ(passTime + 5, bar->GetSliderMaximum());
        // The position must move past the minimum, showing that the slider is driven by the
        // picture's time.
        EXPECT_TRUE(lwtest::WaitUntil([&] { return bar->GetSliderPosition() > bar->GetSliderMinimum(); },
                                      std::chrono::seconds(10)))
            << "the slider follows the picture's time";
        const std::vector<sitesim::MediaRequest> played = Playbacks();
        ASSERT_FALSE(played.empty());
        // The last served playback is the one this row started.
        EXPECT_EQ(row.peer, played.back().peer);
        EXPECT_EQ(row.kind, played.back().storeKind);
        EXPECT_EQ(row.cameraId, played.back().cameraId);
        const QList<CorvelGUIToolkit::ModalRecord> shown = CModalScript::Transcript();
        // Only the device row, which has no stream media server, should have shown the wait dialog
        // first, titled "Processing...".
        EXPECT_EQ(row.waitsForLogin, !shown.isEmpty() && shown.front().text == QStringLiteral("Processing..."));
        EXPECT_TRUE(notices.isEmpty()) << notices.join('|').toStdString();
        lwtest::SaveScreenshot(panel.get(), QStringLiteral("pass_panel_playback_store_%1").arg(row.kind));
        // Going back to the first tab must stop playback, leaving the next row a panel that is not
        // playing.
        panel->GetTabWidget()->setCurrentIndex(0);
        EXPECT_FALSE(panel->IsPlayingVideo());
    }
}

TEST_F(PassPanelStoresTest, ARefusedFirstStoreLogInPlaysFromTheSecondWithoutANotice)
{
    // No stream media server: the NVR is logged in first, and refuses.
    const int camera = 3;
    // The NVR becomes store index 0 and the device store index 1.
    AddCamera(camera, {4, 1}, false);
    const int nvr = Store(camera, 4).id;
    ASSERT_NE(nullptr, site.Site().NvrDevices());
    // The NVR refuses every log-in until ClearFaults.
    site.Site().NvrDevices()->SetFault(nvr, sitesim::DeviceFault::Make(sitesim::DeviceFault::Kind::Refuse));
    RunWaitDialog(); // the NVR's log-in
    RunWaitDialog(); // the device's
    ShowPlayback(camera, PassTime(camera));
    ASSERT_TRUE(WaitPlaying()) << notices.join('|').toStdString();
    // Index 1 shows that the panel moved to the second store after the refusal.
    EXPECT_EQ(1, panel->GetPlayBackFileHelp()->GetStoreIndex());
    const std::vector<sitesim::MediaRequest> played = Playbacks();
    // The only successful playback came from the device, with no notice raised.
    ASSERT_EQ(1u, played.size());
    EXPECT_EQ(1, played.front().storeKind);
    EXPECT_TRUE(notices.isEmpty()) << notices.join('|').toStdString();
    // Faults are cleared so the simulated site does not carry them into later tests.
    site.Site().NvrDevices()->ClearFaults();
}

TEST_F(PassPanelStoresTest, AFailedPlaybackOnTheFirstStoreIsRetriedOnTheSecond)
{
    // Both stores through the stream media server; the device's stream then
    // breaks off with an error, which the library reports as a failure.
    const int camera = 1;
    // The device store is index 0 and the CVR index 1, both reached through the stream media
    // server.
    AddCamera(camera, {1, 3}, true);
    ShowPlayback(camera, PassTime(camera));
    ASSERT_TRUE(WaitPlaying()) << notices.join('|').toStdString();
    ASSERT_EQ(1, Playbacks().back().storeKind);
    // Requests are cleared so that only the playback after the fault is counted.
    site.Hub().ClearRequests();
    // The device's store of kind 1 now breaks its stream off with an error.
    site.Hub().SetStoreFault(1, site.Description().encodeDevices.front().id, sitesim::MediaFault::End(1, 47));
    // The switch of store index to 1 shows that the failure was retried on the second store.
    ASSERT_TRUE(lwtest::WaitUntil([&] { return panel->GetPlayBackFileHelp()->GetStoreIndex() == 1; },
                                  std::chrono::seconds(20)))
        << notices.join('|').toStdString();
    ASSERT_TRUE(WaitPlaying()) << notices.join('|').toStdString();
    const std::vector<sitesim::MediaRequest> played = Playbacks();
    ASSERT_EQ(1u, played.size());
    // After the restart, the CVR alone served the playback.
    EXPECT_EQ(3, played.front().storeKind) << "the second store alone";
    EXPECT_TRUE(notices.isEmpty()) << notices.join('|').toStdString();
    // A retry must not fall back to a short playback of a still picture.
    EXPECT_EQ(nullptr, panel->GetStillPicture()) << "the restart is no short playback";
    site.Hub().ClearFaults();
}

TEST_F(PassPanelStoresTest, WithThreeStoresARefusedFirstLogInIsANoticeAndTheFirstStoreIsStillAsked)
{
    const int camera = 1;
    // With three stores and no stream media server, the CVR comes first at index 0.
    AddCamera(camera, {3, 1, 4}, false);
    site.Site().CvrDevices()->SetFault(Store(camera, 3).id,
                                       sitesim::DeviceFault::Make(sitesim::DeviceFault::Kind::Refuse));
    // Only one wait dialog is scripted, for the CVR's log-in.
    RunWaitDialog();
    ShowPlayback(camera, PassTime(camera));
    ASSERT_TRUE(lwtest::WaitUntil([&] { return !notices.isEmpty(); }, std::chrono::seconds(20)));
    // Unlike the two-store case, the refused log-in is reported to the user rather than silently
    // skipped.
    EXPECT_TRUE(notices.front().contains(QStringLiteral("logins store failed."))) << notices.front().toStdString();
    // The panel stays on the first store instead of moving on.
    EXPECT_EQ(0, panel->GetPlayBackFileHelp()->GetStoreIndex());
    // The playback still starts from the first store's files.
    ASSERT_TRUE(lwtest::WaitUntil([&] { return !site.Requests("playback").empty(); }, std::chrono::seconds(20)));
    // Counting requests of any outcome, the first playback still asks the CVR store.
    EXPECT_EQ(3, site.Requests("playback").front().storeKind);
    site.Site().CvrDevices()->ClearFaults();
}

} // namespace
