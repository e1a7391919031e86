#pragma once

#include <tessel/IAbstractWidget.h>

#include <QFrame>

#include <memory>

namespace Ui {
class LPRWidgetUI;
}

namespace Platescope {

class CMainViewLogicTree;

// The plug-in's module page: the camera tree with its search box on the
// left, the live view on the right, and the plug-in's plate module on the
// event-server link, opened when a user is logged in and closed when the
// host clears the page. The page's operations map onto the host's page
// interface by position: InitWidget = OnViewsStarted, Activate =
// EnsureContent, Deactivate = NotifyContent, InitAfterLogin =
// UpdateAfterSwitchUser, IsWorking = IsBusy, StopWorking = StopWork,
// GetWorkingText = GetBusyText, PrepareQuit = StopWorkAndClearData. Without
// a live view the forwarding ones answer false or an empty text.
class CLPRWidget : public QFrame, public tessel::IAbstractWidget {
    Q_OBJECT

public:
    explicit CLPRWidget(QWidget* parent = nullptr);
    ~CLPRWidget() override;

    QString GetKey() override;
    QString GetTitle() override;
    QString GetDescription() override;
    QPixmap GetControlPanelIcon() override;
    QString GetNavigationText() override;
    QPixmap GetNavigationIcon() override;
    QString GetMenuText() override;
    QPixmap GetMenuIcon() override;
    QWidget* GetWidget() override;
    void OnViewsStarted() override;
    bool EnsureContent() override;
    void NotifyContent() override;
    // Opens the plate module for the current central server and user.
    void UpdateAfterSwitchUser() override;
    bool IsBusy() override;
    void StopWork() override;
    // Clears the search text and the live view, then closes the plate module.
    void ClearData() override;
    QString GetBusyText() override;
    void StopWorkAndClearData() override;

    bool IsAvailable() const { return true; }

    // Opens the plug-in's plate module on the event-server link and
    // registers the plate data centre on it, after closing what was open.
    // The host's records are read at once (one log line, none when there is
    // no central server, when one is missing); the link's requests run off
    // the GUI thread after the ones asked before, and SignalEventServerInited
    // tells the outcome (false also when a later closing overtook it).
    void InitEventServer();
    // Unregisters the data centre and closes the module of the current
    // central server (-1 when none) off the GUI thread; then
    // SignalEventServerUninited.
    void UninitEventServer();

    CMainViewLogicTree* GetLogicTree() const;

signals:
    void SignalEventServerInited(bool registered);
    void SignalEventServerUninited();

private:
    std::unique_ptr<Ui::LPRWidgetUI> m_pUi;
};

} // namespace Platescope
