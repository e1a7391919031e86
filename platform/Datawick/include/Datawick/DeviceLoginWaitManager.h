#pragma once

#include <Datawick/Export.h>

#include <QObject>
#include <QString>

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <utility>

class QWidget;

namespace Datawick {

// The log-in of a device or recorder before work that needs it: an
// encoding device (category 10001), a CVR (20012) or an NVR (20025),
// reached through the interfaces the console handed the library
// (CPublicClientController::InitAlarmListenerPark). A log-in that has to be
// waited for is waited for on a pool thread behind the toolkit's modal wait
// dialog, so the GUI keeps serving events. Results are log-in handles (0 for
// a recorder logged in without one); -1 is a failure.
class DATAWICK_API CDeviceLoginWaitManager : public QObject {
    Q_OBJECT

public:
    using WaitFunction = int (CDeviceLoginWaitManager::*)();

    // How long the waiting function waits for a log-in at most.
    static constexpr int kLoginWaitMs = 30000;

    explicit CDeviceLoginWaitManager(QObject* parent = nullptr);
    // Stops listening to what it logged in; waits for a report being delivered.
    ~CDeviceLoginWaitManager() override;

    // The quit: every wait of every waiter ends at once with -1, and from
    // now on nothing is waited for; log-ins still running go on, and what
    // they report is dropped. Any thread.
    static void AbandonWaits();

    // GUI thread. When waiter's NoWaitLogin(id, category) answers true,
    // function runs on a pool thread while a modal CChaseDialog (parent,
    // picture, text) is shown, and its result is the answer; otherwise the
    // answer is the stored result of that log-in, or -1.
    int WaitLogin(unsigned int id, int category, CDeviceLoginWaitManager* waiter, WaitFunction function,
                  QWidget* parent, const QString& picturePath, const QString& text);

    // Starts the log-in without waiting. True when one now runs (pending);
    // false when its result is stored already (logged in before: its
    // handle; unknown, or not started: -1).
    bool NoWaitLogin(unsigned int id, int category);
    // The waiting function: waits (at most kLoginWaitMs) until the pending
    // log-ins have ended; the result of the last one asked for.
    int EmptyWaiteFunction();
    // The stored result of that log-in; -1 when none.
    int GetLoginResult(unsigned int id, int category) const;
    int GetPendingCount() const;

private:
    class Watch;
    using Key = std::pair<unsigned int, int>;

    void Finish(const Key& key, int result);
    // Ends the pending log-ins with -1; under the registry's lock.
    void Abandon();
    // Stops listening and gives the adapters back; GUI thread, never under m_mutex.
    void ReleaseWatches();

    mutable std::mutex m_mutex;
    std::condition_variable m_cvDone;
    std::map<Key, int> m_mapResults;   // ended log-ins
    std::map<Key, bool> m_mapPending;  // running log-ins; true once ended
    std::map<Key, std::unique_ptr<Watch>> m_mapWatches; // GUI thread
    Key m_lastKey{0, 0};
};

} // namespace Datawick
