#pragma once

#include <Plinth/NonThreadSafe.h>
#include <Plinth/RefCounted.h>
#include <Plinth/RunnableMethod.h>

#include <atomic>
#include <cstdint>
#include <functional>

namespace Plinth {
class CMessageLoopBase;
}

namespace ParkingLot {

// One kind of periodic status download. Reference-counted: the manager's
// slot, a queued run and the destroy task each hold it. At most one run is
// queued or running; a detached status posts no more runs and a run in
// progress stops at its next record.
class CBaseDownloadStatus : public Plinth::CRefCountedThreadSafe<CBaseDownloadStatus>,
                            public Plinth::CNonThreadSafe {
public:
    // Seconds since 1970.
    using Clock = std::function<std::int64_t()>;

    CBaseDownloadStatus(Plinth::CMessageLoopBase* pLoop, unsigned nPeriod, Clock clock);

    // Posts one run unless detached or a run is pending. GUI thread.
    bool Download();
    void Detach();
    bool IsDetached() const;
    bool HasPendingRun() const;
    // The end of the last run; -1 before the first one ended.
    std::int64_t GetLastRunTime() const;
    unsigned GetPeriod() const { return m_nPeriod; }

    // One run, on the status thread.
    void Run();
    // Cancels a run still queued; on the status thread.
    void CancelRuns();

    // Called with every status as it is destroyed (tests watch the thread).
    using DestroyHook = std::function<void(const CBaseDownloadStatus*)>;
    static void SetDestroyHook(DestroyHook hook);

protected:
    friend class Plinth::CRefCountedThreadSafe<CBaseDownloadStatus>;
    virtual ~CBaseDownloadStatus();

    // The kind's download.
    virtual void DownloadEIT() = 0;

private:
    std::atomic<Plinth::CMessageLoopBase*> m_pLoop;
    std::atomic<std::int64_t> m_tmLastRun{-1};
    const unsigned m_nPeriod;
    const Clock m_clock;
    Plinth::CScopedRunnableMethodFactory<CBaseDownloadStatus> m_runFactory{this};
};

} // namespace ParkingLot
