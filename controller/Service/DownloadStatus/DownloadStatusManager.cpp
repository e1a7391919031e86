/*
 * Owns the status kinds and schedules their downloads. Each kind lives in a ref-counted slot:
 * AddStatus registers the slot's address and asks for a run at once, a one-second timer compares
 * each registered kind's last run time with its period, and StopStatus unregisters, detaches and
 * hands the last reference to a priority task on the status thread. Work-status types pick their
 * slot and class through two switches on the resource type, and every start refuses a kind that
 * already runs. Dashboard overviews are stored under a mutex and announced on the notify loop.
 */
#include "controller/Service/DownloadStatus/DownloadStatusManager.h"

#include "controller/Service/DownloadStatus/CameraWorkStatus.h"
#include "controller/Service/DownloadStatus/CvrServerWorkStatus.h"
#include "controller/Service/DownloadStatus/DestroyDownloadStatusTask.h"
#include "controller/Service/DownloadStatus/DownloadDashBoardStatusOverview.h"
#include "controller/Service/DownloadStatus/EncDeviceOnlineStatus.h"
#include "controller/Service/DownloadStatus/EncDeviceWorkStatus.h"
#include "controller/Service/DownloadStatus/NVRServerWorkStatus.h"
#include "controller/Service/DownloadStatus/PESWorkStatus.h"
#include "controller/Service/DownloadStatus/SMSWorkStatus.h"
#include "controller/Service/DownloadStatus/SPMOnlineStatus.h"
#include "controller/Service/DownloadStatus/StorageServerWorkStatus.h"
#include "controller/Util/Timer.h"

#include <Plinth/Assert.h>
#include <Plinth/Error.h>

#include <algorithm>
#include <ctime>
#include <new>

namespace ParkingLot {
namespace {

// Second argument to SetLastError: one code for a kind that already runs, one for an unknown type
// or a -1 id.
constexpr int kErrAlreadyRunning = 2;
constexpr int kErrBadArgument = 3;

// WorkStatusSlot and NewWorkStatus switch on these same values, so a new type needs a case in
// both.
enum ResourceType {
    kEncodeDevice = 10001,
    kStorageServer = 20002,
    kStreamMediaServer = 20004,
    kCVRServer = 20012,
    kNVRServer = 20025,
    kParkEventServer = 20032,
};

// Whole seconds, the unit the periods of 30 and 180 are compared in.
std::int64_t SystemNow()
{
    return static_cast<std::int64_t>(std::time(nullptr));
}

} // namespace

CDownloadStatusManager::CDownloadStatusManager() : m_clock(&SystemNow) {}

CDownloadStatusManager::~CDownloadStatusManager()
{
    m_notifyFactory.RevokeAll();
}

void CDownloadStatusManager::SetClock(std::function<std::int64_t()> clock)
{
    std::lock_guard<std::mutex> guard(m_mutexClock);
    // An empty function falls back to the system clock, so Now never calls an empty std::function.
    m_clock = clock ? std::move(clock) : std::function<std::int64_t()>(&SystemNow);
}

std::int64_t CDownloadStatusManager::Now() const
{
    // The clock is copied under the lock and called outside it, so SetClock from another thread
    // cannot swap it mid-call.
    std::function<std::int64_t()> clock;
    {
        std::lock_guard<std::mutex> guard(m_mutexClock);
        clock = m_clock;
    }
    return clock();
}

// The lambda calls back into Now, so a later SetClock also changes the time every running status
// sees.
CBaseDownloadStatus::Clock CDownloadStatusManager::StatusClock()
{
    // The manager outlives every status it makes.
    return [this] { return Now(); };
}

bool CDownloadStatusManager::DoInit()
{
    (void)PLINTH_ASSERT(CalledOnValidThread());
    // The thread starts first because AddStatus asks each new kind to download right away.
    m_statusThread.Start();
    // These two kinds start with the manager; every other kind waits for its Start call. The
    // keep-alive uses the 30-second period, the online status 180.
    m_spEncDeviceOnlineStatus = new CEncDeviceOnlineStatus(&m_statusThread, kStatusPeriod, StatusClock());
    AddStatus(m_spEncDeviceOnlineStatus);
    m_spSPMOnlineStatus = new CSPMOnlineStatus(&m_statusThread, kSessionPeriod, StatusClock());
    AddStatus(m_spSPMOnlineStatus);
    // With nothrow new, a failed allocation makes DoInit return false, with both kinds already
    // registered and the thread running.
    m_pTimer.reset(new (std::nothrow) CTimer([this] { OnTimer(); }));
    if (!m_pTimer)
        return false;
    m_pTimer->Start(kTimerIntervalMs);
    return true;
}

bool CDownloadStatusManager::DoUninit()
{
    (void)PLINTH_ASSERT(CalledOnValidThread());
    // The timer stops first, so no tick walks the registered list while the slots are being
    // stopped.
    if (m_pTimer) {
        m_pTimer->Stop();
        m_pTimer.reset();
    }
    for (Slot* slot : {&m_spSPMOnlineStatus, &m_spEncDeviceOnlineStatus, &m_spEncDeviceWorkStatus,
                       &m_spCameraWorkStatus, &m_spStorageServerWorkStatus, &m_spCvrServerWorkStatus,
                       &m_spNVRServerWorkStatus, &m_spSMSWorkStatus, &m_spPESWorkStatus, &m_spDashBoardStatus})
        StopStatus(*slot);
    // The thread stops only after every destroy task has been posted to it.
    m_statusThread.Stop();
    return true;
}

void CDownloadStatusManager::AddStatus(Slot& slot)
{
    // The slot's address is registered, not the status, so the timer sees whatever the slot holds
    // later; an empty slot is registered but not run.
    m_vecRegistered.push_back(&slot);
    if (slot)
        slot->Download();
}

void CDownloadStatusManager::RemoveStatus(Slot& slot)
{
    // Matches by the held pointer, so it must run before StopStatus clears the slot.
    const auto it = std::find_if(m_vecRegistered.begin(), m_vecRegistered.end(),
                                 [&](const Slot* registered) { return registered->get() == slot.get(); });
    if (it != m_vecRegistered.end())
        m_vecRegistered.erase(it);
}

void CDownloadStatusManager::StopStatus(Slot& slot)
{
    if (!slot)
        return;
    RemoveStatus(slot);
    // Detach comes before the task, so a run already in progress can see IsDetached and stop
    // between records.
    slot->Detach();
    // Ahead of a queued run, which it cancels; the last reference then goes
    // on the status thread.
    m_statusThread.PostPriorityTask(new CDestroyDownloadStatusTask(slot.get()));
    // Clearing drops the slot's reference; the task's own reference keeps the status alive until
    // it runs.
    slot = Slot();
}

void CDownloadStatusManager::CheckStatus(Slot& slot, std::int64_t now)
{
    if (!slot)
        return;
    // Example: with a period of 180 and a last run at 1000, a tick at 1180 gives 180 and waits,
    // while 1181 gives 181 and runs.
    const std::int64_t elapsed = now - slot->GetLastRunTime();
    if (elapsed > static_cast<std::int64_t>(slot->GetPeriod()))
        slot->Download();
}

void CDownloadStatusManager::OnTimer()
{
    const std::int64_t now = Now();
    // A copy: the list does not change under the walk, but stays cheap to reason about.
    const std::vector<Slot*> registered = m_vecRegistered;
    for (Slot* slot : registered)
        CheckStatus(*slot, now);
}

CDownloadStatusManager::Slot* CDownloadStatusManager::WorkStatusSlot(int type)
{
    switch (type) {
    case kEncodeDevice: return &m_spEncDeviceWorkStatus;
    case kStorageServer: return &m_spStorageServerWorkStatus;
    case kStreamMediaServer: return &m_spSMSWorkStatus;
    case kCVRServer: return &m_spCvrServerWorkStatus;
    case kNVRServer: return &m_spNVRServerWorkStatus;
    case kParkEventServer: return &m_spPESWorkStatus;
    default: return nullptr;
    }
}

const CDownloadStatusManager::Slot* CDownloadStatusManager::WorkStatusSlot(int type) const
{
    return const_cast<CDownloadStatusManager*>(this)->WorkStatusSlot(type);
}

// Every work-status kind gets the 180-second period and the site id; StartWorkStatus reaches this
// only after WorkStatusSlot accepted the type.
CBaseDownloadStatus* CDownloadStatusManager::NewWorkStatus(int type, int siteId)
{
    switch (type) {
    case kEncodeDevice: return new CEncDeviceWorkStatus(&m_statusThread, kStatusPeriod, StatusClock(), siteId);
    case kStorageServer: return new CStorageServerWorkStatus(&m_statusThread, kStatusPeriod, StatusClock(), siteId);
    case kStreamMediaServer: return new CSMSWorkStatus(&m_statusThread, kStatusPeriod, StatusClock(), siteId);
    case kCVRServer: return new CCvrServerWorkStatus(&m_statusThread, kStatusPeriod, StatusClock(), siteId);
    case kNVRServer: return new CNVRServerWorkStatus(&m_statusThread, kStatusPeriod, StatusClock(), siteId);
    case kParkEventServer: return new CPESWorkStatus(&m_statusThread, kStatusPeriod, StatusClock(), siteId);
    default: return nullptr;
    }
}

bool CDownloadStatusManager::StartSlot(Slot& slot, CBaseDownloadStatus* pStatus)
{
    // StartSlot always returns true, so a start fails only on the checks before it.
    slot = pStatus;
    AddStatus(slot);
    return true;
}

bool CDownloadStatusManager::StartWorkStatus(int type, int siteId)
{
    (void)PLINTH_ASSERT(CalledOnValidThread());
    Slot* slot = WorkStatusSlot(type);
    if (!slot) {
        Plinth::Error::SetLastError(0, kErrBadArgument);
        return false;
    }
    // A second start is refused rather than replacing the kind, so a new site id needs a stop
    // first.
    if (*slot) {
        Plinth::Error::SetLastError(0, kErrAlreadyRunning);
        return false;
    }
    return StartSlot(*slot, NewWorkStatus(type, siteId));
}

void CDownloadStatusManager::StopWorkStatus(int type)
{
    (void)PLINTH_ASSERT(CalledOnValidThread());
    // An unknown type or an empty slot makes this a no-op.
    if (Slot* slot = WorkStatusSlot(type))
        StopStatus(*slot);
}

bool CDownloadStatusManager::StartCameraWorkStatus(int areaId, int mode)
{
    (void)PLINTH_ASSERT(CalledOnValidThread());
    // One camera download at a time; changing the area or mode needs StopCameraWorkStatus first.
    if (m_spCameraWorkStatus) {
        Plinth::Error::SetLastError(0, kErrAlreadyRunning);
        return false;
    }
    return StartSlot(m_spCameraWorkStatus,
                     new CCameraWorkStatus(&m_statusThread, kStatusPeriod, StatusClock(), areaId, mode));
}

void CDownloadStatusManager::StopCameraWorkStatus()
{
    (void)PLINTH_ASSERT(CalledOnValidThread());
    StopStatus(m_spCameraWorkStatus);
}

bool CDownloadStatusManager::StartDashBoardStatus(int cmsId)
{
    (void)PLINTH_ASSERT(CalledOnValidThread());
    if (m_spDashBoardStatus) {
        Plinth::Error::SetLastError(0, kErrAlreadyRunning);
        return false;
    }
    return StartSlot(m_spDashBoardStatus,
                     new CDownloadDashBoardStatusOverview(&m_statusThread, kStatusPeriod, StatusClock(), cmsId));
}

void CDownloadStatusManager::StopDashBoardStatus()
{
    (void)PLINTH_ASSERT(CalledOnValidThread());
    StopStatus(m_spDashBoardStatus);
}

void CDownloadStatusManager::RefreshDashBoardStatus()
{
    // Runs now whatever the last run time was, and does nothing when the dashboard is not started.
    if (m_spDashBoardStatus)
        m_spDashBoardStatus->Download();
}

void CDownloadStatusManager::RefreshOnlineStatus()
{
    if (m_spEncDeviceOnlineStatus)
        m_spEncDeviceOnlineStatus->Download();
    if (m_spSPMOnlineStatus)
        m_spSPMOnlineStatus->Download();
}

void CDownloadStatusManager::StartTimer()
{
    // Before DoInit or after DoUninit there is no timer, and this does nothing.
    if (m_pTimer)
        m_pTimer->Start(kTimerIntervalMs);
}

void CDownloadStatusManager::StopTimer()
{
    if (m_pTimer)
        m_pTimer->Stop();
}

bool CDownloadStatusManager::IsWorkStatusRunning(int type) const
{
    const Slot* slot = WorkStatusSlot(type);
    return slot && *slot;
}

bool CDownloadStatusManager::GetCameraWorkStatusKey(int& areaId, int& mode) const
{
    // Only StartCameraWorkStatus fills this slot, and always with a CCameraWorkStatus, which the
    // static_cast relies on.
    const auto* status = static_cast<const CCameraWorkStatus*>(m_spCameraWorkStatus.get());
    if (!status)
        return false;
    areaId = status->GetAreaId();
    mode = status->GetMode();
    return true;
}

bool CDownloadStatusManager::GetDashBoardStatusId(int& cmsId) const
{
    const auto* status = static_cast<const CDownloadDashBoardStatusOverview*>(m_spDashBoardStatus.get());
    if (!status)
        return false;
    cmsId = status->GetCmsId();
    return true;
}

bool CDownloadStatusManager::GetStatusOverview(StatusOverviewStruct& overview, int cmsId) const
{
    // -1 is the id SetStatusOverview never stores.
    if (cmsId == -1) {
        Plinth::Error::SetLastError(0, kErrBadArgument);
        return false;
    }
    // Pairs with the lock in SetStatusOverview on the status thread; the overview is copied out
    // under it.
    std::lock_guard<std::mutex> guard(m_mutexOverview);
    const auto it = m_mapOverview.find(cmsId);
    if (it == m_mapOverview.end())
        return false;
    overview = it->second;
    return true;
}

void CDownloadStatusManager::SetStatusOverview(const StatusOverviewStruct& overview, int cmsId)
{
    // -1 skips storing but still notifies, so observers hear of an update that GetStatusOverview
    // cannot return.
    if (cmsId != -1) {
        std::lock_guard<std::mutex> guard(m_mutexOverview);
        m_mapOverview[cmsId] = overview;
    }
    // Observers get only the id and type 0, not the overview, on the notify loop rather than the
    // status thread.
    CStatusOverviewObserver::Param param;
    param.id = cmsId;
    param.type = 0;
    Plinth::CMessageLoopForNotify::Instance().PostTask(
        m_notifyFactory.NewRunnableMethod(&CDownloadStatusManager::DoNotify, param));
}

void CDownloadStatusManager::DoNotify(const CStatusOverviewObserver::Param& param)
{
    NotifyObservers(&CStatusOverviewObserver::UpdateStatusOverview, param);
}

} // namespace ParkingLot
