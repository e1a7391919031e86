/*
 * Keeps the central-server session alive, one step per periodic run. DownloadEIT takes the current
 * server and, when it is not logged in, only tries to log in again as the current user; otherwise
 * it sends a heartbeat. CountFailure keeps the run of failed heartbeats in m_nFailureCount, and
 * when that run reaches five DropSession logs out and reports the loss to CSPMManager. The outcome
 * of a new log-in goes to CSPMManager::OnReLoginResult whether it worked or not.
 */
#include "controller/Service/DownloadStatus/SPMOnlineStatus.h"

#include "controller/Service/Protobuf/LocalData/SPMLocalData.h"
#include "controller/Service/Protobuf/SPMClient/SPMWebClient.h"
#include "logical/SPM/SPM.h"
#include "logical/SPM/SPMManager.h"
#include "logical/User/UserInfoStruct.h"
#include "logical/User/UserManager.h"
#include "logical/User/WebserviceComm/SPMLoginParam.h"
#include "logical/User/WebserviceComm/SPMUserSession.h"

#include <Plinth/Assert.h>
#include <Plinth/Log.h>

#include <utility>

namespace ParkingLot {
namespace {

const char kSPMOnlineStatusLogger[] = "CommLayer";
constexpr int kFailuresToDrop = 5;
// Used in place of a missing error code, so that a failed call never reads as error 0.
constexpr int kCommError = rpc_protobuf::CSPMWebClient::kCommError;

} // namespace

CSPMOnlineStatus::CSPMOnlineStatus(Plinth::CMessageLoopBase* pLoop, unsigned nPeriod, Clock clock)
    : CBaseDownloadStatus(pLoop, nPeriod, std::move(clock))
{
}

CSPMOnlineStatus::~CSPMOnlineStatus() = default;

void CSPMOnlineStatus::DownloadEIT()
{
    // A null server asserts and ends the run without touching the failure count.
    m_spSPM = CSPMManager::Instance().GetCurrentSPM();
    if (!m_spSPM) {
        (void)PLINTH_ASSERT(0);
        return;
    }
    // A run that logs in sends no heartbeat, so the log-in alone decides this run.
    if (!m_spSPM->IsLogin()) {
        ReLogin(m_spSPM);
        return;
    }
    int nErrorCode = 0;
    // A heartbeat that failed without a code failed all the same: counting it
    // as a success would keep a dead session forever.
    if (!rpc_protobuf::SPMUserSession::OnlineHeartbeat(nErrorCode) && nErrorCode == 0)
        nErrorCode = kCommError;
    // For example, heartbeats failing with code 7 five times in a row raise the count to 1, 2, 3
    // and 4 (each false), then to 5, which resets it to 0 and drops the session. A success at any
    // point resets the count.
    if (CountFailure(nErrorCode))
        DropSession(m_spSPM, nErrorCode);
}

bool CSPMOnlineStatus::CountFailure(int nErrorCode)
{
    if (nErrorCode == 0) {
        m_nFailureCount = 0;
        return false;
    }
    if (++m_nFailureCount < kFailuresToDrop)
        return false;
    m_nFailureCount = 0;
    return true;
}

void CSPMOnlineStatus::DropSession(const std::shared_ptr<CSPM>& spSPM, int nErrorCode)
{
    // The session id is read before the logout, which needs it to name the session to end.
    const std::string strSessionId = Plinth::CSingleton<rpc_protobuf::CSPMWebClient>::Instance().GetSessionId();
    (void)PLINTH_ASSERT(!strSessionId.empty());
    rpc_protobuf::SPMUserLogout logout;
    rpc_protobuf::SPMUserLogout::LogoutSPM(logout, strSessionId, false);
    if (logout.m_nErrorCode != 0)
        PLINTH_LOG_INFO(kSPMOnlineStatusLogger, "[CSPMOnlineStatus::DownloadEIT SPMUserLogout::LogoutSPM] failed");
    // Reported even when the logout failed, so the manager always learns that the session is gone.
    CSPMManager::Instance().OnSessionLost(spSPM->GetID(), nErrorCode);
}

void CSPMOnlineStatus::ReLogin(const std::shared_ptr<CSPM>& spSPM)
{
    UserInfoStruct user;
    // With no current user nothing reaches the manager, and the next run tries again because the
    // server is still not logged in.
    if (!CUserManager::Instance().GetCurrentUser(user)) {
        PLINTH_LOG_ERROR(kSPMOnlineStatusLogger, "[CUserManager::GetCurrenUserInfo] fail, strUser == null");
        return;
    }
    CSPMManager& manager = CSPMManager::Instance();
    rpc_protobuf::SPMLoginParam param;
    param.m_strUserName = user.userName;
    param.m_strPassword = user.password;
    param.m_nLoginMode = user.loginMode;
    // The client's own address comes from the manager; the server, spare address and port come
    // from the server entry.
    param.m_strClientAddress = manager.GetLocalAddress();
    param.m_strServerAddress = spSPM->GetAddress();
    param.m_strSpareAddress = spSPM->GetExtraText();
    param.m_nServerPort = spSPM->GetPort();

    rpc_protobuf::SPMUserLogin result;
    if (!rpc_protobuf::SPMUserLogin::LoginSPM(result, param)) {
        // A failure without a code must not pass for a log-in with no session.
        if (result.m_nErrorCode == 0)
            result.m_nErrorCode = kCommError;
        PLINTH_LOG_INFO(kSPMOnlineStatusLogger, "[CSPMOnlineStatus::DownloadEIT] Login SPM Fail, [err:%d]",
                        result.m_nErrorCode);
    }
    // Called on success and on failure alike, with the session id the reply carried, which stays
    // empty by default.
    manager.OnReLoginResult(spSPM->GetID(), result.m_nErrorCode, result.m_strSessionId);
}

} // namespace ParkingLot
