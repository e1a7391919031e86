#pragma once

#include <QString>

class QWidget;

namespace ParkingLot {

// Logs one device or recorder in synchronously, either behind a modal wait
// dialog (the log-in runs on Qt's global thread pool) or on the caller's
// thread. One request per object.
class CDeviceLoginWaitEx {
public:
    struct LoginRequest {
        int id = 0;
        int category = 0; // tessel::Device::DeviceCategory
        int errorModule = 0;
        int errorCode = 0;
    };

    struct WaitDialogParam {
        QWidget* parent = nullptr;
        QString picturePath;
        QString text;
    };

    CDeviceLoginWaitEx() = default;

    // The handle, -1 on failure; the request comes back with its error pair.
    // GUI thread: it waits in a modal dialog that closes when the log-in ends.
    int LoginWithWaitDialog(LoginRequest& request, const WaitDialogParam& dialog);
    // The same on the calling thread, without a dialog.
    int LoginNoWait(LoginRequest& request);

    // The log-in itself; false when the device or recorder is not known.
    bool Login();

private:
    LoginRequest m_request;
    int m_nResult = -1;
};

} // namespace ParkingLot
