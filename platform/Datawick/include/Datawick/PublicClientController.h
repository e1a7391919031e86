/*
 * Declares the singleton QObject that records two sets of manager interface pointers for the UI
 * data library: the park set, passed to InitControllerPark, and the alarm-listener set, passed to
 * InitAlarmListenerPark. Each set has its own initialised flag, and each Init call is paired with
 * its own Uninit call. The getters return the structs by value, so a caller gets a snapshot of the
 * pointers rather than a reference into the controller.
 */
#pragma once

#include <Datawick/Export.h>

#include <CorvelGUIToolkit/ObjectSingleton.h>

#include <QObject>

namespace tessel {
class ISystemManager;
class IUserManager;
class ILocalDataManager;
class ILogManager;
class IParkAlarmCenter;
class ICmsManager;
class IEncDeviceManager;
class ISMSManager;
class IStorageServerManager;
class ICVRServerManager;
class INVRServerManager;
} // namespace tessel

namespace Datawick {

// The UI data library's client controller: it keeps the console's manager
// interfaces for the library's models and alarm listener. Created and
// deleted on the GUI thread.
class DATAWICK_API CPublicClientController : public QObject,
                                             public CorvelGUIToolkit::CObjectSingleton<CPublicClientController> {
    Q_OBJECT

public:
    // Every member defaults to null, so a struct that nothing has filled holds only nulls.
    struct ParkInterfaces {
        tessel::ISystemManager* system = nullptr;
        tessel::IUserManager* user = nullptr;
        tessel::ILocalDataManager* localData = nullptr;
        tessel::ILogManager* log = nullptr;
        tessel::IParkAlarmCenter* alarmCenter = nullptr;
        tessel::ICmsManager* cms = nullptr;
    };
    // Like ParkInterfaces, every pointer starts null.
    struct AlarmListenerInterfaces {
        tessel::IEncDeviceManager* encDevice = nullptr;
        tessel::ISMSManager* sms = nullptr;
        tessel::IStorageServerManager* storage = nullptr;
        tessel::ICVRServerManager* cvr = nullptr;
        tessel::INVRServerManager* nvr = nullptr;
    };

    explicit CPublicClientController(QObject* parent = nullptr);
    ~CPublicClientController() override;

    bool InitControllerPark(tessel::ISystemManager* system, tessel::IUserManager* user,
                            tessel::ILocalDataManager* localData, tessel::ILogManager* log,
                            tessel::IParkAlarmCenter* alarmCenter, tessel::ICmsManager* cms);
    void UninitController();
    bool InitAlarmListenerPark(tessel::IEncDeviceManager* encDevice, tessel::ISMSManager* sms,
                               tessel::IStorageServerManager* storage, tessel::ICVRServerManager* cvr,
                               tessel::INVRServerManager* nvr);
    void UninitAlarmListener();

    // Reads the stored flag only; it does not check whether any stored pointer is non-null.
    bool IsControllerInitialised() const { return m_bController; }
    bool IsAlarmListenerInitialised() const { return m_bAlarmListener; }
    // What the last Init calls were handed (kept after the Uninit calls).
    ParkInterfaces GetParkInterfaces() const { return m_park; }
    AlarmListenerInterfaces GetAlarmListenerInterfaces() const { return m_alarmListener; }

private:
    // Default-constructed with every pointer null and returned by value from GetParkInterfaces.
    ParkInterfaces m_park;
    AlarmListenerInterfaces m_alarmListener;
    // Both flags start false, so a newly constructed controller reports neither part as
    // initialised.
    bool m_bController = false;
    bool m_bAlarmListener = false;
};

} // namespace Datawick
