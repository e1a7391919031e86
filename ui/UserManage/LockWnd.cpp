/*
 * The unlock dialog of the locked console. The constructor builds the form, points the confirm
 * button at OnUnLock and fills the read-only user name from the current user. OnUnLock checks the
 * fields and refuses attempts made too soon after wrong passwords. It then checks the password
 * through the log-in manager or through PAM, and on success writes an operate log and accepts. The
 * count of wrong passwords and the time since the last one feed RetryDelayMs.
 */
#include "ui/UserManage/LockWnd.h"

#include "controller/Public/PublicClientController.h"
#include "logical/User/UserManager.h"
#include "ui/UserManage/PamCheck.h"
#include "ui/UserManage/UiSPMLoginManager.h"

#include <CorvelGUIToolkit/ElidedText.h>
#include <CorvelGUIToolkit/LineEdit.h>
#include <CorvelGUIToolkit/PasswordLineEdit.h>
#include <CorvelGUIToolkit/RegExpValidator.h>
#include <CorvelGUIToolkit/TextConvert.h>
#include <CorvelGUIToolkit/ToolTip.h>
#include <CorvelGUIToolkit/Wait.h>

#include <QCoreApplication>
#include <QFutureWatcher>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

namespace ParkingLot {

namespace {

// The operate-log type written on each successful unlock.
constexpr int kUnlockLogType = 10003;
// The log-in mode whose password is checked through PAM instead of the log-in manager.
constexpr int kDomainCurrentAccount = 0;
// The delay after the first failure; it doubles with each further failure up to kLongestDelayMs.
constexpr int kFirstDelayMs = 500;
constexpr int kLongestDelayMs = 8000;
// The poll interval while the PAM check runs on a worker thread.
constexpr int kPamPollMs = 20;

QString LockText(const char* text)
{
    return QCoreApplication::translate("CLockWnd", text);
}

} // namespace

// No failures means no delay. The shift is capped at 8, so the shifted value stays small (500 << 8
// is 128000) before the cap applies. One failure gives 500 ms, two give 1000, three give 2000,
// four give 4000, and five or more give 8000.
int CLockWnd::RetryDelayMs(int failures)
{
    if (failures <= 0)
        return 0;
    const int shift = std::min(failures - 1, 8);
    return std::min(kFirstDelayMs << shift, kLongestDelayMs);
}

CLockWnd::CLockWnd(QWidget* parent) : CorvelGUIToolkit::CBaseDialogWithBottom(parent)
{
    SetupForm();
    SetTitle(tr("Unlock"));
    SetConfirmBtnText(tr("Unlock"));
    SetCloseBtnVisible(true);
    setFixedSize(390, 205);
    using CorvelGUIToolkit::CRegExpValidator;
    m_pEditUserName->setValidator(new CRegExpValidator(CRegExpValidator::NameKind, this));
    m_pEditPassword->setValidator(new CRegExpValidator(CRegExpValidator::NameKind, this));
    // Confirm is pointed at OnUnLock, and the tab order runs password, confirm, cancel.
    ReConnect(GetConfirmBtn(), this, &CLockWnd::OnUnLock);
    setTabOrder(m_pEditPassword, GetConfirmBtn());
    setTabOrder(GetConfirmBtn(), GetCancelBtn());
    LoadCurrentUser();
}

CLockWnd::~CLockWnd() = default;

void CLockWnd::SetupForm()
{
    QWidget* form = new QWidget(GetSetUpUiWidget());
    form->setObjectName(QStringLiteral("CLockWnd"));
    form->resize(350, 118);
    form->setWindowTitle(LockText("CLockWnd"));
    auto* grid = new QGridLayout(form);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(14);
    grid->setContentsMargins(25, 20, 25, 20);
    m_pLabelName = new QLabel(LockText("User Name:"), form);
    m_pLabelName->setObjectName(QStringLiteral("m_pLabelName"));
    m_pLabelName->setFixedSize(70, 24);
    m_pLabelName->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_pEditUserName = new CorvelGUIToolkit::CLineEdit(form);
    m_pEditUserName->setObjectName(QStringLiteral("m_pEditUserName"));
    m_pEditUserName->setFixedHeight(30);
    m_pEditUserName->setReadOnly(true);
    m_pLabelPassword = new QLabel(LockText("Password:"), form);
    m_pLabelPassword->setObjectName(QStringLiteral("label_2"));
    m_pLabelPassword->setFixedSize(70, 24);
    m_pLabelPassword->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_pEditPassword = new CorvelGUIToolkit::CPasswordLineEdit(form);
    m_pEditPassword->setObjectName(QStringLiteral("m_pEditPassword"));
    m_pEditPassword->setFixedHeight(30);
    // The captions' width is the form's: a longer translation is elided, whole in the tool tip.
    CorvelGUIToolkit::SetElidedText(m_pLabelName, LockText("User Name:"));
    CorvelGUIToolkit::SetElidedText(m_pLabelPassword, LockText("Password:"));
    grid->addWidget(m_pLabelName, 0, 0);
    grid->addWidget(m_pEditUserName, 0, 1);
    grid->addWidget(m_pLabelPassword, 1, 0);
    grid->addWidget(m_pEditPassword, 1, 1);
    SetContentWnd(form);
}

void CLockWnd::LoadCurrentUser()
{
    // The fields are cleared first, so with no current user both stay empty and m_userInfo keeps
    // what it held before.
    m_pEditUserName->clear();
    m_pEditPassword->clear();
    UserInfoStruct user;
    if (!CUserManager::Instance().GetCurrentUser(user))
        return;
    m_userInfo = user;
    // The copy keeps no password or session id; PasswordMatches reads only its log-in mode.
    m_userInfo.password.clear();
    m_userInfo.sessionId.clear();
    m_pEditUserName->setText(CorvelGUIToolkit::ConvertToUnicode(m_userInfo.userName));
    m_pEditUserName->setEnabled(false);
    // Mode 0 typed no password at log-in: the running account's password
    // is asked for instead (checked through PAM).
    m_pEditPassword->setEnabled(true);
}

void CLockWnd::ShowTip(QWidget* field, const QString& text)
{
    field->setFocus();
    CorvelGUIToolkit::CToolTip::ShowText(field->mapToGlobal(QPoint(0, 0)), text, field);
}

bool CLockWnd::CheckInput(const QString& userName, const QString& password)
{
    if (userName.trimmed().isEmpty()) {
        ShowTip(m_pEditUserName, tr("User name cannot be empty."));
        return false;
    }
    // With no current user the check fails without showing a tip.
    UserInfoStruct current;
    if (!CUserManager::Instance().GetCurrentUser(current))
        return false;
    if (password.trimmed().isEmpty()) {
        ShowTip(m_pEditPassword, tr("Password cannot be empty!"));
        return false;
    }
    return true;
}

bool CLockWnd::PasswordMatches(const QString& password)
{
    // Any mode other than 0 asks the log-in manager, on the GUI thread.
    if (m_userInfo.loginMode != kDomainCurrentAccount)
        return CUiSPMLoginManager::Instance()->CheckLoginPassword(password);
    // PAM may take seconds: off the GUI thread, with the form held meanwhile.
    setEnabled(false);
    // The dialog is disabled beforehand, so events handled during the wait below cannot start a
    // second check.
    QFuture<bool> check = QtConcurrent::run([password] { return CPamCheck::CheckRunningAccount(password); });
    // The watcher's signal wakes the wait as soon as the check ends.
    QFutureWatcher<bool> watcher;
    watcher.setFuture(check);
    const auto finished = [&check] { return check.isFinished(); };
    // Loops until the future has finished, handling events in 20 ms slices; result() then returns
    // without blocking.
    while (!finished())
        CorvelGUIToolkit::qWaitFor(finished, kPamPollMs);
    setEnabled(true);
    return check.result();
}

void CLockWnd::OnUnLock()
{
    const QString userName = m_pEditUserName->text();
    const QString password = m_pEditPassword->text();
    if (!CheckInput(userName, password))
        return;
    // An attempt within the delay is refused before any check and adds no failure. For example,
    // after three wrong passwords, a try 1500 ms later is refused because RetryDelayMs(3) is 2000.
    if (m_nFailures > 0 && m_sinceFailure.isValid() && m_sinceFailure.elapsed() < RetryDelayMs(m_nFailures)) {
        ShowTip(m_pEditPassword, tr("Please wait a moment and try again."));
        return;
    }
    // A wrong password adds a failure and restarts the timer from now.
    if (!PasswordMatches(password)) {
        ++m_nFailures;
        m_sinceFailure.start();
        ShowTip(m_pEditPassword, tr("Incorrect password."));
        return;
    }
    // Success resets the count and clears the password so it does not stay in the field.
    m_nFailures = 0;
    m_pEditPassword->clear();
    CPublicClientController::WriteOperateLog(kUnlockLogType, std::string(), std::string(), std::string(),
                                             std::string());
    accept();
}

void CLockWnd::keyPressEvent(QKeyEvent* event)
{
    // Escape is ignored and never handed to the base handler. The Enter keys unlock exactly as the
    // confirm button does.
    switch (event->key()) {
    case Qt::Key_Escape: event->ignore(); return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Select: OnUnLock(); return;
    default: CorvelGUIToolkit::CBaseDialogWithBottom::keyPressEvent(event); return;
    }
}

} // namespace ParkingLot
