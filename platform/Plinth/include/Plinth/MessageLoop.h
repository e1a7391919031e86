#pragma once

#include <Plinth/Export.h>
#include <Plinth/Noncopyable.h>
#include <Plinth/Singleton.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

namespace Plinth {

class CTask;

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
    // Runs no further task, deletes the waiting ones, and returns when the
    // thread has ended. A task running at that moment finishes first.
    // From inside one of its own tasks it only asks the loop to end.
    void Stop();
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

private:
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

// Each loop exists once per process, here in this library: a plug-in that
// posts to a loop reaches the one the application started. (The program
// exports none of its symbols, so a copy made in the plug-in would be a
// second loop that nobody runs.)
extern template class CSingleton<CMessageLoopForCleanup>;
extern template class CSingleton<CMessageLoopForNetSDK>;
extern template class CSingleton<CMessageLoopForNotify>;

} // namespace Plinth
