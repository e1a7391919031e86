#pragma once

#include <Plinth/Export.h>
#include <Plinth/Noncopyable.h>

#include <memory>

namespace Plinth {

// A thread that calls Run at once and then once per period (an overlong round
// delays the next by a full period) until EndThread. A Run that returns false
// ends the thread.
class PLINTH_API CSingleBaseThread {
public:
    CSingleBaseThread();
    virtual ~CSingleBaseThread(); // derived classes end the thread themselves

    // False when the thread already runs.
    bool BeginThread(unsigned intervalMs);
    // Wakes the thread from its wait and returns when it has ended. From
    // inside Run it only asks the thread to end.
    void EndThread();
    bool IsThreadRunning() const;

protected:
    virtual bool Run() = 0;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace Plinth
