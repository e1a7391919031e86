#pragma once

#include <Datawick/ClientAlarmEventPool.h>
#include <Datawick/Export.h>

#include <CorvelGUIToolkit/ObjectSingleton.h>

#include <tessel/IAlarm.h>
#include <tessel/ISystemConfig.h>
#include <tessel/Types.h>

#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <string>

class QWidget;

namespace tessel {
class ICmsManager;
class ILocalDataManager;
class ILogManager;
class IParkAlarmCenter;
class ISystemManager;
class IUserManager;
class IBaseDevice;
class ICamera;
class ICVRServerManager;
class IEncDeviceManager;
class INVRServerManager;
class ISMSManager;
class IStorageServerManager;
} // namespace tessel

namespace Datawick {

// The UI data library's models of the site. The console only empties them
// before a log-in's resources are dropped and reloads them (site switched)
// before the views reload; each call is recorded through the stand-in probe.
// The data managers also drop and reload every live logic and physical
// model (a dropped site deletes its list models).
class DATAWICK_API CSimulateLogicModel {
public:
    static void InitSimulateLogicModel(tessel::ICmsManager* cmsManager);
    static void UnInitSimulateLogicModel();
    static void ClearData();
};

class DATAWICK_API CLogicModelDataManager {
public:
    static void LoadAllLogicModelData();
    static void UnloadAllLogicModelData();
    static void SwitchSite();
};

class DATAWICK_API CPhysicalModelDataManager {
public:
    static void UnloadAllPhysicalModelData();
};

// The library's client controller: the console's manager interfaces for its
// models, and its alarm listener over the server managers. One per process
// (the toolkit's object singleton), created with a Qt parent (deleted with
// it) and deleted on the GUI thread. Screens listen to its relayed alarm
// highlights.
class DATAWICK_API CPublicClientController : public QObject,
                                             public CorvelGUIToolkit::CObjectSingleton<CPublicClientController> {
    Q_OBJECT
    friend class CorvelGUIToolkit::CObjectSingleton<CPublicClientController>;

public:
    ~CPublicClientController() override;

    // Creates the controller unless it exists; answers it either way. These
    // three live in the library, so the console and the plug-ins share them.
    static CPublicClientController* CreateInstance(QObject* parent);
    static bool Exists();
    // Null before CreateInstance and once the controller is gone.
    static CPublicClientController* Instance();
    static void DeleteInstance();
    static void InitControllerPark(tessel::ISystemManager* system, tessel::IUserManager* user,
                                   tessel::ILocalDataManager* localData, tessel::ILogManager* log,
                                   tessel::IParkAlarmCenter* alarmCenter, tessel::ICmsManager* cms);
    static void UninitController();
    static void InitAlarmListenerPark(tessel::IEncDeviceManager* encDevices, tessel::ISMSManager* sms,
                                      tessel::IStorageServerManager* storage, tessel::ICVRServerManager* cvr,
                                      tessel::INVRServerManager* nvr);
    static void UninitAlarmListener();

    // Whether the logged-in user holds a camera right (10001: preview) on
    // that camera: the host's provider answers when one is installed
    // (Datawick/ClientServiceProvider.h), else the user interface the console
    // handed InitControllerPark. With ShowRefusal a refusal is told to the operator
    // (the camera's name and the right's text at the bottom right of the
    // screen, also in the event list); HideRefusal refuses silently. False
    // without a controller, a user interface or a logged-in user. GUI thread.
    static bool CheckCameraOperRight(tessel::Permission::Type right, unsigned int cameraId,
                                     const std::string& cameraName, QWidget* parent,
                                     tessel::Permission::ShowNoPrivilegeWay way);
    // The host's camera state screen, through the host's provider (without
    // one, nothing shows).
    static void ShowCameraStatus(unsigned int cameraId);
    // The play window the operator addresses now (its window index; -1 at
    // start).
    static void SetControlWindowIndex(int index);
    static int GetControlWindowIndex();
    // The library's setting: play windows ask for the sub-stream in the
    // large divisions and the main stream otherwise. On by default.
    static bool IsEnableAutoSwitchStreamType();
    static void SetEnableAutoSwitchStreamType(bool enable);
    // The camera interface the library's models hold for that id; null when
    // none holds it. GUI thread.
    static tessel::ICamera* GetICameraByID(unsigned int cameraId);

    // The client services of play windows, answered by the host's provider
    // (Datawick/ClientServiceProvider.h). GUI thread unless noted.
    // The calling thread's last error of the outside libraries, worded by the
    // host; call it right after the refused call, on that thread.
    static QString GetErrorInfo();
    static void GetErrorCode(int& module, int& code); // any thread
    static QString GetErrorInfoByCode(int module, int code);
    static void WriteLiveViewLog(tessel::OperationLogStruct::LogType type, const tessel::CameraStruct& camera);
    static void WriteSnapshotLog(tessel::OperationLogStruct::LogType type, const tessel::CameraStruct& camera,
                                 std::string picturePath);
    static void WriteVideoLog(tessel::OperationLogStruct::LogType type, std::int64_t time,
                              const tessel::CameraStruct& camera, std::string videoPath, std::string picturePath,
                              std::int64_t begin, std::int64_t end);
    static void WritePlaybackLog(tessel::OperationLogStruct::LogType type, const tessel::CameraStruct& camera);
    static void WritePlayBackTagOperateLog(tessel::OperationLogStruct::LogType type,
                                           const tessel::CameraStruct& camera);
    static bool IsShowPlayWindowToolbar();
    static tessel::ISystemConfig::DisplayScale GetPlayWindowScaleType();
    // Camera id first, central server second.
    static tessel::ICamera* GetICameraByCmsIDAndCameraID(unsigned int cameraId, unsigned int cmsId);
    static tessel::IBaseDevice* GetIDeviceByID(unsigned int deviceId, tessel::Device::DeviceCategory category);
    static bool CheckCameraTime(tessel::ICamera* camera, QWidget* parent);
    static void ShowSingleObjArmCtrlWindow(tessel::IAlarm::ObjectType type, unsigned int cameraId, QWidget* parent);
    static bool FindPictureFileByPath(tessel::PictureFileStruct& picture, const std::string& path);

    // The host's alarm listening, announced into the library. Listening
    // began or ended: GUI thread; each emits its signal when the state
    // changes (the state is kept without a controller too). An alarm event:
    // any thread; emitted as SignalClientAlarmEvent on the GUI thread, for
    // receivers there, while listening (dropped without an application or
    // when listening ended before it got there).
    static void AnnounceListenStarted();
    static void AnnounceListenStopped();
    static bool IsAlarmListening();
    static void AnnounceClientAlarmEvent(const CClientAlarmEventPool::Param& event);

Q_SIGNALS:
    // Relayed from the host: the play windows' display settings changed, an
    // alarm event (a CClientAlarmEventPool) arrived, alarm listening began or ended.
    void SignalScaleTypeChanged();
    void SignalEnablePlayWindowToolBarChanged(bool enable);
    void SignalClientAlarmEvent(QObject* alarmEvent);
    void SignalListenStarted();
    void SignalListenStopped();

public:

Q_SIGNALS:
    // A car-park alarm about a plate record: its record id, then the two texts
    // of the plate's highlight mark (vehicle list name and colour). The
    // real-time alarm list relays its own signal of this name here.
    void SignalNotifyParkingLotAlarm(QStringList& listNotifyInfo);
    // The same for the alarms of every other source (the plate plug-in's
    // plates).
    void SignalNotifyLPRAlarm(QStringList& listNotifyInfo);
    // A notice that belongs in the console's event list as well
    // (CInformationMgr::ShowInfoAtRightBottomANDAddEvent).
    void SignalAddEvent(const QString& text);

private:
    explicit CPublicClientController(QObject* parent);
};

} // namespace Datawick
