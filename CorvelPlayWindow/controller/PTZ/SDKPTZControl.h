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

    bool Control(int command, int stop, int speed);
    bool Preset(int command, int presetNo);
    bool Track(int command);
    bool Cruise(int command, unsigned char patrol, unsigned char point, unsigned short value);
    bool SelZoomIn(VNS_POINT_FRAME* frame);
    bool ManualTrack(float x, float y);
    bool FocusOnePush();
    bool ResetLens();

    bool RequestPresetNames();
    bool IsPresetNamesLoaded() const { return m_bPresetNamesLoaded; }
    QString GetPresetName(int presetNo) const;
    bool SetPresetName(const PresetInfo& info);
    bool DeletePreset(int presetNo);
    bool GetPresetInfo(PresetInfo& info, int presetNo);

    bool RequestPatrolInfo(int patrolNo);
    bool GetPatrolInfo(int patrolNo, VNS_CRUISEPOINT& points) const;

    bool RequestPTZStatus();
    bool GetPTZLockStatus(Livewell::PTZLockStatus& status);
    bool PTZLock(int seconds);
    bool PTZUnLock();
    bool UnLockAllPTZ(const std::vector<CameraPair>& cameras);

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

    tessel::IPTZState* State() const;
    void StartWorker();
    // The PTZ right of the bound camera, a refusal shown to the operator.
    bool Allowed();
    // Filters a direction start identical to the last one; resets on anything else.
    bool IsRepeatedMove(int command, int stop, int speed);
    // After a library call: a notice on failure, a log entry on success when asked.
    bool Report(bool ok, const QString& message, bool log);

    tessel::CameraStruct m_camera;
    QPointer<QWidget> m_noticeParent;
    std::unique_ptr<Livewell::CPTZCtrlCamera> m_ptz;
    int m_lastMoveCommand = 0;
    int m_lastMoveSpeed = -1;
    QSharedDataPointer<NameTable> m_names;
    bool m_bPresetNamesLoaded = false;
    PatrolInfo m_patrol;
    QThread m_worker;
    CUpdatePTZInfoObj m_info;
};

} // namespace CorvelPlayWindow
