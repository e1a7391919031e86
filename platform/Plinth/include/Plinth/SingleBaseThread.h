#pragma once

#include <Plinth/Export.h>
#include <Plinth/Noncopyable.h>

#include <memory>

namespace Plinth {

// A thread that calls Run at once and then once per period (an overlong round
// delays the next by a full period, unless SetStartLateRoundAtOnce) until
// EndThread. A Run that returns false ends the thread.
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

    // After a round longer than the period the next one starts at once and
    // the period counts from there, instead of a full period later: for a
    // thread whose rounds may fill nearly the whole period, where one late
    // round would otherwise double the next one's work. Off by default.
    void SetStartLateRoundAtOnce(bool atOnce);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace Plinth
