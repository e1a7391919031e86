// The plug-in's live view over the view container's sixteen real panes,
// against the test site's devices, stream media server and event server:
// starting, stopping and exchanging panes, the plate subscription that
// follows the panes, the plate and picture routing into the lists, the
// memory warning and the vehicle-list highlight.
#include "ViewSite.h"

#include "logical/Common/InterfaceSet.h"
#include "logical/DeviceWorkThread.h"

#include "Platescope/InterfaceSet.h"
#include "Platescope/controller/MWController.h"
#include "Platescope/controller/MWLiveViewController.h"
#include "Platescope/controller/MainViewContainer.h"
#include "Platescope/controller/MainViewController.h"
#include "Platescope/controller/MainViewLogicModel.h"
#include "Platescope/logical/LPRDataCenter.h"
#include "Platescope/ui/LPRRealTime/LPRRealTimeWidget.h"
#include "Platescope/ui/LPRRealTime/SingleLicensePlateWidget.h"
#include "Platescope/ui/LPRWidget.h"
#include "Platescope/ui/MainViewLogicTree.h"
#include "Platescope/ui/MainViewMulit.h"

#include <CorvelGUIToolkit/Action.h>
#include <CorvelGUIToolkit/FullScreenWidget.h>
#include <CorvelGUIToolkit/ModalScript.h>
#include <CorvelGUIToolkit/SkinPicture.h>
#include <CorvelGUIToolkit/TargetPath.h>
#include <CorvelPlayWindow/ui/LiveView/StreamPlayWindow.h>
#include <Datawick/LogicModels.h>
#include <Datawick/SystemStatusMonitor.h>
#include <Linkmoor/EventServerCommWrapper.h>
#include <Plinth/MessageLoop.h>
#include <TestSupport/EventLoops.h>
#include <TestSupport/RecordingClientServices.h>
#include <TestSupport/Screenshot.h>
#include <VexaNetSDK/VexaNetSDK.h>
#include <sitesim/SiteDescription.h>
#include <sitesim/devices/DeviceDescription.h>
#include <sitesim/devices/DeviceSimulator.h>
#include <sitesim/es/EventServer.h>

#include <QSignalSpy>
#include <sitesim/media/MediaFault.h>
#include <sitesim/media/MediaHub.h>
#include <sitesim/site/WholeSite.h>
#include <tessel/ICamera.h>
#include <tessel/IEncDevice.h>
#include <tessel/IEncDeviceManager.h>

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPixmap>
#include <QSet>
#include <QTimer>

#include <chrono>
#include <memory>

namespace {

using namespace std::chrono_literals;
using CorvelGUIToolkit::CModalScript;
using Platescope::CMainViewContainer;
using Platescope::CMainViewMulit;

// Event type that WaitPicture compares against each CLiveViewEvent a pane reports; the first event
// of this type counts as the pane's first picture.
constexpr int kFirstPicture = 13;

// One module page and the container singleton are built once per suite and shared by every test,
// while each test gets a fresh recording services object and a grid reset to the same layout and
// selection; tests therefore rely on SetUp and TearDown to undo what a previous test left in the
// sixteen panes.
class LiveViewTest : public lwtest::PlatescopeViewTest {
protected:
    // The order matters: the SDK and the device thread come before the alarm listener and
    // event-server wrapper, the plug-in's managers are taken from the console's set before the
    // container is built, and the page's event server must report success before any test runs.
    static void SetUpTestSuite()
    {
        PlatescopeViewTest::SetUpTestSuite();
        // When the site is not ready, setup stops here and s_page stays null, so the assertion in
        // SetUp stops every test instead of running against half-built singletons.
        if (!ViewSite().Ready())
            return;
        ASSERT_TRUE(VNS_Init());
        ParkingLot::CDeviceWorkThread::Instance().Start();
        ParkingLot::CInterfaceSet& console = ParkingLot::CInterfaceSet::Instance();
        Datawick::CPublicClientController::InitAlarmListenerPark(
            console.GetEncDeviceManager(), console.GetSMSManager(), console.GetStorageServerManager(),
            console.GetCVRServerManager(), console.GetNVRServerManager());
        // Out-parameter for Init; only the boolean result is checked.
        int error = 0;
        ASSERT_TRUE(Plinth::CSingleton<linkmoor::EventServerCommWrapper>::Instance().Init(error));
        // The managers as the plug-in host hands them over.
        Platescope::CInterfaceSet& plugin = Platescope::CInterfaceSet::Instance();
        // Each of these five managers is reset to nullptr in TearDownTestSuite, so the two lists
        // must stay in step.
        plugin.SetCmsManager(console.GetCmsManager());
        plugin.SetSystemManager(console.GetSystemManager());
        plugin.SetUserManager(console.GetUserManager());
        plugin.SetEventServerManager(console.GetEventServerManager());
        plugin.SetSMSManager(console.GetSMSManager());

        // The layout file as the program folder ships it.
        const QString layout = CorvelGUIToolkit::GetTargetPathFile(QStringLiteral("WidgetLayout/WidgetLayout.xml"));
        // QFile::copy neither creates the target folder nor overwrites an existing file, so the
        // folder is made first and the shipped layout is copied only when none is there yet.
        QDir().mkpath(QFileInfo(layout).path());
        if (!QFile::exists(layout))
            ASSERT_TRUE(QFile::copy(QStringLiteral(LW_BIN_DIR "/WidgetLayout/WidgetLayout.xml"), layout));
        // As the UI object makes them: the container, then the module page.
        CMainViewContainer::CreateInstance(nullptr);
        // The container is initialised before the page is created, so the page is built after the
        // container and its panes already exist.
        CMainViewContainer::Instance()->Init(console.GetCmsManager(), console.GetUserManager(), nullptr);
        s_page = new Platescope::CLPRWidget(nullptr);
        // The spy is attached before InitEventServer is called so that the result signal cannot be
        // emitted before anything listens for it.
        QSignalSpy inited(s_page, &Platescope::CLPRWidget::SignalEventServerInited);
        s_page->InitEventServer();
        ASSERT_TRUE(inited.wait(10000));
        // The first argument of the first emission is read as the success flag of the event-server
        // start.
        ASSERT_TRUE(inited.at(0).at(0).toBool());
        // A fixed size keeps the layouts and the saved screenshots the same from run to run.
        s_page->resize(1280, 800);
        s_page->show();
    }

    static void TearDownTestSuite()
    {
        if (s_page) {
            // ClearData ends the page's event-server link; the wait for the matching signal is
            // bounded at ten seconds and its result is ignored, so teardown goes on even if the
            // signal never comes.
            QSignalSpy closed(s_page, &Platescope::CLPRWidget::SignalEventServerUninited);
            s_page->ClearData();
            closed.wait(10000);
            // The container is uninitialised while the page still exists, and only then is the
            // page deleted.
            CMainViewContainer::Instance()->Uninit();
            delete s_page;
            s_page = nullptr;
        }
        CMainViewContainer::DeleteInstance();
        Platescope::CInterfaceSet& plugin = Platescope::CInterfaceSet::Instance();
        plugin.SetCmsManager(nullptr);
        plugin.SetSystemManager(nullptr);
        plugin.SetUserManager(nullptr);
        plugin.SetEventServerManager(nullptr);
        plugin.SetSMSManager(nullptr);
        Plinth::CSingleton<linkmoor::EventServerCommWrapper>::Instance().Uninit();
        Datawick::CPublicClientController::UninitAlarmListener();
        ParkingLot::CDeviceWorkThread::Instance().Stop();
        // Pending notifications are drained after the device thread stops and before the SDK is
        // cleaned up.
        lwtest::DrainNotifyLoop();
        VNS_Cleanup();
    }

    // Every test starts with no device faults, layout 2 (a layout in which the layout test expects
    // the page list hidden), pane 0 selected and every pane's group and cycle index at -1.
    void SetUp() override
    {
        PlatescopeViewTest::SetUp();
        ASSERT_NE(nullptr, s_page);
        // A new recorder per test, so Notices and RightAsks count only what the current test
        // caused.
        m_services = std::make_unique<lwtest::CRecordingClientServices>();
        ViewSite().Site().Devices()->ClearFaults();
        View()->GetGridController()->ChangeLayout(2);
        View()->GetGridController()->SetSelectedWindow(Pane(0));
        for (int i = 0; i < CMainViewContainer::kPaneCount; ++i) {
            // -1 is the idle value that the exchange test expects to find again in a pane left
            // without a camera.
            Pane(i)->SetGroupIndex(-1);
            Pane(i)->SetCycleIndex(-1);
        }
    }

    void TearDown() override
    {
        // Removes any answer hold left installed by a test that stopped at a failed assertion
        // before removing its own; otherwise the event server would keep holding answers and the
        // wait below could not finish.
        EventServer()->SetAnswerHold(nullptr); // a test that ended early
        if (s_page)
            View()->StopWork();
        // The last stops reach the container and end their subscriptions.
        lwtest::WaitUntil([&] { return EventServer()->Subscriptions().empty(); }, 10s);
        // The recorder is dropped only after all panes have stopped and their subscriptions have
        // ended, so late notices from the stops still have somewhere to go.
        m_services.reset();
        PlatescopeViewTest::TearDown();
    }

    // The accessors below go through the container on each call rather than caching pointers, so
    // they follow a rebuilt container.
    static CMainViewMulit* View() { return CMainViewContainer::Instance()->GetMainViewPage(); }
    static CStreamPlayWindow* Pane(int i) { return CMainViewContainer::Instance()->GetPlayWindow(i); }
    static Platescope::CLPRRealTimeWidget* List(int i) { return CMainViewContainer::Instance()->GetRealTimeWidget(i); }
    static Platescope::CMainViewLogicModel* Model() { return CMainViewContainer::Instance()->GetLogicModel(); }
    // IndexCode below dereferences this result unchecked, so it may only be used with camera ids
    // the model knows.
    static tessel::ICamera* Camera(int id) { return Model()->FindCameraByCameraID(static_cast<Datawick::QID>(id)); }
    static std::string IndexCode(int id) { return Camera(id)->GetCameraIndexCode(); }

    static sitesim::CEventServer* EventServer()
    {
        // The first event server in the site description; every subscription check in these tests
        // looks at this one.
        return ViewSite().Site().EventServer(ViewSite().Site().Site().eventServers.at(0).id);
    }

    static int SmsId()
    {
        // Id of the first stream media server in the site description; passed to Start and
        // compared with pane cycle indices and plate smsID values.
        return ViewSite().Site().Site().streamMediaServers.at(0).id;
    }

    static int DeviceOf(int camera)
    {
        // A linear search of the site description; -1 when no camera has the id.
        for (const sitesim::SiteCamera& c : ViewSite().Site().Site().cameras)
            if (c.id == camera)
                return c.deviceId;
        return -1;
    }

    // Every plate-link request asked so far has been answered and its
    // outcome handled.
    static bool LinkAnswered()
    {
        // WaitForIdle covers the requests already sent; Qt events are then processed so that
        // queued handlers for their outcomes have run before the caller checks subscriptions.
        const bool idle = Plinth::CMessageLoopForPlateLink::Instance().WaitForIdle();
        lwtest::ProcessQtEvents();
        return idle;
    }

    static bool Subscribed(int camera)
    {
        // Subscriptions are keyed by the camera's index code, not by its numeric id.
        return EventServer()->Subscriptions().count(IndexCode(camera)) > 0;
    }

    // Starts the camera in the pane as the page does (subscription first).
    static bool Start(int camera, int pane, int sms = -1)
    {
        // An sms of -1 passes no stream media server; the plate test starts pane 0 this way.
        return View()->StartLiveViewInWindow(Camera(camera), Pane(pane), 1, static_cast<tessel::ID>(sms));
    }

    // Waits for the pane's first picture.
    static bool WaitPicture(int pane)
    {
        // The flag is ORed so that later events of other types cannot clear a first picture
        // already seen.
        bool pictured = false;
        QMetaObject::Connection connection = QObject::connect(
            Pane(pane), &CStreamPlayWindow::SignalUpdateLiveViewState,
            [&](const CorvelPlayWindow::CLiveViewEvent& event) { pictured |= event.GetEventType() == kFirstPicture; });
        const bool ok = lwtest::WaitUntil([&] { return pictured; }, 15s);
        // The lambda captures the local flag by reference, so it is disconnected before returning
        // to keep later signals from writing to a dead stack frame.
        QObject::disconnect(connection);
        return ok;
    }

    // Builds a plate record with a fixed capture time, so only the id, camera and plate vary
    // between records.
    static LPRRealTimeData Record(const std::string& id, int camera, const std::string& plate = "AB-123-C")
    {
        LPRRealTimeData record;
        record.lprData.recordID = id;
        record.lprData.cameraID = camera;
        record.lprData.plateNumber = plate;
        record.lprData.captureTime = 1765800000;
        return record;
    }

    // Returns the record ids in the order GetAllLPRData gives them; the exchange test expects the
    // newest first.
    static std::vector<std::string> Ids(Platescope::CLPRRealTimeWidget* list)
    {
        std::vector<LPRRealTimeData> records;
        list->GetAllLPRData(records);
        std::vector<std::string> ids;
        for (const LPRRealTimeData& record : records)
            ids.push_back(record.lprData.recordID);
        return ids;
    }

    // Every device log-in wait runs its modal loop for real until the log-in ends.
    int ScriptWaits(int count)
    {
        for (int i = 0; i < count; ++i)
            CModalScript::PushHandler([this](QDialog* box) {
                ++m_waits;
                // The box is the timer's context, so the timer is dropped with the dialog; the
                // timed reject only caps a wait whose log-in never ends.
                QTimer::singleShot(20000, box, [box] { box->done(QDialog::Rejected); });
                // Calls QDialog's own exec directly, bypassing any override in the dialog's class.
                return box->QDialog::exec();
            });
        return count;
    }

    // Matches by substring, so a short text such as "logins failed." also counts notices that
    // begin with a camera name.
    int Notices(const QString& text) const
    {
        int count = 0;
        for (const auto& notice : m_services->Notices())
            count += notice.text.contains(text) ? 1 : 0;
        return count;
    }

    // Owned by the suite: created in SetUpTestSuite and deleted in TearDownTestSuite.
    static Platescope::CLPRWidget* s_page;
    std::unique_ptr<lwtest::CRecordingClientServices> m_services;
    // gtest builds a new fixture object for each test, so this count starts at zero in every test.
    int m_waits = 0;
};

Platescope::CLPRWidget* LiveViewTest::s_page = nullptr;

TEST_F(LiveViewTest, StartIsRefusedForUnknownPanesCamerasAndWithoutTheRight)
{
    // A pane built outside the container, so the controller cannot find it among its sixteen.
    CStreamPlayWindow stranger({1}, {1}, nullptr, nullptr, nullptr, false);
    Platescope::CMainViewController* controller = View()->GetController();
    // A null pane, a null camera and a foreign pane are each refused before any right is asked, as
    // the check below shows.
    EXPECT_FALSE(controller->StartLiveView(Camera(1), nullptr));
    EXPECT_FALSE(controller->StartLiveView(nullptr, Pane(0)));
    EXPECT_FALSE(controller->StartLiveView(Camera(1), &stranger));
    EXPECT_TRUE(m_services->RightAsks().empty()) << "no right is asked for what is refused anyway";

    // The right refused: the pane stays idle and the subscription made for
    // the start ends again.
    m_services->refusedRights = {10001};
    // Refusing right 10001 makes the start fail after exactly one right check; the subscription
    // made ahead of the check must then be ended again.
    EXPECT_FALSE(Start(1, 0));
    EXPECT_FALSE(Pane(0)->IsPreview());
    ASSERT_EQ(1u, m_services->RightAsks().size());
    EXPECT_EQ(1, m_services->RightAsks().front().way) << "the library tells the operator";
    ASSERT_TRUE(LinkAnswered());
    EXPECT_FALSE(Subscribed(1));
    bool subscribed = false;
    bool ended = false;
    // Scans the event server's request log for one subscribe and one unsubscribe whose only key is
    // camera 1's index code; the ternary picks the flag that matches the request's direction.
    for (const sitesim::CEventServer::Request& request : EventServer()->Requests())
        if (request.kind == "lpr_subscribe" && request.keys == std::vector<std::string>{IndexCode(1)})
            (request.on ? subscribed : ended) = true;
    EXPECT_TRUE(subscribed && ended);
}

TEST_F(LiveViewTest, DeviceLogInsAreWaitedForOnceAndAFailureStopsOnlyWithoutAStreamMediaServer)
{
    // Camera 4 is on the first device and in an area without a stream media server.
    const int device = DeviceOf(4);
    // Four handlers are queued, but the three starts that need a log-in use only three of them,
    // giving m_waits the values 1, 2, 3 and 3 below.
    ScriptWaits(4);
    // The Refuse fault makes every log-in on camera 4's device fail until ClearFaults.
    ViewSite().Site().Devices()->SetFault(device, sitesim::DeviceFault::Make(sitesim::DeviceFault::Kind::Refuse));

    EXPECT_FALSE(Start(4, 0));
    EXPECT_FALSE(Pane(0)->IsPreview());
    EXPECT_EQ(1, m_waits);
    // The notice names the camera, followed by the text " logins failed. ".
    EXPECT_EQ(1, Notices(QString::fromStdString(Camera(4)->GetCameraName()) + " logins failed. "));

    // Through a stream media server the start goes on.
    EXPECT_TRUE(Start(4, 1, SmsId()));
    EXPECT_EQ(2, m_waits);
    EXPECT_TRUE(Pane(1)->IsPreview());
    // A second wait happened (m_waits is 2) and the log-in failed again, yet the notice count is
    // still 1: with a stream media server the failure produces no notice and the start still
    // succeeds.
    EXPECT_EQ(1, Notices(QStringLiteral("logins failed.")));
    View()->GetController()->StopLiveView(Pane(1));

    // Logged in once, never again and without a wait.
    ViewSite().Site().Devices()->ClearFaults();
    // With the fault cleared, this start waits for a log-in once more (third wait) and leaves a
    // real login handle; the restart after the stop needs no wait.
    EXPECT_TRUE(Start(4, 0));
    EXPECT_EQ(3, m_waits);
    EXPECT_NE(-1, Camera(4)->GetLoginHandle());
    View()->GetController()->StopLiveView(Pane(0));
    EXPECT_TRUE(Start(4, 0));
    EXPECT_EQ(3, m_waits);
    EXPECT_TRUE(WaitPicture(0));
}

TEST_F(LiveViewTest, AnUnansweredLogInEndsWithTheDevicesConnectTimeNotTheWaitsCap)
{
    // Camera 4's device, logged out, answers no log-in in time.
    const int device = DeviceOf(4);
    // The unique_ptr deletes the adapter when the test ends.
    std::unique_ptr<tessel::IEncDevice> adapter(
        ParkingLot::CInterfaceSet::Instance().GetEncDeviceManager()->GetEncDevice(device));
    ASSERT_NE(nullptr, adapter);
    adapter->Logout(false);
    // Logout may finish asynchronously, so the test waits until the camera sees handle -1 before
    // setting the fault.
    ASSERT_TRUE(lwtest::WaitUntil([&] { return Camera(4)->GetLoginHandle() == -1; }, 5s));
    // A short connect time against a sixty-second delay: the log-in must give up with the device's
    // connect time, well before the delay ends and before the twenty-second cap in ScriptWaits.
    ASSERT_TRUE(VNS_SetConnectTime(300, 1));
    ViewSite().Site().Devices()->SetFault(
        device, sitesim::DeviceFault::Make(sitesim::DeviceFault::Kind::Delay, std::chrono::seconds(60)));
    ScriptWaits(1);
    EXPECT_FALSE(Start(4, 0));
    EXPECT_EQ(1, m_waits);
    EXPECT_EQ(1, Notices(QStringLiteral("logins failed.")));
    EXPECT_EQ(-1, Camera(4)->GetLoginHandle());
    ViewSite().Site().Devices()->ClearFaults();
    // Restores the connect time used by the other tests.
    ASSERT_TRUE(VNS_SetConnectTime(3000, 1));
}

TEST_F(LiveViewTest, ExchangingALivePaneWithAnIdleOneCarriesCameraPlatesAndRecording)
{
    // Two waits are queued, although only one start runs here.
    ScriptWaits(2);
    ASSERT_TRUE(Start(1, 0, SmsId()));
    ASSERT_TRUE(WaitPicture(0));
    Platescope::CMWController* grid = View()->GetGridController();
    grid->AddLPRDataToWindow(Pane(0), Record("R-1", 1));
    grid->AddLPRDataToWindow(Pane(0), Record("R-2", 1));
    ASSERT_TRUE(Pane(0)->StartRecord());
    // A group index on the live pane, to check that the exchange carries it to the other pane.
    Pane(0)->SetGroupIndex(1);

    // Pane 5 is idle, so the exchange moves everything from pane 0 to pane 5: camera, plate list,
    // recording, cycle index and group index.
    EXPECT_TRUE(View()->GetController()->ExchangePlayWindow(0, 5));
    EXPECT_FALSE(Pane(0)->IsPreview());
    EXPECT_TRUE(Pane(5)->IsPreview());
    EXPECT_EQ(1, Pane(5)->GetPreviewCamera()->GetCameraId());
    EXPECT_TRUE(Pane(5)->IsRecording());
    EXPECT_EQ((std::vector<std::string>{"R-2", "R-1"}), Ids(List(5))) << "newest first, as it was";
    EXPECT_FALSE(List(0)->isVisible()) << "the idle pane's list is hidden";
    EXPECT_EQ(SmsId(), Pane(5)->GetCycleIndex());
    // Pane 0 gets back the idle -1 that SetUp gave pane 5.
    EXPECT_EQ(-1, Pane(0)->GetCycleIndex());
    EXPECT_EQ(1, Pane(5)->GetGroupIndex());
    EXPECT_TRUE(WaitPicture(5));
    EXPECT_TRUE(Pane(5)->IsRecording()) << "the recording goes on with the stream's pictures";
    ASSERT_TRUE(LinkAnswered());
    EXPECT_TRUE(Subscribed(1)) << "the camera is still shown";

    // Stop all on idle panes: every list emptied and hidden.
    View()->GetController()->StopAllLiveView();
    // The second StopAllLiveView runs on panes that are all idle; the loop below checks that the
    // lists end up emptied and hidden after both calls.
    View()->GetController()->StopAllLiveView();
    for (int i = 0; i < CMainViewContainer::kPaneCount; ++i) {
        EXPECT_FALSE(Pane(i)->IsPreview());
        EXPECT_TRUE(Ids(List(i)).empty());
        EXPECT_FALSE(List(i)->isVisible());
    }
}

TEST_F(LiveViewTest, AnExchangeWithAPaneWithoutAPlateListChangesNeitherPane)
{
    // A pane of no page holds no plate list: the exchange is refused.
    CStreamPlayWindow stranger({1}, {1}, nullptr, nullptr, nullptr, false);
    // Distinct values on the stranger and on pane 3 let the checks show that neither pane received
    // the other's indices.
    stranger.SetCycleIndex(42);
    stranger.SetGroupIndex(4);
    // Pane 3's own values are saved here and restored at the end of the test.
    const int server = Pane(3)->GetCycleIndex();
    const int area = Pane(3)->GetGroupIndex();
    Pane(3)->SetCycleIndex(SmsId());
    Pane(3)->SetGroupIndex(1);
    Platescope::CMWLiveViewController* controller = View()->GetController()->GetLiveViewController();
    // Both argument orders are tried, since either pane may be the one without a plate list.
    for (bool strangerFirst : {false, true}) {
        SCOPED_TRACE(strangerFirst ? "the stranger first" : "the page's pane first");
        EXPECT_FALSE(strangerFirst ? controller->ExchangePlayWindow(&stranger, Pane(3))
                                   : controller->ExchangePlayWindow(Pane(3), &stranger));
        EXPECT_EQ(SmsId(), Pane(3)->GetCycleIndex());
        EXPECT_EQ(42, stranger.GetCycleIndex());
        EXPECT_EQ(1, Pane(3)->GetGroupIndex());
        EXPECT_EQ(4, stranger.GetGroupIndex());
    }
    Pane(3)->SetCycleIndex(server);
    Pane(3)->SetGroupIndex(area);
}

TEST_F(LiveViewTest, TheSubscriptionEndsWithTheLastPaneOfTheCameraAndTheTreeIconFollows)
{
    ScriptWaits(2);
    // The same camera in two panes: only the first start sends a subscribe, as the count below
    // checks.
    ASSERT_TRUE(Start(3, 0, SmsId()));
    ASSERT_TRUE(Start(3, 1, SmsId()));
    ASSERT_TRUE(LinkAnswered());
    ASSERT_TRUE(Subscribed(3));
    int subscribes = 0;
    for (const sitesim::CEventServer::Request& request : EventServer()->Requests())
        subscribes += request.kind == "lpr_subscribe" && request.on && request.keys == std::vector<std::string>{IndexCode(3)};
    EXPECT_EQ(1, subscribes) << "a camera already shown is not subscribed again";
    const QModelIndex row = Model()->GetCameraIndexByCameraID(3);
    // Compares icons as images, because two pixmaps with the same content need not compare equal
    // as objects.
    auto iconIs = [&](const char* path) {
        return qvariant_cast<QPixmap>(Model()->data(row, Qt::DecorationRole)).toImage() ==
               CorvelGUIToolkit::SkinPixmap(QString::fromLatin1(path)).toImage();
    };
    const char* const playing = ":/Tessel/Tree/Images/Public/Control/Tree/CameraPlaying.png";
    EXPECT_TRUE(lwtest::WaitUntil([&] { return iconIs(playing); }, 10s));
    // A state change reported by the model (camera id, then central server) finds this camera.
    Model()->SetCameraStateIcon(row, false, true);
    CMainViewContainer::Instance()->OnCameraStateChanged(3, ViewSite().CmsId());
    EXPECT_TRUE(iconIs(playing));

    View()->GetController()->StopLiveView(Pane(0));
    // Gives queued work time to run, so an unsubscribe sent by mistake would already show in the
    // check below.
    lwtest::ProcessQtEvents(300);
    ASSERT_TRUE(LinkAnswered());
    EXPECT_TRUE(Subscribed(3)) << "the second pane still shows it";
    View()->GetController()->StopLiveView(Pane(1));
    // Only after the last pane of the camera stops is the subscription ended, and without a
    // notice.
    EXPECT_TRUE(lwtest::WaitUntil([&] { return !Subscribed(3); }, 10s));
    EXPECT_EQ(0, Notices(QStringLiteral("UnSubscribeLPR failed.")));
    EXPECT_TRUE(lwtest::WaitUntil([&] { return !iconIs(playing); }, 10s));
}

TEST_F(LiveViewTest, ALateEventServerHoldsNoWindowWhileTheSubscriptionsComeAndGo)
{
    ScriptWaits(2);
    // The event server holds its answers until the test lets them go.
    const auto hold = std::make_shared<sitesim::CAnswerHold>();
    EventServer()->SetAnswerHold(hold);
    // With the hold closed, the event server keeps every answer until Open, so the start and the
    // stop must return without waiting for one.
    hold->Close();
    QSignalSpy answered(View(), &CMainViewMulit::SignalLPRSubscribed);
    ASSERT_TRUE(Start(3, 0, SmsId()));
    View()->GetController()->StopLiveView(Pane(0));
    // Exactly one request is held once both calls have returned.
    ASSERT_TRUE(lwtest::WaitUntil([&] { return hold->Held() == 1; }));
    EXPECT_EQ(0, answered.size()) << "the start and the stop returned before the first answer";
    hold->Open();
    // Once the hold opens, both requests are answered and SignalLPRSubscribed fires once for each.
    ASSERT_TRUE(lwtest::WaitUntil([&] { return answered.size() == 2; }, 20s));
    EXPECT_FALSE(hold->Overran()) << "the start or the stop waited for the server's answer";
    EventServer()->SetAnswerHold(nullptr);
    // Asked in the order of the start and the stop, and both answered.
    EXPECT_EQ((QList<QVariant>{true, true}), answered.at(0));
    EXPECT_EQ((QList<QVariant>{false, true}), answered.at(1));
    EXPECT_FALSE(Subscribed(3));
    EXPECT_EQ(0, Notices(QStringLiteral("SubscribeLPR failed.")));
}

TEST_F(LiveViewTest, PlatesGoToThePanesOfTheirCameraAndThePageListTakesTheLaterPanesServer)
{
    ScriptWaits(2);
    // Pane 0 shows camera 3 without a stream media server and pane 2 shows it through one, so the
    // two pane lists receive the same record with different smsID values.
    ASSERT_TRUE(Start(3, 0));            // no stream media server
    ASSERT_TRUE(Start(3, 2, SmsId()));   // the later pane in the container's order
    CMainViewMulit* view = View();
    LPRDataStruct plate = Record("P-1", 3).lprData;
    // A plate for camera 3 goes to panes 0 and 2 only; pane 1 shows nothing and gets nothing.
    view->OnLPRDataCallBack(plate);
    // A camera no pane shows: dropped everywhere.
    view->OnLPRDataCallBack(Record("P-X", 4).lprData);

    EXPECT_EQ(std::vector<std::string>{"P-1"}, Ids(List(0)));
    EXPECT_EQ(std::vector<std::string>{"P-1"}, Ids(List(2)));
    EXPECT_TRUE(Ids(List(1)).empty());
    std::vector<LPRRealTimeData> own;
    view->GetPageLPRList()->GetAllLPRData(own);
    ASSERT_EQ(1u, own.size());
    EXPECT_EQ("P-1", own.front().lprData.recordID);
    // The page's list keeps one copy of the record, tagged with the smsID of pane 2, the later
    // pane in the container's order, while pane 0's copy keeps -1.
    EXPECT_EQ(SmsId(), own.front().lprData.smsID);
    std::vector<LPRRealTimeData> inPane;
    List(0)->GetAllLPRData(inPane);
    EXPECT_EQ(-1, inPane.front().lprData.smsID);

    // A picture reaches every tile of its record, the page's too.
    view->OnLPRImageCallBack(VehicleImage{"P-1", "http://9/pictures/vehicle/P-1.jpg"});
    LPRRealTimeData shown;
    List(2)->GetPlateWidgetByID("P-1")->GetLPRData(shown);
    EXPECT_EQ("http://9/pictures/vehicle/P-1.jpg", shown.pictureURL);
    view->GetPageLPRList()->GetPlateWidgetByID("P-1")->GetLPRData(shown);
    EXPECT_EQ("http://9/pictures/vehicle/P-1.jpg", shown.pictureURL);

    // Once no pane list holds the record, the page's list gets no picture either.
    view->OnLPRDataCallBack(Record("P-2", 3).lprData);
    // Both pane copies of P-2 are cleared, leaving the record only in the page's list, which then
    // gets no picture URL.
    View()->GetGridController()->ClearWindowLPRData(Pane(0), true);
    View()->GetGridController()->ClearWindowLPRData(Pane(2), true);
    view->OnLPRImageCallBack(VehicleImage{"P-2", "http://9/pictures/vehicle/P-2.jpg"});
    view->GetPageLPRList()->GetPlateWidgetByID("P-2")->GetLPRData(shown);
    EXPECT_EQ("", shown.pictureURL);
}

TEST_F(LiveViewTest, TheLargeLayoutsShowThePageListAndEscapeLeavesFullScreen)
{
    CMainViewMulit* view = View();
    Platescope::CLPRRealTimeWidget* own = view->GetPageLPRList();
    EXPECT_FALSE(own->isVisible()) << "hidden at start, whatever the layout";
    // Each row pairs a layout with whether the page list should show; layout 4 is repeated at the
    // end to show the list comes back after being hidden.
    struct Row {
        int splitType;
        bool listShown;
    };
    for (const Row& row : {Row{4, true}, Row{8, true}, Row{2, false}, Row{1, false}, Row{4, true}}) {
        SCOPED_TRACE(row.splitType);
        view->OnCutBtnNumClicked(row.splitType);
        // isHidden reads only the list's own flag, while isVisible also depends on its ancestors,
        // so the loop checks the state the layout set.
        EXPECT_EQ(row.listShown, !own->isHidden());
    }
    view->GetPageLPRList()->AddLPRData(Record("L-1", 1));
    lwtest::SaveScreenshot(s_page, "PlatescopeLive_Grid9");

    // The play area is found by object name; the test stops if no such child exists.
    auto* playArea = view->findChild<CorvelGUIToolkit::CFullScreenWidget*>(QStringLiteral("m_pPagePlayArea"));
    ASSERT_NE(nullptr, playArea);
    // The action's text is changed first, so that an Escape outside full screen visibly resets it
    // to "Full Screen".
    view->GetFullScreenAction()->setText(QStringLiteral("something else"));
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(playArea, &escape);
    EXPECT_EQ(QStringLiteral("Full Screen"), view->GetFullScreenAction()->text());
    EXPECT_FALSE(playArea->IsFullScreen());
    view->OnFullScreenBtnClicked();
    EXPECT_TRUE(playArea->IsFullScreen());
    EXPECT_EQ(QStringLiteral("Exit Full Screen"), view->GetFullScreenAction()->text());
    QCoreApplication::sendEvent(playArea, &escape);
    EXPECT_FALSE(playArea->IsFullScreen());
}

TEST_F(LiveViewTest, DoubleClickingTheShownCameraStopsItAndAgainStartsIt)
{
    ScriptWaits(2);
    CMainViewMulit* view = View();
    EXPECT_FALSE(view->IsBusy());
    const QModelIndex row = Model()->GetCameraIndexByCameraID(3);
    ASSERT_TRUE(row.isValid());
    // A double click on camera 3's row starts it in the selected pane 0, with its area's group
    // index 1 and its server as the cycle index.
    view->OnLogicTreeDoubleClicked(row);
    ASSERT_TRUE(Pane(0)->IsPreview());
    EXPECT_EQ(SmsId(), Pane(0)->GetCycleIndex()) << "the area's stream media server";
    EXPECT_EQ(1, Pane(0)->GetGroupIndex());
    ASSERT_TRUE(LinkAnswered());
    EXPECT_TRUE(Subscribed(3));
    EXPECT_TRUE(view->IsBusy());
    EXPECT_TRUE(s_page->IsBusy()) << "the module page asks the live view";
    // Selecting the pane again selects its camera's row under its area in the tree.
    s_page->GetLogicTree()->setCurrentIndex(QModelIndex());
    View()->GetGridController()->SetSelectedWindow(Pane(1));
    View()->GetGridController()->SetSelectedWindow(Pane(0));
    EXPECT_EQ(row, s_page->GetLogicTree()->currentIndex());

    // The same double click on a camera already shown stops it and frees the page.
    view->OnLogicTreeDoubleClicked(row);
    EXPECT_FALSE(Pane(0)->IsPreview());
    EXPECT_FALSE(view->IsBusy());
    EXPECT_TRUE(lwtest::WaitUntil([&] { return !Subscribed(3); }, 10s));

    // A third double click starts the camera again in pane 0.
    view->OnLogicTreeDoubleClicked(row);
    EXPECT_TRUE(Pane(0)->IsPreview());
    ASSERT_TRUE(LinkAnswered());
    EXPECT_TRUE(Subscribed(3));
    ASSERT_TRUE(WaitPicture(0));
    view->OnLPRDataCallBack(Record("D-1", 3).lprData);
    lwtest::SaveScreenshot(s_page, "PlatescopeLive_PaneWithPlates");
}

TEST_F(LiveViewTest, ALivePaneFollowsTheDivisionsStreamAndAMaximisedPaneTakesTheMainStream)
{
    ScriptWaits(1);
    ASSERT_TRUE(Start(1, 0, SmsId()));
    ASSERT_TRUE(WaitPicture(0));
    CMainViewMulit* view = View();
    auto liveStreams = [&] {
        std::vector<int> types;
        // Only successful live requests for camera 1 count; their stream types show which stream
        // each change asked for.
        for (const sitesim::MediaRequest& request : ViewSite().Site().Media()->Requests())
            if (request.what == "live" && request.cameraId == 1 && request.outcome == "ok")
                types.push_back(request.streamType);
        return types;
    };
    // The log is cleared so that only requests from the steps below count.
    ViewSite().Site().Media()->ClearRequests();
    view->OnCutBtnNumClicked(4); // nine windows: the sub-stream
    // After this wait the list is not empty and is never cleared again, so the back() calls in
    // later waits always have an element.
    ASSERT_TRUE(lwtest::WaitUntil([&] { return !liveStreams().empty() && liveStreams().back() == 1; }, 10s));
    // Each short event pass lets the stream change settle before the next double click.
    lwtest::ProcessQtEvents(300);
    // A double click maximises the live pane: the main stream again.
    emit Pane(0)->SignalLiveViewPlayWindowDoubleClick(0, 0);
    ASSERT_TRUE(lwtest::WaitUntil([&] { return liveStreams().back() == 0; }, 10s));
    lwtest::ProcessQtEvents(300);
    emit Pane(0)->SignalLiveViewPlayWindowDoubleClick(0, 0);
    ASSERT_TRUE(lwtest::WaitUntil([&] { return liveStreams().back() == 1; }, 10s));
    lwtest::ProcessQtEvents(300);
    EXPECT_TRUE(Pane(0)->IsPreview());
}

TEST_F(LiveViewTest, AMemoryWarningStopsEveryPreviewWithItsNotice)
{
    ScriptWaits(1);
    ASSERT_TRUE(Start(1, 0, SmsId()));
    emit Datawick::CSystemStatusMonitor::Instance()->SignalMemoryNotEnough();
    EXPECT_FALSE(Pane(0)->IsPreview());
    EXPECT_EQ(1, Notices(QStringLiteral("System resource not enough, all preview will stopped.")));
    // With nothing shown the notice still comes.
    emit Datawick::CSystemStatusMonitor::Instance()->SignalMemoryNotEnough();
    EXPECT_EQ(2, Notices(QStringLiteral("System resource not enough, all preview will stopped.")));
}

TEST_F(LiveViewTest, AVehicleListAlarmLightsTheRecordsTilesInEveryPaneList)
{
    Platescope::CMWController* grid = View()->GetGridController();
    for (int pane : {0, 3, 7}) {
        // The same two records sit in three pane lists, so the alarm must light H-1's tile in each
        // list and leave H-2's tiles alone.
        grid->AddLPRDataToWindow(Pane(pane), Record("H-1", 1));
        grid->AddLPRDataToWindow(Pane(pane), Record("H-2", 1));
    }
    View()->GetPageLPRList()->AddLPRData(Record("H-1", 1));
    // An alarm of three strings whose first entry, H-1, is the record the test expects to be lit.
    QStringList alarm{QStringLiteral("H-1"), QStringLiteral("Blocklist"), QStringLiteral("#d71a21")};
    emit Datawick::CPublicClientController::Instance()->SignalNotifyLPRAlarm(alarm);
    auto lit = [](Platescope::CSingleLicensePlateWidget* tile) {
        QWidget* mark = tile->findChild<QWidget*>(QStringLiteral("m_pHighLightWidget"));
        // isHidden is used because the pane lists themselves may be hidden while their panes show
        // no camera; only the mark's own flag is checked.
        return mark && !mark->isHidden();
    };
    for (int pane : {0, 3, 7}) {
        SCOPED_TRACE(pane);
        EXPECT_TRUE(lit(List(pane)->GetPlateWidgetByID("H-1")));
        EXPECT_FALSE(lit(List(pane)->GetPlateWidgetByID("H-2")));
    }
    EXPECT_FALSE(lit(View()->GetPageLPRList()->GetPlateWidgetByID("H-1"))) << "the page's own list is not lit";
    // The pane lists are emptied because the suite's page and panes carry over to the next test.
    for (int pane : {0, 3, 7})
        grid->ClearWindowLPRData(Pane(pane), false);
}

// The container's own life: a second Init and an Init after Uninit.
class ContainerLifecycleTest : public lwtest::PlatescopeViewTest {};

// Runs the container's build without the live-view suite's page: a second Init keeps the same view
// and model, Uninit clears them, and a new Init builds new ones.
TEST_F(ContainerLifecycleTest, ASecondInitDoesNothingAndInitAfterUninitBuildsAgain)
{
    CMainViewContainer::CreateInstance(nullptr);
    CMainViewContainer* container = CMainViewContainer::Instance();
    container->Init(ViewSite().Cms(), nullptr, nullptr);
    QWidget* view = container->GetMainView();
    Platescope::CMainViewLogicModel* model = container->GetLogicModel();
    ASSERT_NE(nullptr, view);
    // Pane 15 is the last of the sixteen, and its plate list is a child of that pane.
    ASSERT_NE(nullptr, container->GetPlayWindow(15));
    EXPECT_EQ(container->GetPlayWindow(15), container->GetRealTimeWidget(15)->parentWidget());
    container->Init(ViewSite().Cms(), nullptr, nullptr);
    EXPECT_EQ(view, container->GetMainView());
    EXPECT_EQ(model, container->GetLogicModel());

    container->Uninit();
    EXPECT_EQ(nullptr, container->GetMainView());
    EXPECT_EQ(nullptr, container->GetPlayWindow(0));
    EXPECT_EQ(nullptr, container->GetLiveViewPlugin());
    container->Init(ViewSite().Cms(), nullptr, nullptr);
    EXPECT_NE(nullptr, container->GetMainView());
    // The model built after Uninit is a new object; only the view and pane pointers are checked
    // for non-null.
    EXPECT_NE(model, container->GetLogicModel()) << "a second camera model";
    EXPECT_NE(nullptr, container->GetPlayWindow(0));
    CMainViewContainer::DeleteInstance();
}

} // namespace
