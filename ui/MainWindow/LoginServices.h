#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QWidget;

namespace ParkingLot {

// The services of a log-in that the main window manager starts and stops but
// that live in layers above it or beside it (log-in dialogs, start-up, the
// event-server link, status download). Each layer fills its steps at
// start-up; a step left empty does nothing (a check answers false).
struct LoginServices {
    // Log-in side (the log-in relay and its dialogs).
    // Starts a log-in; the result arrives as the relay's log-in result.
    std::function<bool(unsigned cmsId, const QString& user, const QString& password, int loginType,
                       const QString& verifyCode, int flag)>
        login;
    // Connects the relay's log-in result to the manager's OnLoginResult.
    std::function<QMetaObject::Connection()> connectLoginResult;
    // Runs the switch-user dialog over parent, primed with the failure when
    // code is not 0; answers the dialog's result (1: logged in).
    std::function<int(QWidget* parent, int module, int code)> runSwitchDialog;

    // Makes the configuration-change prompt as a child of the main window.
    std::function<QWidget*(QWidget* mainWindow)> makeUpdateInfoWnd;

    // Start-up side.
    std::function<void(const QString& text, QWidget* parent)> showSplash;
    std::function<void()> closeSplash;
    // Downloads the site's resources with progress 0 to 100; true on success.
    std::function<bool()> downloadResource;

    // Event-server link of a central server, and its listeners (the program
    // opens and closes the module off the GUI thread, in the order asked; the
    // listeners follow its opening).
    std::function<void(int cmsId)> initAlarmComm;
    std::function<void(int cmsId)> unitAlarmComm;
    std::function<void(int cmsId)> createAlarmListener;
    std::function<void(int cmsId)> createConfigChangedListener;
    std::function<void(int cmsId)> destroyAlarmListener;
    std::function<void(int cmsId)> destroyConfigChangedListener;

    // The client alarm listener.
    std::function<void()> startClientAlarmListener;
    std::function<void()> stopClientAlarmListener;

    // Status download: its manager's own start-up and shut-down, its timer,
    // and the camera work-status download of every camera.
    std::function<void()> initStatusDownload;
    std::function<void()> uninitStatusDownload;
    std::function<void()> startStatusTimer;
    std::function<void()> stopStatusTimer;
    std::function<bool()> startCameraWorkStatus;

    template <class Step, class... Args>
    void Run(Step LoginServices::*step, Args&&... args) const
    {
        if (this->*step)
            (this->*step)(std::forward<Args>(args)...);
    }
};

} // namespace ParkingLot
