#pragma once

#include "ui/UserManage/PasswordVerifier.h"

#include <CorvelGUIToolkit/UiSingleton.h>
#include <tessel/ICmsManager.h>

#include <QMetaType>
#include <QObject>
#include <QString>

Q_DECLARE_METATYPE(tessel::ICmsManagerObserver::Param)

namespace ParkingLot {

// The last successful Login as typed; held in memory only.
struct LastLoginRecord {
    QString strUserName;
    QString strPassword;
    int nLoginMode = -1;
};

// Between the log-in dialogs and the central-server manager: starts log-ins,
// keeps the last one, and turns the manager's notices (notification loop)
// into signals on the GUI thread. It also keeps a salted verifier of the
// password of the account that is logged in, for the lock screen.
class CUiSPMLoginManager : public QObject,
                           public CorvelGUIToolkit::CUiSingleton<CUiSPMLoginManager>,
                           public tessel::ICmsManagerObserver {
    Q_OBJECT
    friend class CorvelGUIToolkit::CUiSingleton<CUiSPMLoginManager>;
    CUiSPMLoginManager();

public:
    ~CUiSPMLoginManager() override;

    bool Login(unsigned idCms, const QString& strUser, const QString& strPassword, const int& nLoginMode,
               const QString& strVerifyCode);
    LastLoginRecord GetLastLoginRecord() const { return m_lastLoginRecord; }

    // A user switch was handed to the central-server manager with this
    // password: its verifier replaces the kept one when the switch succeeds.
    void NoteSwitchRequest(const QString& strPassword);
    // Whether password is the one of the account logged in (constant time);
    // false before a log-in.
    bool CheckLoginPassword(const QString& strPassword) const;
    bool HasLoginPassword() const { return !m_verifier.IsEmpty(); }

    void UpdateCmsManagerState(const Param& param) override;

Q_SIGNALS:
    void SignalUpdateAfterSwitchUser();
    void SignalLoginResult(int iErrorModule, int iErrorCode);
    void SignalSPMLogout(uint uSPMId);
    void SignalSPMLoginManagerState(tessel::ICmsManagerObserver::Param struParam);

private Q_SLOTS:
    void OnSPMLoginStateChanged(const tessel::ICmsManagerObserver::Param& struParam);

private:
    // Hands the main window manager this side's steps of its flows.
    void InstallLoginSide();

    LastLoginRecord m_lastLoginRecord;
    CPasswordVerifier m_verifier;  // of the account logged in
    CPasswordVerifier m_pending;   // of the request under way
};

} // namespace ParkingLot
