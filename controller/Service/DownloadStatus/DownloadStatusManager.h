#pragma once

#include "controller/Service/DownloadStatus/BaseDownloadStatus.h"
#include "controller/Service/DownloadStatus/StatusOverviewObserver.h"
#include "controller/Service/DownloadStatus/StatusOverviewStruct.h"
#include "logical/Common/BaseManager.h"
#include "logical/Common/ObserverableWrap.h"

#include <Plinth/MessageLoop.h>
#include <Plinth/RefCounted.h>
#include <Plinth/RunnableMethod.h>
#include <Plinth/Singleton.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace ParkingLot {

class CTimer;

// Keeps the console's picture of the site current after the log-in: the
// session keep-alive, the devices' online status and, while a status page
// asks for them, the work status of devices, cameras and servers and the
// dashboard overview. A one-second timer on the GUI thread schedules the
// kinds; their runs take turns on the manager's own thread. Every operation
// but SetStatusOverview belongs to the GUI thread.
class CDownloadStatusManager final : public CBaseManager,
                               public CObserverableWrap<CDownloadStatusManager, CStatusOverviewObserver>,
                               public Plinth::CSingleton<CDownloadStatusManager> {
    friend class Plinth::CSingleton<CDownloadStatusManager>;
    CDownloadStatusManager();

public:
    using Plinth::CSingleton<CDownloadStatusManager>::Instance;
    ~CDownloadStatusManager();

    static constexpr unsigned kSessionPeriod = 30;
    static constexpr unsigned kStatusPeriod = 180;
    static constexpr int kTimerIntervalMs = 1000;

    // Types 10001, 20002, 20004, 20012, 20025, 20032. False with last error
    // (0, 2) when the kind runs, (0, 3) for another type.
    bool StartWorkStatus(int type, int siteId);
    void StopWorkStatus(int type);
    // Mode 0: the cameras of the area; 2: every camera (area -1).
    bool StartCameraWorkStatus(int areaId, int mode);
    void StopCameraWorkStatus();
    bool StartDashBoardStatus(int cmsId);
    void StopDashBoardStatus();
    void RefreshDashBoardStatus();
    // Runs the device online status and the keep-alive now.
    void RefreshOnlineStatus();
    void StartTimer();
    void StopTimer();

    // What runs now, as the status pages see it: a work-status type, the
    // camera download's key and the dashboard's central server (false when
    // that download does not run).
    bool IsWorkStatusRunning(int type) const;
    bool GetCameraWorkStatusKey(int& areaId, int& mode) const;
    bool GetDashBoardStatusId(int& cmsId) const;

    // False for -1 (last error (0, 3)) and when none is kept.
    bool GetStatusOverview(StatusOverviewStruct& overview, int cmsId) const;
    // Status thread: keeps the overview (unless -1) and tells the observers.
    void SetStatusOverview(const StatusOverviewStruct& overview, int cmsId);

    // The timer's tick: posts a run of every registered kind whose period
    // has passed since its last run ended.
    void OnTimer();
    // Where "now" comes from (the system clock by default; empty restores it).
    void SetClock(std::function<std::int64_t()> clock);
    std::int64_t Now() const;
    // The thread the runs take turns on.
    Plinth::CMessageLoopWorkThread& StatusThread() { return m_statusThread; }

private:
    using Slot = Plinth::scoped_refptr<CBaseDownloadStatus>;

    bool DoInit() override;
    bool DoUninit() override;

    // The slot and a new status of a work-status type; null for another type.
    Slot* WorkStatusSlot(int type);
    const Slot* WorkStatusSlot(int type) const;
    CBaseDownloadStatus* NewWorkStatus(int type, int siteId);
    bool StartSlot(Slot& slot, CBaseDownloadStatus* pStatus);
    void AddStatus(Slot& slot);
    void RemoveStatus(Slot& slot);
    void StopStatus(Slot& slot);
    void CheckStatus(Slot& slot, std::int64_t now);
    CBaseDownloadStatus::Clock StatusClock();
    void DoNotify(const CStatusOverviewObserver::Param& param);

    // In declaration order: keep-alive, device online, device work, camera,
    // stream media, storage, CVR, NVR, park event server, dashboard.
    Slot m_spSPMOnlineStatus;
    Slot m_spEncDeviceOnlineStatus;
    Slot m_spEncDeviceWorkStatus;
    Slot m_spCameraWorkStatus;
    Slot m_spSMSWorkStatus;
    Slot m_spStorageServerWorkStatus;
    Slot m_spCvrServerWorkStatus;
    Slot m_spNVRServerWorkStatus;
    Slot m_spPESWorkStatus;
    Slot m_spDashBoardStatus;

    std::unique_ptr<CTimer> m_pTimer;
    Plinth::CMessageLoopWorkThread m_statusThread{"status"};
    std::vector<Slot*> m_vecRegistered; // checked by the timer, in order

    mutable std::mutex m_mutexOverview;
    std::map<int, StatusOverviewStruct> m_mapOverview;

    mutable std::mutex m_mutexClock;
    std::function<std::int64_t()> m_clock;

    Plinth::CScopedRunnableMethodFactory<CDownloadStatusManager> m_notifyFactory{this};
};

} // namespace ParkingLot
