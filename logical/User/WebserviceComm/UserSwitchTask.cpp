/*
 * Runs a switch of user on the worker thread. It reads the protocol version, logs the new user in
 * with the verify code, and ends the earlier session only when that log-in succeeded. The outcome
 * goes to the GUI thread through PostLoginResult, together with the task's own copy of mode,
 * password and local address.
 */
#include "logical/User/WebserviceComm/UserSwitchTask.h"

#include "controller/Service/Protobuf/SPMClient/SPMWebClient.h"
#include "logical/User/WebserviceComm/LoginSPMParamFrom.h"
#include "logical/User/WebserviceComm/PostLoginResult.h"
#include "logical/SPM/SPMManager.h"
#include "logical/User/WebserviceComm/SPMUserSession.h"
#include "logical/User/WebserviceComm/UserSwitchSynchObject.h"

#include <utility>

namespace ParkingLot {
namespace details {

CUserSwitchTask::CUserSwitchTask(LoginTaskData data) : m_data(std::move(data)) {}

void CUserSwitchTask::Run()
{
    rpc_protobuf::CSPMWebClient& webClient = Plinth::CSingleton<rpc_protobuf::CSPMWebClient>::Instance();
    const rpc_protobuf::SPMLoginParam param = LoginSPMParamFrom(m_data);
    rpc_protobuf::SPMVerifyCode version;
    const bool bVersion = rpc_protobuf::SPMUserSession::GetProtocolVersion(version);
    if (bVersion)
        CSPMManager::Instance().SetVersion(version.m_strPicture);

    rpc_protobuf::SPMUserLogin login;
    // Read before the log-in, so the logout names the session that was open when the switch began.
    const std::string strPreviousSession = webClient.GetSessionId();
    if (rpc_protobuf::SPMUserLogin::LoginSPMWithVerifyCode(login, param)) {
        rpc_protobuf::SPMUserLogout logout;
        rpc_protobuf::SPMUserLogout::LogoutSPM(logout, strPreviousSession, true);
    } else {
        // The previous session stays open: its requests go to its server again.
        webClient.ReapplyUrl();
    }
    // A failed version read overrides the log-in's error code, even after a good log-in.
    if (!bVersion)
        login.m_nErrorCode = version.m_nErrorCode;

    LoginResultData result;
    result.idCms = m_data.idCms;
    result.login = login;
    result.strLocalAddress = m_data.strLocalAddress;
    result.nLoginMode = m_data.nLoginMode;
    result.strPassword = m_data.strPassword;
    result.nErrorCode = login.m_nErrorCode;
    PostLoginResult(new CUserSwitchSynchObject(std::move(result)), m_data.idCms);
}

} // namespace details
} // namespace ParkingLot
