#pragma once

#include <CorvelPlayWindow/controller/PTZ/PTZInfo.h>

#include <Livewell/PTZCtrlCamera.h>
#include <tessel/Types.h>

#include <QObject>

#include <shared_mutex>
#include <vector>

namespace CorvelPlayWindow {

// The slow reads of the PTZ command layer, run on its worker thread: the
// camera's preset list, a patrol's points and the lock status, cached for
// the bound camera and answered with signals. The cache is read by the GUI
// thread under a shared lock; every write takes it exclusively; no lock is
// held across a library call.
class CUpdatePTZInfoObj : public QObject {
    Q_OBJECT

public:
    explicit CUpdatePTZInfoObj(QObject* parent = nullptr);
    ~CUpdatePTZInfoObj() override;

    // GUI thread. A different identifier binds the three and clears the caches.
    void SetCamera(tessel::ID cameraId, tessel::IPTZState* state, Livewell::CPTZCtrlCamera* ptz);
    void GetPresetNames(tessel::ID cameraId, std::vector<PresetEntry>& presets) const;
    void GetPatrolInfo(tessel::ID cameraId, PatrolInfo& patrol) const;
    void GetPTZLockStatus(Livewell::PTZLockStatus& status) const;

public slots:
    void OnGetPresetNames(tessel::ID idCamera);
    void OnGetPatrolInfo(tessel::ID idCamera, long lCruiseIndex);
    void OnGetPTZStatus();
    void OnGetPresetAblity(tessel::ID idCamera);
    void OnGetPattenAblity(tessel::ID idCamera);

signals:
    void SignalGetPresetNameSuccess(tessel::ID idCamera);
    void SignalGetPresetNameFailed(tessel::ID idCamera, int iFirstCode, int iSecondCode);
    void SignalGetCruiseInfoSuccess(tessel::ID idCamera, long lIndex);
    void SignalGetCruiseInfoFailed(tessel::ID idCamera, long lIndex, int iFirstCode, int iSecondCode);
    void SignalGetPTZStatusSuccess();
    void SignalGetPresetAblitySuccess(tessel::ID idCamera);
    void SignalGetPresetAblityFailed(tessel::ID idCamera, int iFirstCode, int iSecondCode);
    void SignalGetPattenAblitySuccess(tessel::ID idCamera);
    void SignalGetPattenAblityFailed(tessel::ID idCamera, int iFirstCode, int iSecondCode);

private:
    mutable std::shared_mutex m_mutex;
    tessel::ID m_cameraId = static_cast<tessel::ID>(-1);
    tessel::IPTZState* m_state = nullptr;
    Livewell::CPTZCtrlCamera* m_ptz = nullptr;
    std::vector<PresetEntry> m_presets;
    tessel::ID m_presetsCamera = static_cast<tessel::ID>(-1);
    PatrolInfo m_patrol;
    tessel::ID m_patrolCamera = static_cast<tessel::ID>(-1);
    Livewell::PTZLockStatus m_lockStatus;
};

} // namespace CorvelPlayWindow
