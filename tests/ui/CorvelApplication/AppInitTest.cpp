// The application object's Init with the stand-ins: one row per step that
// ends start-up, with the boxes it shows (from the modal transcript), and
// UnInit after each, which leaves the three message loops stopped.
#include "ui/CorvelApplication/CorvelApplication.h"
#include "ui/CorvelApplication/XGlIntegration.h"
#include "ui/CorvelApplication/InitLogicalObject.h"
#include "ui/CorvelApplication/ProgramLinks.h"
#include "ui/CorvelApplication/SignalQuit.h"
#include "ui/CorvelApplication/SplashScreenManager.h"
#include "ui/CorvelApplication/StartUpLinks.h"
#include "controller/Public/DeviceLoginWaitEx.h"
#include "logical/EventServerComm/AlarmListenerManager.h"
#include "logical/InitLogical.h"
#include "logical/LogicalResource/CameraManager.h"
#include "logical/SPM/SPMManager.h"
#include "logical/System/SystemConfig.h"
#include "logical/System/SystemManager.h"

#include "ui/MainWindow/LoginServices.h"
#include "ui/MainWindow/MainWindow.h"
#include "ui/MainWindow/MainWindowManager.h"
#include "ui/MainWindow/ViewStoregeManager.h"
#include "ui/ParkingLot/ParkingLotWidget/ParkingLotWidget.h"
#include "ui/ParkingLot/TabWidget/BaseTabWidget.h"

#include "tests/controller/Service/Protobuf/SPMClient/LogCapture.h"
#include "tests/logical/PhysicalResource/LogCapture.h"
#include "sitesim/CentralServer.h"
#include "sitesim/CentralSite.h"
#include "sitesim/Fault.h"
#include "sitesim/RpcRegistry.h"
#include "sitesim/AnswerHold.h"
#include "sitesim/es/EventServer.h"
#include "sitesim/site/WholeSite.h"

#include <sitesim/devices/DeviceSimulator.h>

#include "vuzi_interface.pb.h"

#include <CorvelGUIToolkit/ChaseDialog.h>
#include <CorvelGUIToolkit/ModalScript.h>
#include <CorvelGUIToolkit/RunOnLoop.h>
#include <CorvelGUIToolkit/ScreenProvider.h>
#include <CorvelGUIToolkit/TabScene.h>
#include <Datawick/DeviceLoginWaitManager.h>
#include <Linkmoor/EventServerCommWrapper.h>
#include <Plinth/MessageLoop.h>
#include <Plinth/Task.h>
#include <TestSupport/EventLoops.h>
#include <TestSupport/Screenshot.h>
#include <TestSupport/TempProgramFolder.h>
#include <VexaNetSDK/VexaNetSDK.h>
#include <tessel/IAbstractWidget.h>
#include <tessel/Types.h>

#include <QElapsedTimer>
#include <QTimer>
#include <QDialog>
#include <QHelpEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QToolTip>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <future>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <set>
#include <string>
#include <thread>

#include <unistd.h>

using CorvelGUIToolkit::CModalScript;
using CorvelGUIToolkit::CScreenProvider;
using CorvelGUIToolkit::ScreenInfo;
using ParkingLot::CCorvelApplication;

namespace {

const QString kBin = QStringLiteral(LW_BIN_DIR "/");
CCorvelApplication* g_app = nullptr;
std::string g_self;

struct Folder {
    bool database = true;     // the shipped benchmark database is there
    bool runMoreClient = false;
    bool plates = false;      // the plate plug-in the shipped list names is there
};

// A program folder laid out as bin/ (links), with its own shipped settings.
void LayOut(const QString& home, const Folder& folder)
{
    ASSERT_TRUE(QDir().mkpath(home + "maintain"));
    for (const char* name : {"plugins", "libTonguebox.so", "libDatawick.so", "Translation", "Plugin.xml"})
        if (QFile::exists(kBin + name))
            ASSERT_TRUE(QFile::link(kBin + name, home + name));
    if (folder.plates)
        ASSERT_TRUE(QFile::link(kBin + "libPlatescope.so", home + "libPlatescope.so"));
    QFile shipped(kBin + "maintain/KRDSetup.xml.benchmark");
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    QByteArray settings = shipped.readAll();
    if (folder.runMoreClient)
        settings.replace("<RunMoreClient>\n        <Value>1</Value>", "<RunMoreClient>\n        <Value>2</Value>");
    QFile out(home + "maintain/KRDSetup.xml.benchmark");
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(settings);
    out.close();
    if (folder.database)
        ASSERT_TRUE(QFile::copy(kBin + "maintain/ParkingLotClient.benchmark", home + "maintain/ParkingLotClient.benchmark"));
}

// Another console holding the identifier: this program run with --hold-lock.
class LockHolder {
public:
    LockHolder()
    {
        m_process.start(QString::fromStdString(g_self), {"--hold-lock"});
        m_ok = m_process.waitForStarted(10000) && m_process.waitForReadyRead(20000) &&
               m_process.readAll().contains("held");
    }
    ~LockHolder()
    {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(10000))
            m_process.kill();
        m_process.waitForFinished(10000);
    }
    bool ok() const { return m_ok; }

private:
    QProcess m_process;
    bool m_ok = false;
};

QList<ScreenInfo> Screens(std::initializer_list<QRect> rects)
{
    QList<ScreenInfo> screens;
    for (const QRect& rect : rects)
        screens.append(ScreenInfo{rect, rect});
    return screens;
}

QStringList BoxTexts()
{
    QStringList texts;
    for (const CorvelGUIToolkit::ModalRecord& record : CModalScript::Transcript()) {
        if (record.dialogClass != QLatin1String("CorvelGUIToolkit::CWarningDlg"))
            continue;
        EXPECT_EQ(record.title, CCorvelApplication::GetClientTitle());
        texts.append(record.text);
    }
    return texts;
}

bool LoopsStopped()
{
    for (Plinth::CMessageLoopWorkThread* loop : Plinth::WorkLoops())
        if (loop->IsRunning())
            return false;
    return !Plinth::CMessageLoopForCleanup::Instance().IsRunning() &&
           !Plinth::CMessageLoopForNetSDK::Instance().IsRunning() &&
           !Plinth::CMessageLoopForNotify::Instance().IsRunning();
}

const QString kSmall = QStringLiteral("Display resolution less than 1280*800,are you sure to start the program?");

} // namespace

TEST(AppInit, EachFailingStepEndsStartUpWithItsBox)
{
    struct Row {
        const char* name;
        Folder folder;
        bool otherConsole;
        QList<ScreenInfo> screens;
        QList<int> answers; // to the boxes, in order
        bool logicalAlreadyUp;
        QStringList boxes;
    };
    const QRect wide(0, 0, 1920, 1080);
    const Row rows[] = {
        {"second console", {}, true, Screens({wide}), {1}, false, {"Client is already running."}},
        {"second console allowed, small screen declined", {true, true}, true, Screens({QRect(0, 0, 1024, 768)}),
         {0}, false, {kSmall}},
        {"two screens that pass together, database check failing", {false, false}, false,
         Screens({QRect(0, 0, 1920, 600), QRect(1920, 0, 1024, 900)}), {1}, false,
         {"Initialize the database failed."}},
        {"small screen accepted, database check failing", {false, false}, false, Screens({QRect(0, 0, 1280, 799)}),
         {1, 1}, false, {kSmall, "Initialize the database failed."}},
        {"logical layer failing", {}, false, Screens({wide}), {1}, true, {"Initialize the logical failed."}},
        {"log-in dialog closed", {}, false, Screens({wide}), {QDialog::Rejected}, false, {}},
    };
    // The local database stays open once a start-up opened it: the rows with
    // the default folder share one.
    auto shared = std::make_unique<lwtest::TempProgramFolder>();
    LayOut(shared->qpath(), {});
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const bool own = row.folder.runMoreClient || !row.folder.database;
        std::unique_ptr<lwtest::TempProgramFolder> home;
        if (own) {
            home = std::make_unique<lwtest::TempProgramFolder>();
            LayOut(home->qpath(), row.folder);
        } else {
            ::setenv("LOTWARDEN_HOME", shared->path().c_str(), 1);
        }
        std::unique_ptr<LockHolder> holder;
        if (row.otherConsole) {
            holder = std::make_unique<LockHolder>();
            ASSERT_TRUE(holder->ok());
        }
        CScreenProvider::SetScreens(row.screens);
        CModalScript::Reset();
        for (int answer : row.answers)
            CModalScript::PushAnswer(answer);
        if (row.logicalAlreadyUp)
            ASSERT_TRUE(ParkingLot::InitGlobalLogical());

        EXPECT_FALSE(g_app->Init());
        QStringList texts = BoxTexts();
        if (std::string(row.name) == "log-in dialog closed") {
            // The log-in dialog is no box of the application's.
            ASSERT_EQ(CModalScript::Transcript().size(), 1);
            EXPECT_EQ(CModalScript::Transcript().at(0).dialogClass, "ParkingLot::CQuillonLoginWidget");
        } else {
            EXPECT_EQ(texts, row.boxes);
        }
        g_app->UnInit();
        EXPECT_TRUE(LoopsStopped());
        if (row.logicalAlreadyUp) {
            ASSERT_NE(g_app->GetInitLogicalObject(), nullptr);
            EXPECT_FALSE(g_app->GetInitLogicalObject()->IsLogicalStarted());
            // The dispatcher of the failed start is gone with it.
            EXPECT_EQ(ParkingLot::CInitLogicalObject::GetMainThreadSynch(), nullptr);
            EXPECT_TRUE(ParkingLot::UninitGlobalLogical());
        }
        CScreenProvider::ResetScreens();
        home.reset();
    }
}

namespace {

std::size_t CountOf(const sitesim::CCentralServer& server, const std::set<std::string>& methods)
{
    std::size_t count = 0;
    for (const auto& request : server.Requests())
        count += methods.count(request.method);
    return count;
}

// The program folder remembers the site's server and, with `autoLogin`, the
// user for automatic log-in (the demo administrator by default), prepared by
// the program's helper; then the program is linked, one full-HD screen is
// there and no modal answer is scripted yet: start-up can begin.
void PrepareStart(const QString& home, int port, bool autoLogin, const QString& user = QStringLiteral("admin"),
             const QString& password = QStringLiteral("Admin12345"))
{
    QProcess prepare;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LOTWARDEN_PASSWORD", password);
    prepare.setProcessEnvironment(env);
    prepare.setProcessChannelMode(QProcess::MergedChannels);
    QStringList args{"--home", home, "--server", "127.0.0.1", "--port", QString::number(port)};
    if (autoLogin)
        args << "--auto-login" << user;
    prepare.start(kBin + "lwhome", args);
    ASSERT_TRUE(prepare.waitForFinished(60000));
    ASSERT_EQ(prepare.exitCode(), 0) << prepare.readAll().toStdString();
    ParkingLot::LinkProgram();
    CScreenProvider::SetScreens(Screens({QRect(0, 0, 1920, 1080)}));
    CModalScript::Reset();
}

} // namespace

TEST(AppInitAgainstSite, FailedDownloadLogsOutClearsAndAsksAgainWithoutAutomaticLogin)
{
    sitesim::CCentralServer site;
    ASSERT_TRUE(site.Start());
    sitesim::Fault fault = sitesim::Fault::Make(sitesim::Fault::Kind::ErrorCode);
    fault.errorCode = 10000;
    site.SetFault("GetAllNVRs", fault);

    lwtest::TempProgramFolder home;
    LayOut(home.qpath(), {});
    PrepareStart(home.qpath(), site.Port(), true);
    bool autoLoginAfter = true;
    std::size_t camerasAfter = 1;
    CModalScript::PushAnswer(1); // the notice
    CModalScript::PushHandler([&](QDialog*) {
        // The log-in dialog again: what the failure left behind.
        tessel::CSystemConfig* config = ParkingLot::CSystemManager::Instance().GetSystemConfig();
        autoLoginAfter = config && config->GetEnableAutoLogin();
        std::vector<std::shared_ptr<ParkingLot::CCamera>> cameras;
        ParkingLot::CCameraManager::Instance().GetAll(cameras);
        camerasAfter = cameras.size();
        return static_cast<int>(QDialog::Rejected);
    });

    EXPECT_FALSE(g_app->Init());
    const QList<CorvelGUIToolkit::ModalRecord> transcript = CModalScript::Transcript();
    ASSERT_EQ(transcript.size(), 2);
    EXPECT_EQ(transcript.at(0).text, "Resource download failed.");
    EXPECT_EQ(transcript.at(1).dialogClass, "ParkingLot::CQuillonLoginWidget");
    EXPECT_FALSE(autoLoginAfter);
    EXPECT_EQ(camerasAfter, 0u);
    // One log-in (the automatic one), the failing kind asked, one log-out.
    EXPECT_EQ(CountOf(site, {"Login", "LoginWithVerifyCode"}), 1u);
    EXPECT_GE(CountOf(site, {"GetAllNVRs"}), 1u);
    EXPECT_EQ(CountOf(site, {"Logout"}), 1u);
    // Saved: reading the settings again finds automatic log-in off.
    tessel::CSystemConfig* config = ParkingLot::CSystemManager::Instance().GetSystemConfig();
    ASSERT_NE(config, nullptr);
    config->Load();
    EXPECT_FALSE(config->GetEnableAutoLogin());
    g_app->UnInit();
    EXPECT_TRUE(LoopsStopped());
    CScreenProvider::ResetScreens();
}

namespace {

sitesim::CRpcRegistry::Handler g_siteNvrs; // the site's own answer

} // namespace

// A SIGTERM that comes while start-up downloads (as the server answers one of
// the download's requests) ends start-up once the download is done: nothing
// after it is set up, and the session is logged out.
TEST(AppInitAgainstSite, ASignalDuringTheDownloadEndsStartUpAfterIt)
{
    namespace pi = QUILLON_VUZI_INTERFACE;
    sitesim::CCentralServer site;
    ASSERT_TRUE(site.Start());
    g_siteNvrs = site.Registry().Find("GetAllNVRs");
    ASSERT_TRUE(g_siteNvrs);
    site.Registry().Add("GetAllNVRs", +[](sitesim::RpcContext& context, const pi::ServerReq& request,
                                          pi::NVRServerResp& response) {
        ::kill(::getpid(), SIGTERM); // handled before kill returns, so before the answer leaves
        g_siteNvrs(context, request, response);
    });
    lwtest::TempProgramFolder home;
    LayOut(home.qpath(), {});
    PrepareStart(home.qpath(), site.Port(), true);
    ASSERT_TRUE(ParkingLot::CSignalQuit::Install());

    EXPECT_FALSE(g_app->Init());
    EXPECT_TRUE(ParkingLot::CSignalQuit::WasRequested());
    EXPECT_TRUE(CModalScript::Transcript().isEmpty());
    EXPECT_EQ(CountOf(site, {"Login", "LoginWithVerifyCode"}), 1u);
    EXPECT_GE(CountOf(site, {"GetAllNVRs"}), 1u);
    EXPECT_EQ(g_app->GetInitAfterDownloadObject(), nullptr);
    EXPECT_EQ(g_app->GetInitGuiObject(), nullptr);
    g_app->UnInit();
    EXPECT_TRUE(LoopsStopped());
    EXPECT_EQ(CountOf(site, {"Logout"}), 1u);
    CScreenProvider::ResetScreens();
}

// A SIGTERM while a device log-in waits behind its dialog on a pool thread
// (the vehicle details' log-in), its device holding the answer far beyond
// the test: the device SDK lets go of the device at the signal, so the
// log-in ends with the SDK's abort and the caller is back, before the SDK's
// own connect time could end it.
TEST(AppInitAgainstSite, ASignalLetsGoOfADeviceLogInBehindItsDialog)
{
    sitesim::CWholeSite site(sitesim::GenerateSite());
    std::string error;
    ASSERT_TRUE(site.Start(0, error)) << error;
    lwtest::TempProgramFolder home;
    LayOut(home.qpath(), {});
    PrepareStart(home.qpath(), site.Central().Port(), true);
    ASSERT_TRUE(ParkingLot::CSignalQuit::Install());
    ASSERT_TRUE(g_app->Init());
    const int device = site.Site().encodeDevices.at(0).id;
    site.Devices()->SetFault(device,
                             sitesim::DeviceFault::Make(sitesim::DeviceFault::Kind::Delay, std::chrono::hours(1)));
    CModalScript::PushHandler([&site, device](QDialog* box) {
        // Once the device has the log-in.
        EXPECT_TRUE(lwtest::WaitUntil([&] {
            for (const sitesim::DeviceRequest& request : site.Devices()->Requests())
                if (request.deviceId == device && request.outcome == "delayed")
                    return true;
            return false;
        }));
        ::kill(::getpid(), SIGTERM);
        return box->QDialog::exec();
    });

    ParkingLot::CDeviceLoginWaitEx::LoginRequest request{device, tessel::Device::EncodeDevice, 0, 0};
    ParkingLot::CDeviceLoginWaitEx login;
    EXPECT_EQ(login.LoginWithWaitDialog(request, {nullptr, QString(), QStringLiteral("Processing...")}), -1);
    EXPECT_TRUE(ParkingLot::CSignalQuit::WasRequested());
    EXPECT_EQ(request.errorModule, 1);
    EXPECT_EQ(request.errorCode, VNS_ERR_ABORTED);
    EXPECT_EQ(site.Devices()->SessionCount(device), 0);
    g_app->UnInit();
    EXPECT_TRUE(LoopsStopped());
    CScreenProvider::ResetScreens();
}

namespace {

// The console logged in to the whole site with its main window shown, the
// first encoding device holding every log-in far beyond the test. Run
// `login` (a device log-in behind its wait box); while the box shows, the
// operator clicks the main window's close button, through the window system
// as the operator's click comes, and answers the exit question with yes.
// What `login` answered; the boxes in the order they ended in `asked`.
struct CloseDuringWait {
    int device = 0;
    int answer = 0;
    bool waitShown = false;
    QStringList asked;
};

void ClickCloseDuringWait(sitesim::CWholeSite& site, const std::function<int(QWidget*, int)>& login,
                          CloseDuringWait& run)
{
    lwtest::TempProgramFolder home;
    LayOut(home.qpath(), {});
    PrepareStart(home.qpath(), site.Central().Port(), true);
    ASSERT_TRUE(g_app->Init());
    ParkingLot::CMainWindow window;
    window.show();
    ASSERT_TRUE(lwtest::WaitUntil([&] { return window.windowHandle() && window.windowHandle()->isExposed(); }));
    auto* closeButton = window.findChild<QToolButton*>(QStringLiteral("m_pCloseBtn"));
    ASSERT_NE(closeButton, nullptr);
    ASSERT_TRUE(closeButton->isVisible());
    CModalScript::Reset(); // the boxes the window's pages showed as they came
    run.device = site.Site().encodeDevices.at(0).id;
    site.Devices()->SetFault(run.device,
                             sitesim::DeviceFault::Make(sitesim::DeviceFault::Kind::Delay, std::chrono::hours(1)));
    CModalScript::PushHandler([&](QDialog* box) {
        auto* wait = qobject_cast<CorvelGUIToolkit::CChaseDialog*>(box);
        EXPECT_NE(wait, nullptr);
        if (!wait)
            return static_cast<int>(QDialog::Rejected);
        EXPECT_TRUE(lwtest::WaitUntil([&] {
            for (const sitesim::DeviceRequest& request : site.Devices()->Requests())
                if (request.deviceId == run.device && request.outcome == "delayed")
                    return true;
            return false;
        }));
        QTimer::singleShot(0, [&] {
            run.waitShown = wait->isVisible();
            const QPoint at = closeButton->mapTo(&window, closeButton->rect().center());
            QTest::mouseClick(window.windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
        });
        return wait->RunLoop();
    });
    CModalScript::PushAnswer(QDialog::Accepted); // the exit question

    run.answer = login(&window, run.device);
    for (const CorvelGUIToolkit::ModalRecord& record : CModalScript::Transcript())
        run.asked << record.dialogClass;
}

const char kAskedDuringWait[] = "ParkingLot::CQuitDialog,CorvelGUIToolkit::CChaseDialog";

} // namespace

// The operator clicks the main window's close button while a device's
// log-in waits behind its box (the vehicle details' log-in): the click
// reaches the window, the exit question is asked inside the wait, and the
// confirmed close gives the log-in up as a signal's quit does: the device
// SDK's abort ends it, long before the device would answer.
TEST(AppInitAgainstSite, ACloseClickDuringADeviceLogInWaitQuitsAfterTheExitQuestion)
{
    sitesim::CWholeSite site(sitesim::GenerateSite());
    std::string error;
    ASSERT_TRUE(site.Start(0, error)) << error;
    ParkingLot::CDeviceLoginWaitEx::LoginRequest request;
    CloseDuringWait run;
    ClickCloseDuringWait(
        site,
        [&request](QWidget* window, int device) {
            request = {device, tessel::Device::EncodeDevice, 0, 0};
            ParkingLot::CDeviceLoginWaitEx login;
            return login.LoginWithWaitDialog(request, {window, QString(), QStringLiteral("Processing...")});
        },
        run);
    EXPECT_EQ(run.answer, -1);
    EXPECT_TRUE(run.waitShown);
    EXPECT_EQ(run.asked.join(QLatin1Char(',')).toStdString(), kAskedDuringWait);
    EXPECT_EQ(request.errorModule, 1);
    EXPECT_EQ(request.errorCode, VNS_ERR_ABORTED) << "the log-in was not given up";
    EXPECT_EQ(site.Devices()->SessionCount(run.device), 0);
    EXPECT_FALSE(ParkingLot::CSignalQuit::WasRequested());
    g_app->UnInit();
    EXPECT_TRUE(LoopsStopped());
    CScreenProvider::ResetScreens();
}

// The same during the live view's wait for a device (a camera started in a
// pane): the confirmed close gives the wait up, and from then on no log-in
// is started or waited for.
TEST(AppInitAgainstSite, ACloseClickDuringALiveViewsDeviceWaitQuitsAfterTheExitQuestion)
{
    sitesim::CWholeSite site(sitesim::GenerateSite());
    std::string error;
    ASSERT_TRUE(site.Start(0, error)) << error;
    const auto wait = [](QWidget* window, int device) {
        Datawick::CDeviceLoginWaitManager waiter;
        return waiter.WaitLogin(
            static_cast<unsigned>(device), tessel::Device::EncodeDevice, &waiter,
            &Datawick::CDeviceLoginWaitManager::EmptyWaiteFunction, window, QString(), QStringLiteral("Processing..."));
    };
    CloseDuringWait run;
    ClickCloseDuringWait(site, wait, run);
    EXPECT_EQ(run.answer, -1);
    EXPECT_TRUE(run.waitShown);
    EXPECT_EQ(run.asked.join(QLatin1Char(',')).toStdString(), kAskedDuringWait);
    EXPECT_EQ(site.Devices()->SessionCount(run.device), 0);
    // Given up for good: another wait starts nothing and shows no box.
    EXPECT_EQ(wait(nullptr, run.device), -1);
    EXPECT_EQ(CModalScript::Transcript().size(), 2);
    g_app->UnInit();
    EXPECT_TRUE(LoopsStopped());
    CScreenProvider::ResetScreens();
}

// A quit without a signal (the close button) with the central server silent:
// the log-out at exit, held there far beyond the test, is ended by the quit
// after its grace, not by the transfer's own time-out.
TEST(AppInitAgainstSite, TheQuitEndsALogOutTheCentralServerHolds)
{
    sitesim::CWholeSite site(sitesim::GenerateSite());
    std::string error;
    ASSERT_TRUE(site.Start(0, error)) << error;
    lwtest::TempProgramFolder home;
    LayOut(home.qpath(), {});
    PrepareStart(home.qpath(), site.Central().Port(), true);
    ASSERT_TRUE(g_app->Init());
    sitesim::Fault silent;
    silent.delay = std::chrono::hours(1);
    site.Central().SetFault("Logout", silent);

    lwtest::CLogCapture log("HTTPERROR");
    g_app->UnInit();
    EXPECT_TRUE(LoopsStopped());
    EXPECT_EQ(CountOf(site.Central(), {"Logout"}), 1u);
    EXPECT_TRUE(log.Contains("The quit ended a transfer to ")) << log.Messages().size();
    EXPECT_FALSE(log.Contains("Error Code is 28"));
    CScreenProvider::ResetScreens();
}

TEST(AppInitAgainstSite, LogInWithoutCurrentServerSkipsTheDownload)
{
    sitesim::CCentralServer site;
    ASSERT_TRUE(site.Start());
    lwtest::TempProgramFolder home;
    LayOut(home.qpath(), {});
    PrepareStart(home.qpath(), site.Port(), false);
    CModalScript::PushHandler([](QDialog*) {
        ParkingLot::CSPMManager::Instance().Clear();
        return static_cast<int>(QDialog::Accepted);
    });

    EXPECT_TRUE(g_app->Init());
    EXPECT_EQ(CountOf(site, {"GetUserPermission", "GetAllParkingEventServer", "GetCamerasByPage"}), 0u);
    g_app->UnInit();
    EXPECT_TRUE(LoopsStopped());
    CScreenProvider::ResetScreens();
}

// The console with the plate plug-in of the shipped list, logged in to the
// whole site: the plate page is there for the administrator, whose log-in
// opened the plug-in's plate module at the event server, and not for the
// operator without the plate right. Quitting closes the module.
TEST(AppInitAgainstSite, ThePlatePageAndItsModuleComeWithTheLogIn)
{
    sitesim::CWholeSite site(sitesim::GenerateSite());
    std::string error;
    ASSERT_TRUE(site.Start(0, error)) << error;
    sitesim::CEventServer* es = site.EventServer(site.Site().eventServers.at(0).id);
    ASSERT_NE(es, nullptr);
    const QString plateTab = ParkingLot::CViewStoregeManager::GetLicensePlateName();
    auto plateModules = [es] {
        std::vector<sitesim::CEventServer::Module> found;
        for (const sitesim::CEventServer::Module& module : es->Modules())
            if (module.moduleType == sitesim::CEventServer::kPlateModule)
                found.push_back(module);
        return found;
    };

    struct Run {
        const char* user;
        const char* password;
        bool plateTab;
    };
    // One program folder: its key of remembered passwords is read once a process.
    lwtest::TempProgramFolder home;
    Folder folder;
    folder.plates = true;
    LayOut(home.qpath(), folder);
    for (const Run& run : {Run{"admin", "Admin12345", true}, Run{"operator1", "Operator1!", false}}) {
        SCOPED_TRACE(run.user);
        PrepareStart(home.qpath(), site.Central().Port(), true, QString::fromLatin1(run.user),
                     QString::fromLatin1(run.password));
        ASSERT_TRUE(g_app->Init());
        int userId = 0;
        for (const sitesim::SiteUser& user : site.Site().users)
            userId = user.name == run.user ? user.id : userId;

        ASSERT_TRUE(lwtest::WaitUntil([&] { return plateModules().size() == 1; }));
        EXPECT_EQ(plateModules()[0].userId, static_cast<unsigned>(userId));
        {
            ParkingLot::CMainWindow window;
            window.show();
            tessel::IAbstractWidget* own =
                ParkingLot::CViewStoregeManager::Instance()->GetView(QStringLiteral("Parking Lot"), QString());
            ASSERT_NE(own, nullptr);
            auto* host = qobject_cast<ParkingLot::CParkingLotWidget*>(own->GetWidget());
            ASSERT_NE(host, nullptr);
            CorvelGUIToolkit::CTabScene* scene = host->GetTabWidget()->GetTabScene();
            QStringList tabs;
            for (int i = 0; i < scene->AllTabCount(); ++i)
                tabs << scene->TabData(i).toString();
            EXPECT_EQ(tabs.contains(plateTab), run.plateTab) << tabs.join(QLatin1Char(',')).toStdString();
            if (run.plateTab) {
                QWidget* page = host->GetTabWidget()->WidgetByKey(plateTab);
                ASSERT_NE(page, nullptr);
                EXPECT_EQ(page->objectName(), QStringLiteral("pLPRWidget"));
                host->GetTabWidget()->SetCurrentIndex(host->GetTabWidget()->IndexByKey(plateTab));
                lwtest::SaveScreenshot(&window, QStringLiteral("console_plate_page_admin"));
            }
        }
        g_app->UnInit();
        EXPECT_TRUE(LoopsStopped());
        EXPECT_TRUE(lwtest::WaitUntil([&] { return plateModules().empty(); })) << "closed at quitting";
        CScreenProvider::ResetScreens();
    }
}

namespace {

std::size_t AlarmModules(const sitesim::CEventServer& es)
{
    std::size_t count = 0;
    for (const sitesim::CEventServer::Module& module : es.Modules())
        count += module.moduleType == sitesim::CEventServer::kAlarmModule ? 1 : 0;
    return count;
}

bool AlarmModuleValid(unsigned cmsId)
{
    return Plinth::CSingleton<linkmoor::EventServerCommWrapper>::Instance().IsCommModuleValid(cmsId,
                                                                                           linkmoor::kModuleAlarm);
}

} // namespace

// Every opening of the alarm module at the event server (at the log-in, after
// a user's data load, when a user switch is called off) comes back without
// waiting for the server's answer; the module stands and its listeners are
// registered once the answer comes, within the link's time-out. Prints the
// longest pause of the GUI thread during a log-in whose event server holds
// its answer.
TEST(AppInitAgainstSite, TheAlarmModuleOpensWithoutWaitingForTheEventServer)
{
    sitesim::CWholeSite site(sitesim::GenerateSite());
    std::string error;
    ASSERT_TRUE(site.Start(0, error)) << error;
    sitesim::CEventServer* es = site.EventServer(site.Site().eventServers.at(0).id);
    ASSERT_NE(es, nullptr);
    lwtest::TempProgramFolder home;
    LayOut(home.qpath(), {});
    PrepareStart(home.qpath(), site.Central().Port(), true);
    const auto hold = std::make_shared<sitesim::CAnswerHold>();
    es->SetAnswerHold(hold);
    hold->Close();
    {
        // A 5 ms timer on the GUI thread keeps the longest gap between its ticks.
        QElapsedTimer clock;
        qint64 last = 0;
        qint64 longest = 0;
        QTimer ticks;
        ticks.setInterval(5);
        QObject::connect(&ticks, &QTimer::timeout, [&] {
            longest = std::max(longest, clock.elapsed() - last);
            last = clock.elapsed();
        });
        clock.start();
        ticks.start();
        ASSERT_TRUE(g_app->Init());
        std::printf("longest GUI-thread pause of the log-in, the event server silent: %lld ms\n",
                    static_cast<long long>(std::max(longest, clock.elapsed() - last)));
    }
    hold->Open();
    const unsigned cmsId = static_cast<unsigned>(ParkingLot::CSPMManager::Instance().GetCurrentSPMId());
    ParkingLot::LoginServices& services = ParkingLot::CMainWindowManager::Instance()->GetLoginServices();
    const int id = static_cast<int>(cmsId);

    const struct {
        const char* name;
        std::function<void()> open;
    } paths[] = {
        {"log-in", [id] { ParkingLot::GetStartUpLinks().openAlarmLinks(id); }},
        {"user data load, user switch called off",
         [&services, id] {
             services.initAlarmComm(id);
             services.createAlarmListener(id);
             services.createConfigChangedListener(id);
         }},
    };
    for (const auto& path : paths) {
        SCOPED_TRACE(path.name);
        services.destroyAlarmListener(id);
        services.destroyConfigChangedListener(id);
        services.unitAlarmComm(id);
        ASSERT_TRUE(Plinth::CMessageLoopForAlarmLink::Instance().WaitForIdle(std::chrono::seconds(20)));
        ASSERT_TRUE(lwtest::WaitUntil([&] { return AlarmModules(*es) == 0; }));
        ASSERT_FALSE(AlarmModuleValid(cmsId));

        hold->Close();
        path.open();
        // Back here while the event server holds the opening's answer.
        ASSERT_TRUE(lwtest::WaitUntil([&] { return hold->Held() == 1; }));
        lwtest::ProcessQtEvents(50);
        EXPECT_FALSE(AlarmModuleValid(cmsId));
        EXPECT_EQ(ParkingLot::CAlarmListenerManager::Instance()->ListenerCount(cmsId), 0u)
            << "registered before the module opened";
        hold->Open();
        EXPECT_TRUE(lwtest::WaitUntil([&] {
            return AlarmModuleValid(cmsId) && ParkingLot::CAlarmListenerManager::Instance()->ListenerCount(cmsId) == 2;
        }));
    }
    g_app->UnInit();
    es->SetAnswerHold(nullptr);
    EXPECT_FALSE(hold->Overran());
    EXPECT_TRUE(LoopsStopped());
    CScreenProvider::ResetScreens();
}

// An acknowledgement asked just before the quit, while the alarm window's
// loop still waits for a server, reaches the event server before the link
// goes, and its answer is taken before the logical layer goes.
TEST(AppInitAgainstSite, WorkAskedJustBeforeTheQuitIsDoneBeforeTheLinksGo)
{
    sitesim::CWholeSite site(sitesim::GenerateSite());
    std::string error;
    ASSERT_TRUE(site.Start(0, error)) << error;
    sitesim::CEventServer* es = site.EventServer(site.Site().eventServers.at(0).id);
    ASSERT_NE(es, nullptr);
    lwtest::TempProgramFolder home;
    LayOut(home.qpath(), {});
    PrepareStart(home.qpath(), site.Central().Port(), true);
    ASSERT_TRUE(g_app->Init());
    const unsigned cmsId = static_cast<unsigned>(ParkingLot::CSPMManager::Instance().GetCurrentSPMId());
    ASSERT_TRUE(lwtest::WaitUntil([&] { return ParkingLot::CAlarmListenerManager::Instance()->ListenerCount(cmsId) == 2; }));
    es->ClearRequests();

    // A request before it still waits for its peer.
    Plinth::CMessageLoopWorkThread& loop = Plinth::CMessageLoopForAlarmWindow::Instance();
    std::promise<void> answer;
    std::shared_future<void> answered = answer.get_future().share();
    std::promise<void> waiting;
    ASSERT_TRUE(loop.PostTask(Plinth::NewTask([answered, &waiting] {
        waiting.set_value();
        answered.wait();
    })));
    ASSERT_EQ(waiting.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
    linkmoor::EsNormalAlarmConfirmParam confirm;
    confirm.alarmId = 4711;
    confirm.remark = "asked at the quit";
    bool taken = false;
    bool logicalThen = false;
    ASSERT_TRUE(CorvelGUIToolkit::RunOnLoop(
        loop, "an alarm's acknowledgement",
        [cmsId, confirm] { return ParkingLot::CAlarmListenerManager::Instance()->SendNormalAlarmConfirmMsg(cmsId, confirm); },
        [&](bool sent) {
            taken = sent;
            logicalThen = g_app->GetInitLogicalObject()->IsLogicalStarted();
        }));
    // The peer answers once the quit's drain waits for the loop (its marker
    // queued behind the acknowledgement, which no other posting makes); a
    // quit that does not wait has stopped the loop by then.
    std::thread peer([&loop, &answer] {
        for (int i = 0; i < 2000 && !loop.IsDrainWaiting(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        answer.set_value();
    });
    g_app->UnInit();
    const std::vector<sitesim::CEventServer::Request> requests = es->Requests();
    peer.join();
    EXPECT_TRUE(taken) << "the acknowledgement's answer was not taken before the quit ended";
    EXPECT_TRUE(logicalThen) << "its answer came after the logical layer went";
    const auto sent = std::find_if(requests.begin(), requests.end(), [](const sitesim::CEventServer::Request& r) {
        return r.kind == "normal_confirm" && r.confirm.alarmId == 4711;
    });
    EXPECT_NE(sent, requests.end()) << "the acknowledgement never reached the event server";
    EXPECT_TRUE(LoopsStopped());
    CScreenProvider::ResetScreens();
}

// A quit while the event server is silent, an acknowledgement waiting in
// it on the alarm window's loop: at the drain's bound the quit abandons the
// acknowledgement as it abandons a peer. Its exchange is aborted (not ended
// by its own 5 s wait), its result goes nowhere, and all of it is logged.
TEST(AppInitAgainstSite, TheQuitAbandonsWorkTheSilentEventServerHoldsAtTheDrainsBound)
{
    sitesim::CWholeSite site(sitesim::GenerateSite());
    std::string error;
    ASSERT_TRUE(site.Start(0, error)) << error;
    sitesim::CEventServer* es = site.EventServer(site.Site().eventServers.at(0).id);
    ASSERT_NE(es, nullptr);
    lwtest::TempProgramFolder home;
    LayOut(home.qpath(), {});
    PrepareStart(home.qpath(), site.Central().Port(), true);
    ASSERT_TRUE(g_app->Init());
    const unsigned cmsId = static_cast<unsigned>(ParkingLot::CSPMManager::Instance().GetCurrentSPMId());
    ASSERT_TRUE(lwtest::WaitUntil([&] { return ParkingLot::CAlarmListenerManager::Instance()->ListenerCount(cmsId) == 2; }));
    const auto hold = std::make_shared<sitesim::CAnswerHold>();
    es->SetAnswerHold(hold);
    hold->Close();

    linkmoor::EsNormalAlarmConfirmParam confirm;
    confirm.alarmId = 4712;
    bool resultTaken = false;
    ASSERT_TRUE(CorvelGUIToolkit::RunOnLoop(
        Plinth::CMessageLoopForAlarmWindow::Instance(), "an alarm's acknowledgement",
        [cmsId, confirm] { return ParkingLot::CAlarmListenerManager::Instance()->SendNormalAlarmConfirmMsg(cmsId, confirm); },
        [&resultTaken](bool) { resultTaken = true; }));
    ASSERT_TRUE(lwtest::WaitUntil([&] { return hold->Held() >= 1; })) << "the acknowledgement is not waiting";

    lwtest::CRootLogCapture log;
    CCorvelApplication::SetWorkLoopDrainBound(std::chrono::milliseconds(1000));
    QElapsedTimer clock;
    clock.start();
    g_app->UnInit();
    std::printf("the quit with the event server silent took %lld ms (drain bound 1000 ms)\n",
                static_cast<long long>(clock.elapsed()));
    CCorvelApplication::SetWorkLoopDrainBound(std::chrono::milliseconds(0));
    hold->Open();
    es->SetAnswerHold(nullptr);

    EXPECT_TRUE(log.Contains("Loop 'alarm-window' was not done within 1000 ms; abandoning an alarm's acknowledgement."));
    EXPECT_TRUE(log.Contains("The quit ended opening module 0 of "))
        << "the acknowledgement's exchange was not aborted";
    EXPECT_FALSE(log.Contains("No answer from event server")) << "it ended by its own wait";
    EXPECT_TRUE(log.Contains("Abandoned at the quit, its result dropped: an alarm's acknowledgement"));
    EXPECT_FALSE(log.Contains("Loop 'alarm-window' left its thread behind"));
    EXPECT_FALSE(resultTaken) << "the abandoned acknowledgement's result was taken";
    EXPECT_FALSE(hold->Overran());
    EXPECT_TRUE(LoopsStopped());
    CScreenProvider::ResetScreens();
}

// The quit's splash shows its text without running the GUI work still
// pending (a picture to decode for a pane that is closing): the peers may be
// let go already, and nothing of it is wanted any more.
TEST(AppInitAgainstSite, TheClosingSplashRunsNoPendingGuiWork)
{
    sitesim::CWholeSite site(sitesim::GenerateSite());
    std::string error;
    ASSERT_TRUE(site.Start(0, error)) << error;
    lwtest::TempProgramFolder home;
    LayOut(home.qpath(), {});
    PrepareStart(home.qpath(), site.Central().Port(), true);
    ASSERT_TRUE(g_app->Init());
    lwtest::ProcessQtEvents(50);
    bool pictureWorkRan = false;
    QObject pane;
    QMetaObject::invokeMethod(&pane, [&pictureWorkRan] { pictureWorkRan = true; }, Qt::QueuedConnection);

    g_app->OnAboutToQuit();
    const CorvelGUIToolkit::CSplashScreen* splash = ParkingLot::CSplashScreenManager::Instance()->GetSplash();
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->GetMessageInfo(), QStringLiteral("Closing Parking Lot..."));
    EXPECT_FALSE(pictureWorkRan) << "GUI work ran during the quit";
    EXPECT_TRUE(LoopsStopped());
    QCoreApplication::sendPostedEvents(&pane);
    EXPECT_TRUE(pictureWorkRan) << "the work was never pending";
    CScreenProvider::ResetScreens();
}

TEST(AppInit, SecondInitLogicalMakesNoSecondDispatcher)
{
    lwtest::TempProgramFolder home;
    LayOut(home.qpath(), {});
    ParkingLot::CInitLogicalObject stage;
    Plinth::CMessageLoopForNotify::Instance().Start();
    ASSERT_TRUE(stage.InitLogical());
    ParkingLot::CBaseMainThreadSynch* dispatcher = ParkingLot::CInitLogicalObject::GetMainThreadSynch();
    ASSERT_NE(dispatcher, nullptr);
    EXPECT_TRUE(stage.InitLogical());
    EXPECT_EQ(ParkingLot::CInitLogicalObject::GetMainThreadSynch(), dispatcher);
    EXPECT_TRUE(stage.UnInitLogical());
    EXPECT_EQ(ParkingLot::CInitLogicalObject::GetMainThreadSynch(), nullptr);
    EXPECT_TRUE(stage.UnInitLogical());
    Plinth::CMessageLoopForNotify::Instance().Stop();
}

namespace {

class CThrowingObject : public QObject {
public:
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::User)
            throw std::runtime_error("receiver failed");
        return QObject::event(event);
    }
};

} // namespace

TEST(AppNotify, ToolTipsFontChangesAndExceptions)
{
    QPushButton button(QStringLiteral("Open barrier"));
    QLineEdit edit(QStringLiteral("typed text"));
    button.show();
    edit.show();
    const QPoint at(10, 10);
    QHelpEvent onButton(QEvent::ToolTip, at, button.mapToGlobal(at));
    EXPECT_TRUE(QCoreApplication::sendEvent(&button, &onButton));
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Open barrier"));
    QToolTip::hideText();
    QHelpEvent onEdit(QEvent::ToolTip, at, edit.mapToGlobal(at));
    QCoreApplication::sendEvent(&edit, &onEdit);
    EXPECT_NE(QToolTip::text(), QStringLiteral("typed text"));

    QEvent fontChange(QEvent::ApplicationFontChange);
    EXPECT_TRUE(QCoreApplication::sendEvent(&button, &fontChange));

    CThrowingObject thrower;
    QEvent user(QEvent::User);
    EXPECT_FALSE(QCoreApplication::sendEvent(&thrower, &user));
}

TEST(AppInit, ResolutionCheckTable)
{
    struct Row {
        const char* name;
        QList<QRect> screens;
        bool fits;
    };
    const Row rows[] = {
        {"one full screen", {QRect(0, 0, 1280, 800)}, true},
        {"width on one, height on the other", {QRect(0, 0, 1920, 600), QRect(1920, 0, 1024, 900)}, true},
        {"one pixel short", {QRect(0, 0, 1280, 799)}, false},
        {"Qt's headless screen", {QRect(0, 0, 800, 600)}, false},
        {"no screen", {}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(CCorvelApplication::ResolutionFits(row.screens), row.fits);
    }
}

// Qt is asked for no GL integration on X while it takes its choice, unless
// the operator's environment names one; afterwards the environment (which
// programs the console starts inherit) is the operator's again.
TEST(AppSetup, NoXGlIntegrationUnlessTheOperatorsEnvironmentNamesOne)
{
    const char* name = "QT_XCB_GL_INTEGRATION";
    const bool wasSet = qEnvironmentVariableIsSet(name);
    const QByteArray was = qgetenv(name);
    struct Row {
        const char* operators; // null: not set
        const char* asked;
    };
    for (const Row& row : {Row{nullptr, "none"}, Row{"xcb_glx", "xcb_glx"}, Row{"", ""}}) {
        SCOPED_TRACE(row.operators ? row.operators : "(not set)");
        if (row.operators)
            qputenv(name, row.operators);
        else
            qunsetenv(name);
        ParkingLot::LeaveOutXGl();
        EXPECT_TRUE(qEnvironmentVariableIsSet(name));
        EXPECT_EQ(qgetenv(name), QByteArray(row.asked));
        ParkingLot::SettleXGl();
        EXPECT_EQ(qEnvironmentVariableIsSet(name), row.operators != nullptr);
        EXPECT_EQ(qgetenv(name), QByteArray(row.operators ? row.operators : ""));
    }
    if (wasSet)
        qputenv(name, was);
    else
        qunsetenv(name);
}

int main(int argc, char** argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    bool listing = false;
    bool holdLock = false;
    for (int i = 1; i < argc; ++i) {
        listing = listing || std::strcmp(argv[i], "--gtest_list_tests") == 0;
        holdLock = holdLock || std::strcmp(argv[i], "--hold-lock") == 0;
    }
    g_self = argv[0];
    // The single-instance lock of this run only, shared with its helper.
    QTemporaryDir* runtime = nullptr;
    if (!holdLock && !listing) {
        runtime = new QTemporaryDir;
        ::setenv("XDG_RUNTIME_DIR", runtime->path().toUtf8().constData(), 1);
    }
    if (holdLock) {
        SharedTools::QtSingleApplication app(QStringLiteral("Quillon VUZI"), argc, argv);
        if (app.isRunning())
            return 1;
        std::cout << "held" << std::endl;
        std::string line;
        std::getline(std::cin, line); // until the test closes our input
        return 0;
    }
    std::unique_ptr<CCorvelApplication> app;
    if (!listing) {
        app = std::make_unique<CCorvelApplication>(QStringLiteral("Quillon VUZI"), argc, argv);
        g_app = app.get();
    }
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    app.reset();
    delete runtime;
    return result;
}
