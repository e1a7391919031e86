#pragma once

#include <Datawick/Export.h>

#include <tessel/Types.h>

#include <QList>
#include <QObject>

#include <future>
#include <memory>
#include <mutex>
#include <vector>

namespace Datawick {

// Logs devices in through the host's provider without blocking the GUI
// thread, and hands out the results once the log-ins have ended: a wait
// starts them (NoWaitLogin), runs EmptyWaiteFunction off the GUI thread
// behind a busy dialog, and reads the result. Made for one wait.
class DATAWICK_API CDeviceLoginWaitManager : public QObject {
    Q_OBJECT

public:
    struct LoginResult {
        unsigned deviceId = static_cast<unsigned>(-1);
        int category = tessel::Device::EncodeDevice;
        int result = -1; // the log-in handle; -1 failed
        int errorModule = 0;
        int errorCode = 0;
    };

    explicit CDeviceLoginWaitManager(QObject* parent);
    // Waits for the log-ins it started.
    ~CDeviceLoginWaitManager() override;

    // Starts the device's log-in and answers true; false when none was
    // started: the device is logged in already (its handle becomes the
    // result) or a log-in of it is listed.
    bool NoWaitLogin(unsigned deviceId, tessel::Device::DeviceCategory category);
    // Waits until every log-in started has ended; the result of the last one
    // listed, -1 without any. Any thread; again afterwards, the same answer.
    int EmptyWaiteFunction();
    // The result held when the list holds exactly one log-in and it is of
    // this device, else -1.
    int GetSingleResult(unsigned deviceId, int category) const;
    QList<LoginResult> GetResults() const;

private:
    struct Pending {
        std::size_t index; // into m_results
        std::future<LoginResult> done;
    };

    mutable std::mutex m_mutex;
    std::vector<LoginResult> m_results;
    std::vector<Pending> m_pending;
};

} // namespace Datawick
