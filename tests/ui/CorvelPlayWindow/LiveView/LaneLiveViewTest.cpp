// The lane live view in the console's process against the whole test site:
// the pass record panel's Preview tab shows the lane camera through the
// stream media server of its area or, without one, from its device logged
// in behind the wait dialog; the pane's tip and notices follow the
// connection's breaks and reconnections; the live-view log; the rights.
#include "DownloadTestSupport.h"

#include "controller/LocalLogController/LocalLogController.h"
#include "controller/Public/InformationMgr.h"
#include "controller/Public/PublicClientController.h"
#include "controller/Public/ClientUserRightController.h"
#include "logical/Common/InterfaceSet.h"
#include "logical/DeviceWorkThread.h"
#include "logical/LogicalResource/CameraManager.h"
#include "logical/Delegate/Resource/CameraDelegate.h"
#include "ui/CorvelPlayWindow/LiveView/LiveViewController.h"
#include "ui/CorvelPlayWindow/LiveView/StreamPlayWindow.h"
#include "ui/ParkingLot/Public/DetailVehicleInfo/VehiclePass.h"
#include "ui/ParkingLot/VehicleMonitoring/ExitWidget.h"

#include <CorvelGUIToolkit/InformationDlg.h>
#include <CorvelGUIToolkit/ModalScript.h>
#include <CorvelGUIToolkit/TextConvert.h>
#include <CorvelPlayWindow/ui/LiveView/LiveViewEventTip.h>
#include <Livewell/Livewell.h>
#include <Livewell/PreviewObserver.h>
#include <Mediafen/LibraryDrawing.h>
#include <Mediafen/Mediafen.h>
#include <Mediafen/engine/StreamPlayer.h>
#include <TestSupport/EventLoops.h>
#include <TestSupport/Look.h>
#include <TestSupport/Skin.h>
#include <VexaNetSDK/VexaNetSDK.h>
#include <sitesim/devices/DeviceSimulator.h>
#include <sitesim/media/MediaHub.h>
#include <sitesim/site/WholeSite.h>
#include <tessel/ILogManager.h>
#include <tessel/IUserManager.h>

#include <QDialog>
#include <QLabel>
#include <QTabWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>

namespace {

using namespace std::chrono_literals;
using CorvelGUIToolkit::CModalScript;
using ParkingLot::CLiveViewEvent;
using ParkingLot::CStreamPlayWindow;
using ParkingLot::CVehiclePass;

// Cameras 1 and 2 on device 1 in an area with the stream media server;
// 3 and 4 (device 2) and 5 and 6 (device 3) in an area without one.
constexpr int kRelayed = 1;
// Camera 2 shares device 1 and the relayed area with camera 1.
constexpr int kRelayedToo = 2;
// Camera 3 is on device 2, in the area without a stream media server.
constexpr int kDirect = 3;
constexpr int kRefusingDevice = 3; // device of cameras 5 and 6
constexpr int kBehindRefusingDevice = 5;

// Generates a site with 3 devices, 6 cameras and 1 server. It adds area 2 as a copy of area 0 with
// no stream media server, then moves every camera not on device 1 into area 2. For example, camera
// 3 with deviceId 2 gets areaId 2, and camera 1 keeps 1.
sitesim::SiteDescription Site()
{
    sitesim::SiteSize size;
    size.parkingLots = 0;
    size.lanes = 0;
    size.encodeDevices = 3;
    size.cameras = 6;
    size.servers = 1;
    size.users = 1;
    size.vehicleLists = 0;
    size.records = 0;
    sitesim::SiteDescription site = sitesim::GenerateSite(size);
    // Copying keeps the area's other fields valid; the id, index code and name are changed so it
    // is a separate area.
    sitesim::SiteArea direct = site.areas.at(0);
    direct.id = 2;
    direct.indexCode = "AREA0002";
    direct.name = "Area without relay";
    direct.smsId = 0;
    site.areas.push_back(direct);
    for (sitesim::SiteCamera& camera : site.cameras)
        camera.areaId = camera.deviceId == 1 ? 1 : 2;
    return site;
}

// The live-view log as the console's log controller hands it on.
class CRecordingLogManager : public tessel::ILogManager {
public:
    // Keeps only each log's type; Types and Reset take the same lock, and Types returns a copy, so
    // the caller reads it without holding the lock.
    bool AddLog(const tessel::OperationLogStruct* log) override
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        types.push_back(log->logType);
        return true;
    }
    // Other kinds of log are accepted and dropped.
    bool AddBriefLog(const tessel::OperationLogBriefStruct*) override { return true; }
    bool LogManagerReserved3() override { return true; }
    bool AddOperationLog(const tessel::ParkingLotOperationStruct&) override { return true; }
    std::vector<int> Types()
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        return types;
    }
    void Reset()
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        types.clear();
    }

private:
    std::mutex m_mutex;
    std::vector<int> types;
};

// The logged-in operator's rights, less the preview of one camera.
class CRightsWithout : public tessel::IUserManager {
public:
    // Wraps the console's real manager, which it does not own, and forwards every call except the
    // one refusal.
    explicit CRightsWithout(tessel::IUserManager* real) : m_real(real) {}
    bool HasResourceRight(int right, const std::string& code) override { return m_real->HasResourceRight(right, code); }
    bool HasRight(int right, int resourceId, int unused) override
    {
        // Only right 10001 on refusedCamera is refused; the default -2 matches no camera id, so
        // nothing is refused until a test sets it.
        if (right == 10001 && resourceId == refusedCamera)
            return false;
        return m_real->HasRight(right, resourceId, unused);
    }
    bool GetCurrentUser(ParkingLot::UserInfoStruct& user) override { return m_real->GetCurrentUser(user); }
    bool HasUserRight(int userId, int right, int resourceId, int unused) override
    {
        return m_real->HasUserRight(userId, right, resourceId, unused);
    }
    bool GetUser(int userId, tessel::UserStruct& user) override { return m_real->GetUser(userId, user); }
    int refusedCamera = -2;

private:
    tessel::IUserManager* m_real;
};

// Notices at the bottom right of the screen and event-list entries.
class CNoticeLog {
public:
    // Both connections use m_context as their context, so they end when this log is destroyed and
    // no lambda outlives the object.
    CNoticeLog()
    {
        ParkingLot::CInformationMgr* info = ParkingLot::CInformationMgr::Instance();
        QObject::connect(info, &ParkingLot::CInformationMgr::SignalShowInformationAtScreenRightBottom, &m_context,
                         [this](const QString& text, QWidget*, bool) { corner << text; });
        QObject::connect(info, &ParkingLot::CInformationMgr::SignalShowEventInfo, &m_context,
                         [this](const QString& text) { events << text; });
    }
    // Counts lines that contain text, not lines equal to it, so a prefix such as "... Error code
    // is" matches any error code.
    int Count(const QStringList& list, const QString& text) const
    {
        int n = 0;
        for (const QString& line : list)
            n += line.contains(text) ? 1 : 0;
        return n;
    }
    QStringList corner;
    QStringList events;

private:
    QObject m_context;
};

// Returns an empty string when the camera is not found or the pointer is null.
QString CameraName(int cameraId)
{
    std::shared_ptr<ParkingLot::CCamera> camera;
    if (!ParkingLot::CCameraManager::Instance().Find(camera, static_cast<unsigned>(cameraId)) || !camera)
        return QString();
    return CorvelGUIToolkit::ConvertToUnicode(camera->GetCameraDelegate()->GetCameraName());
}

class LaneLiveViewTest : public ::testing::Test {
protected:
    // Runs once for the suite. It loads the skin and the shared logged-in site, then needs one
    // download run to start and end with state 0. After that it starts the SDK, the device thread,
    // the interface set and the media libraries. It then creates the client controller with the
    // wrapped rights and the recording log.
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(lwtest::LoadSkin());
        lwtest::CLoggedInSite& logged = lwtest::SharedSite(Site(), true);
        ASSERT_TRUE(logged.Ready());
        s_site = &logged.Site();
        lwtest::CNoticeRecorder recorder;
        bool started = false;
        // The returned text is printed only if the last notice's state is not 0.
        const std::string notices = lwtest::RunDownload(recorder, started);
        ASSERT_TRUE(started);
        ASSERT_EQ(0, recorder.Notices().back().nState) << notices;

        ASSERT_TRUE(VNS_Init());
        ParkingLot::CDeviceWorkThread::Instance().Start();
        ParkingLot::CInterfaceSet& console = ParkingLot::CInterfaceSet::Instance();
        console.Init();
        Mediafen::engine::Timings timings;
        // Shortened timings (200 ms retries, 2 s silence, 3 s connect) keep the break tests quick;
        // they are set before InitMediafen and restored in TearDownTestSuite.
        timings.retryMs = 200;
        timings.silenceMs = 2000;
        timings.connectMs = 3000;
        Mediafen::engine::SetTimings(timings);
        Mediafen::InitMediafen();
        Livewell::InitLivewell(console.GetCmsManager(), console.GetSystemManager(), nullptr, console.GetUserManager(),
                               console.GetSMSManager(), nullptr, nullptr);

        ParkingLot::CPublicClientController::CreateInstance(nullptr);
        ParkingLot::CPublicClientController* client = ParkingLot::CPublicClientController::Instance();
        // Both are owned through static raw pointers and deleted in TearDownTestSuite, after the
        // controller that points to them.
        s_rights = new CRightsWithout(console.GetUserManager());
        s_log = new CRecordingLogManager;
        client->GetRightController()->SetUserManager(s_rights);
        client->GetLocalLogController()->SetInterfaces(s_log, console.GetUserManager());
    }

    // Teardown runs roughly in the reverse order of setup. The controller goes before the rights
    // and log it uses, the libraries are uninitialised before the default timings come back, and
    // the notify loop is drained before VNS_Cleanup.
    static void TearDownTestSuite()
    {
        ParkingLot::CPublicClientController::DeleteInstance();
        delete s_rights;
        delete s_log;
        Livewell::UninitLivewell();
        Mediafen::UninitMediafen();
        ParkingLot::CInterfaceSet::Instance().Uninit();
        Mediafen::engine::SetTimings(Mediafen::engine::Timings());
        ParkingLot::CDeviceWorkThread::Instance().Stop();
        lwtest::DrainNotifyLoop();
        VNS_Cleanup();
    }

    // Resets what the shared site and statics kept from the last test: the scripted dialogs, media
    // and device faults, served requests, the log and the refused camera.
    void SetUp() override
    {
        CModalScript::Reset();
        s_site->Media()->ClearFaults();
        s_site->Media()->ClearRequests();
        s_site->Devices()->ClearFaults();
        s_log->Reset();
        s_rights->refusedCamera = -2;
        // Device log-in waits run their modal loop for real until the log-in ends.
        for (int i = 0; i < 3; ++i) {
            CModalScript::PushHandler([this](QDialog* box) {
                waits << QString::fromLatin1(box->metaObject()->className());
                QTimer::singleShot(20000, box, [box] { box->done(QDialog::Rejected); });
                // The qualified call runs QDialog's own exec without virtual dispatch.
                return box->QDialog::exec();
            });
        }
        // A new panel in mode 1 for each test, shown so its panes have real windows.
        pass = std::make_unique<CVehiclePass>();
        pass->SetMode(1);
        pass->resize(528, 530);
        pass->show();
        lwtest::ProcessQtEvents();
    }

    void TearDown() override
    {
        // The panel goes first so its preview stops before the dialogs are hidden, the notify loop
        // is drained and unused scripted handlers are reset.
        pass.reset();
        CorvelGUIToolkit::CInformationDlg::HideInformation();
        lwtest::DrainNotifyLoop();
        lwtest::ProcessQtEvents();
        CModalScript::Reset();
    }

    CStreamPlayWindow* Pane() const { return pass->GetLivePane(); }
    CLiveViewEventTip* Tip() const { return Pane()->GetEventTip(); }

    // Shows the Preview tab of `cameraId`.
    void Preview(int cameraId)
    {
        pass->SetCameraId(cameraId);
        // Index 1 is the Preview tab; choosing it starts the live view for the camera set just
        // before.
        pass->GetTabWidget()->setCurrentIndex(1);
    }

    // The live requests the site served, by peer, for a camera.
    std::vector<sitesim::MediaRequest> LiveRequests(int cameraId) const
    {
        std::vector<sitesim::MediaRequest> live;
        for (const sitesim::MediaRequest& request : s_site->Media()->Requests())
            if (request.what == "live" && request.cameraId == cameraId)
                live.push_back(request);
        return live;
    }

    // Waits up to 15 s for a first-picture event; only events recorded after RecordEvents count.
    bool WaitPicture()
    {
        return lwtest::WaitUntil([&] { return events.count(Livewell::kFirstPicture) > 0; }, 15s);
    }

    // Only events after this connection are recorded, so tests call it before Preview to catch the
    // first picture.
    void RecordEvents()
    {
        QObject::connect(Pane(), &CStreamPlayWindow::SignalUpdateLiveViewState, &m_context,
                         [this](const CLiveViewEvent& event) { events << event.GetEventType(); });
    }

    static sitesim::CWholeSite* s_site;
    static CRightsWithout* s_rights;
    static CRecordingLogManager* s_log;
    std::unique_ptr<CVehiclePass> pass;
    QStringList waits;
    QList<int> events;
    QObject m_context;
};

// The suite's shared objects; they are set in SetUpTestSuite and stay null until then.
sitesim::CWholeSite* LaneLiveViewTest::s_site = nullptr;
CRightsWithout* LaneLiveViewTest::s_rights = nullptr;
CRecordingLogManager* LaneLiveViewTest::s_log = nullptr;

TEST_F(LaneLiveViewTest, PreviewTabShowsTheCameraThroughItsAreasServerThenStopsWhenLeft)
{
    RecordEvents();
    Preview(kRelayed);
    ASSERT_TRUE(pass->IsPlayingVideo());
    EXPECT_TRUE(Mediafen::IsLibraryDrawing(Pane()->GetLiveViewWindow()) ||
                lwtest::WaitUntil([&] { return Mediafen::IsLibraryDrawing(Pane()->GetLiveViewWindow()); }, 5s));
    ASSERT_TRUE(lwtest::WaitUntil([&] { return events.contains(Livewell::kPreviewStarted); }, 5s));
    // The connecting tip is checked only while no picture has arrived yet, because a quick first
    // picture hides it.
    if (!events.contains(Livewell::kFirstPicture)) {
        EXPECT_EQ(Tip()->GetTipText(), QStringLiteral("connecting, please wait..."));
        EXPECT_TRUE(Tip()->isVisible());
    }
    ASSERT_TRUE(WaitPicture());
    EXPECT_FALSE(Tip()->isVisible()) << "no connecting text over a running picture";
    const std::vector<sitesim::MediaRequest> live = LiveRequests(kRelayed);
    ASSERT_FALSE(live.empty());
    EXPECT_EQ(live.front().peer, "stream-media-server");
    EXPECT_EQ(Pane()->GetCameraStruct().cameraId, kRelayed);
    // Starting the preview logs type 200, and the later stop adds 201.
    EXPECT_EQ(s_log->Types(), std::vector<int>{200});
    // A few pictures later the clock has moved on.
    lwtest::ProcessQtEvents(600);
    lwtest::ExpectLooksRight(pass.get(), "LaneLiveView_PreviewTab");

    pass->GetTabWidget()->setCurrentIndex(0);
    EXPECT_FALSE(pass->IsPlayingVideo());
    EXPECT_EQ(s_log->Types(), (std::vector<int>{200, 201}));
    // Once the preview has stopped, Clear and StopPreview add no further log.
    pass->Clear();
    Pane()->StopPreview();
    EXPECT_EQ(s_log->Types(), (std::vector<int>{200, 201})) << "stopping without a preview writes no 201";
}

TEST_F(LaneLiveViewTest, WithoutStreamMediaServerTheDeviceIsLoggedInBehindTheWaitDialog)
{
    // Camera 3's area has no server, so the device is logged in behind exactly one wait dialog and
    // serves the stream itself.
    Preview(kDirect);
    ASSERT_TRUE(pass->IsPlayingVideo());
    EXPECT_EQ(waits.size(), 1) << "one wait dialog";
    ASSERT_TRUE(lwtest::WaitUntil([&] { return !LiveRequests(kDirect).empty(); }, 10s));
    EXPECT_EQ(LiveRequests(kDirect).front().peer, "encoding-device");

    // Camera 4 shares the device, now logged in: no further wait.
    pass->SetCameraId(4);
    EXPECT_TRUE(pass->IsPlayingVideo());
    EXPECT_EQ(waits.size(), 1);
    ASSERT_TRUE(lwtest::WaitUntil([&] { return !LiveRequests(4).empty(); }, 10s));
}

TEST_F(LaneLiveViewTest, RefusalsAreNoticedAndNothingStarts)
{
    CNoticeLog notices;
    // No right to preview the camera.
    s_rights->refusedCamera = kRelayed;
    Preview(kRelayed);
    EXPECT_FALSE(pass->IsPlayingVideo());
    EXPECT_EQ(notices.Count(notices.corner, CameraName(kRelayed) + " No permission to preview."), 1)
        << notices.corner.join('\n').toStdString();
    EXPECT_TRUE(LiveRequests(kRelayed).empty());
    EXPECT_TRUE(s_log->Types().empty());

    // The device refuses the log-in: "<channel> logins failed. <error>".
    pass->GetTabWidget()->setCurrentIndex(0);
    // Device 3, which carries camera 5, refuses log-ins, so the notice names the channel and
    // nothing is requested.
    s_site->Devices()->SetFault(kRefusingDevice, sitesim::DeviceFault::Make(sitesim::DeviceFault::Kind::Refuse));
    Preview(kBehindRefusingDevice);
    EXPECT_FALSE(pass->IsPlayingVideo());
    std::shared_ptr<ParkingLot::CCamera> camera;
    ASSERT_TRUE(ParkingLot::CCameraManager::Instance().Find(camera, kBehindRefusingDevice));
    const QString prefix = CorvelGUIToolkit::ConvertToUnicode(camera->GetChannelName()) + " logins failed. Error code is";
    EXPECT_EQ(notices.Count(notices.corner, prefix), 1) << notices.corner.join('\n').toStdString();
    EXPECT_TRUE(LiveRequests(kBehindRefusingDevice).empty());
}

TEST_F(LaneLiveViewTest, LibraryRefusingTheStartClosesTheView)
{
    CNoticeLog notices;
    CStreamPlayWindow pane;
    pane.resize(320, 180);
    pane.show();
    int closes = 0;
    QObject::connect(pane.GetController(), &ParkingLot::CLiveViewController::SignalCloseLiveView,
                     [&] { ++closes; });
    std::shared_ptr<ParkingLot::CCamera> camera;
    ASSERT_TRUE(ParkingLot::CCameraManager::Instance().Find(camera, kRelayed));
    // A stream media server the site does not know: refused at once.
    EXPECT_FALSE(pane.StartPreview(camera->GetCameraStruct(), 100, 999));
    // A refused start raises exactly one close and one "starts preview failed" notice, and logs
    // nothing.
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(notices.Count(notices.corner, CameraName(kRelayed) + " starts preview failed. Error code is"), 1)
        << notices.corner.join('\n').toStdString();
    EXPECT_FALSE(pane.IsPreview());
    EXPECT_TRUE(s_log->Types().empty());
}

TEST_F(LaneLiveViewTest, BreaksGiveOneReconnectNoticeAndStopsGoToTheEventListOnly)
{
    CNoticeLog notices;
    RecordEvents();
    Preview(kRelayed);
    ASSERT_TRUE(WaitPicture());
    const QString name = CameraName(kRelayed);

    // The stream breaks; the library retries every 200 ms.
    s_site->Media()->SetFault(kRelayed, sitesim::MediaFault::Make(sitesim::MediaFault::Kind::StopClosed));
    // After a break the tip shows "Reconnecting" over the pane, and the library stops drawing
    // there.
    ASSERT_TRUE(lwtest::WaitUntil([&] { return Tip()->isVisible(); }, 10s));
    EXPECT_TRUE(Tip()->GetTipText().startsWith(QStringLiteral("Reconnecting.Error code is")))
        << Tip()->GetTipText().toStdString();
    EXPECT_FALSE(Mediafen::IsLibraryDrawing(Pane()->GetLiveViewWindow())) << "the tip shows over the pane";
    lwtest::ProcessQtEvents(800); // several retries fail
    // Several retries fail, but only one reconnecting notice reaches the corner.
    EXPECT_EQ(notices.Count(notices.corner, name + " Reconnecting. Error code is"), 1)
        << notices.corner.join('\n').toStdString();
    lwtest::ExpectLooksRight(pass.get(), "LaneLiveView_Reconnecting");

    s_site->Media()->ClearFaults();
    ASSERT_TRUE(lwtest::WaitUntil(
        [&] { return notices.Count(notices.corner, name + " Reconnect successful.") > 0; }, 10s));
    // A further 300 ms shows that the success notice does not repeat.
    lwtest::ProcessQtEvents(300);
    EXPECT_EQ(notices.Count(notices.corner, name + " Reconnect successful."), 1);
    EXPECT_FALSE(Tip()->isVisible());
    EXPECT_TRUE(Mediafen::IsLibraryDrawing(Pane()->GetLiveViewWindow()));

    // The peer ends the stream: the event list only.
    const int cornerBefore = notices.corner.size();
    s_site->Media()->SetFault(kRelayed, sitesim::MediaFault::End(1, 47));
    const QString stopped = name + " connecting to device. Error code is";
    // The stopped connection appears once, in the event list only, and the tip shows the device
    // text.
    ASSERT_TRUE(lwtest::WaitUntil([&] { return notices.Count(notices.events, stopped) > 0; }, 10s));
    lwtest::ProcessQtEvents(500);
    EXPECT_EQ(notices.Count(notices.events, stopped), 1);
    EXPECT_EQ(notices.corner.size(), cornerBefore) << "no toast for a stopped connection";
    EXPECT_TRUE(Tip()->GetTipText().startsWith(QStringLiteral("connecting to device.Error code is")));
}

TEST_F(LaneLiveViewTest, AnotherCameraRestartsARunningPreviewAndClearEndsIt)
{
    Preview(kRelayed);
    ASSERT_TRUE(pass->IsPlayingVideo());
    pass->SetCameraId(kRelayedToo);
    EXPECT_TRUE(pass->IsPlayingVideo());
    EXPECT_EQ(Pane()->GetCameraStruct().cameraId, kRelayedToo);
    ASSERT_TRUE(lwtest::WaitUntil([&] { return !LiveRequests(kRelayedToo).empty(); }, 10s));
    // Changing the camera stops and restarts: 200, 201, then 200 again.
    EXPECT_EQ(s_log->Types(), (std::vector<int>{200, 201, 200}));

    // Clear stops the preview with a 201 and returns to tab 0.
    pass->Clear();
    EXPECT_FALSE(pass->IsPlayingVideo());
    EXPECT_EQ(pass->GetTabWidget()->currentIndex(), 0);
    EXPECT_EQ(s_log->Types(), (std::vector<int>{200, 201, 200, 201}));
}

// The page asks its lanes whether video runs (before leaving the page) and
// stops it through them.
TEST_F(LaneLiveViewTest, LaneIsVideoBusyWhilePreviewingAndStopVideosEndsIt)
{
    ParkingLot::CExitWidget lane;
    // The lane widget gets a fixed object name before InitLaneKind, as a widget on the page would
    // have.
    lane.setObjectName(QStringLiteral("m_pWidgetExit"));
    lane.InitLaneKind();
    lane.resize(528, 700);
    lane.show();
    CVehiclePass* lanePass = lane.GetVehiclePass();
    EXPECT_FALSE(lane.IsVideoBusy());

    lanePass->SetCameraId(kRelayed);
    lanePass->GetTabWidget()->setCurrentIndex(1);
    ASSERT_TRUE(lanePass->IsPlayingVideo());
    EXPECT_TRUE(lane.IsVideoBusy());

    // StopVideos ends the lane panel's preview, logs 201 and returns the tab to 0.
    lane.StopVideos();
    EXPECT_FALSE(lane.IsVideoBusy());
    EXPECT_EQ(lanePass->GetTabWidget()->currentIndex(), 0);
    EXPECT_EQ(s_log->Types(), (std::vector<int>{200, 201}));
}

// The kinds the library reports, as the controller and the pane handle them.
TEST_F(LaneLiveViewTest, KindsTable)
{
    std::shared_ptr<ParkingLot::CCamera> camera;
    ASSERT_TRUE(ParkingLot::CCameraManager::Instance().Find(camera, kRelayed));
    const QString name = CameraName(kRelayed);
    // For each row: the kinds raised, the kinds that reach the pane, the expected corner and
    // event-list counts, and the reconnect mark left afterwards.
    struct Row {
        const char* what;
        std::vector<int> kinds;      // raised by the library, in order
        std::vector<int> passed;     // reaching the pane's receivers
        int reconnectingNotices;
        int successNotices;
        int stoppedEvents;
        bool markAfter;
    };
    // In the first row, three breaks (11) and a return (10) pass only the first 11 and the 10,
    // with one reconnecting and one success notice. In the second row, a stop (12), a break and a
    // return pass 12 and 10, with one stopped event and no reconnecting notice.
    const Row rows[] = {
        {"break, retries, back", {11, 11, 11, 10}, {11, 10}, 1, 1, 0, false},
        {"stopped, retries, back", {12, 11, 10}, {12, 10}, 0, 1, 1, false},
        {"back without break", {10}, {10}, 0, 0, 0, false},
        {"break then stopped preview", {11, 1}, {11, 1}, 1, 0, 0, false},
        {"picture size clears the mark", {11, 17}, {11, 17}, 1, 0, 0, false},
        {"others pass", {0, 13, 14}, {0, 13, 14}, 0, 0, 0, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        CNoticeLog notices;
        CStreamPlayWindow pane;
        pane.resize(320, 180);
        pane.show();
        tessel::CameraStruct record = camera->GetCameraStruct();
        pane.StartPreview(record, 100, -1); // keeps the record; the stream itself plays no part
        pane.StopPreview();
        lwtest::DrainNotifyLoop();
        lwtest::ProcessQtEvents(100);
        QList<int> passed;
        QObject::connect(&pane, &CStreamPlayWindow::SignalUpdateLiveViewState, &pane,
                         [&](const CLiveViewEvent& event) { passed << event.GetEventType(); });
        // The start and stop above may have left notices, so the lists are cleared before the
        // row's kinds are raised.
        notices.corner.clear();
        notices.events.clear();
        // The notifications come from a second thread, as the library's would; kinds 11 and 12
        // carry error module 1 and code 9, and all others carry 0.
        std::thread library([&] {
            for (int kind : row.kinds) {
                Livewell::PreviewNotify notify;
                notify.kind = kind;
                notify.cameraId = kRelayed;
                notify.errorModule = kind == 11 || kind == 12 ? 1 : 0;
                notify.errorCode = kind == 11 || kind == 12 ? 9 : 0;
                pane.GetController()->OnPreviewNotify(notify);
            }
        });
        library.join();
        // Waits for at least the expected number of deliveries, then 50 ms more so extra ones also
        // show in the comparison.
        ASSERT_TRUE(lwtest::WaitUntil([&] { return passed.size() >= static_cast<int>(row.passed.size()); }, 5s));
        lwtest::ProcessQtEvents(50);
        EXPECT_EQ(std::vector<int>(passed.begin(), passed.end()), row.passed);
        EXPECT_EQ(notices.Count(notices.corner, name + " Reconnecting. Error code is"), row.reconnectingNotices);
        EXPECT_EQ(notices.Count(notices.corner, name + " Reconnect successful."), row.successNotices);
        EXPECT_EQ(notices.Count(notices.events, name + " connecting to device. Error code is"), row.stoppedEvents);
        // No row may put the "connecting to device." text in the corner.
        EXPECT_EQ(notices.Count(notices.corner, "connecting to device."), 0);
        EXPECT_EQ(pane.GetController()->IsReconnecting(), row.markAfter);
    }
}

// The pane destroyed while the library's thread reports on its preview:
// nothing reaches it afterwards (under the sanitizers a late call shows).
TEST_F(LaneLiveViewTest, PaneDestroyedWhileTheLibraryReports)
{
    std::shared_ptr<ParkingLot::CCamera> camera;
    ASSERT_TRUE(ParkingLot::CCameraManager::Instance().Find(camera, kRelayed));
    // Breaks keep the library's thread reporting while panes come and go.
    s_site->Media()->SetFault(kRelayed, sitesim::MediaFault::Make(sitesim::MediaFault::Kind::StopClosed));
    // Six rounds, with 0, 40, ... 200 ms of event processing, destroy the pane at different points
    // of the reporting.
    for (int round = 0; round < 6; ++round) {
        auto pane = std::make_unique<CStreamPlayWindow>();
        pane->resize(160, 90);
        pane->show();
        std::atomic<bool> stop{false};
        ParkingLot::CLiveViewController* controller = pane->GetController();
        // Every 1 ms the thread calls the controller through a raw pointer, as the library's
        // thread would, while the pane lives.
        std::thread other([&] {
            Livewell::PreviewNotify notify;
            notify.kind = Livewell::kReconnecting;
            notify.cameraId = kRelayed;
            while (!stop.load()) {
                controller->OnPreviewNotify(notify);
                std::this_thread::sleep_for(1ms);
            }
        });
        EXPECT_TRUE(pane->StartPreview(camera->GetCameraStruct(), 100, -1));
        lwtest::ProcessQtEvents(round * 40);
        // The thread is stopped and joined before the pane is destroyed, so its direct calls end
        // first; the 20 ms afterwards is for any queued delivery to show.
        stop = true;
        other.join();
        pane.reset();
        lwtest::ProcessQtEvents(20);
    }
    s_site->Media()->ClearFaults();
}

} // namespace
