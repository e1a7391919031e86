#pragma once

#include "ui/MainWindow/CorvelString.h"

#include <CorvelGUIToolkit/UiSingleton.h>

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

namespace ParkingLot {

// The GUI-thread manager behind the main window: the window dialogs take as
// their parent, showing a stored view in its frame, closing the main
// window's dialogs and stopping the views' running work.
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

    // Sends the show-view event to the frame that lists the page, else to
    // the first registered frame; nothing when the view is not stored.
    void ShowView(const QString& name, const QString& pluginName);
    // Closes every dialog among the main window's descendants but the log-in
    // dialogs.
    void CloseChildWindows();
    // Stops the views' running work without asking; true.
    bool StopWorking();
    // Asks first when work runs; false when the operator declines.
    bool AskStopWorking();

    // Drops the site's data that the console holds (before a new log-in and
    // after a failed download): for now the areas, cameras and alarm inputs;
    // the start-up adds its own steps. Safe when nothing was loaded.
    void ClearAllData();
    // Logs in again with the current user (configuration change): asks to
    // stop running work first and emits SignalsStopWorking(false) when the
    // operator declines; SignalUpdateClientFinish follows the reload.
    void ReLogin();
    // The log-in side of ReLogin (logout, clearing, new log-in), which lives
    // with the log-in dialogs; without one ReLogin stops after the question.
    void SetReLoginHandler(std::function<bool()> handler);

Q_SIGNALS:
    void SignalsStopWorking(bool stopped);
    void SignalUpdateClientFinish();

private:
    CMainWindowManager();
    QStringList WorkingTexts() const;
    void StopViews();

    QPointer<QWidget> m_pMainWindow;
    QPointer<QWidget> m_pTabWidget;
    std::function<bool()> m_reLoginHandler;
};

} // namespace ParkingLot
