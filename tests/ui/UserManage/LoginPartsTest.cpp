// The log-in panels, the server panel, the log-in adapter, the
// configuration-change prompt, the switch-user dialog and the lock screen.
#include "LoginSite.h"

#include "controller/LocalLogController/LocalLogController.h"
#include "controller/Public/PublicClientController.h"
#include "logical/LogicalResource/Area.h"
#include "logical/LogicalResource/AreaManager.h"
#include "logical/SPM/DatabaseSession/LoggedCMSStruct.h"
#include "logical/SPM/DatabaseSession/LoggedUserStruct.h"
#include "logical/SPM/SPM.h"
#include "logical/System/SystemConfig.h"
#include "logical/User/UserManager.h"
#include "ui/MainWindow/MainWindowManager.h"
#include "ui/MainWindow/ViewStoregeManager.h"
#include "ui/UserManage/ADLoginWidget.h"
#include "ui/UserManage/BasicLoginWidget.h"
#include "ui/UserManage/ImproveComboBox.h"
#include "ui/UserManage/LocalManager.h"
#include "ui/UserManage/LockDialog.h"
#include "ui/UserManage/LockWnd.h"
#include "ui/UserManage/PamCheck.h"
#include "ui/UserManage/QuillonSwitchWidget.h"
#include "ui/UserManage/SPMInfoWidget.h"
#include "ui/UserManage/UiSPMLoginManager.h"
#include "ui/UserManage/UpdateInfoWarnWnd.h"

#include <CorvelGUIToolkit/ComboBox.h>
#include <CorvelGUIToolkit/CommandButton.h>
#include <CorvelGUIToolkit/LineEdit.h>
#include <CorvelGUIToolkit/PasswordLineEdit.h>
#include <CorvelGUIToolkit/RadioButton.h>
#include <TestSupport/Look.h>
#include <TestSupport/Skin.h>
#include <tessel/IAbstractWidget.h>

#include <QHostAddress>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest/QTest>

#include <security/pam_appl.h>

#include <thread>

namespace {

using CorvelGUIToolkit::CModalScript;
using CorvelGUIToolkit::CToolTip;
using Param = tessel::ICmsManagerObserver::Param;

// Sets the auto-login switch in the system configuration held by the system manager and saves it,
// so the setting is fixed before the panel under test is built.
void SetAutoLoginSetting(bool on)
{
    tessel::CSystemConfig* config = ParkingLot::CSystemManager::Instance().GetSystemConfig();
    config->SetEnableAutoLogin(on);
    config->Save();
}

// Adds a user to the logged-user list with its password, remember-password flag, auto-login flag
// and log-in mode. The basic panel tests later read these records back when a name is typed.
void Remember(const std::string& name, const std::string& password, bool remember, bool autoLogin, int mode)
{
    ParkingLot::LoggedUserStruct user;
    user.strName = name;
    user.strPassword = password;
    user.bRememberPassword = remember;
    user.bAutoLogin = autoLogin;
    user.eLoginMode = mode;
    ParkingLot::CLoggedUserManager::Instance().AddLoggedUser(user);
}

// Fixture shared by every test here. It builds on the log-in site fixture, which supplies the
// Port, Await and CountOf helpers and the s_server simulated server used below.
class LoginPartsTest : public lwtest::LoginSiteTest {
protected:
    // A log-in through the adapter, waited for until its result signal.
    static bool LogInThroughAdapter(const QString& password, int mode = 2)
    {
        // Registers a server entry named "site" that points at the local simulated server on the
        // fixture's port. A null result means the entry could not be added, so the log-in is
        // reported as failed without sending anything.
        auto spm = ParkingLot::CSPMManager::Instance().AddSPM("site", "127.0.0.1", Port());
        if (!spm)
            return false;
        ParkingLot::CUiSPMLoginManager* adapter = ParkingLot::CUiSPMLoginManager::Instance();
        // The spy is attached before Login is called, so a result that is emitted quickly is still
        // recorded.
        QSignalSpy results(adapter, &ParkingLot::CUiSPMLoginManager::SignalLoginResult);
        // If Login returns false, the request was never started and no result will arrive, so
        // there is nothing to wait for.
        if (!adapter->Login(spm->GetID(), QStringLiteral("admin"), password, mode, QString()))
            return false;
        // Waits for the first result and counts success only when its second argument, the error
        // code, is 0. If Await times out, the whole expression is false.
        return Await([&] { return !results.isEmpty(); }) && results[0].at(1).toInt() == 0;
    }
};

// ---- panels ----

TEST_F(LoginPartsTest, DomainNamesAreWrittenInTheConsolesDomain)
{
    // Each row pairs what the operator types with the name expected after normalising for domain
    // "SITE". A bare name gets the domain prefix. A prefix that matches the domain in any case is
    // replaced by the upper-case domain. A foreign prefix loses its backslash, so "other\op1"
    // becomes "SITE\otherop1".
    const struct {
        const char* typed;
        const char* expected;
    } rows[] = {
        {"op1", "SITE\\op1"},
        {"site\\op1", "SITE\\op1"},
        {"other\\op1", "SITE\\otherop1"},
    };
    // SCOPED_TRACE tags any failure in this loop with the text that was typed.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.typed);
        EXPECT_EQ(QString::fromLatin1(row.expected),
                  ParkingLot::CADLoginWidget::NormalizeUserName(QString::fromLatin1(row.typed), QStringLiteral("SITE")));
    }
    // Replaces the source of the running account's domain and name with a fixed answer, so the
    // current-user option yields a predictable name. The source is cleared at the end of the test.
    ParkingLot::CADLoginWidget::SetDomainSource([](std::string& domain, std::string& user) {
        domain = "site";
        user = "runner";
        return true;
    });
    ParkingLot::CADLoginWidget panel;
    // With "other user" chosen, the typed name goes through the same normalisation as the rows
    // above, and the reported mode is 1.
    panel.OtherUserButton()->setChecked(true);
    panel.UserComboBox()->setEditText(QStringLiteral("other\\op1"));
    panel.PasswordEdit()->setText(QStringLiteral("pw"));
    QString user;
    QString password;
    int mode = -1;
    ASSERT_TRUE(panel.GetLoginInfo(user, password, mode));
    EXPECT_EQ(QStringLiteral("SITE\\otherop1"), user);
    EXPECT_EQ(1, mode);
    // With "current user" chosen, the name comes from the domain source with the domain
    // upper-cased, giving "SITE\runner". The password comes back empty even though "pw" is still
    // in the field, and the mode is 0.
    panel.CurrentUserButton()->setChecked(true);
    ASSERT_TRUE(panel.GetLoginInfo(user, password, mode));
    EXPECT_EQ(QStringLiteral("SITE\\runner"), user);
    EXPECT_TRUE(password.isEmpty());
    EXPECT_EQ(0, mode);
    ParkingLot::CADLoginWidget::SetDomainSource({});
}

TEST_F(LoginPartsTest, TypingARememberedNameFillsItsPasswordAndFlags)
{
    // Auto-login is switched off in the configuration before the panel exists, so the test starts
    // from a known setting.
    SetAutoLoginSetting(false);
    Remember("op1", "Secret123", true, false, 2);
    ParkingLot::CBasicLoginWidget panel;
    // Clearing the text first makes the next setEditText a real change. The panel then reacts to
    // "op1" while the spy is attached.
    panel.UserComboBox()->setEditText(QString());
    QSignalSpy state(&panel, &ParkingLot::CBasicLoginWidget::SignalStateChanged);
    panel.UserComboBox()->setEditText(QStringLiteral("op1"));
    EXPECT_EQ(QStringLiteral("Secret123"), panel.PasswordEdit()->text());
    ASSERT_FALSE(state.isEmpty());
    // The last state signal carries the remembered flags in order: remember-password (true), then
    // auto-login (false). These match the Remember call above.
    EXPECT_EQ(true, state.last().at(0).toBool());
    EXPECT_EQ(false, state.last().at(1).toBool());
}

TEST_F(LoginPartsTest, ANameNotInTheListClearsTheFlagsAndKeepsThePassword)
{
    // Only "op1" is remembered, so "nobody" has no record.
    Remember("op1", "Secret123", true, false, 2);
    ParkingLot::CBasicLoginWidget panel;
    panel.SetLoginInfo(QStringLiteral("nobody"), QStringLiteral("typed"));
    QSignalSpy state(&panel, &ParkingLot::CBasicLoginWidget::SignalStateChanged);
    // Showing the panel makes it evaluate the name it holds exactly once. That gives one state
    // signal with both flags false, and the typed password and name are left as they were.
    panel.show();
    ASSERT_EQ(1, state.size());
    EXPECT_EQ(false, state[0].at(0).toBool());
    EXPECT_EQ(false, state[0].at(1).toBool());
    EXPECT_EQ(QStringLiteral("typed"), panel.PasswordEdit()->text());
    EXPECT_EQ(QStringLiteral("nobody"), panel.UserComboBox()->currentText());
}

TEST_F(LoginPartsTest, EmptyFieldsAreRefusedWithATipAtTheField)
{
    // GetLoginInfo checks the name first. A name made only of blanks counts as empty and is
    // refused with a tip, even though a password is present.
    ParkingLot::CBasicLoginWidget panel;
    QString user;
    QString password;
    panel.SetLoginInfo(QStringLiteral("  "), QStringLiteral("x"));
    EXPECT_FALSE(panel.GetLoginInfo(user, password));
    EXPECT_EQ(QStringLiteral("User Name cannot be empty."), CToolTip::LastText());
    // An empty password is refused next, with its own tip.
    panel.SetLoginInfo(QStringLiteral("op1"), QString());
    EXPECT_FALSE(panel.GetLoginInfo(user, password));
    EXPECT_EQ(QStringLiteral("Password cannot be empty."), CToolTip::LastText());
    // On success the name is trimmed but the password keeps its spaces: " op1 " becomes "op1"
    // while " pw " stays " pw ".
    panel.SetLoginInfo(QStringLiteral(" op1 "), QStringLiteral(" pw "));
    ASSERT_TRUE(panel.GetLoginInfo(user, password));
    EXPECT_EQ(QStringLiteral("op1"), user);
    EXPECT_EQ(QStringLiteral(" pw "), password);
}

// ---- server panel ----

TEST_F(LoginPartsTest, WithoutARememberedServerThePanelOffersThisComputerOnPort80)
{
    // With no saved server, the list holds one entry: this computer's address with ":80" appended.
    // The address field shows the address alone and the port field shows 80.
    ParkingLot::CSPMInfoWidget panel;
    ASSERT_EQ(1, panel.AddressBox()->count());
    const QString local = ParkingLot::CLocalManager::Instance()->GetLocalIP();
    EXPECT_EQ(local + QStringLiteral(":80"), panel.AddressBox()->itemText(0));
    EXPECT_EQ(QStringLiteral("80"), panel.PortEdit()->text());
    EXPECT_EQ(local, panel.AddressBox()->currentText());
    // The local address may be empty. When it is present, it must be an IPv4 address.
    EXPECT_TRUE(local.isEmpty() || QHostAddress(local).protocol() == QAbstractSocket::IPv4Protocol);
}

TEST_F(LoginPartsTest, RememberedServersShowWithPort80ForPort0AndCaseMatters)
{
    // A saved server whose port is 0 is offered as if it were on port 80.
    ParkingLot::LoggedCMSStruct zero;
    zero.strIPAddress = "10.1.2.3";
    zero.nPort = 0;
    zero.strName = "zero";
    ParkingLot::CSPMManager::Instance().SaveLoggedCMS(zero);
    ParkingLot::LoggedCMSStruct named;
    named.strIPAddress = "central.example";
    named.nPort = 8080;
    named.strName = "central";
    ParkingLot::CSPMManager::Instance().SaveLoggedCMS(named);

    // Two saved servers give two entries. The panel starts on "central.example" with port 8080,
    // the server saved second.
    ParkingLot::CSPMInfoWidget panel;
    ASSERT_EQ(2, panel.AddressBox()->count());
    EXPECT_EQ(QStringLiteral("central.example"), panel.AddressBox()->currentText());
    EXPECT_EQ(QStringLiteral("8080"), panel.PortEdit()->text());

    panel.AddressBox()->setEditText(QStringLiteral("10.1.2.3:0"));
    EXPECT_EQ(QStringLiteral("10.1.2.3"), panel.AddressBox()->currentText());
    EXPECT_EQ(QStringLiteral("80"), panel.PortEdit()->text());
    EXPECT_EQ(QStringLiteral("zero"), panel.NameEdit()->text());

    // Matching list text is case-sensitive. "CENTRAL.example:8080" matches no saved entry, so port
    // and name keep their previous values, 80 and "zero".
    panel.AddressBox()->setEditText(QStringLiteral("CENTRAL.example:8080"));
    EXPECT_EQ(QStringLiteral("80"), panel.PortEdit()->text());
    EXPECT_EQ(QStringLiteral("zero"), panel.NameEdit()->text());
}

TEST_F(LoginPartsTest, ServerAddressChecks)
{
    // One panel is reused for every row. The tooltip record is cleared each time, so a row that
    // passes must leave no tip at all.
    ParkingLot::CSPMInfoWidget panel;
    // A blank address counts as empty. An out-of-range IPv4 address and a well-formed name that
    // does not resolve get the same tip. A valid address with no port fails on the port. Only the
    // last row passes.
    const struct {
        const char* name;
        const char* address;
        const char* port;
        bool ok;
        const char* tip;
    } rows[] = {
        {"empty", "  ", "80", false, "Server Address cannot be empty."},
        {"not an address", "300.1.1.1", "80", false, "Invalid IP address or domain name."},
        {"well formed, does not resolve", "no-such-host.invalid", "80", false, "Invalid IP address or domain name."},
        {"no port", "127.0.0.1", "", false, "Server Port cannot be empty."},
        {"good", "127.0.0.1", "80", true, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        CToolTip::ClearLast();
        panel.AddressBox()->setEditText(QString::fromLatin1(row.address));
        panel.PortEdit()->setText(QString::fromLatin1(row.port));
        EXPECT_EQ(row.ok, panel.CheckInput());
        EXPECT_EQ(QString::fromLatin1(row.tip), CToolTip::LastText());
    }
}

// ---- adapter ----

TEST_F(LoginPartsTest, TheAdapterTurnsNoticesIntoResults)
{
    // The adapter is a singleton. The client controller is created here and the prompt registered
    // with it, so a configuration-change notice has a window to show.
    ParkingLot::CUiSPMLoginManager* adapter = ParkingLot::CUiSPMLoginManager::Instance();
    ParkingLot::CPublicClientController* controller = ParkingLot::CPublicClientController::CreateInstance();
    ParkingLot::CUpdateInfoWarnWnd prompt;
    prompt.SetEnabled(true);
    controller->SetUpdateInfoWarnWnd(&prompt);
    QSignalSpy results(adapter, &ParkingLot::CUiSPMLoginManager::SignalLoginResult);
    // Each row is a notice kind. Kinds 3, 4 and 6 each give one result carrying the notice's
    // progress and error. Kinds 7 and 8 give no result. Kind 16 gives no result but shows the
    // configuration-change prompt.
    const struct {
        const char* name;
        int kind;
        bool result;
        bool prompt;
    } rows[] = {
        {"log-in succeeded", 3, true, false}, {"log-in failed", 4, true, false},
        {"switch failed", 6, true, false},    {"logged out", 7, false, false},
        {"offline", 8, false, false},         {"configuration changed", 16, false, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        results.clear();
        prompt.hide();
        Param param;
        param.type = row.kind;
        param.progress = 100;
        param.error = 10007;
        // The notice is delivered from a separate thread, which is then joined. Pending Qt events
        // are processed afterwards, so a signal queued back to this thread arrives before the
        // count is checked.
        std::thread notifier([&] { adapter->UpdateCmsManagerState(param); });
        notifier.join();
        lwtest::ProcessQtEvents(20);
        ASSERT_EQ(row.result ? 1 : 0, results.size());
        if (row.result) {
            EXPECT_EQ(100, results[0].at(0).toInt());
            EXPECT_EQ(10007, results[0].at(1).toInt());
        }
        EXPECT_EQ(row.prompt, prompt.isVisible());
    }
    // The prompt is unregistered before it goes out of scope, and the controller is deleted, so no
    // later test sees either of them.
    controller->SetUpdateInfoWarnWnd(nullptr);
    ParkingLot::CPublicClientController::DeleteInstance();
}

TEST_F(LoginPartsTest, ASuccessfulSwitchClearsTheDataBeforeTheResult)
{
    ParkingLot::CUiSPMLoginManager* adapter = ParkingLot::CUiSPMLoginManager::Instance();
    // One area is added, so the count at result time would be 1 if nothing cleared it. The
    // starting value 99 would remain if the result never fired.
    ParkingLot::CAreaManager::Instance().Add(9, std::make_shared<ParkingLot::CArea>(9, "area", -1, -1, 1));
    std::size_t areasAtResult = 99;
    const auto connection = QObject::connect(adapter, &ParkingLot::CUiSPMLoginManager::SignalLoginResult, adapter,
                                             [&] { areasAtResult = ParkingLot::CAreaManager::Instance().GetCount(); });
    Param param;
    // A kind-5 notice with progress 100 is a completed switch. The lambda samples the area count
    // when the result is emitted, and 0 shows the data was cleared before that.
    param.type = 5;
    param.progress = 100;
    adapter->UpdateCmsManagerState(param);
    lwtest::ProcessQtEvents(20);
    QObject::disconnect(connection);
    EXPECT_EQ(0u, areasAtResult);
}

TEST_F(LoginPartsTest, LogInWaitsForTheLocalAddress)
{
    ParkingLot::CLocalManager* local = ParkingLot::CLocalManager::Instance();
    // After a full log-in, the local address lookup has finished. The password check compares
    // exactly, so a trailing blank fails. The last log-in record holds the user name.
    ASSERT_TRUE(LogInThroughAdapter(QStringLiteral("Admin12345")));
    EXPECT_TRUE(local->IsLookUpFinished());
    EXPECT_TRUE(ParkingLot::CUiSPMLoginManager::Instance()->CheckLoginPassword(QStringLiteral("Admin12345")));
    EXPECT_FALSE(ParkingLot::CUiSPMLoginManager::Instance()->CheckLoginPassword(QStringLiteral("Admin12345 ")));
    EXPECT_EQ(QStringLiteral("admin"), ParkingLot::CUiSPMLoginManager::Instance()->GetLastLoginRecord().strUserName);
}

// ---- prompt ----

TEST_F(LoginPartsTest, TheReminderWaitsTheChosenDelay)
{
    // The prompt is enabled so that ShowPrompt shows it. The radio button and combo box are found
    // by their object names.
    ParkingLot::CUpdateInfoWarnWnd prompt;
    prompt.SetEnabled(true);
    auto* later = prompt.findChild<QAbstractButton*>(QStringLiteral("m_pUpdateLaterRadioButton"));
    auto* box = prompt.findChild<QComboBox*>(QStringLiteral("m_cbxSelection"));
    ASSERT_TRUE(later && box);
    const struct {
        const char* item;
        int delayMs;
    } rows[] = {{"5min", 300000}, {"15min", 900000}, {"30min", 1800000}, {"1h", 3600000}, {"4h", 14400000}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.item);
        // Each round stops the timer and shows the prompt again. Choosing "later" reveals the
        // delay box, and confirming hides the prompt and starts the timer with the chosen
        // interval.
        prompt.GetTimer()->stop();
        prompt.ShowPrompt();
        later->setChecked(true);
        EXPECT_TRUE(box->isVisible());
        box->setCurrentText(QString::fromLatin1(row.item));
        prompt.GetConfirmBtn()->click();
        EXPECT_FALSE(prompt.isVisible());
        EXPECT_TRUE(prompt.GetTimer()->isActive());
        EXPECT_EQ(row.delayMs, prompt.GetTimer()->interval());
    }
    prompt.GetTimer()->stop();
    prompt.ShowPrompt();
    // Closing with the close button, instead of confirming, leaves an interval of 300000. That is
    // the same as the "5min" choice, even though the previous round set 14400000.
    prompt.GetCloseBtn()->click();
    EXPECT_EQ(300000, prompt.GetTimer()->interval());
}

TEST_F(LoginPartsTest, ANoticeDuringAReminderWaitsAndASwitchDropsTheReminder)
{
    // The skin is loaded so the look of the shown prompt can be compared.
    ASSERT_TRUE(lwtest::LoadSkin());
    ParkingLot::CUpdateInfoWarnWnd prompt;
    prompt.ShowPrompt();
    EXPECT_FALSE(prompt.isVisible()); // not enabled yet
    prompt.SetEnabled(true);
    prompt.ShowPrompt();
    ASSERT_TRUE(prompt.isVisible());
    lwtest::ExpectLooksRight(&prompt, QStringLiteral("configuration-change-prompt"));
    // Cancel starts the reminder timer. While it runs, ShowPrompt keeps the prompt hidden, so a
    // notice arriving in that time waits.
    prompt.GetCancelBtn()->click();
    ASSERT_TRUE(prompt.GetTimer()->isActive());
    prompt.ShowPrompt();
    EXPECT_FALSE(prompt.isVisible());
    // A user switch stops the pending reminder, and the next notice shows the prompt again.
    emit ParkingLot::CUiSPMLoginManager::Instance()->SignalUpdateAfterSwitchUser();
    EXPECT_FALSE(prompt.GetTimer()->isActive());
    prompt.ShowPrompt();
    EXPECT_TRUE(prompt.isVisible());
}

// ---- switch user ----

class CFakePage : public tessel::IAbstractWidget {
public:
    // Page stub that the switch tests register as the view. It reports busy with a fixed busy text
    // and counts StopWork calls, and every other member does nothing. This lets the switch
    // dialog's handling of busy pages be observed.
    QString GetKey() override { return QStringLiteral("fake"); }
    QString GetTitle() override { return QString(); }
    QString GetDescription() override { return QString(); }
    QPixmap GetControlPanelIcon() override { return QPixmap(); }
    QString GetNavigationText() override { return QString(); }
    QPixmap GetNavigationIcon() override { return QPixmap(); }
    QString GetMenuText() override { return QString(); }
    QPixmap GetMenuIcon() override { return QPixmap(); }
    QWidget* GetWidget() override { return &m_widget; }
    void OnViewsStarted() override {}
    bool EnsureContent() override { return true; }
    void NotifyContent() override {}
    void UpdateAfterSwitchUser() override {}
    bool IsBusy() override { return m_bBusy; }
    void StopWork() override { ++m_nStops; }
    void ClearData() override {}
    QString GetBusyText() override { return QStringLiteral("Playing video"); }
    void StopWorkAndClearData() override {}

    // Busy by default. Tests set this to false to skip the question about stopping work.
    bool m_bBusy = true;
    // Counts StopWork calls. The tests expect 0 both when stopping is declined and when the page
    // is idle.
    int m_nStops = 0;
    QWidget m_widget;
};

// Records, in call order, the name of each alarm-link step the switch dialog runs. Tests can then
// check both which steps ran and their order.
struct LinkLog {
    QStringList steps;
    ParkingLot::SwitchAlarmLinks Links()
    {
        ParkingLot::SwitchAlarmLinks links;
        // Each step is a callback that ignores its int argument and appends its own name. The
        // callbacks capture this, so the LinkLog must outlive the links handed to the dialog.
        auto step = [this](const char* name) { return [this, name](int) { steps.append(QString::fromLatin1(name)); }; };
        links.destroyAlarmListener = step("DestroyAlarmListener");
        links.destroyConfigChangedListener = step("DestroySPMConfigChangedListener");
        links.unitAlarmComm = step("UnitAlarmComm");
        links.clearAlarms = step("ClearAlarms");
        links.initAlarmComm = step("InitAlarmComm");
        links.createAlarmListener = step("CreateAlarmListener");
        links.createConfigChangedListener = step("CreateSPMConfigChangedListener");
        return links;
    }
};

class SwitchTest : public LoginPartsTest {
protected:
    void SetUp() override
    {
        LoginPartsTest::SetUp();
        // The view factory hands out this page. m_page keeps a raw pointer for the tests to read
        // and change, and it stays valid until UnInit in TearDown.
        m_page = new CFakePage;
        CFakePage* page = m_page;
        ParkingLot::CViewStoregeManager::SetOwnViewFactory([page] { return page; });
        ParkingLot::CViewStoregeManager::Instance()->Init();
        // The recording callbacks are installed before the log-in. The requests from that log-in
        // are then cleared, so CountOf in each test counts only requests made by the dialog.
        ParkingLot::CQuillonSwitchWidget::SetAlarmLinks(m_links.Links());
        // A running console: logged in as admin.
        ASSERT_TRUE(LogInThroughAdapter(QStringLiteral("Admin12345")));
        s_server->ClearRequests();
    }
    void TearDown() override
    {
        // The link callbacks are removed first because they point into m_links. The base tear-down
        // runs next, then the views are uninitialised and the factory cleared.
        ParkingLot::CQuillonSwitchWidget::SetAlarmLinks({});
        LoginPartsTest::TearDown();
        ParkingLot::CViewStoregeManager::Instance()->UnInit(); // deletes the fake page
        ParkingLot::CViewStoregeManager::SetOwnViewFactory({});
    }
    // Points the dialog at the simulated server, selects mode 2 and enters the admin credentials
    // used by the fixture's log-in. A click on the log-in button then sends a LoginWithVerifyCode
    // request unless something stops it.
    void Fill(ParkingLot::CQuillonSwitchWidget& dialog)
    {
        const ParkingLot::CUiLoginWidget& form = dialog.Form();
        form.pServerWidget->AddressBox()->setEditText(QStringLiteral("127.0.0.1"));
        form.pServerWidget->PortEdit()->setText(QString::number(Port()));
        dialog.SetLoginMode(2);
        form.pBasicLoginWidget->SetLoginInfo(QStringLiteral("admin"), QStringLiteral("Admin12345"));
    }

    CFakePage* m_page = nullptr;
    LinkLog m_links;
};

TEST_F(SwitchTest, DecliningToStopBusyPagesSendsNothing)
{
    ParkingLot::CQuillonSwitchWidget dialog;
    Fill(dialog);
    // The scripted answer 0 declines the modal question about the busy page. The question joins
    // the page's busy text with "Stop it now?". Nothing is stopped, no link is taken down, and no
    // request is sent even after events are processed.
    CModalScript::PushAnswer(0);
    dialog.Form().m_pBtnLogin->click();
    const auto transcript = CModalScript::Transcript();
    ASSERT_EQ(1, transcript.size());
    EXPECT_EQ(QStringLiteral("Playing video Stop it now?"), transcript[0].text);
    EXPECT_EQ(0, m_page->m_nStops);
    EXPECT_TRUE(m_links.steps.isEmpty());
    lwtest::ProcessQtEvents(50);
    EXPECT_EQ(0u, CountOf("LoginWithVerifyCode"));
}

TEST_F(SwitchTest, CancellingReopensTheAlarmLinksItTookDown)
{
    m_page->m_bBusy = false;
    // The server answers the log-in with error code 10007, which the dialog treats as a refusal.
    sitesim::Fault refused = sitesim::Fault::Make(sitesim::Fault::Kind::ErrorCode);
    refused.errorCode = 10007;
    s_server->SetFault("LoginWithVerifyCode", refused);
    ParkingLot::CQuillonSwitchWidget dialog;
    Fill(dialog);
    // The click takes the alarm links down in four steps before the request goes out. The page is
    // idle, so StopWork is not called.
    dialog.Form().m_pBtnLogin->click();
    EXPECT_EQ(QStringList({"DestroyAlarmListener", "DestroySPMConfigChangedListener", "UnitAlarmComm", "ClearAlarms"}),
              m_links.steps);
    EXPECT_TRUE(dialog.AlarmLinksDown());
    EXPECT_EQ(0, m_page->m_nStops);
    // The refusal brings them back; the operator cancels afterwards.
    ASSERT_TRUE(Await([&] { return !CModalScript::Transcript().isEmpty(); }));
    EXPECT_EQ(1u, CountOf("LoginWithVerifyCode"));
    EXPECT_EQ(QStringList({"DestroyAlarmListener", "DestroySPMConfigChangedListener", "UnitAlarmComm", "ClearAlarms",
                           "InitAlarmComm", "CreateAlarmListener", "CreateSPMConfigChangedListener"}),
              m_links.steps);
    EXPECT_FALSE(dialog.AlarmLinksDown());
    m_links.steps.clear();
    dialog.reject();
    EXPECT_TRUE(m_links.steps.isEmpty());
}

TEST_F(SwitchTest, CancellingBeforeAResultReopensTheLinks)
{
    m_page->m_bBusy = false;
    // A 300 ms delay keeps the request pending, so the cancel happens while the links are still
    // down.
    sitesim::Fault slow;
    slow.delay = std::chrono::milliseconds(300);
    s_server->SetFault("LoginWithVerifyCode", slow);
    ParkingLot::CQuillonSwitchWidget dialog;
    Fill(dialog);
    dialog.Form().m_pBtnLogin->click();
    ASSERT_TRUE(dialog.AlarmLinksDown());
    // Cancelling runs the three restore steps itself: 4 + 3 = 7 entries. InitAlarmComm is at index
    // 4, the first entry after the take-down steps.
    dialog.reject();
    EXPECT_EQ(7, m_links.steps.size());
    EXPECT_EQ(QStringLiteral("InitAlarmComm"), m_links.steps.value(4));
}

TEST_F(SwitchTest, EscapeClosesTheDialogAsItsCloseButtonDoes)
{
    ParkingLot::CQuillonSwitchWidget dialog;
    Fill(dialog);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // Where the operator types: the key reaches the dialog through the field.
    QWidget* field = dialog.Form().pBasicLoginWidget->findChild<QLineEdit*>();
    ASSERT_NE(field, nullptr);
    field->setFocus();
    // Escape pressed in the focused line edit reaches the dialog and closes it, and no log-in
    // request is sent.
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(0u, CountOf("LoginWithVerifyCode"));
}

// ---- lock ----

class CFakeLogPart : public ParkingLot::CLocalLogController {
public:
    // Records every log type written and whether all four texts were empty on every call. allEmpty
    // can only change from true to false.
    void WriteOperateLog(int logType, const std::string& text1, const std::string& text2, const std::string& text3,
                         const std::string& text4) override
    {
        types.append(logType);
        allEmpty = allEmpty && text1.empty() && text2.empty() && text3.empty() && text4.empty();
    }
    QList<int> types;
    bool allEmpty = true;
};

class LockTest : public LoginPartsTest {
protected:
    // Types the password into the lock window and presses its confirm button, the same path an
    // operator takes.
    void Unlock(ParkingLot::CLockWnd& lock, const QString& password)
    {
        lock.PasswordEdit()->setText(password);
        lock.GetConfirmBtn()->click();
    }
};

TEST_F(LockTest, TheRightPasswordUnlocksAndLogsTheUnlock)
{
    ASSERT_TRUE(lwtest::LoadSkin());
    ASSERT_TRUE(LogInThroughAdapter(QStringLiteral("Admin12345")));
    ParkingLot::CPublicClientController* controller = ParkingLot::CPublicClientController::CreateInstance();
    CFakeLogPart log;
    controller->SetLocalLogController(&log);
    ParkingLot::CLockWnd lock;
    // The lock shows the current user, admin from the log-in. The name field is disabled and the
    // password is masked.
    EXPECT_EQ(QStringLiteral("admin"), lock.UserNameEdit()->text());
    EXPECT_FALSE(lock.UserNameEdit()->isEnabled());
    EXPECT_EQ(QLineEdit::Password, lock.PasswordEdit()->echoMode());
    lock.show();
    lwtest::ExpectLooksRight(&lock, QStringLiteral("lock-unlock-form"));

    // Escape sent straight to the lock window leaves it open.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&lock, &escape);
    EXPECT_TRUE(lock.isVisible());

    const struct {
        const char* name;
        const char* password;
        const char* tip;
    } wrong[] = {
        {"blanks only", "   ", "Password cannot be empty!"},
        {"trailing blank", "Admin12345 ", "Incorrect password."},
    };
    // Before each wrong try, the test waits out the current retry delay so the attempt is judged
    // on its password. Blanks only count as empty, and a trailing blank does not match.
    for (const auto& row : wrong) {
        SCOPED_TRACE(row.name);
        QTest::qWait(ParkingLot::CLockWnd::RetryDelayMs(lock.FailureCount()));
        Unlock(lock, QString::fromLatin1(row.password));
        EXPECT_EQ(QString::fromLatin1(row.tip), CToolTip::LastText());
        EXPECT_NE(QDialog::Accepted, lock.result());
    }
    // Wrong tries write no operate log.
    EXPECT_TRUE(log.types.isEmpty());
    // Right away after a wrong one: held back.
    Unlock(lock, QStringLiteral("Admin12345"));
    EXPECT_EQ(QStringLiteral("Please wait a moment and try again."), CToolTip::LastText());
    EXPECT_NE(QDialog::Accepted, lock.result());
    // Waiting the delay for the current failure count, plus a 20 ms margin, lets the right
    // password through. The unlock writes exactly one log entry, of type 10003, with all texts
    // empty.
    QTest::qWait(ParkingLot::CLockWnd::RetryDelayMs(lock.FailureCount()) + 20);
    Unlock(lock, QStringLiteral("Admin12345"));
    EXPECT_EQ(QDialog::Accepted, lock.result());
    EXPECT_EQ(QList<int>({10003}), log.types);
    EXPECT_TRUE(log.allEmpty);
    controller->SetLocalLogController(nullptr);
    ParkingLot::CPublicClientController::DeleteInstance();
}

TEST_F(LockTest, RetryDelaysGrowAndStayShort)
{
    // There is no delay with no failures. The values fit a 500 ms start that doubles per failure
    // and is capped: 1 → 500, 2 → 1000, 5 → 500 × 2⁴ = 8000, and 1000 failures still give 8000.
    EXPECT_EQ(0, ParkingLot::CLockWnd::RetryDelayMs(0));
    EXPECT_EQ(500, ParkingLot::CLockWnd::RetryDelayMs(1));
    EXPECT_EQ(1000, ParkingLot::CLockWnd::RetryDelayMs(2));
    EXPECT_EQ(8000, ParkingLot::CLockWnd::RetryDelayMs(5));
    EXPECT_EQ(8000, ParkingLot::CLockWnd::RetryDelayMs(1000));
}

TEST_F(LockTest, TheRunningAccountsLogInIsUnlockedThroughPam)
{
    // A mode-0 log-in as the server sees it: the console sent no password.
    ParkingLot::CUserManager::Instance().RemoveAllUsers();
    // The current user is a mode-0 account with an empty password. The lock keeps the password
    // field enabled and checks typed passwords through the PAM checker.
    ParkingLot::CUserManager::Instance().AddUser(1, 77, "SITE\\runner", "", 0, "session", 0, 0);
    ParkingLot::CUserManager::Instance().SetCurrentUser(77);
    std::vector<std::pair<std::string, std::string>> asked;
    // The checker is replaced by one that records what it is asked and accepts only "os-secret".
    // The empty password is refused with a tip before the checker runs, so exactly one call is
    // recorded, made for the running account.
    ParkingLot::CPamCheck::SetChecker([&](const std::string& user, const std::string& password) {
        asked.emplace_back(user, password);
        return password == "os-secret";
    });
    ParkingLot::CLockWnd lock;
    EXPECT_TRUE(lock.PasswordEdit()->isEnabled());
    Unlock(lock, QString());
    EXPECT_EQ(QStringLiteral("Password cannot be empty!"), CToolTip::LastText());
    Unlock(lock, QStringLiteral("os-secret"));
    EXPECT_EQ(QDialog::Accepted, lock.result());
    ASSERT_EQ(1u, asked.size());
    EXPECT_EQ(ParkingLot::CPamCheck::RunningAccount(), asked[0].first);
    ParkingLot::CPamCheck::SetChecker({});
}

TEST_F(LockTest, ThePamConversationAnswersOnlyHiddenPrompts)
{
    const std::string password = "os-secret";
    // The conversation gets an info message and then a hidden prompt. It succeeds, leaves no
    // answer for the info message, and answers the hidden prompt with a heap copy of the password
    // passed as appdata. The test frees that copy and the array with std::free.
    pam_message hidden{PAM_PROMPT_ECHO_OFF, "Password: "};
    pam_message info{PAM_TEXT_INFO, "hello"};
    const pam_message* messages[] = {&info, &hidden};
    pam_response* responses = nullptr;
    ASSERT_EQ(PAM_SUCCESS, ParkingLot::CPamCheck::Conversation(2, messages, &responses,
                                                              const_cast<std::string*>(&password)));
    ASSERT_NE(nullptr, responses);
    EXPECT_EQ(nullptr, responses[0].resp);
    ASSERT_NE(nullptr, responses[1].resp);
    EXPECT_STREQ("os-secret", responses[1].resp);
    std::free(responses[1].resp);
    std::free(responses);
    // An unknown message style makes the conversation fail with PAM_CONV_ERR and leaves no
    // response array. A null appdata pointer also fails.
    pam_message odd{99, "?"};
    const pam_message* bad[] = {&odd};
    responses = nullptr;
    EXPECT_EQ(PAM_CONV_ERR, ParkingLot::CPamCheck::Conversation(1, bad, &responses, const_cast<std::string*>(&password)));
    EXPECT_EQ(nullptr, responses);
    EXPECT_EQ(PAM_CONV_ERR, ParkingLot::CPamCheck::Conversation(1, bad, &responses, nullptr));
}

TEST_F(LockTest, AClickOnTheLockPictureAccepts)
{
    ASSERT_TRUE(lwtest::LoadSkin());
    ParkingLot::CLockDialog picture;
    picture.show();
    lwtest::ExpectLooksRight(&picture, QStringLiteral("lock-picture"));
    // A left click on the picture at (50, 50) accepts the dialog.
    QTest::mouseClick(&picture, Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    EXPECT_EQ(QDialog::Accepted, picture.result());
}

} // namespace
