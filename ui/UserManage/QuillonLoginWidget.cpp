/*
 * Drives the start-up log-in. The button handler and AutoLogin both read the form, prepare the
 * server object and ask the log-in manager singleton to log in. The manager's result signal,
 * connected in the constructor, sets the state to 0 or 1 and lets the base class show the outcome.
 * AutoLogin waits for that signal in a polling loop, so it returns only once a result has arrived.
 * showEvent centres the dialog on the screen of the first reader frame.
 */
#include "ui/UserManage/QuillonLoginWidget.h"

#include "logical/SPM/DatabaseSession/LoggedCMSStruct.h"
#include "logical/SPM/DatabaseSession/LoggedUserStruct.h"
#include "logical/SPM/SPM.h"
#include "logical/SPM/SPMManager.h"
#include "logical/System/SystemConfig.h"
#include "logical/System/SystemManager.h"
#include "ui/MainWindow/ClientReaderProperty.h"
#include "ui/MainWindow/ClientRestoreManager.h"
#include "ui/UserManage/SPMInfoWidget.h"
#include "ui/UserManage/UiSPMLoginManager.h"

#include <CorvelGUIToolkit/CommandButton.h>
#include <CorvelGUIToolkit/Wait.h>

#include <QGuiApplication>
#include <QScreen>

namespace ParkingLot {

namespace {
constexpr int kPollMs = 100;
} // namespace

CQuillonLoginWidget::CQuillonLoginWidget(QWidget* parent) : CBaseWidget(parent)
{
    // 2 means no result yet; AutoLogin's wait ends only when the result slot changes it.
    m_iLoginState = 2;
    connect(CUiSPMLoginManager::Instance(), &CUiSPMLoginManager::SignalLoginResult, this,
            &CQuillonLoginWidget::OnSPMLoginResult);
}

CQuillonLoginWidget::~CQuillonLoginWidget() = default;

void CQuillonLoginWidget::OnLoginBtnClicked()
{
    if (!m_form.pServerWidget->CheckInput())
        return;
    // The button is disconnected while the request is built and reconnected at the end on every
    // path past the input check.
    ReconnectLoginButton(false);
    QString user;
    QString password;
    QString code;
    int mode = GetLoginMode();
    if (!GetLoginInfo(user, password, mode, code, m_bNeedVerifyCode)) {
        // Only a failure to read the form re-enables the controls here; a failed PrepareSPM or
        // Login leaves them as they were.
        SetLoginControlsDisabled(false);
    } else {
        // A code left over from an earlier prompt is dropped when none is asked for now.
        if (!m_bNeedVerifyCode)
            code.clear();
        if (PrepareSPM()
            && CUiSPMLoginManager::Instance()->Login(m_spSPM->GetID(), user, password, mode, code)) {
            SetLoginControlsDisabled(true);
            m_timerWait.start(kWaitMs);
            // Reset to 2 so that LoginState reports no result until the reply to this request
            // arrives.
            m_iLoginState = 2;
        }
    }
    ReconnectLoginButton(true);
}

void CQuillonLoginWidget::OnAskForVerCode()
{
    FetchVerifyCode(tr("Access code verification failed"), false);
}

void CQuillonLoginWidget::OnSPMLoginResult(int iErrorModule, int iErrorCode)
{
    // Any nonzero code counts as a failure, whatever the module.
    m_iLoginState = iErrorCode == 0 ? 0 : 1;
    ApplyResult(iErrorModule, iErrorCode);
}

bool CQuillonLoginWidget::AutoLogin()
{
    tessel::CSystemConfig* config = CSystemManager::Instance().GetSystemConfig();
    // Without a system config no automatic log-in is tried.
    if (!config)
        return false;
    LoggedUserStruct user;
    LoggedCMSStruct cms;
    if (!CSPMManager::Instance().GetLastLoginInfo(user, cms)) {
        // With no last log-in on record, the form is cleared to an empty user in mode 2 with both
        // remember flags off.
        SetLoginInfo(QString(), QString(), 2, false, false);
        return false;
    }
    // With automatic log-in disabled, false comes back before anything is read from the form.
    if (!config->GetEnableAutoLogin())
        return false;
    QString name;
    QString password;
    QString code;
    int mode = GetLoginMode();
    if (!GetLoginInfo(name, password, mode, code, m_bNeedVerifyCode))
        return false;
    if (!PrepareSPM())
        return false;
    if (!CUiSPMLoginManager::Instance()->Login(m_spSPM->GetID(), name, password, mode, code))
        return false;
    m_iLoginState = 2;
    // qWaitFor is given the predicate and kPollMs (100 ms), and the outer loop repeats it until
    // OnSPMLoginResult sets 0 or 1. There is no overall time limit.
    while (m_iLoginState == 2)
        CorvelGUIToolkit::qWaitFor([this] { return m_iLoginState != 2; }, kPollMs);
    return m_iLoginState == 0;
}

void CQuillonLoginWidget::showEvent(QShowEvent* event)
{
    // GetReaderProperty(0) may be null, and a screen index outside the current screen list is
    // ignored; in both cases the dialog keeps its position.
    if (CClientReaderProperty* frame = CClientRestoreManager::Instance()->GetReaderProperty(0)) {
        const QList<QScreen*> screens = QGuiApplication::screens();
        const int index = frame->GetScreenIndex();
        if (index >= 0 && index < screens.size()) {
            QRect area = frameGeometry();
            // frameGeometry includes the window frame, so the whole window is centred, not only
            // its client area.
            area.moveCenter(screens.at(index)->geometry().center());
            move(area.topLeft());
        }
    }
    CBaseWidget::showEvent(event);
}

} // namespace ParkingLot
