/*
 * Runs one log-in on a worker thread. It builds the parameters from the task data, logs in with
 * the verify code, and on success asks for the protocol version. Whatever the outcome, it packs
 * the result into a synch object and posts it to the GUI thread.
 */
#include "logical/User/WebserviceComm/LoginSPMTask.h"

#include "logical/User/WebserviceComm/LoginSPMParamFrom.h"
#include "logical/User/WebserviceComm/PostLoginResult.h"
#include "logical/User/WebserviceComm/SPMLoginSynchObject.h"
#include "logical/SPM/SPMManager.h"
#include "logical/User/WebserviceComm/SPMUserSession.h"

#include <utility>

namespace ParkingLot {
namespace details {

CLoginSPMTask::CLoginSPMTask(LoginTaskData data) : m_data(std::move(data)) {}

void CLoginSPMTask::Run()
{
    const rpc_protobuf::SPMLoginParam param = LoginSPMParamFrom(m_data);
    rpc_protobuf::SPMUserLogin login;
    if (rpc_protobuf::SPMUserLogin::LoginSPMWithVerifyCode(login, param)) {
        // The server accepted the log-in; without the version the console
        // cannot go on, so the log-in is reported failed.
        rpc_protobuf::SPMVerifyCode version;
        if (!rpc_protobuf::SPMUserSession::GetProtocolVersion(version))
            login.m_nErrorCode = version.m_nErrorCode;
        else
            CSPMManager::Instance().SetVersion(version.m_strPicture);
    }
    LoginResultData result;
    result.idCms = m_data.idCms;
    result.login = login;
    result.strLocalAddress = m_data.strLocalAddress;
    result.nLoginMode = m_data.nLoginMode;
    result.strPassword = m_data.strPassword;
    result.nErrorCode = login.m_nErrorCode;
    // Ownership of the new synch object passes to PostLoginResult, which deletes it when it cannot
    // be dispatched.
    PostLoginResult(new CSPMLoginSynchObject(std::move(result)), m_data.idCms);
}

} // namespace details
} // namespace ParkingLot
