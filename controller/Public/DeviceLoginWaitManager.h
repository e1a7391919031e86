#pragma once

#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>

#include <map>
#include <memory>
#include <shared_mutex>

namespace ParkingLot {

class CEncDevice;

// Starts the asynchronous log-ins of several encoding devices and collects
// their results. A wait ends when its device reports the end of a log-in
// (it is then removed and its result appended) or on CancelWait. GUI thread,
// except the completion reports, which arrive on the notification loop.
class CDeviceLoginWaitManager : public QObject {
    Q_OBJECT

public:
    struct LoginResult {
        int id = 0;
        int category = 0;
        int loginHandle = -1;
        int errorModule = 0;
        int errorCode = 0;
    };

    explicit CDeviceLoginWaitManager(QObject* parent = nullptr);
    // Stops listening to the devices; waits for a report being delivered.
    ~CDeviceLoginWaitManager() override;

    // False when a wait is still open, the lists differ in length or are
    // empty; otherwise true when at least one log-in was started.
    bool MultiNoWaitLogin(const QList<unsigned>& ids, const QList<int>& categories);
    bool MultiNoWaitLogin(const QPair<QList<unsigned>, QList<int>>& devices);

    // Ends every open wait with the device's current handle, or with the
    // error (0, 51) when it is not logged in.
    void CancelWait();
    // The quit: the open waits of every manager end as by CancelWait, and
    // from now on MultiNoWaitLogin starts nothing. Any thread.
    static void AbandonWaits();
    // The end of one log-in: the wait, when open, becomes a result.
    void SetLoginResult(int id, int category, int errorModule, int errorCode);

    int GetWaitCount() const;
    // Processes GUI events until no wait is open.
    void WaitAll();
    // WaitAll, then the handle of the first result (-1 when none).
    int GetFirstHandle();
    int GetResultCount() const;
    void GetResults(QList<LoginResult>& results) const;

private:
    class DeviceObserver;
    using WaitKey = QPair<int, int>; // id, category

    void AppendResult(const LoginResult& result);
    // The open waits become results (CancelWait's), and a WaitAll is woken.
    void EndWaits();
    // Listens to the device's log-in reports, once per device.
    void Observe(const std::shared_ptr<CEncDevice>& device);
    // Stops listening to every device; never under m_mutex.
    void ReleaseObservers();

    QMap<WaitKey, int> m_mapWait;
    QList<LoginResult> m_listResult;
    mutable std::shared_mutex m_mutex;

    std::unique_ptr<DeviceObserver> m_pObserver;
    std::map<unsigned, std::shared_ptr<CEncDevice>> m_mapObserved; // GUI thread only
};

} // namespace ParkingLot
