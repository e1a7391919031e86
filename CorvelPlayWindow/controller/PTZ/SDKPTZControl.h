#pragma once

#include <CorvelPlayWindow/controller/PTZ/PTZInfo.h>
#include <CorvelPlayWindow/controller/PTZ/UpdatePTZInfoObj.h>

#include <Livewell/PTZCtrlCamera.h>
#include <tessel/Types.h>

#include <QObject>
#include <QPointer>
#include <QSharedDataPointer>
#include <QString>
#include <QThread>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tessel {
class ICamera;
class IPTZState;
} // namespace tessel

namespace CorvelPlayWindow {

// What a PTZ panel and its lock window call to steer one camera: each
// action one call of the live-view library's PTZ object, a failure told to
// the operator, an operation-log entry for what moves the camera, and per
// camera the preset names and the points of one patrol (read on a worker
// thread). GUI thread only.
//
// Device exchanges can wait for the connect time, so they run on the
// layer's own command thread, one at a time in the order they were asked.
// A command answers at once whether it went out (false: no camera, or the
// right refused); its result follows on the GUI thread, in order: the notice
// or log entry first, then `done` (with the GUI thread's last error set to
// the device's on failure). `done` is dropped when the layer was bound to
// another camera since, and nothing follows once the layer is destroyed
// (queued stops still go out).
class CSDKPTZControl : public QObject {
    Q_OBJECT

public:
    // Camera identifier and central server identifier, as the camera look-up takes them.
    using CameraPair = std::pair<int, int>;
    static constexpr int kPresetCount = 256;

    explicit CSDKPTZControl(QWidget* noticeParent);
    ~CSDKPTZControl() override;

    bool SetCamera(tessel::ICamera* camera);
    tessel::ICamera* GetCamera() const;
    bool HasCamera() const;
    bool IsPTZConnected();
    void StopInfoThread();

    using Done = std::function<void(bool ok)>;

    bool Control(int command, int stop, int speed, Done done = Done());
    bool Preset(int command, int presetNo, Done done = Done());
    bool Track(int command, Done done = Done());
    bool Cruise(int command, unsigned char patrol, unsigned char point, unsigned short value, Done done = Done());
    bool SelZoomIn(VNS_POINT_FRAME* frame, Done done = Done());
    bool ManualTrack(float x, float y, Done done = Done());
    bool FocusOnePush(Done done = Done());
    bool ResetLens(Done done = Done());
    // No command sent whose result has not been handled yet.
    bool IsIdle() const { return m_pending == 0; }

    bool RequestPresetNames();
    bool IsPresetNamesLoaded() const { return m_bPresetNamesLoaded; }
    QString GetPresetName(int presetNo) const;
    bool SetPresetName(const PresetInfo& info);
    bool DeletePreset(int presetNo);
    bool GetPresetInfo(PresetInfo& info, int presetNo);

    bool RequestPatrolInfo(int patrolNo);
    bool GetPatrolInfo(int patrolNo, VNS_CRUISEPOINT& points) const;

    bool RequestPTZStatus();
    // The status of the last poll (RequestPTZStatus), not asked of the device.
    bool GetPTZLockStatus(Livewell::PTZLockStatus& status);
    bool PTZLock(int seconds, Done done = Done());
    bool PTZUnLock(Done done = Done());
    bool UnLockAllPTZ(const std::vector<CameraPair>& cameras, Done done = Done());

    bool IsAutoPanOn() const;
    bool SetAutoPanOn(bool on, int speed);
    bool IsLightOn() const;
    void SetLightOn(bool on);
    bool IsWiperOn() const;
    void SetWiperOn(bool on);
    bool IsRecordingPattern() const;
    void SetRecordingPattern(bool on);
    bool IsRunningPattern() const;
    void SetRunningPattern(bool on);
    bool IsRunningPatrol() const;
    void SetRunningPatrol(bool on);

    // The camera's record as bound (default when none).
    const tessel::CameraStruct& CameraRecord() const { return m_camera; }

signals:
    void SignalGetPresetNamesSuc();
    void SignalGetPatrolInfoSuc();
    void SignalGetPatrolInfoFailed();
    void SignalRequestPTZStatusSuccess();
    void SignalGetAllPresetNames(tessel::ID idCamera);
    void SignalGetPatrolInfo(tessel::ID idCamera, long lCruiseIndex);
    void SignalRequestPTZStatus();
    void SignalSetCamera(tessel::ICamera* pCamera);

public slots:
    void OnGetPresetNameSuccess(tessel::ID idCamera);
    void OnGetPresetNameFailed(tessel::ID idCamera, int iFirstCode, int iSecondCode);
    void OnGetCruiseInfoSuccess(tessel::ID idCamera, long lIndex);
    void OnGetCruiseInfoFailed(tessel::ID idCamera, long lIndex, int iFirstCode, int iSecondCode);
    void OnGetPTZStatusSuccess();

private:
    struct NameTable : QSharedData {
        std::vector<std::string> names = std::vector<std::string>(kPresetCount);
    };

    struct CommandQueue;
    using Call = std::function<bool()>;

    tessel::IPTZState* State() const;
    void StartWorker();
    // Queues `call` on the command thread; `report` (message, log) and
    // `done` follow on the GUI thread.
    void Submit(Call call, bool stop, const QString& message, bool report, bool log, Done done);
    // The PTZ right of the bound camera, a refusal shown to the operator.
    bool Allowed();
    // Filters a direction start identical to the last one; resets on anything else.
    bool IsRepeatedMove(int command, int stop, int speed);
    // After a library call: a notice on failure, a log entry on success when asked.
    bool Report(bool ok, const QString& message, bool log);
    bool Report(bool ok, const tessel::CameraStruct& camera, const QString& message, bool log);

    tessel::CameraStruct m_camera;
    QPointer<QWidget> m_noticeParent;
    std::shared_ptr<Livewell::CPTZCtrlCamera> m_ptz;
    // The object the command thread steers the bound camera with; a new one
    // per binding, so commands queued for a camera still reach it.
    std::shared_ptr<Livewell::CPTZCtrlCamera> m_commands;
    std::unique_ptr<CommandQueue> m_queue;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    unsigned m_generation = 0;
    int m_pending = 0;
    int m_lastMoveCommand = 0;
    int m_lastMoveSpeed = -1;
    QSharedDataPointer<NameTable> m_names;
    bool m_bPresetNamesLoaded = false;
    PatrolInfo m_patrol;
    // The info reads' thread and worker; handed to the cleanup loop when stopped.
    QThread* m_worker = nullptr;
    CUpdatePTZInfoObj* m_info = nullptr;
};

} // namespace CorvelPlayWindow
