/*
 * Keeps the remembered central servers and which one is current, and drives log-in, user switch
 * and log-out against them. Rows of the local table become CSPM objects held by id, and at
 * start-up the first row returned becomes current. Login and SwitchUser post a task to the worker
 * thread; its outcome returns through OnLoginResult or OnSwitchUserResult, which update the
 * server's flags and the user manager. Each state change is announced by PostNotify, which queues
 * the observer call on the notify message loop instead of making it directly.
 */
#include "logical/SPM/SPMManager.h"

#include "controller/DBOperation/BaseDBConn.h"
#include "controller/DBOperation/ClientDBConn.h"
#include "controller/Service/Protobuf/LocalData/SPMLocalData.h"
#include "controller/Service/Protobuf/SPMClient/SPMWebClient.h"
#include "logical/SPMWorkThread.h"
#include "logical/SPM/DatabaseSession/LoggedCMSStruct.h"
#include "logical/SPM/DatabaseSession/LoggedSPMSession.h"
#include "logical/SPM/DatabaseSession/LoggedUserManager.h"
#include "logical/SPM/DatabaseSession/LoggedUserStruct.h"
#include "logical/SPM/SPMInfoStruct.h"
#include "logical/User/UserManager.h"
#include "logical/User/WebserviceComm/LogoutSPMTask.h"
#include "logical/User/WebserviceComm/LoginSPMTask.h"
#include "logical/User/WebserviceComm/UserSwitchTask.h"

#include <Plinth/ADDomain.h>
#include <Plinth/Assert.h>
#include <Plinth/Error.h>
#include <Plinth/Log.h>
#include <Plinth/MessageLoop.h>

#include <tessel/Types.h>

#include <ctime>

namespace ParkingLot {

namespace {

const char kLogger[] = "SPMManager";
constexpr int kErrWorkerRefused = 2;
constexpr int kErrBadArgument = 3;
constexpr int kErrAlreadyHeld = 653;
constexpr int kErrNeedsRetry = 652; // reported with progress 0

// Values of Param::type sent to the observers.
enum NotifyType {
    kAdded = 0,
    kLoginSucceeded = 3,
    kLoginFailed = 4,
    kSwitchSucceeded = 5,
    kSwitchFailed = 6,
    kLoggedOut = 7,
    kSessionLost = 8,
    kConfigChanged = 9,
    kServerConfigChanged = 16,
};

rpc_protobuf::CSPMWebClient& WebClient()
{
    return Plinth::CSingleton<rpc_protobuf::CSPMWebClient>::Instance();
}

int FailureProgress(int nErrorCode)
{
    // Progress is 0 for kErrNeedsRetry and 100 for any other code.
    return nErrorCode == kErrNeedsRetry ? 0 : 100;
}

} // namespace

CSPMManager::CSPMManager()
{
    // The web client asks for its service address through this callback, which reaches the
    // singleton; the destructor removes it again.
    WebClient().SetServiceUrlProvider([](std::string& strUrl) { return Instance().GetServiceUrl(strUrl); });
}

CSPMManager::~CSPMManager()
{
    // Queued notifications made through m_notifyFactory are revoked first. The client is touched
    // only if Exists reports it is still there.
    m_notifyFactory.RevokeAll();
    if (Plinth::CSingleton<rpc_protobuf::CSPMWebClient>::Exists())
        WebClient().SetServiceUrlProvider({});
}

// Adds a CSPM only for ids not yet held, so servers already held keep their objects and log-in
// state. The extra text is always empty here.
void CSPMManager::HoldRows(const std::vector<LoggedCMSStruct>& rows)
{
    for (const LoggedCMSStruct& row : rows) {
        const unsigned id = static_cast<unsigned>(row.nID);
        std::shared_ptr<CSPM> held;
        if (!Find(held, id))
            Add(id, std::make_shared<CSPM>(id, row.strName, row.strIPAddress, std::string(), row.nPort));
    }
}

bool CSPMManager::DoInit()
{
    (void)PLINTH_ASSERT(CalledOnValidThread());
    std::vector<LoggedCMSStruct> rows;
    LoggedSPMSession::QueryAll(CClientDBConn::Instance(), rows);
    // An empty table returns false and leaves held servers and the current one as they were.
    if (rows.empty())
        return false;
    HoldRows(rows);
    {
        std::lock_guard<std::mutex> guard(m_mutexState);
        m_pLastUsed = std::make_unique<LoggedCMSStruct>(rows.front());
    }
    std::shared_ptr<CSPM> spNewest;
    Find(spNewest, static_cast<unsigned>(rows.front().nID));
    const bool m_pCurrentCms = static_cast<bool>(spNewest); // the text the assertion reports
    (void)PLINTH_ASSERT(m_pCurrentCms);
    SetCurrentSPM(spNewest);
    return true;
}

bool CSPMManager::DoUninit()
{
    (void)PLINTH_ASSERT(CalledOnValidThread());
    // The logical shut-down has logged out already (LogoutAtExit); a server
    // not logged in would only be refused again.
    LogoutAtExit();
    // Clear drops the held servers, the current server and the last-used row.
    Clear();
    return true;
}

bool CSPMManager::LogoutAtExit()
{
    const std::shared_ptr<CSPM> spCurrent = GetCurrentSPM();
    return spCurrent && spCurrent->IsLogin() && Logout(spCurrent->GetID());
}

bool CSPMManager::ReloadSPM()
{
    // HoldRows only adds, so a reload keeps servers whose rows are gone.
    return DoInit();
}

void CSPMManager::ClearSPM()
{
    // Unlike Clear, this keeps the current server and the last-used row.
    CManagerTemplate::Clear();
}

void CSPMManager::Clear()
{
    CManagerTemplate::Clear();
    SetCurrentSPM(nullptr);
    std::lock_guard<std::mutex> guard(m_mutexState);
    m_pLastUsed.reset();
}

std::shared_ptr<CSPM> CSPMManager::AddSPM(const std::string& strName, const std::string& strAddress,
                                          std::uint16_t nPort)
{
    (void)PLINTH_ASSERT(CalledOnValidThread());
    std::string strResolved;
    // The duplicate check below compares the resolved address, while the row stores the address
    // text as given.
    if (!Plinth::ADDomain::DomainNnameResolution(strResolved, strAddress)) {
        (void)PLINTH_ASSERT(0);
        Plinth::Error::SetLastError(0, kErrBadArgument);
        return nullptr;
    }
    ItemMap held;
    GetAll(held);
    for (const auto& entry : held) {
        if (entry.second->GetAddress() == strResolved && entry.second->GetPort() == nPort) {
            Plinth::Error::SetLastError(0, kErrAlreadyHeld);
            return nullptr;
        }
    }

    CBaseDBConn& db = CClientDBConn::Instance();
    LoggedCMSStruct row;
    row.strIPAddress = strAddress;
    row.nPort = nPort;
    row.strName = strName;
    unsigned newId = 0;
    bool saved = false;
    // The new server is looked up by the largest ID after the write. For an insert this is
    // computed beforehand as max + 1, for example 4 when IDs 1 to 3 exist.
    if (LoggedSPMSession::IsExist(db, row)) {
        saved = LoggedSPMSession::Update(db, row);
        newId = static_cast<unsigned>(LoggedSPMSession::GetMaxID(db));
    } else {
        newId = static_cast<unsigned>(LoggedSPMSession::GetMaxID(db) + 1);
        saved = LoggedSPMSession::Insert(db, row);
    }

    if (!saved) {
        // The last error is the database's.
        PLINTH_LOG_ERROR(kLogger, "The server %s:%u could not be remembered.", strAddress.c_str(),
                         static_cast<unsigned>(nPort));
        return nullptr;
    }

    // All rows are reloaded and any not yet held are added, including the new one.
    std::vector<LoggedCMSStruct> rows;
    LoggedSPMSession::QueryAll(db, rows);
    HoldRows(rows);
    std::shared_ptr<CSPM> spSPM;
    // Only a server that is held is announced.
    if (!Find(spSPM, newId) || !spSPM) {
        (void)PLINTH_ASSERT(spSPM);
        return nullptr;
    }
    PostNotify(kAdded, static_cast<int>(newId), 0, 0);
    return spSPM;
}

// Appends to infos, so the result is true whenever infos is non-empty afterwards, even if it
// already held entries.
bool CSPMManager::GetAllSPMInfo(std::vector<SPMInfoStruct>& infos) const
{
    ItemVector servers;
    GetAll(servers);
    for (const auto& spSPM : servers) {
        SPMInfoStruct info;
        spSPM->GetSPMInfo(info);
        infos.push_back(info);
    }
    return !infos.empty();
}

// Built from the table, not from held servers, and leaves extraText empty.
bool CSPMManager::GetLoggedSPMInfos(std::vector<SPMInfoStruct>& infos) const
{
    std::vector<LoggedCMSStruct> rows;
    LoggedSPMSession::QueryAll(CClientDBConn::Instance(), rows);
    for (const LoggedCMSStruct& row : rows) {
        SPMInfoStruct info;
        info.id = static_cast<unsigned>(row.nID);
        info.name = row.strName;
        info.address = row.strIPAddress;
        info.port = row.nPort;
        infos.push_back(info);
    }
    return !infos.empty();
}

bool CSPMManager::GetServiceUrl(std::string& strUrl) const
{
    // Log-in threads ask too, and the shared connection belongs to the GUI
    // thread: a short-lived connection of its own.
    CBaseDBConn db("ParkingLotClient");
    std::shared_ptr<CSPM> spSPM;
    // Uses the server with the largest stored ID, which need not be the current one.
    const int id = LoggedSPMSession::GetMaxID(db);
    if (id > 0)
        Find(spSPM, static_cast<unsigned>(id));
    if (!PLINTH_ASSERT(spSPM.get() != NULL))
        return false;
    return spSPM->GetServiceUrl(strUrl);
}

std::string CSPMManager::GetVersion() const
{
    std::lock_guard<std::mutex> guard(m_mutexState);
    return m_strVersion;
}

void CSPMManager::SetVersion(const std::string& strVersion)
{
    std::lock_guard<std::mutex> guard(m_mutexState);
    m_strVersion = strVersion;
}

std::shared_ptr<CSPM> CSPMManager::GetCurrentSPM() const
{
    CThreadSafe::ReadLock lock(m_mutexCurrent);
    return m_spCurrentSPM;
}

void CSPMManager::SetCurrentSPM(std::shared_ptr<CSPM> spSPM)
{
    CThreadSafe::WriteLock lock(m_mutexCurrent);
    m_spCurrentSPM = std::move(spSPM);
}

int CSPMManager::GetCurrentSPMId() const
{
    const std::shared_ptr<CSPM> spSPM = GetCurrentSPM();
    return spSPM ? static_cast<int>(spSPM->GetID()) : -1;
}

bool CSPMManager::GetWebServiceInfo(tessel::WebServiceInfo& info) const
{
    const std::shared_ptr<CSPM> spSPM = GetCurrentSPM();
    if (!spSPM)
        return false;
    return spSPM->GetWebServiceInfo(info);
}

bool CSPMManager::GetLastLoginInfo(LoggedUserStruct& user, LoggedCMSStruct& cms) const
{
    LoggedUserStruct remembered;
    if (!CLoggedUserManager::Instance().GetCurrentLoggedUser(remembered))
        return false;
    std::lock_guard<std::mutex> guard(m_mutexState);
    // Both parts are required; on false, user and cms are left untouched.
    if (!m_pLastUsed)
        return false;
    user = remembered;
    cms = *m_pLastUsed;
    return true;
}

bool CSPMManager::SaveLoggedCMS(const LoggedCMSStruct& cms)
{
    (void)PLINTH_ASSERT(CalledOnValidThread());
    CBaseDBConn& db = CClientDBConn::Instance();
    const bool saved =
        LoggedSPMSession::IsExist(db, cms) ? LoggedSPMSession::Update(db, cms) : LoggedSPMSession::Insert(db, cms);
    if (!saved)
        PLINTH_LOG_ERROR(kLogger, "The server %s:%u could not be remembered.", cms.strIPAddress.c_str(),
                         static_cast<unsigned>(cms.nPort));
    // Returns true whether or not the row was saved; a failure is only logged.
    return true;
}

std::string CSPMManager::GetLocalAddress() const
{
    std::lock_guard<std::mutex> guard(m_mutexState);
    return m_strLocalAddress;
}

bool CSPMManager::PostLoginTask(bool bSwitch, unsigned idCms, const std::string& strUser,
                                const std::string& strPassword, int loginMode, const std::string& localAddress,
                                const std::string& verifyCode)
{
    (void)PLINTH_ASSERT(idCms != 0);
    (void)PLINTH_ASSERT(CalledOnValidThread());
    std::shared_ptr<CSPM> spSPM;
    if (!Find(spSPM, idCms)) {
        (void)PLINTH_ASSERT(0);
        return false;
    }
    // A plain log-in is refused, without an error code, while logged in or while a request is
    // pending. A switch goes through either way.
    if (!bSwitch && (spSPM->IsLogin() || spSPM->IsLoginRequested()))
        return false;

    details::LoginTaskData data;
    data.idCms = idCms;
    data.strUser = strUser;
    data.strPassword = strPassword;
    data.nLoginMode = loginMode;
    data.strServerAddress = spSPM->GetAddress();
    data.nServerPort = spSPM->GetPort();
    data.strLocalAddress = localAddress;
    data.strVerifyCode = verifyCode;
    Plinth::CTask* pTask = bSwitch ? static_cast<Plinth::CTask*>(new details::CUserSwitchTask(std::move(data)))
                                   : static_cast<Plinth::CTask*>(new details::CLoginSPMTask(std::move(data)));
    // Set before posting: the worker may finish before PostTask returns, and
    // its failure clears the flag.
    if (!bSwitch)
        spSPM->SetLoginRequested(true);
    // A refused post resets the requested flag and sets kErrWorkerRefused.
    if (!CSPMWorkThread::Instance().PostTask(pTask)) {
        if (!bSwitch)
            spSPM->SetLoginRequested(false);
        Plinth::Error::SetLastError(0, kErrWorkerRefused);
        return false;
    }
    return true;
}

bool CSPMManager::Login(unsigned idCms, const std::string& strUser, const std::string& strPassword, int loginMode,
                        const std::string& localAddress, const std::string& verifyCode)
{
    return PostLoginTask(false, idCms, strUser, strPassword, loginMode, localAddress, verifyCode);
}

bool CSPMManager::SwitchUser(unsigned idCms, const std::string& strUser, const std::string& strPassword,
                             int loginMode, const std::string& localAddress, const std::string& verifyCode)
{
    return PostLoginTask(true, idCms, strUser, strPassword, loginMode, localAddress, verifyCode);
}

bool CSPMManager::Logout(unsigned idCms)
{
    (void)PLINTH_ASSERT(idCms != 0);
    std::shared_ptr<CSPM> spSPM;
    if (!Find(spSPM, idCms)) {
        // The error field tells the cases apart: 3 for an unknown server, 2 for a server not
        // logged in or a user that could not be removed.
        PostNotify(kLoggedOut, static_cast<int>(idCms), 0, 3);
        return false;
    }
    if (!spSPM->IsLogin()) {
        PostNotify(kLoggedOut, static_cast<int>(idCms), 0, 2);
        return false;
    }
    const std::string strSessionId = WebClient().GetSessionId();
    (void)PLINTH_ASSERT(!strSessionId.empty());
    // The log-out task is posted with the web client's session id before local state changes. The
    // server's flags clear only after the user is removed.
    CSPMWorkThread::Instance().PostTask(new details::CLogoutSPMTask(strSessionId));

    CUserManager& users = CUserManager::Instance();
    if (!users.RemoveUser(idCms)) {
        PostNotify(kLoggedOut, static_cast<int>(idCms), 0, 2);
        return false;
    }
    users.SetCurrentUser(idCms);
    spSPM->SetLogin(false);
    spSPM->SetLoginRequested(false);
    PostNotify(kLoggedOut, static_cast<int>(idCms), 100, 0);
    return true;
}

void CSPMManager::ApplyLogin(const std::shared_ptr<CSPM>& spSPM, const rpc_protobuf::SPMUserLogin& login,
                             const std::string& localAddress, int loginMode, const std::string& strPassword,
                             bool bSwitch)
{
    const unsigned idCms = spSPM->GetID();
    spSPM->SetLogin(true);
    // Both branches set the same fields but in a different order. A switch notifies before making
    // the server current, while a log-in makes it current first, so kLoginSucceeded observers
    // already see it as current.
    if (bSwitch) {
        spSPM->SetSessionId(login.m_strSessionId);
        spSPM->SetNetZoneId(login.m_nNetZoneId);
        PostNotify(kSwitchSucceeded, static_cast<int>(idCms), 100, 0);
        SetCurrentSPM(spSPM);
    } else {
        spSPM->SetNetZoneId(login.m_nNetZoneId);
        spSPM->SetSessionId(login.m_strSessionId);
        SetCurrentSPM(spSPM);
        PostNotify(kLoginSucceeded, static_cast<int>(idCms), 100, 0);
    }
    {
        std::lock_guard<std::mutex> guard(m_mutexState);
        m_strLocalAddress = localAddress;
    }
    // The recorded log-in time is the local clock's seconds.
    const std::int64_t now = static_cast<std::int64_t>(std::time(nullptr));
    CUserManager& users = CUserManager::Instance();
    users.AddUser(login.m_nUserId, idCms, login.m_strUserName, strPassword, loginMode, login.m_strSessionId,
                  login.m_nPtzPriority, now);
    users.SetCurrentUser(idCms);
}

void CSPMManager::OnLoginResult(unsigned idCms, const rpc_protobuf::SPMUserLogin& login,
                                const std::string& localAddress, int loginMode, const std::string& strPassword,
                                int nErrorCode)
{
    (void)PLINTH_ASSERT(idCms != 0);
    (void)PLINTH_ASSERT(CalledOnValidThread());
    std::shared_ptr<CSPM> spSPM;
    if (!Find(spSPM, idCms)) {
        (void)PLINTH_ASSERT(0);
        PostNotify(kLoginFailed, static_cast<int>(idCms), 100, nErrorCode);
        return;
    }
    // A failure clears the requested flag and stores the remaining tries, but leaves the log-in
    // flag as it was.
    if (nErrorCode != 0) {
        spSPM->SetLoginRequested(false);
        spSPM->SetRemainLoginTimes(login.m_nRemainingTries);
        PostNotify(kLoginFailed, static_cast<int>(idCms), FailureProgress(nErrorCode), nErrorCode);
        return;
    }
    ApplyLogin(spSPM, login, localAddress, loginMode, strPassword, false);
}

void CSPMManager::OnSwitchUserResult(unsigned idCms, const rpc_protobuf::SPMUserLogin& login,
                                     const std::string& localAddress, int loginMode,
                                     const std::string& strPassword, int nErrorCode)
{
    (void)PLINTH_ASSERT(idCms != 0);
    (void)PLINTH_ASSERT(CalledOnValidThread());
    std::shared_ptr<CSPM> spSPM;
    if (!Find(spSPM, idCms)) {
        (void)PLINTH_ASSERT(0);
        PostNotify(kSwitchFailed, static_cast<int>(idCms), 100, nErrorCode);
        return;
    }
    if (nErrorCode != 0) {
        spSPM->SetLoginRequested(false);
        spSPM->SetRemainLoginTimes(login.m_nRemainingTries);
        PostNotify(kSwitchFailed, static_cast<int>(idCms), FailureProgress(nErrorCode), nErrorCode);
        return;
    }
    ApplyLogin(spSPM, login, localAddress, loginMode, strPassword, true);
}

void CSPMManager::OnReLoginResult(unsigned idCms, int nErrorCode, const std::string& strSessionId)
{
    (void)PLINTH_ASSERT(idCms != 0);
    std::shared_ptr<CSPM> spSPM;
    if (!Find(spSPM, idCms)) {
        (void)PLINTH_ASSERT(0);
        PostNotify(kLoginFailed, static_cast<int>(idCms), 100, nErrorCode);
        return;
    }
    if (nErrorCode != 0) {
        spSPM->SetLoginRequested(false);
        PostNotify(kLoginFailed, static_cast<int>(idCms), FailureProgress(nErrorCode), nErrorCode);
        return;
    }
    // Only the session id changes, on the server and in the user manager; the net zone and current
    // server stay as they were.
    spSPM->SetLogin(true);
    spSPM->SetSessionId(strSessionId);
    CUserManager::Instance().SetUserSession(idCms, strSessionId);
    PostNotify(kLoginSucceeded, static_cast<int>(idCms), 100, 0);
}

void CSPMManager::OnSessionLost(unsigned idCms, int nErrorCode)
{
    (void)PLINTH_ASSERT(idCms != 0);
    std::shared_ptr<CSPM> spSPM;
    if (!Find(spSPM, idCms)) {
        (void)PLINTH_ASSERT(0);
        return;
    }
    // The requested flag and session id are kept; only the log-in flag clears.
    spSPM->SetLogin(false);
    PostNotify(kSessionLost, static_cast<int>(idCms), 100, nErrorCode);
}

void CSPMManager::NotifyConfigChanged(int id, const std::string& text, int value)
{
    PostNotify(kConfigChanged, id, 100, 0, text, value);
}

void CSPMManager::NotifyServerConfigChanged()
{
    PostNotify(kServerConfigChanged, kServerConfigChanged, 106, 0);
}

void CSPMManager::PostNotify(int type, int id, int progress, int error, const std::string& text, int value)
{
    tessel::ICmsManagerObserver::Param param;
    param.type = type;
    param.id = id;
    param.progress = progress;
    param.error = error;
    param.text = text;
    param.value = value;
    // Observers run later on the notify loop's thread, not inside the caller.
    Plinth::CMessageLoopForNotify::Instance().PostTask(
        m_notifyFactory.NewRunnableMethod(&CSPMManager::DoNotify, param));
}

void CSPMManager::DoNotify(const tessel::ICmsManagerObserver::Param& param)
{
    NotifyObservers(&tessel::ICmsManagerObserver::UpdateCmsManagerState, param);
}

} // namespace ParkingLot
