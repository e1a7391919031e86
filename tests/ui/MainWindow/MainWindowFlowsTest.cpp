// The main window manager's log-in flows against the test central server.
#include "FakeViews.h"
#include "LoginSite.h"

#include "controller/Public/InformationMgr.h"
#include "logical/SPM/SPM.h"
#include "ui/MainWindow/MainWindowManager.h"
#include "ui/MainWindow/ViewStoregeManager.h"
#include "ui/UserManage/QuillonSwitchWidget.h"
#include "ui/UserManage/UiSPMLoginManager.h"

#include <CorvelGUIToolkit/ModalScript.h>
#include <Plinth/MessageLoop.h>
#include <StandinProbe/StandinProbe.h>

#include <QDialog>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace ParkingLot;
using CorvelGUIToolkit::CModalScript;

namespace {

// Fixture for the manager's flows. It replaces every log-in service hook with one that only
// records its name in StandinProbe, so a test can read back which hooks a flow called and in what
// order. It also queues download results in `downloads` to steer a flow into success or failure.
class MainWindowFlowsTest : public lwtest::LoginSiteTest {
protected:
    void SetUp() override
    {
        LoginSiteTest::SetUp();
        CUiSPMLoginManager::Instance(); // fills the log-in side of the flows
        // The factory keeps the view it creates in `own`, which must be set once SetUp ends,
        // because the stop-work test uses `own` without ever logging in.
        CViewStoregeManager::SetOwnViewFactory([this] {
            own = new lwtest::FakeView(QStringLiteral("Parking Lot"));
            return own;
        });
        CViewStoregeManager::Instance()->Init();
        CViewStoregeManager::Instance()->NotifyViewsStarted();
        // Copied before any hook is replaced, so TearDown can put the manager's own services back.
        saved = Manager()->GetLoginServices();
        LoginServices& services = Manager()->GetLoginServices();
        // Each hook records only its bare name, and Steps keeps such entries because they contain
        // no "::".
        auto note = [](const std::string& step) { StandinProbe::Record(step); };
        services.destroyAlarmListener = [note](int) { note("destroyAlarmListener"); };
        services.destroyConfigChangedListener = [note](int) { note("destroyConfigChangedListener"); };
        services.unitAlarmComm = [note](int) { note("unitAlarmComm"); };
        services.stopClientAlarmListener = [note] { note("stopClientAlarmListener"); };
        services.uninitStatusDownload = [note] { note("uninitStatusDownload"); };
        services.initAlarmComm = [note](int) { note("initAlarmComm"); };
        services.createAlarmListener = [note](int) { note("createAlarmListener"); };
        services.createConfigChangedListener = [note](int) { note("createConfigChangedListener"); };
        services.startClientAlarmListener = [note] { note("startClientAlarmListener"); };
        services.initStatusDownload = [note] { note("initStatusDownload"); };
        // Pops the next queued result, and an empty queue means success. With downloads = {false,
        // true}, the first call returns false and leaves {true}, the second returns true, and
        // every later call returns true.
        services.downloadResource = [this] {
            StandinProbe::Record("downloadResource");
            // The inner lambda is called at once so that one expression can both read and remove
            // the front entry.
            return downloads.empty() ? true : [this] {
                const bool ok = downloads.front();
                downloads.erase(downloads.begin());
                return ok;
            }();
        };
    }

    void TearDown() override
    {
        // Assigning back the copy taken in SetUp also undoes hooks a test replaced itself, such as
        // login or runSwitchDialog.
        Manager()->GetLoginServices() = saved;
        CViewStoregeManager::Instance()->UnInit();
        // Cleared because the factory captures this fixture, which no longer exists after
        // TearDown.
        CViewStoregeManager::SetOwnViewFactory(nullptr);
        LoginSiteTest::TearDown();
    }

    static CMainWindowManager* Manager() { return CMainWindowManager::Instance(); }

    static bool LogIn()
    {
        auto spm = CSPMManager::Instance().GetCurrentSPM();
        if (!spm) {
            CSPMManager::Instance().Clear(); // a failed re-login may leave the server held, not current
            spm = CSPMManager::Instance().AddSPM("site", "127.0.0.1", Port());
        }
        if (!spm)
            return false;
        // The spy is made before Login so that a result sent during the call itself is also
        // caught.
        QSignalSpy results(CUiSPMLoginManager::Instance(), &CUiSPMLoginManager::SignalLoginResult);
        if (!CUiSPMLoginManager::Instance()->Login(spm->GetID(), QStringLiteral("admin"),
                                                   QStringLiteral("Admin12345"), 2, QString()))
            return false;
        return Await([&] { return !results.isEmpty(); }) && results[0].at(1).toInt() == 0;
    }

    // Turns probe entries into step names. It keeps the "Datawick::" entries and the bare hook
    // names, drops other entries containing "::", and cuts each kept entry at its first '('.
    // "Datawick::CSimulateLogicModel::ClearData(x)" becomes
    // "Datawick::CSimulateLogicModel::ClearData". "initAlarmComm" has no '(', so find gives npos
    // and substr keeps it whole.
    static std::vector<std::string> Steps()
    {
        std::vector<std::string> steps;
        for (const std::string& entry : StandinProbe::Entries()) {
            // rfind starting at 0 can only match at position 0, so this is a prefix test.
            if (entry.rfind("Datawick::", 0) == 0 || entry.find("::") == std::string::npos)
                steps.push_back(entry.substr(0, entry.find('(')));
        }
        return steps;
    }

    LoginServices saved;
    lwtest::FakeView* own = nullptr;
    // Results handed out front first by the downloadResource hook.
    std::vector<bool> downloads;
};

TEST_F(MainWindowFlowsTest, ClearingAllDataRunsItsStepsInOrder)
{
    ASSERT_TRUE(LogIn());
    // Opened after LogIn so that the log-in's own records are not among the steps compared below.
    StandinProbe::ScopedProbe probe;
    Manager()->ClearAllData();
    const std::vector<std::string> expected{
        "destroyAlarmListener",
        "destroyConfigChangedListener",
        "unitAlarmComm",
        "stopClientAlarmListener",
        "Datawick::CSimulateLogicModel::ClearData",
        "Datawick::CSimulateLogicModel::UnInitSimulateLogicModel",
        "Datawick::CPublicClientController::UninitAlarmListener",
        "Datawick::CLogicModelDataManager::UnloadAllLogicModelData",
        "Datawick::CPhysicalModelDataManager::UnloadAllPhysicalModelData",
        "uninitStatusDownload",
    };
    // The whole list is compared, so a missing, extra or reordered step fails.
    EXPECT_EQ(expected, Steps());
    EXPECT_TRUE(own->calls.contains(QStringLiteral("clear")));
}

TEST_F(MainWindowFlowsTest, TheStopWorkQuestionNamesEachWorkOnceAndNoKeepsItRunning)
{
    // A busy own view makes ReLogin ask a question, whose text is busyText followed by " Stop it
    // now?".
    own->busy = true;
    own->busyText = QStringLiteral("Back up Plate Log.");
    // Queued before ReLogin so the modal question finds its answer; 0 is the answer that keeps the
    // work running.
    CModalScript::PushAnswer(0);
    QSignalSpy refused(Manager(), &CMainWindowManager::SignalsStopWorking);
    Manager()->ReLogin();
    ASSERT_EQ(1, CModalScript::Transcript().size());
    EXPECT_EQ(QStringLiteral("Back up Plate Log. Stop it now?"), CModalScript::Transcript().front().text);
    // A single SignalsStopWorking carrying false reports the refusal, and the view is neither
    // stopped nor made idle.
    ASSERT_EQ(1, refused.count());
    EXPECT_FALSE(refused.front().at(0).toBool());
    EXPECT_TRUE(own->busy);
    EXPECT_FALSE(own->calls.contains(QStringLiteral("stop")));
}

TEST_F(MainWindowFlowsTest, AFailedDownloadLogsOutAndOffersTheSwitchDialog)
{
    ASSERT_TRUE(LogIn());
    StandinProbe::ScopedProbe probe;
    int dialogs = 0;
    // ++dialogs gives 1 on the first call and 2, 3, … after it. So the first dialog returns 0
    // (cancelled) and every later one returns 1 (accepted).
    Manager()->GetLoginServices().runSwitchDialog = [&](QWidget*, int, int) { return ++dialogs == 1 ? 0 : 1; };
    QSignalSpy reloads(Manager(), &CMainWindowManager::SignalUpdateAfterSwitchUser);

    // Cancelled: the console stays logged out.
    downloads = {false};
    Manager()->LoadNewUserData();
    EXPECT_EQ(1, dialogs);
    ASSERT_FALSE(CModalScript::Transcript().isEmpty());
    EXPECT_EQ(QStringLiteral("Resource download failed."), CModalScript::Transcript().back().text);
    // Checked with Await so the log-out may be counted after LoadNewUserData returns.
    EXPECT_TRUE(Await([] { return CountOf("Logout") == 1; }));
    EXPECT_EQ(1, reloads.count());
    EXPECT_FALSE(Manager()->IsUserDataLoaded());

    // Accepted: the new log-in's services start exactly once.
    ASSERT_TRUE(LogIn());
    // Cleared so that neither the first phase nor the second LogIn leaves entries among the steps
    // below, while the probe opened above stays active.
    StandinProbe::ClearEntries();
    // The first download fails and opens the dialog, which now returns 1. The retried download
    // then succeeds, so dialogs ends at 2.
    downloads = {false, true};
    Manager()->LoadNewUserData();
    EXPECT_EQ(2, dialogs);
    const std::vector<std::string> steps = Steps();
    // Despite the failed first attempt, alarm communication and the logic model data each start
    // only once.
    EXPECT_EQ(1, std::count(steps.begin(), steps.end(), "initAlarmComm"));
    EXPECT_EQ(1, std::count(steps.begin(), steps.end(), "Datawick::CLogicModelDataManager::LoadAllLogicModelData"));
    EXPECT_TRUE(Manager()->IsUserDataLoaded());
    EXPECT_TRUE(own->calls.contains(QStringLiteral("update")));
}

TEST_F(MainWindowFlowsTest, ReLoginLogsOutAndInAgainAndReportsTheUpdate)
{
    ASSERT_TRUE(LogIn());
    // Requests made by LogIn are dropped so that only ReLogin's remain.
    s_server->ClearRequests();
    QSignalSpy finished(Manager(), &CMainWindowManager::SignalUpdateClientFinish);
    Manager()->ReLogin();
    // ReLogin finishes after it returns, so the test waits for SignalUpdateClientFinish.
    ASSERT_TRUE(Await([&] { return finished.count() == 1; }));
    std::vector<std::string> sessionCalls;
    // Only the two session methods are kept, and Logout must come before LoginWithVerifyCode.
    for (const auto& request : s_server->Requests()) {
        if (request.method == "Logout" || request.method == "LoginWithVerifyCode")
            sessionCalls.push_back(request.method);
    }
    EXPECT_EQ((std::vector<std::string>{"Logout", "LoginWithVerifyCode"}), sessionCalls);
    EXPECT_FALSE(Manager()->IsFlowRunning());
    EXPECT_TRUE(CSPMManager::Instance().GetCurrentSPM()->IsLogin());
}

TEST_F(MainWindowFlowsTest, ReLoginFailuresEndAsTheTableSays)
{
    // Notices accumulate over the four cases, so each case expects a count one higher than before
    // and reads the newest notice.
    QSignalSpy notices(CInformationMgr::Instance(), &CInformationMgr::SignalShowInformationAtScreenRightBottom);
    // No current central server.
    Manager()->ReLogin();
    ASSERT_EQ(1, notices.count());
    EXPECT_EQ(QStringLiteral("Logins failed."), notices.front().at(0).toString());

    // The log-out refused: the server is current but nobody is logged in.
    ASSERT_TRUE(LogIn());
    // Logging out directly leaves the server current with nobody logged in, so ReLogin's own
    // log-out is refused.
    ASSERT_TRUE(CSPMManager::Instance().Logout(CSPMManager::Instance().GetCurrentSPM()->GetID()));
    Manager()->ReLogin();
    ASSERT_EQ(2, notices.count());
    EXPECT_EQ(QStringLiteral("Logout failed."), notices.back().at(0).toString());

    // The log-in call itself fails: logged out, data cleared.
    ASSERT_TRUE(LogIn());
    // Kept so that the real hook can be put back right after ReLogin, for the last case.
    const auto login = Manager()->GetLoginServices().login;
    Manager()->GetLoginServices().login = [](unsigned, const QString&, const QString&, int, const QString&, int) {
        return false;
    };
    // Emptied so that a "clear" seen below can only come from this ReLogin.
    own->calls.clear();
    Manager()->ReLogin();
    Manager()->GetLoginServices().login = login;
    ASSERT_EQ(3, notices.count());
    EXPECT_EQ(QStringLiteral("Logins failed."), notices.back().at(0).toString());
    EXPECT_TRUE(own->calls.contains(QStringLiteral("clear")));
    EXPECT_FALSE(Manager()->IsFlowRunning());

    // A refused log-in opens the switch dialog showing the failure.
    ASSERT_TRUE(LogIn());
    sitesim::Fault refused;
    refused.kind = sitesim::Fault::Kind::ErrorCode;
    refused.errorCode = 10002;
    // The server answers LoginWithVerifyCode with error code 10002, and the dialog must receive
    // that same code as its third argument.
    s_server->SetFault("LoginWithVerifyCode", refused);
    // 0 means the dialog has not run yet; it runs after the server's reply, hence the Await.
    int primedCode = 0;
    Manager()->GetLoginServices().runSwitchDialog = [&](QWidget*, int, int code) {
        primedCode = code;
        return 0;
    };
    Manager()->ReLogin();
    ASSERT_TRUE(Await([&] { return primedCode != 0; }));
    EXPECT_EQ(10002, primedCode);
    EXPECT_FALSE(Manager()->IsFlowRunning());
}

TEST_F(MainWindowFlowsTest, ClosingChildWindowsSparesTheLogInDialogs)
{
    QWidget window;
    Manager()->SetMainWindow(&window);
    // Both are children of the stack-local window, so Qt deletes them together with it.
    auto* dialog = new QDialog(&window);
    auto* switchDialog = new CQuillonSwitchWidget(&window);
    dialog->show();
    switchDialog->show();
    // The plain QDialog child is hidden while the switch widget stays visible.
    Manager()->CloseChildWindows();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(switchDialog->isVisible());
    // Unset so that the manager holds no pointer to the window destroyed at the end of this scope.
    Manager()->SetMainWindow(nullptr);
}

} // namespace

namespace {

TEST_F(MainWindowFlowsTest, AFlowAskedForWhileOneRunsIsRefused)
{
    ASSERT_TRUE(LogIn());
    // Dropped so that the Logout count below can only come from this flow.
    s_server->ClearRequests();
    bool nestedRan = false;
    // This hook runs inside LoadNewUserData, so ReLogin and SwitchUser are requested here while
    // that flow is still running, and both must be turned away.
    Manager()->GetLoginServices().downloadResource = [&] {
        // Asked for while the download waits in the event loop.
        Manager()->ReLogin();
        Manager()->SwitchUser(0);
        // Any dialog opened by either nested call would show up in the modal transcript.
        nestedRan = !CModalScript::Transcript().isEmpty();
        return true;
    };
    Manager()->LoadNewUserData();
    EXPECT_FALSE(nestedRan);
    EXPECT_EQ(0u, CountOf("Logout"));
    // The outer flow still completes and leaves no flow marked as running.
    EXPECT_TRUE(Manager()->IsUserDataLoaded());
    EXPECT_FALSE(Manager()->IsFlowRunning());
}

} // namespace
