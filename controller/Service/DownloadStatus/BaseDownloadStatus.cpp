/*
 * Drives one periodic status kind. Download posts a single Run to the status loop through a scoped
 * factory; Run calls the subclass's DownloadEIT and then records the clock time. Detach clears the
 * loop pointer so no further runs are posted. A process-wide destroy hook, guarded by its own
 * mutex, is called from the destructor.
 */
#include "controller/Service/DownloadStatus/BaseDownloadStatus.h"

#include <Plinth/MessageLoop.h>

#include <mutex>
#include <utility>

namespace ParkingLot {
namespace {

std::mutex& HookMutex()
{
    // A function-local static is initialized once, thread-safely, on first use.
    static std::mutex mutex;
    return mutex;
}

CBaseDownloadStatus::DestroyHook& TheHook()
{
    static CBaseDownloadStatus::DestroyHook hook;
    return hook;
}

} // namespace

CBaseDownloadStatus::CBaseDownloadStatus(Plinth::CMessageLoopBase* pLoop, unsigned nPeriod, Clock clock)
    : m_pLoop(pLoop), m_nPeriod(nPeriod), m_clock(std::move(clock))
{
}

CBaseDownloadStatus::~CBaseDownloadStatus()
{
    DestroyHook hook;
    {
        std::lock_guard<std::mutex> guard(HookMutex());
        // Copied under the lock and called outside it, so a hook that calls SetDestroyHook does
        // not deadlock.
        hook = TheHook();
    }
    if (hook)
        hook(this);
}

void CBaseDownloadStatus::SetDestroyHook(DestroyHook hook)
{
    std::lock_guard<std::mutex> guard(HookMutex());
    TheHook() = std::move(hook);
}

bool CBaseDownloadStatus::Download()
{
    Plinth::CMessageLoopBase* pLoop = m_pLoop.load();
    // HasPendingTasks keeps at most one run queued: a second Download while one waits returns
    // false.
    if (!pLoop || m_runFactory.HasPendingTasks())
        return false;
    // The task does nothing once the status revoked its runs or is gone.
    return pLoop->PostTask(m_runFactory.NewRunnableMethod(&CBaseDownloadStatus::Run));
}

void CBaseDownloadStatus::Detach()
{
    m_pLoop.store(nullptr);
}

bool CBaseDownloadStatus::IsDetached() const
{
    return m_pLoop.load() == nullptr;
}

bool CBaseDownloadStatus::HasPendingRun() const
{
    return m_runFactory.HasPendingTasks();
}

std::int64_t CBaseDownloadStatus::GetLastRunTime() const
{
    return m_tmLastRun.load();
}

void CBaseDownloadStatus::Run()
{
    DownloadEIT();
    // Stamped after DownloadEIT returns, including when it returned early on an error or a detach.
    m_tmLastRun.store(m_clock());
}

void CBaseDownloadStatus::CancelRuns()
{
    m_runFactory.RevokeAll();
}

} // namespace ParkingLot
