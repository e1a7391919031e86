#pragma once

#include <CorvelGUIToolkit/WaitWatcher.h>

#include <tessel/Types.h>

#include <QString>

class QWidget;

namespace CorvelPlayWindow {

// Waits for a device's log-in behind the toolkit's busy dialog, over a
// log-in manager of the client services (Datawick::CDeviceLoginWaitManager):
// the manager starts the log-in without blocking (NoWaitLogin); when it did,
// the wait function runs off the GUI thread while the dialog shows the
// picture and the text, and is asked once more for the result on the GUI
// thread; when it did not (logged in already), the result is the one the
// manager holds for this device. -1: the log-in failed.
class CDeviceLoginWait {
public:
    template <class Manager>
    static int Wait(Manager& manager, unsigned deviceId, tessel::Device::DeviceCategory category,
                    int (Manager::*waitFunction)(), QWidget* parent, const QString& picturePath,
                    const QString& text)
    {
        if (!manager.NoWaitLogin(deviceId, category))
            return manager.GetLoginResult(deviceId, category);
        CorvelGUIToolkit::CWaitWatcher::Instance()->Run(parent, picturePath, text,
                                                        [&manager, waitFunction] { (manager.*waitFunction)(); });
        return (manager.*waitFunction)();
    }
};

} // namespace CorvelPlayWindow
