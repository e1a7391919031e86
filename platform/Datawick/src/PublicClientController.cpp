/*
 * Keeps the controller's two sets of interfaces and whether each set is active. InitControllerPark
 * and InitAlarmListenerPark store the given pointers, set their flag and always report success.
 * The uninit calls only clear the flag, so the stored pointers stay until the next init overwrites
 * them.
 */
#include <Datawick/PublicClientController.h>

namespace Datawick {

CPublicClientController::CPublicClientController(QObject* parent) : QObject(parent) {}

CPublicClientController::~CPublicClientController() = default;

bool CPublicClientController::InitControllerPark(tessel::ISystemManager* system, tessel::IUserManager* user,
                                                 tessel::ILocalDataManager* localData, tessel::ILogManager* log,
                                                 tessel::IParkAlarmCenter* alarmCenter, tessel::ICmsManager* cms)
{
    // Pointers are stored as given, nulls included; no argument is checked.
    m_park = ParkInterfaces{system, user, localData, log, alarmCenter, cms};
    m_bController = true;
    return true;
}

void CPublicClientController::UninitController()
{
    m_bController = false;
}

bool CPublicClientController::InitAlarmListenerPark(tessel::IEncDeviceManager* encDevice, tessel::ISMSManager* sms,
                                                    tessel::IStorageServerManager* storage,
                                                    tessel::ICVRServerManager* cvr, tessel::INVRServerManager* nvr)
{
    // The whole set is replaced at once, like the park interfaces above.
    m_alarmListener = AlarmListenerInterfaces{encDevice, sms, storage, cvr, nvr};
    m_bAlarmListener = true;
    return true;
}

void CPublicClientController::UninitAlarmListener()
{
    m_bAlarmListener = false;
}

} // namespace Datawick
