// The log-in dialog through the real session code against the test central
// server: failures, verification pictures, saving, automatic log-in, the
// check boxes, keys and the wait box.
#include "LoginSite.h"

#include "logical/SPM/DatabaseSession/LoggedCMSStruct.h"
#include "logical/SPM/DatabaseSession/LoggedUserManager.h"
#include "logical/SPM/DatabaseSession/LoggedUserStruct.h"
#include "logical/SPM/SPMInfoStruct.h"
#include "logical/System/SystemConfig.h"
#include "ui/UserManage/ADLoginWidget.h"
#include "ui/UserManage/BasicLoginWidget.h"
#include "ui/UserManage/ImproveComboBox.h"
#include "ui/UserManage/LoginFailure.h"
#include "ui/UserManage/QuillonLoginWidget.h"
#include "ui/UserManage/SPMInfoWidget.h"

#include <CorvelGUIToolkit/CheckBox.h>
#include <CorvelGUIToolkit/CommandButton.h>
#include <CorvelGUIToolkit/Label.h>
#include <CorvelGUIToolkit/LineEdit.h>
#include <CorvelGUIToolkit/PasswordLineEdit.h>
#include <CorvelGUIToolkit/RadioButton.h>
#include <CorvelGUIToolkit/WarningDlg.h>
#include <TestSupport/Look.h>
#include <TestSupport/Screenshot.h>
#include <TestSupport/Skin.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLabel>

#include <functional>
#include <memory>

namespace {

using CorvelGUIToolkit::CModalScript;
using ParkingLot::CQuillonLoginWidget;

// Fixture shared by every test here: Fill points a dialog at the test server and types a basic
// log-in, LogIn clicks and waits for the result, and BoxTexts reads back the modal boxes; the
// tests then check the result against s_server, Port, Await and CountOf.
class LoginDialogTest : public lwtest::LoginSiteTest {
protected:
    // Writes the automatic log-in flag and saves the configuration, so a test starts from a known
    // flag; a null configuration fails and ends only this helper, not the calling test.
    static void SetAutoLoginSetting(bool on)
    {
        tessel::CSystemConfig* config = ParkingLot::CSystemManager::Instance().GetSystemConfig();
        ASSERT_NE(nullptr, config);
        config->SetEnableAutoLogin(on);
        config->Save();
    }

    // Points the dialog at the test server and types a basic log-in.
    void Fill(CQuillonLoginWidget& dialog, const QString& user, const QString& password)
    {
        const ParkingLot::CUiLoginWidget& form = dialog.Form();
        form.pServerWidget->AddressBox()->setEditText(QStringLiteral("127.0.0.1"));
        form.pServerWidget->PortEdit()->setText(QString::number(Port()));
        // Mode 2 is the one the look test labels "basic", so the user and password below go into
        // the panel that is actually used.
        dialog.SetLoginMode(2);
        form.pBasicLoginWidget->SetLoginInfo(user, password);
    }

    // LoginState reads 2 while a log-in runs; tests treat 0 as success and 1 as failure, so true
    // here only means a result arrived before Await gave up.
    bool LogIn(CQuillonLoginWidget& dialog)
    {
        dialog.Form().m_pBtnLogin->click();
        return Await([&] { return dialog.LoginState() != 2; });
    }

    // Texts of the recorded modal boxes, in the order they showed, for tests that only care about
    // wording.
    static QStringList BoxTexts()
    {
        QStringList texts;
        for (const auto& record : CModalScript::Transcript())
            texts.append(record.text);
        return texts;
    }
};

// Table-driven: each code is forced onto the server's log-in call and must give exactly one box,
// re-enable the button, and show a verification picture only where the picture column says so.
TEST_F(LoginDialogTest, EveryFailureCodeExplainsItselfAndFetchesAPictureWhereTheTableSaysSo)
{
    const struct {
        const char* name;
        int code;
        bool picture;
        // Appended right after the closing bracket of the code; an empty entry means the box ends
        // at the bracket.
        const char* description; // the central server's table of texts
    } cases[] = {
        {"10000", 10000, true, ""},
        {"10003", 10003, true, ""},
        {"10006", 10006, true, ""},
        {"10007", 10007, false, ""},
        {"10009", 10009, false, "(User has no right.)"},
        {"10010", 10010, true, ""},
        {"10016", 10016, true, "(Domain has not configured yet.)"},
        {"10017", 10017, false, ""},
        {"10018", 10018, true, "(Verification code error)"},
        {"10020", 10020, true, "(Please enter the Identify Code)"},
        {"10051", 10051, false, "(fail to connect with cms.)"},
        {"10021", 10021, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Transcript, faults and request log are cleared per case, so counts and the single-box
        // check see only this code.
        CModalScript::Reset();
        s_server->ClearFaults();
        s_server->ClearRequests();
        // An ErrorCode fault makes the server answer LoginWithVerifyCode with the given code
        // instead of a normal reply.
        sitesim::Fault fault = sitesim::Fault::Make(sitesim::Fault::Kind::ErrorCode);
        fault.errorCode = c.code;
        s_server->SetFault("LoginWithVerifyCode", fault);
        CQuillonLoginWidget dialog;
        Fill(dialog, QStringLiteral("admin"), QStringLiteral("Admin12345"));
        // 99 matches neither expected count (0 or 1), so the check fails if the handler never ran.
        std::size_t picturesWhenBoxShowed = 99;
        // Runs when the failure box shows, so the count proves the picture was fetched before the
        // box, not after it; returning 1 closes the box.
        CModalScript::PushHandler([&](QDialog*) {
            picturesWhenBoxShowed = CountOf("GetVerifyCode");
            return 1;
        });
        ASSERT_TRUE(LogIn(dialog));
        EXPECT_EQ(1, dialog.LoginState());
        // For example 10000 expects one GetVerifyCode request by then, 10007 expects none.
        EXPECT_EQ(c.picture ? 1u : 0u, picturesWhenBoxShowed);
        EXPECT_EQ(c.picture, dialog.NeedsVerifyCode());
        EXPECT_EQ(c.picture, dialog.Form().pVerifyWidget->isVisibleTo(&dialog));
        const auto transcript = CModalScript::Transcript();
        ASSERT_EQ(1, transcript.size());
        // The module and the code, with the code's text where the table has one.
        EXPECT_EQ(transcript[0].text.toStdString(), "Logins failed.  Error code is Central Management System[" +
                                                        std::to_string(c.code) + "]" + c.description);
        // After a failure the log-in button must be usable again for another try.
        EXPECT_TRUE(dialog.Form().m_pBtnLogin->isEnabled());
    }
}

// The number in the box is read from the server after the attempt, so the text must match the
// server's own count; tries are reset before and after so other tests start fresh.
TEST_F(LoginDialogTest, WrongPasswordCountsDownTheServersTriesAndClearsTheBasicPassword)
{
    s_server->Site().ResetTries("admin");
    CQuillonLoginWidget dialog;
    Fill(dialog, QStringLiteral("admin"), QStringLiteral("wrong"));
    ASSERT_TRUE(LogIn(dialog));
    const int left = s_server->Site().RemainingTries("admin");
    ASSERT_EQ(1, CModalScript::Transcript().size());
    const QString text = CModalScript::Transcript()[0].text;
    EXPECT_TRUE(text.startsWith(QStringLiteral("Logins failed.  you can still login %1 time(s).\n").arg(left)))
        << text.toStdString();
    EXPECT_EQ(QStringLiteral("admin"), dialog.Form().pBasicLoginWidget->UserComboBox()->currentText());
    EXPECT_TRUE(dialog.Form().pBasicLoginWidget->PasswordEdit()->text().isEmpty());
    // A wrong password also leaves the dialog asking for a verification code.
    EXPECT_TRUE(dialog.NeedsVerifyCode());
    s_server->Site().ResetTries("admin");
}

// Calls the text builder directly: with code 10002 and the second argument true it adds the
// remaining count and a line break; with false it has one space; code 10007 gets two spaces and no
// count.
TEST_F(LoginDialogTest, TheBoxTextWithAndWithoutAServerRecord)
{
    const QString error = QStringLiteral("(text)");
    EXPECT_EQ(QStringLiteral("Logins failed.  you can still login 3 time(s).\n(text)"),
              ParkingLot::CLoginFailure::Text(10002, true, 3, error));
    EXPECT_EQ(QStringLiteral("Logins failed. (text)"), ParkingLot::CLoginFailure::Text(10002, false, 3, error));
    EXPECT_EQ(QStringLiteral("Logins failed.  (text)"), ParkingLot::CLoginFailure::Text(10007, true, 3, error));
}

TEST_F(LoginDialogTest, WrongPasswordClearsTheBasicPanelsPasswordAlsoInDomainMode)
{
    s_server->Site().ResetTries("admin");
    // The domain source supplies domain "site" and user "op1" and reports success, so domain mode
    // can run without a real directory.
    ParkingLot::CADLoginWidget::SetDomainSource([](std::string& domain, std::string& user) {
        domain = "site";
        user = "op1";
        return true;
    });
    sitesim::Fault fault = sitesim::Fault::Make(sitesim::Fault::Kind::ErrorCode);
    fault.errorCode = 10002;
    // total 4 sets the remaining count the server reports, checked in the box text below.
    fault.total = 4;
    s_server->SetFault("LoginWithVerifyCode", fault);
    CQuillonLoginWidget dialog;
    Fill(dialog, QStringLiteral("keeper"), QStringLiteral("kept"));
    // The basic panel keeps "keeper"/"kept" while the attempt runs in mode 1 with the domain
    // panel's own account.
    dialog.SetLoginMode(1);
    dialog.Form().pADLoginWidget->SetLoginInfo(QStringLiteral("op2"), QStringLiteral("Secret123"), 1);
    ASSERT_TRUE(LogIn(dialog));
    // The basic panel's user stays, but its password is cleared even though it was not the one
    // sent.
    EXPECT_EQ(QStringLiteral("keeper"), dialog.Form().pBasicLoginWidget->UserComboBox()->currentText());
    EXPECT_TRUE(dialog.Form().pBasicLoginWidget->PasswordEdit()->text().isEmpty());
    ASSERT_EQ(1, CModalScript::Transcript().size());
    EXPECT_TRUE(CModalScript::Transcript()[0].text.contains(QStringLiteral("you can still login 4 time(s).")));
    // An empty function resets the domain source so later tests do not inherit it.
    ParkingLot::CADLoginWidget::SetDomainSource({});
}

TEST_F(LoginDialogTest, AVerificationCodeIsRequiredOnceAPictureShowedAndTheRightOneLogsIn)
{
    // The server demands a code and will accept "4711", so the first log-in fails and brings up
    // the picture.
    s_server->Site().SetRequireVerifyCode(true);
    s_server->Site().SetNextVerifyCode("4711");
    CQuillonLoginWidget dialog;
    Fill(dialog, QStringLiteral("admin"), QStringLiteral("Admin12345"));
    ASSERT_TRUE(LogIn(dialog));
    ASSERT_TRUE(dialog.NeedsVerifyCode());
    lwtest::SaveScreenshot(&dialog, QStringLiteral("login-dialog-verification-code"));

    // An empty code is refused at the field.
    dialog.Form().pBasicLoginWidget->SetLoginInfo(QStringLiteral("admin"), QStringLiteral("Admin12345"));
    // Requests are cleared so a zero count proves the empty code was refused before anything
    // reached the server.
    s_server->ClearRequests();
    dialog.Form().m_pBtnLogin->click();
    EXPECT_EQ(QStringLiteral("The verification code cannot be empty."), CorvelGUIToolkit::CToolTip::LastText());
    EXPECT_EQ(0u, CountOf("LoginWithVerifyCode"));

    // The right code; the transcript is reset so only this attempt's boxes remain.
    dialog.Form().pLineEditVerifyCode->setText(QStringLiteral("4711"));
    CModalScript::Reset();
    ASSERT_TRUE(LogIn(dialog));
    EXPECT_EQ(0, dialog.LoginState());
    EXPECT_EQ(QDialog::Accepted, dialog.result());
    // Turned off again so later tests log in without a code.
    s_server->Site().SetRequireVerifyCode(false);
}

TEST_F(LoginDialogTest, SuccessRemembersTheUserTheServerAsNewestAndTheAutomaticLogInFlag)
{
    // The flag starts off so the final check shows that this log-in turned it on.
    SetAutoLoginSetting(false);
    {
        // The dialog is destroyed before the checks, so what is checked is what outlives it in the
        // stored records.
        CQuillonLoginWidget dialog;
        Fill(dialog, QStringLiteral("admin"), QStringLiteral("Admin12345"));
        dialog.Form().m_pChkAutoLogin->setChecked(true);
        ASSERT_TRUE(LogIn(dialog));
        ASSERT_EQ(0, dialog.LoginState());
        EXPECT_EQ(QDialog::Accepted, dialog.result());
    }
    std::vector<ParkingLot::LoggedUserStruct> users;
    ASSERT_TRUE(ParkingLot::CLoggedUserManager::Instance().GetNormalLoggedUsers(users));
    ASSERT_EQ(1u, users.size());
    EXPECT_EQ("admin", users[0].strName);
    EXPECT_EQ("Admin12345", users[0].strPassword);
    EXPECT_TRUE(users[0].bAutoLogin);
    // The password is kept although only automatic log-in was checked: turning it on checks the
    // remember box too, as CheckBoxesFollowEachOther shows.
    EXPECT_TRUE(users[0].bRememberPassword);
    std::vector<ParkingLot::SPMInfoStruct> servers;
    ASSERT_TRUE(ParkingLot::CSPMManager::Instance().GetLoggedSPMInfos(servers));
    // The front entry is the newest server, the one just used.
    EXPECT_EQ("127.0.0.1", servers.front().address);
    EXPECT_EQ(Port(), servers.front().port);
    EXPECT_TRUE(ParkingLot::CSystemManager::Instance().GetSystemConfig()->GetEnableAutoLogin());
}

TEST_F(LoginDialogTest, APasswordNotAskedToBeKeptIsNotRemembered)
{
    SetAutoLoginSetting(false);
    CQuillonLoginWidget dialog;
    Fill(dialog, QStringLiteral("admin"), QStringLiteral("Admin12345"));
    // Both boxes off, so the user is stored by name with an empty password.
    dialog.Form().m_pChkAutoLogin->setChecked(false);
    dialog.Form().m_pChkRembPwd->setChecked(false);
    ASSERT_TRUE(LogIn(dialog));
    ASSERT_EQ(0, dialog.LoginState());
    std::vector<ParkingLot::LoggedUserStruct> users;
    ASSERT_TRUE(ParkingLot::CLoggedUserManager::Instance().GetNormalLoggedUsers(users));
    EXPECT_EQ("admin", users[0].strName);
    EXPECT_TRUE(users[0].strPassword.empty());
}

TEST_F(LoginDialogTest, AutomaticLogInLogsInWithoutShowingTheDialog)
{
    SetAutoLoginSetting(false);
    {
        // First run: a successful log-in with automatic log-in on stores the server and user.
        CQuillonLoginWidget first;
        Fill(first, QStringLiteral("admin"), QStringLiteral("Admin12345"));
        first.Form().m_pChkAutoLogin->setChecked(true);
        ASSERT_TRUE(LogIn(first));
        ASSERT_EQ(0, first.LoginState());
    }
    // The start-up's second run: the remembered server and user.
    ParkingLot::CSPMManager::Instance().Clear();
    ASSERT_TRUE(ParkingLot::CSPMManager::Instance().ReloadSPM());
    // Cleared so the single request counted below is the automatic log-in's own.
    s_server->ClearRequests();
    CQuillonLoginWidget dialog;
    // AutoLogin logs in from the remembered records without showing the dialog or any box.
    EXPECT_TRUE(dialog.AutoLogin());
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(1u, CountOf("LoginWithVerifyCode"));
    EXPECT_TRUE(CModalScript::Transcript().isEmpty());
}

TEST_F(LoginDialogTest, AFailingAutomaticLogInShowsTheBoxBeforeTheDialog)
{
    SetAutoLoginSetting(false);
    {
        CQuillonLoginWidget first;
        Fill(first, QStringLiteral("admin"), QStringLiteral("Admin12345"));
        first.Form().m_pChkAutoLogin->setChecked(true);
        ASSERT_TRUE(LogIn(first));
    }
    ParkingLot::CSPMManager::Instance().Clear();
    ASSERT_TRUE(ParkingLot::CSPMManager::Instance().ReloadSPM());
    // 10003 is a code that fetches a picture, so the failed automatic attempt must also leave the
    // verification code showing.
    sitesim::Fault fault = sitesim::Fault::Make(sitesim::Fault::Kind::ErrorCode);
    fault.errorCode = 10003;
    s_server->SetFault("LoginWithVerifyCode", fault);
    CQuillonLoginWidget dialog;
    // Starts true so the check fails if the handler never ran; the handler records whether the
    // dialog was already on screen when the box showed.
    bool dialogVisibleAtBox = true;
    CModalScript::PushHandler([&](QDialog*) {
        dialogVisibleAtBox = dialog.isVisible();
        return 1;
    });
    EXPECT_FALSE(dialog.AutoLogin());
    EXPECT_FALSE(dialogVisibleAtBox);
    EXPECT_EQ(1, CModalScript::Transcript().size());
    EXPECT_TRUE(dialog.NeedsVerifyCode());
    EXPECT_EQ(1u, CountOf("GetVerifyCode"));
}

TEST_F(LoginDialogTest, OnlyAWeakAdminPasswordGetsTheStrengthWarning)
{
    // The site is copied, the admin password set to "admin", and a second user "op1" cloned from
    // the first with a new id and its own name as password.
    sitesim::SiteDescription site = s_server->Site().Index()->Site();
    for (auto& user : site.users) {
        if (user.name == "admin")
            user.password = "admin";
    }
    sitesim::SiteUser other = site.users.front();
    other.name = "op1";
    other.id = 4242;
    other.password = "op1";
    site.users.push_back(other);
    s_server->Site().Replace(site);
    const struct {
        const char* user;
        bool warned;
    } cases[] = {{"admin", true}, {"op1", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.user);
        CModalScript::Reset();
        CQuillonLoginWidget dialog;
        // Each user logs in with its own name as password, so both passwords are equally short.
        Fill(dialog, QString::fromLatin1(c.user), QString::fromLatin1(c.user));
        ASSERT_TRUE(LogIn(dialog));
        EXPECT_EQ(0, dialog.LoginState());
        const QStringList texts = BoxTexts();
        // Only the admin's first box must be the strength warning; op1 gets no box, or one with
        // other text.
        EXPECT_EQ(c.warned, !texts.isEmpty() && texts[0].startsWith(QStringLiteral("Password strength is too weak")));
        // The session is logged out after each case so the next one starts without an open server;
        // an id of zero or less is skipped.
        const int id = ParkingLot::CSPMManager::Instance().GetCurrentSPMId();
        if (id > 0)
            ParkingLot::CSPMManager::Instance().Logout(static_cast<unsigned>(id));
    }
}

TEST_F(LoginDialogTest, CheckBoxesFollowEachOther)
{
    CQuillonLoginWidget dialog;
    const ParkingLot::CUiLoginWidget& form = dialog.Form();
    dialog.SetLoginMode(2);
    struct Row {
        const char* name;
        std::function<void()> act;
        bool rememberChecked;
        bool rememberEnabled;
    };
    // Rows run in order and each builds on the state the last one left, so reordering changes what
    // is expected.
    const Row rows[] = {
        {"automatic log-in on", [&] { form.m_pChkAutoLogin->setChecked(true); }, true, false},
        {"automatic log-in off", [&] { form.m_pChkAutoLogin->setChecked(false); }, true, true},
        {"remembered user with automatic log-in",
         [&] { emit form.pBasicLoginWidget->SignalStateChanged(false, true); }, true, false},
        {"remembered user without", [&] { emit form.pBasicLoginWidget->SignalStateChanged(false, false); }, false,
         true},
        {"domain, current account",
         [&] {
             // Domain mode with the current account keeps the remember box checked and disabled,
             // and the next row shows that turning automatic log-in off no longer enables it.
             dialog.SetLoginMode(0);
             emit form.pADLoginWidget->SignalADCurrentUserStateChanged(true);
         },
         true, false},
        {"then automatic log-in off", [&] { form.m_pChkAutoLogin->setChecked(false); }, true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        row.act();
        EXPECT_EQ(row.rememberChecked, form.m_pChkRembPwd->isChecked());
        EXPECT_EQ(row.rememberEnabled, form.m_pChkRembPwd->isEnabled());
    }
}

// Escape must neither close the dialog nor send a request; Return starts the same log-in as the
// button.
TEST_F(LoginDialogTest, ReturnLogsInEscapeDoesNothing)
{
    CQuillonLoginWidget dialog;
    Fill(dialog, QStringLiteral("admin"), QStringLiteral("Admin12345"));
    dialog.show();
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // sendEvent delivers at once, so visibility and the request count can be checked immediately.
    QCoreApplication::sendEvent(&dialog, &escape);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(0u, CountOf("LoginWithVerifyCode"));
    lwtest::SaveScreenshot(&dialog, QStringLiteral("login-dialog"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(&dialog, &enter);
    ASSERT_TRUE(Await([&] { return dialog.LoginState() != 2; }));
    EXPECT_EQ(0, dialog.LoginState());
    EXPECT_EQ(1u, CountOf("LoginWithVerifyCode"));
}

// Every control of the log-in dialog shows whole and readable with the skin,
// in each of its modes.
TEST_F(LoginDialogTest, LooksFinishedInEveryMode)
{
    // States run in order on one dialog, each changing what the previous one left, and each is
    // compared with its own named look.
    ASSERT_TRUE(lwtest::LoadSkin());
    CQuillonLoginWidget dialog;
    dialog.show();
    const struct {
        const char* name;
        std::function<void()> act;
    } states[] = {
        {"basic", [&] { dialog.SetLoginMode(2); }},
        {"server-address", [&] { dialog.ShowServerInfo(true); }},
        {"domain", [&] {
             // Server info is hidden again before switching to domain mode so that state shows
             // domain mode alone.
             dialog.ShowServerInfo(false);
             dialog.SetLoginMode(0);
         }},
        {"verification-code", [&] {
             // Back to basic mode, since the verification field is checked there.
             dialog.SetLoginMode(2);
             dialog.ShowVerifyCode(true);
         }},
    };
    for (const auto& state : states) {
        SCOPED_TRACE(state.name);
        state.act();
        lwtest::ExpectLooksRight(&dialog, QStringLiteral("login-dialog-look-%1").arg(QLatin1String(state.name)));
    }
}

// The server panel's port field has its caption (a remembered port hides the
// placeholder) and is as wide as the address box, clear of the panel's edge.
TEST_F(LoginDialogTest, TheServerPanelCaptionsItsPortField)
{
    ASSERT_TRUE(lwtest::LoadSkin());
    CQuillonLoginWidget dialog;
    dialog.show();
    dialog.ShowServerInfo(true);
    // Layout is settled before sizes and positions are read.
    lwtest::SettleLook(&dialog);
    // Controls are found by object name, so renaming them in the form breaks this test.
    auto* port = dialog.findChild<QLineEdit*>(QStringLiteral("pPortEdit"));
    auto* address = dialog.findChild<QWidget*>(QStringLiteral("pComboAddress"));
    ASSERT_TRUE(port && address);
    QWidget* panel = port->parentWidget();
    auto* caption = panel->findChild<QLabel*>(QStringLiteral("label_4"));
    ASSERT_NE(nullptr, caption);
    EXPECT_TRUE(caption->isVisibleTo(panel));
    EXPECT_EQ(QStringLiteral("Port:"), caption->text());
    EXPECT_EQ(address->width(), port->width());
    EXPECT_EQ(address->x(), port->x());
    // The port field's right edge must stay at least 20 pixels inside the panel.
    EXPECT_LE(port->geometry().right(), panel->width() - 20) << "clear of the panel's edge";
}

TEST_F(LoginDialogTest, ClosingTheWaitBoxKeepsTheControlsDisabledUntilTheResult)
{
    sitesim::Fault slow;
    // The reply is held 3 s past kWaitMs, so the wait box shows long before the result.
    slow.delay = std::chrono::milliseconds(CQuillonLoginWidget::kWaitMs + 3000);
    s_server->SetFault("LoginWithVerifyCode", slow);
    CQuillonLoginWidget dialog;
    Fill(dialog, QStringLiteral("admin"), QStringLiteral("Admin12345"));
    bool disabledAfterClose = false;
    // The handler checks that the box is the warning kind and closes it at once by returning 0.
    CModalScript::PushHandler([&](QDialog* box) {
        EXPECT_NE(nullptr, qobject_cast<CorvelGUIToolkit::CWarningDlg*>(box));
        return 0; // the operator closes it at once
    });
    dialog.Form().m_pBtnLogin->click();
    // Controls are disabled as soon as the click sends the request.
    EXPECT_FALSE(dialog.GetSetUpUiWidget()->isEnabled());
    const bool shown = lwtest::WaitUntil([&] { return CModalScript::Transcript().size() == 1; });
    ASSERT_TRUE(shown);
    // Closing the wait box must not re-enable the form or the button while the reply is still
    // pending.
    disabledAfterClose = !dialog.GetSetUpUiWidget()->isEnabled() && !dialog.Form().m_pBtnLogin->isEnabled();
    EXPECT_TRUE(disabledAfterClose);
    EXPECT_EQ(QStringLiteral("Connecting to CMS... Wait a moment..."), CModalScript::Transcript()[0].text);
    ASSERT_TRUE(Await([&] { return dialog.LoginState() != 2; }));
    EXPECT_EQ(0, dialog.LoginState());
    // Controls come back only once the successful result arrives.
    EXPECT_TRUE(dialog.GetSetUpUiWidget()->isEnabled());
}

} // namespace
