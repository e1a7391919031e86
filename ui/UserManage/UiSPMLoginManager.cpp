/*
 * Connects the central-server manager to the GUI. The constructor initialises the manager and
 * registers as its observer. InstallLoginSide hands the main window manager lambdas for log-in,
 * result wiring, the switch dialog and the update prompt. Notices arrive through
 * UpdateCmsManagerState and are re-emitted as a signal to OnSPMLoginStateChanged, which forwards
 * the result and promotes the pending password verifier to the kept one once a log-in or switch
 * succeeds.
 */
#include "ui/UserManage/UiSPMLoginManager.h"

#include "controller/Public/PublicClientController.h"
#include "logical/SPM/SPM.h"
#include "logical/SPM/SPMManager.h"
#include "logical/User/UserInfoStruct.h"
#include "logical/User/UserManager.h"
#include "ui/MainWindow/MainWindowManager.h"
#include "ui/UserManage/LocalManager.h"
#include "ui/UserManage/QuillonSwitchWidget.h"
#include "ui/UserManage/UpdateInfoWarnWnd.h"

#include <CorvelGUIToolkit/TextConvert.h>

namespace ParkingLot {

namespace {

// Values of Param.type that OnSPMLoginStateChanged acts on; other types only reach
// NotifyLoginState.
enum Kind {
    kLoginSucceeded = 3,
    kLoginFailed = 4,
    kSwitchSucceeded = 5,
    kSwitchFailed = 6,
    kServerConfigChanged = 16,
};

std::string ToLocal(const QString& text)
{
    return CorvelGUIToolkit::ConvertFromUnicode(text);
}

} // namespace

CUiSPMLoginManager::CUiSPMLoginManager()
{
    CSPMManager& manager = CSPMManager::Instance();
    manager.Init();
    manager.AddObserver(this);
    // Registering under the qualified name lets Param travel through a queued connection when a
    // notice is emitted on another thread.
    qRegisterMetaType<tessel::ICmsManagerObserver::Param>("tessel::ICmsManagerObserver::Param");
    connect(this, &CUiSPMLoginManager::SignalSPMLoginManagerState, this,
            &CUiSPMLoginManager::OnSPMLoginStateChanged, Qt::AutoConnection);
    InstallLoginSide();
}

void CUiSPMLoginManager::InstallLoginSide()
{
    CMainWindowManager* windows = CMainWindowManager::Instance();
    LoginServices& services = windows->GetLoginServices();
    // The trailing flag argument is dropped; the verify code is passed on.
    services.login = [this](unsigned cmsId, const QString& user, const QString& password, int loginType,
                            const QString& verifyCode, int /*flag*/) {
        return Login(cmsId, user, password, loginType, verifyCode);
    };
    services.connectLoginResult = [this] {
        return connect(this, &CUiSPMLoginManager::SignalLoginResult, CMainWindowManager::Instance(),
                       &CMainWindowManager::OnLoginResult);
    };
    // A non-zero code shows an earlier switch result in the dialog before it runs modally; the
    // exec result is returned.
    services.runSwitchDialog = [](QWidget* parent, int module, int code) {
        CQuillonSwitchWidget dialog(parent);
        if (code != 0)
            dialog.OnSPMSwitchResult(module, code);
        return dialog.exec();
    };
    services.makeUpdateInfoWnd = [](QWidget* mainWindow) { return new CUpdateInfoWarnWnd(mainWindow); };
    // The manager's after-switch notice is this relay's too.
    connect(windows, &CMainWindowManager::SignalUpdateAfterSwitchUser, this,
            &CUiSPMLoginManager::SignalUpdateAfterSwitchUser);
}

CUiSPMLoginManager::~CUiSPMLoginManager()
{
    CSPMManager& manager = CSPMManager::Instance();
    // Observer removal comes before Uninit, reversing the constructor's Init then AddObserver.
    manager.RemoveObserverAndWait(this);
    manager.Uninit();
}

void CUiSPMLoginManager::UpdateCmsManagerState(const Param& param)
{
    // Emitted on whatever thread calls this; the auto connection runs the slot on this object's
    // thread.
    emit SignalSPMLoginManagerState(param);
}

void CUiSPMLoginManager::OnSPMLoginStateChanged(const tessel::ICmsManagerObserver::Param& struParam)
{
    CMainWindowManager::Instance()->NotifyLoginState(struParam);
    switch (struParam.type) {
    // Trace for kSwitchSucceeded: the old account's data is cleared, a non-empty pending verifier
    // is promoted, the reset below is skipped because the type is not a failure, and the result is
    // emitted.
    case kSwitchSucceeded:
        CMainWindowManager::Instance()->ClearAllData();
        [[fallthrough]];
    case kLoginSucceeded:
        // An empty pending verifier leaves the kept one unchanged.
        if (!m_pending.IsEmpty()) {
            m_verifier = m_pending;
            m_pending = CPasswordVerifier();
        }
        [[fallthrough]];
    case kLoginFailed:
    case kSwitchFailed:
        // The success cases fall through to here too, hence the test: only the failure types
        // discard the pending verifier.
        if (struParam.type == kLoginFailed || struParam.type == kSwitchFailed)
            m_pending = CPasswordVerifier();
        emit SignalLoginResult(struParam.progress, struParam.error);
        break;
    case kServerConfigChanged: {
        CPublicClientController* controller = CPublicClientController::Instance();
        if (!controller)
            break;
        if (auto* prompt = qobject_cast<CUpdateInfoWarnWnd*>(controller->GetUpdateInfoWarnWnd()))
            prompt->ShowPrompt();
        break;
    }
    default: break;
    }
}

bool CUiSPMLoginManager::Login(unsigned idCms, const QString& strUser, const QString& strPassword,
                               const int& nLoginMode, const QString& strVerifyCode)
{
    CMainWindowManager::Instance()->CloseChildWindows();
    const QString strLocalIP = CLocalManager::Instance()->GetLocalIP();
    const std::string code = ToLocal(strVerifyCode);
    const std::string local = ToLocal(strLocalIP);
    const std::string password = ToLocal(strPassword);
    const std::string user = ToLocal(strUser);
    const bool bResult = CSPMManager::Instance().Login(idCms, user, password, nLoginMode, local, code);
    if (bResult) {
        m_lastLoginRecord.strUserName = strUser;
        m_lastLoginRecord.strPassword = strPassword;
        m_lastLoginRecord.nLoginMode = nLoginMode;
        // Kept as pending, not as the checked verifier: it is promoted only when kLoginSucceeded
        // arrives, and a failure notice drops it.
        m_pending = CPasswordVerifier::Make(strPassword);
    }
    return bResult;
}

void CUiSPMLoginManager::NoteSwitchRequest(const QString& strPassword)
{
    m_pending = CPasswordVerifier::Make(strPassword);
}

bool CUiSPMLoginManager::CheckLoginPassword(const QString& strPassword) const
{
    return m_verifier.Matches(strPassword);
}

} // namespace ParkingLot
