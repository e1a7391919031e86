#pragma once

#include <Plinth/Export.h>
#include <Plinth/Noncopyable.h>
#include <Plinth/Singleton.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace Plinth {

class CTask;
class CMessageLoopWorkThread;

PLINTH_API bool DrainWorkLoops(std::chrono::milliseconds bound, const std::function<void()>& atBound);

// A queue of tasks. Posting hands the task over for good: the loop runs it
// once and deletes it, or deletes it unrun when it cannot take it (the post
// then returns false) or when it stops with the task still waiting.
class PLINTH_API CMessageLoopBase : public CNoncopyable {
public:
    virtual ~CMessageLoopBase();

    // FIFO among ordinary tasks.
    virtual bool PostTask(CTask* task) = 0;
    // Runs before every ordinary task already waiting (FIFO among priority tasks).
    virtual bool PostPriorityTask(CTask* task) = 0;
};

// A thread running a message loop.
class PLINTH_API CMessageLoopWorkThread : public CMessageLoopBase {
public:
    explicit CMessageLoopWorkThread(std::string name = std::string());
    ~CMessageLoopWorkThread() override; // stops the thread

    // Starts the thread; false when it already runs or cannot start.
    bool Start();
    // Runs no further task, deletes the waiting ones (logging how many), and
    // returns when the thread has ended. A task running at that moment
    // finishes first. From inside one of its own tasks it only asks the loop
    // to end.
    void Stop();
    // Stop, waiting at most `grace` for the task running at that moment.
    // A task still running then is left to end on its own thread (logged;
    // the next Start runs a fresh thread): false.
    bool StopWithin(std::chrono::milliseconds grace);
    bool IsRunning() const;

    bool PostTask(CTask* task) override;
    bool PostPriorityTask(CTask* task) override;

    // True on the loop's own thread.
    bool IsCurrentThread() const;
    // Waits until every task posted before the call has run (or the loop
    // stopped); false on time-out. Not from the loop's own thread.
    bool WaitForIdle(std::chrono::milliseconds timeout = std::chrono::seconds(10));
    std::size_t PendingCount() const;
    const std::string& Name() const;

    // Deletes unrun the waiting tasks marked DroppedAtQuit; how many.
    std::size_t DropQueuedAtQuit();
    // True while DrainWorkLoops waits for the tasks posted before it (its
    // marker is queued behind them).
    bool IsDrainWaiting() const;
    // On a loop's thread: true once a drain gave up on the task running
    // there. Its call was aborted; its result must be dropped.
    static bool CurrentTaskAbandoned();

private:
    friend bool DrainWorkLoops(std::chrono::milliseconds bound, const std::function<void()>& atBound);

    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

// The process-wide loops started by the application.
class PLINTH_API CMessageLoopForCleanup : public CMessageLoopWorkThread,
                                          public CSingleton<CMessageLoopForCleanup> {
    friend class CSingleton<CMessageLoopForCleanup>;
    CMessageLoopForCleanup() : CMessageLoopWorkThread("cleanup") {}

public:
    using CSingleton<CMessageLoopForCleanup>::Instance;
};

class PLINTH_API CMessageLoopForNetSDK : public CMessageLoopWorkThread,
                                         public CSingleton<CMessageLoopForNetSDK> {
    friend class CSingleton<CMessageLoopForNetSDK>;
    CMessageLoopForNetSDK() : CMessageLoopWorkThread("netsdk") {}

public:
    using CSingleton<CMessageLoopForNetSDK>::Instance;
};

// Observer notifications run here, one at a time.
class PLINTH_API CMessageLoopForNotify : public CMessageLoopWorkThread,
                                         public CSingleton<CMessageLoopForNotify> {
    friend class CSingleton<CMessageLoopForNotify>;
    CMessageLoopForNotify() : CMessageLoopWorkThread("notify") {}

public:
    using CSingleton<CMessageLoopForNotify>::Instance;
};

// The work loops: each module's requests that may wait for a peer's
// time-outs, or for slow file work, one task at a time in the order posted,
// never on the GUI thread. The application starts them after the loops
// above and drains them before its logical layer goes (DrainWorkLoops).

// The plate module's requests on the event-server link.
class PLINTH_API CMessageLoopForPlateLink : public CMessageLoopWorkThread,
                                            public CSingleton<CMessageLoopForPlateLink> {
    friend class CSingleton<CMessageLoopForPlateLink>;
    CMessageLoopForPlateLink() : CMessageLoopWorkThread("plate-link") {}

public:
    using CSingleton<CMessageLoopForPlateLink>::Instance;
};

// The alarm module's opening and closing at the event server.
class PLINTH_API CMessageLoopForAlarmLink : public CMessageLoopWorkThread,
                                            public CSingleton<CMessageLoopForAlarmLink> {
    friend class CSingleton<CMessageLoopForAlarmLink>;
    CMessageLoopForAlarmLink() : CMessageLoopWorkThread("alarm-link") {}

public:
    using CSingleton<CMessageLoopForAlarmLink>::Instance;
};

// The alarm window's picture reads and writes and its acknowledgements.
class PLINTH_API CMessageLoopForAlarmWindow : public CMessageLoopWorkThread,
                                              public CSingleton<CMessageLoopForAlarmWindow> {
    friend class CSingleton<CMessageLoopForAlarmWindow>;
    CMessageLoopForAlarmWindow() : CMessageLoopWorkThread("alarm-window") {}

public:
    using CSingleton<CMessageLoopForAlarmWindow>::Instance;
};

// Finishing the live views' recordings (opening, reading and renaming files).
class PLINTH_API CMessageLoopForRecordFinish : public CMessageLoopWorkThread,
                                               public CSingleton<CMessageLoopForRecordFinish> {
    friend class CSingleton<CMessageLoopForRecordFinish>;
    CMessageLoopForRecordFinish() : CMessageLoopWorkThread("record-finish") {}

public:
    using CSingleton<CMessageLoopForRecordFinish>::Instance;
};

// The work loops, in the order they start.
PLINTH_API std::vector<CMessageLoopWorkThread*> WorkLoops();
PLINTH_API void StartWorkLoops();
// The quit: drops the waiting work marked DroppedAtQuit, lets the loops run
// the rest until `bound` has passed, then stops them; what still waits then
// goes unrun (Stop logs it). A task still running at the bound is abandoned
// (logged): `atBound` runs once to abort the calls such tasks wait in, and
// each loop then gets a short grace before its thread is left behind. True
// when every loop was done in time. Not from a work loop.
PLINTH_API bool DrainWorkLoops(std::chrono::milliseconds bound, const std::function<void()>& atBound = {});

// Each loop exists once per process, here in this library: a plug-in that
// posts to a loop reaches the one the application started. (The program
// exports none of its symbols, so a copy made in the plug-in would be a
// second loop that nobody runs.)
extern template class CSingleton<CMessageLoopForCleanup>;
extern template class CSingleton<CMessageLoopForNetSDK>;
extern template class CSingleton<CMessageLoopForNotify>;
extern template class CSingleton<CMessageLoopForPlateLink>;
extern template class CSingleton<CMessageLoopForAlarmLink>;
extern template class CSingleton<CMessageLoopForAlarmWindow>;
extern template class CSingleton<CMessageLoopForRecordFinish>;

} // namespace Plinth
