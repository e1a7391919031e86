#include "ui/UserManage/UiSPMLoginManager.h"

#include "controller/Public/PublicClientController.h"
#include "logical/SPM/SPM.h"
#include "logical/SPM/SPMManager.h"
#include "logical/User/UserInfoStruct.h"
#include "logical/User/UserManager.h"
#include "ui/MainWindow/MainWindowManager.h"
#include "ui/UserManage/LocalManager.h"
#include "ui/UserManage/UpdateInfoWarnWnd.h"

#include <CorvelGUIToolkit/TextConvert.h>

namespace ParkingLot {

namespace {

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
    qRegisterMetaType<tessel::ICmsManagerObserver::Param>("tessel::ICmsManagerObserver::Param");
    connect(this, &CUiSPMLoginManager::SignalSPMLoginManagerState, this,
            &CUiSPMLoginManager::OnSPMLoginStateChanged, Qt::AutoConnection);
    CMainWindowManager::Instance()->SetReLoginHandler([this] { return ReLogin(); });
}

CUiSPMLoginManager::~CUiSPMLoginManager()
{
    CSPMManager& manager = CSPMManager::Instance();
    manager.RemoveObserverAndWait(this);
    manager.Uninit();
}

void CUiSPMLoginManager::UpdateCmsManagerState(const Param& param)
{
    emit SignalSPMLoginManagerState(param);
}

void CUiSPMLoginManager::OnSPMLoginStateChanged(const tessel::ICmsManagerObserver::Param& struParam)
{
    switch (struParam.type) {
    case kSwitchSucceeded:
        CMainWindowManager::Instance()->ClearAllData();
        [[fallthrough]];
    case kLoginSucceeded:
        if (!m_pending.IsEmpty()) {
            m_verifier = m_pending;
            m_pending = CPasswordVerifier();
        }
        [[fallthrough]];
    case kLoginFailed:
    case kSwitchFailed:
        if (struParam.type == kLoginFailed || struParam.type == kSwitchFailed)
            m_pending = CPasswordVerifier();
        emit SignalLoginResult(struParam.progress, struParam.error);
        if (m_bReLogin && (struParam.type == kLoginSucceeded || struParam.type == kLoginFailed)) {
            m_bReLogin = false;
            // The site's reload belongs to the start-up; the log-in is what this step completes.
            if (struParam.type == kLoginSucceeded)
                emit CMainWindowManager::Instance()->SignalUpdateClientFinish();
        }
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

bool CUiSPMLoginManager::ReLogin()
{
    CSPMManager& manager = CSPMManager::Instance();
    const std::shared_ptr<CSPM> spCurrent = manager.GetCurrentSPM();
    UserInfoStruct user;
    if (!spCurrent || !CUserManager::Instance().GetCurrentUser(user))
        return false;
    const std::string name = spCurrent->GetName();
    const std::string address = spCurrent->GetAddress();
    const std::uint16_t port = spCurrent->GetPort();
    manager.Logout(spCurrent->GetID());
    CMainWindowManager::Instance()->ClearAllData();
    manager.Clear();
    CUserManager::Instance().RemoveAllUsers();
    const std::shared_ptr<CSPM> spSPM = manager.AddSPM(name, address, port);
    if (!spSPM)
        return false;
    const int mode = user.loginMode;
    m_bReLogin = Login(spSPM->GetID(), CorvelGUIToolkit::ConvertToUnicode(user.userName),
                       CorvelGUIToolkit::ConvertToUnicode(user.password), mode, QString());
    return m_bReLogin;
}

} // namespace ParkingLot
