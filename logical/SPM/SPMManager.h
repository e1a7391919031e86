#pragma once

#include "logical/Common/BaseManager.h"
#include "logical/Common/ObserverableWrap.h"
#include "logical/SPM/SPM.h"
#include "logical/public/pattern/ManagerTemplate.h"

#include <Plinth/RunnableMethod.h>
#include <tessel/ICmsManager.h>

#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <vector>

namespace tessel {
struct WebServiceInfo;
}

namespace rpc_protobuf {
struct SPMUserLogin;
}

namespace ParkingLot {

struct LoggedCMSStruct;
struct LoggedUserStruct;
struct SPMInfoStruct;

// The central servers the console knows, by id, and the current one; starts
// log-in, switch of user and log-out, and tells its observers (on the
// notification loop) how they went. Process-wide; the entry points belong to
// the GUI thread, the look-ups serve every thread. It also tells the web
// client where the service URL comes from.
class CSPMManager final
    : public CManagerTemplate<unsigned, CSPM, CSPMManager, CThreadSafe, -1, Plinth::CSingleton<CSPMManager>>,
      public CBaseManager,
      public CObserverableWrap<CSPMManager, tessel::ICmsManagerObserver> {
    friend class Plinth::CSingleton<CSPMManager>;
    CSPMManager();

public:
    ~CSPMManager() override;
    using Plinth::CSingleton<CSPMManager>::Instance;

    // Remembers the server (the newest row of "LoggedCMS") and holds it;
    // empty with last error {0,3} when the address does not resolve, {0,653}
    // when a held server has that address and port.
    std::shared_ptr<CSPM> AddSPM(const std::string& strName, const std::string& strAddress, std::uint16_t nPort);
    // Empties the map only.
    void ClearSPM();
    // Empties the map and drops the current server and the last-used record.
    void Clear() override;
    // Loads the remembered servers again.
    bool ReloadSPM();

    // Every held server's entry in ascending id; true when the vector is not empty.
    bool GetAllSPMInfo(std::vector<SPMInfoStruct>& infos) const;
    // The remembered servers ("LoggedCMS"), newest first, for the log-in
    // dialog's server list; true when the vector is not empty. GUI thread.
    bool GetLoggedSPMInfos(std::vector<SPMInfoStruct>& infos) const;
    // The service URL of the most recently remembered central server (the
    // highest ID of "LoggedCMS"); false, with the assertion reported and the
    // text unchanged, when no held server has that id.
    bool GetServiceUrl(std::string& strUrl) const;
    // Empty when no central server is current (before a log-in).
    std::shared_ptr<CSPM> GetCurrentSPM() const;
    int GetCurrentSPMId() const; // -1 when none is current
    // False, with the record untouched, when no central server is current.
    bool GetWebServiceInfo(tessel::WebServiceInfo& info) const;
    // The remembered user and server for the log-in dialog; false when either is missing.
    bool GetLastLoginInfo(LoggedUserStruct& user, LoggedCMSStruct& cms) const;
    // Makes the server the newest remembered one (replacing its row). True.
    bool SaveLoggedCMS(const LoggedCMSStruct& cms);
    std::string GetLocalAddress() const;
    // The central server's version text, as its GetProtocolVersion answered
    // the last log-in (worker thread); empty before any.
    std::string GetVersion() const;
    void SetVersion(const std::string& strVersion);

    // Posts the log-in to the central-server worker; false when the server is
    // not held, already logged in or logging in, or the worker refused ({0,2}).
    bool Login(unsigned idCms, const std::string& strUser, const std::string& strPassword, int loginMode,
               const std::string& localAddress, const std::string& verifyCode);
    bool SwitchUser(unsigned idCms, const std::string& strUser, const std::string& strPassword, int loginMode,
                    const std::string& localAddress, const std::string& verifyCode);
    // Ends the session at once for the console; the request follows on the worker.
    bool Logout(unsigned idCms);
    // At exit: logs out of the current server when a session is open there;
    // true when a log-out was posted to the central-server worker.
    bool LogoutAtExit();

    // Results, on the GUI thread (log-in, switch) or the status thread (keep-alive).
    void OnLoginResult(unsigned idCms, const rpc_protobuf::SPMUserLogin& login, const std::string& localAddress,
                       int loginMode, const std::string& strPassword, int nErrorCode);
    void OnSwitchUserResult(unsigned idCms, const rpc_protobuf::SPMUserLogin& login,
                            const std::string& localAddress, int loginMode, const std::string& strPassword,
                            int nErrorCode);
    void OnReLoginResult(unsigned idCms, int nErrorCode, const std::string& strSessionId);
    void OnSessionLost(unsigned idCms, int nErrorCode);

    void NotifyConfigChanged(int id, const std::string& text, int value);
    void NotifyServerConfigChanged();

private:
    bool DoInit() override;
    bool DoUninit() override;
    // Holds a server for every row not held yet; the newest row's id, 0 when none.
    void HoldRows(const std::vector<LoggedCMSStruct>& rows);
    bool PostLoginTask(bool bSwitch, unsigned idCms, const std::string& strUser, const std::string& strPassword,
                       int loginMode, const std::string& localAddress, const std::string& verifyCode);
    void ApplyLogin(const std::shared_ptr<CSPM>& spSPM, const rpc_protobuf::SPMUserLogin& login,
                    const std::string& localAddress, int loginMode, const std::string& strPassword, bool bSwitch);
    void SetCurrentSPM(std::shared_ptr<CSPM> spSPM);
    void PostNotify(int type, int id, int progress, int error, const std::string& text = std::string(),
                    int value = -1);
    void DoNotify(const tessel::ICmsManagerObserver::Param& param);

    mutable std::mutex m_mutexState;
    std::string m_strLocalAddress;                 // guarded by m_mutexState
    std::string m_strVersion;                      // guarded by m_mutexState
    std::unique_ptr<LoggedCMSStruct> m_pLastUsed;  // guarded by m_mutexState
    mutable CThreadSafe::SharedMutex m_mutexCurrent;
    std::shared_ptr<CSPM> m_spCurrentSPM; // guarded by m_mutexCurrent
    Plinth::CScopedRunnableMethodFactory<CSPMManager> m_notifyFactory{this};
};

} // namespace ParkingLot
