#pragma once

#include "ui/MainWindow/CorvelString.h"
#include "ui/MainWindow/LoginServices.h"

#include <CorvelGUIToolkit/UiSingleton.h>
#include <tessel/ICmsManager.h>

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace ParkingLot {

// The GUI-thread manager behind the main window: the window dialogs take as
// their parent, the detached page frames, showing a stored view in its
// frame, and the flows around a log-in while the main window is open
// (re-login, user switch, loading a new user's data, clearing a log-in's
// data, stopping the views' work first).
class CMainWindowManager : public QObject,
                           public CCorvelString,
                           public CorvelGUIToolkit::CUiSingleton<CMainWindowManager> {
    Q_OBJECT
    friend class CorvelGUIToolkit::CUiSingleton<CMainWindowManager>;

public:
    ~CMainWindowManager() override;

    void SetMainWindow(QWidget* mainWindow);
    // Null until the main window exists (and again once it is gone).
    QWidget* GetMainWindow() const;
    void SetTabWidget(QWidget* tabWidget);
    QWidget* GetTabWidget() const;

    // The layers above fill their steps at start-up.
    void SetLoginServices(const LoginServices& services);
    LoginServices& GetLoginServices() { return m_services; }
    const LoginServices& GetLoginServices() const { return m_services; }

    // Sends the show-view event to the frame that lists the page, else to
    // the first registered frame; nothing when the view is not stored.
    void ShowView(const QString& name, const QString& pluginName);

    // Detached page frames by page key. A frame is deleted only after its
    // page was taken out, so pages stay with their owners.
    void CreateAuxiliaryFrame(const QString& name, bool centre);
    QWidget* GetAuxiliaryFrame(const QString& name) const;
    void GetAuxiliaryFrames(QList<QWidget*>& out) const;
    void CloseAuxiliaryFrames();

    // Closes every dialog among the main window's descendants but the log-in
    // dialogs.
    void CloseChildWindows();
    // Stops the views' running work without asking; true.
    bool StopWorking();
    // Asks first when work runs; false when the operator declines.
    bool AskStopWorking();

    // Drops everything a log-in loaded, services first, models, then the
    // resource registries. Safe when nothing was loaded.
    void ClearAllData();
    // The configuration change's immediate synchronisation: log out and in
    // again as the current user; SignalUpdateClientFinish follows the reload.
    void ReLogin();
    // The switch-user dialog (code 0), or primed with a failure.
    void SwitchUser(int code);
    // After a switch-user or re-login log-in: download, start the log-in's
    // services once, reload the views.
    void LoadNewUserData();
    // Whether one of the flows above runs (they run the event loop).
    bool IsFlowRunning() const { return m_iFlowDepth > 0 || m_bAwaitingLogin; }
    bool IsUserDataLoaded() const { return m_bUserDataLoaded; }

    // The relay's after-switch notice; the log-in relay forwards it.
    void EmitUpdateAfterSwitchUser();
    // A central-server notice, on the GUI thread (from the log-in relay).
    void NotifyLoginState(const tessel::ICmsManagerObserver::Param& param);

Q_SIGNALS:
    void SignalsStopWorking(bool stopped);
    void SignalUpdateClientFinish();
    // Pages and tab bars reload for the now current user.
    void SignalUpdateAfterSwitchUser();
    void SignalSPMLoginManagerState(const tessel::ICmsManagerObserver::Param& param);

public Q_SLOTS:
    // The re-login's log-in result (connected for one result).
    void OnLoginResult(int module, int code);

private:
    CMainWindowManager();
    QStringList WorkingTexts() const;
    void StopViews();
    bool EnterFlow(const char* flow);
    void RunSwitchUser(int module, int code);
    void RunLoadNewUserData();
    void ReLoginFailed(const QString& text);

    QPointer<QWidget> m_pMainWindow;
    QPointer<QWidget> m_pTabWidget;
    LoginServices m_services;
    bool m_bUserDataLoaded = false;
    QMap<QString, QPointer<QWidget>> m_auxFrames;
    int m_iFlowDepth = 0;
    bool m_bAwaitingLogin = false;
    QMetaObject::Connection m_loginResult;
};

} // namespace ParkingLot
