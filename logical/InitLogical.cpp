#include "logical/InitLogical.h"

#include "logical/Alarm/AlarmCenter.h"
#include "logical/AlarmWorkThread.h"
#include "logical/Common/BaseManager.h"
#include "logical/EventServerComm/EventServerCommMgr.h"
#include "logical/ParkEventServerComm/ParkEventServerCommMgr.h"
#include "logical/Common/InterfaceSet.h"
#include "logical/Common/ManagerInitList.h"
#include "logical/DeviceWorkThread.h"
#include "logical/LogWorkThread.h"
#include "logical/SPMWorkThread.h"
// Each manager's header joins here with the manager.
#include "logical/LogicalResource/AlarmInput.h"
#include "logical/LogicalResource/AlarmInputManager.h"
#include "logical/LogicalResource/Area.h"
#include "logical/LogicalResource/AreaManager.h"
#include "logical/LogicalResource/Camera.h"
#include "logical/LogicalResource/CameraManager.h"
#include "logical/LogicalResource/EventManager.h"
#include "logical/ParkingLot/ParkingMgr.h"
#include "logical/ParkingLot/Ramp/RampFactory.h"
#include "logical/PhysicalResource/EncDeviceManager.h"
#include "logical/PhysicalResource/Server/CVRServerManager.h"
#include "logical/PhysicalResource/Server/EventServerManager.h"
#include "logical/PhysicalResource/Server/NVRServerManager.h"
#include "logical/PhysicalResource/Server/PESServerManager.h"
#include "logical/PhysicalResource/Server/SMSManager.h"
#include "logical/PhysicalResource/Server/StorageServerManager.h"
#include "logical/SPM/DatabaseSession/LoggedUserManager.h"
#include "logical/SPM/SPMManager.h"
#include "logical/System/SystemManager.h"
#include "logical/User/UserManager.h"
#include "logical/log/LogManager.h"
#include "controller/Service/Protobuf/SPMClient/HttpTransport.h"
// The device SDK's network mode and exception relay.
#include "logical/Remote/RemoteUtil.h"
#include "logical/Remote/SDKException.h"

#include <Glowpanel/Glowpanel.h>
#include <Linkmoor/Linkmoor.h>
#include <Livewell/Livewell.h>
#include <Mediafen/Mediafen.h>
#include <Plinth/Log.h>
#include <Portwain/Portwain.h>
#include <Rewindle/Rewindle.h>
#include <VexaNetSDK/VexaNetSDK.h>

#include <sqlite3.h>

#include <chrono>

namespace ParkingLot {
namespace {

const char kLogger[] = "Logical";

bool g_bStarted = false; // GUI thread only

// The registration order of the managers. A manager takes its slot when it
// exists, e.g. `{"CSystemManager", &ManagerOf<CSystemManager>},`; an empty
// slot is skipped, and the managers present keep this order.
template <class Manager>
CBaseManager* ManagerOf()
{
    return &Manager::Instance(); // its CBaseManager part, wherever that base sits
}

struct ManagerSlot {
    const char* name;
    CBaseManager* (*instance)();
};

const ManagerSlot kManagerSlots[] = {
    {"CSystemManager", &ManagerOf<CSystemManager>},
    {"CSPMManager", &ManagerOf<CSPMManager>},
    {"CLoggedUserManager", &ManagerOf<CLoggedUserManager>},
    {"CEncDeviceManager", &ManagerOf<CEncDeviceManager>},
    {"CSMSManager", &ManagerOf<CSMSManager>},
    {"CStorageServerManager", &ManagerOf<CStorageServerManager>},
    {"CCVRServerManager", &ManagerOf<CCVRServerManager>},
    {"CNVRServerManager", &ManagerOf<CNVRServerManager>},
    {"CParkingMgr", &ManagerOf<CParkingMgr>},
    {"CPESServerManager", &ManagerOf<CPESServerManager>},
    {"CAreaManager", &ManagerOf<CAreaManager>},
    {"CEventManager", &ManagerOf<CEventManager>},
    {"CCameraManager", &ManagerOf<CCameraManager>},
    {"CEventServerManager", &ManagerOf<CEventServerManager>},
    {"CUserManager", &ManagerOf<CUserManager>},
    {"CLogManager", &ManagerOf<CLogManager>},
    {"CAlarmInputManager", &ManagerOf<CAlarmInputManager>},
};

// The central server's look-ups of its areas, cameras and alarm inputs: their
// managers sit above the central-server code, so it reaches them through this.
void InstallSPMResourceLookup()
{
    CSPM::ResourceLookup lookup;
    lookup.rootAreas = [](std::vector<std::shared_ptr<CArea>>& areas) {
        std::vector<std::shared_ptr<CArea>> all;
        CAreaManager::Instance().GetAll(all);
        for (const auto& area : all)
            if (area->GetParentId() == -1)
                areas.push_back(area);
    };
    lookup.findArea = [](int id) {
        std::shared_ptr<CArea> area;
        CAreaManager::Instance().Find(area, static_cast<unsigned>(id));
        return area;
    };
    lookup.findCamera = [](int id) {
        std::shared_ptr<CCamera> camera;
        CCameraManager::Instance().Find(camera, static_cast<unsigned>(id));
        return camera;
    };
    lookup.findAlarmInput = [](int id) {
        std::shared_ptr<CAlarmInput> input;
        CAlarmInputManager::Instance().Find(input, static_cast<unsigned>(id));
        return input;
    };
    lookup.camerasInArea = [](std::vector<std::shared_ptr<CCamera>>& cameras, int areaId) {
        std::vector<std::shared_ptr<CCamera>> all;
        CCameraManager::Instance().GetAll(all);
        for (const auto& camera : all)
            if (camera->GetAreaId() == areaId)
                cameras.push_back(camera);
    };
    lookup.alarmInputsInArea = [](std::vector<std::shared_ptr<CAlarmInput>>& inputs, int areaId) {
        std::vector<std::shared_ptr<CAlarmInput>> all;
        CAlarmInputManager::Instance().GetAll(all);
        for (const auto& input : all)
            if (input->GetAreaId() == areaId)
                inputs.push_back(input);
    };
    CSPM::SetResourceLookup(std::move(lookup));
}

void RegisterManagers(CManagerInitList& list)
{
    for (const ManagerSlot& slot : kManagerSlots) {
        if (slot.instance)
            list.Register(slot.instance(), &CBaseManager::Init, &CBaseManager::Uninit);
    }
}

// The device SDK's connect time and network; the SDK keeps its defaults when
// it refuses, so the result is not needed.
void SetRemoteNetModeStep()
{
    RemoteUtil::SetNetworkMode(1);
}

void RegisterSDKExceptionStep()
{
    CSDKException::Instance().SetExceptionCallBack();
}

void UnregisterSDKExceptionStep()
{
    CSDKException::Instance().ResetExceptionCallBack();
}

void StartAlarmCenterStep()
{
    CAlarmCenter::Instance().Start();
}
void StopAlarmCenterStep()
{
    CAlarmCenter::Instance().Stop();
}
// The event server's link first, the park event servers' second; shut-down
// in reverse. A failure is logged; the console runs without those pushes.
void InitLinkLibrariesStep()
{
    (void)CEventServerCommMgr::Instance()->InitLib();
    (void)CParkEventServerCommMgr::Instance().InitLib();
}
void UninitLinkLibrariesStep()
{
    CParkEventServerCommMgr::Instance().UninitLib();
    CEventServerCommMgr::Instance()->UninitLib();
}

// The log-out of a session still open, while the user manager still holds
// its user; true when one was posted.
bool LogoutAtExitStep()
{
    return CSPMManager::Instance().LogoutAtExit();
}

// A registry whose start-up found nothing remembered is not uninitialised
// (its DoInit answered false), yet a log-in has filled it since: the
// shut-down leaves every registry empty whatever start-up found.
void EmptyRegistriesStep()
{
    CSPMManager::Instance().Clear();
    CLoggedUserManager::Instance().Clear();
}

// A posted log-out goes out before the worker stops (bounded by the HTTP
// transport's time-out); without one the worker stops at once.
void StopSPMWorkerStep(bool waitForLogout)
{
    if (waitForLogout &&
        !CSPMWorkThread::Instance().WaitForIdle(std::chrono::milliseconds(rpc_protobuf::kHttpPostTimeoutMs + 5000)))
        PLINTH_LOG_WARN(kLogger, "The log-out at exit did not end in time.");
    CSPMWorkThread::Instance().Stop();
}

} // namespace

void InstallResourceLookups()
{
    InstallSPMResourceLookup();
}

bool InitGlobalLogical()
{
    if (g_bStarted)
        return false;

    if (!VNS_Init())
        return false;

    if (SERIAL_PORT_Init() != 0)
        PLINTH_LOG_INFO(kLogger, "[%s] SERIAL_PORT_Init faild", __PRETTY_FUNCTION__);

    if (LED_Init() == LED_NOINIT)
        PLINTH_LOG_INFO(kLogger, "[%s] LED_NOINIT", __PRETTY_FUNCTION__);

    VNS_SDK_LOCAL_CONFIG localConfig{};
    localConfig.byEnableLocalCheck = 1;
    VNS_SetSDKLocalConfig(&localConfig);

    PLINTH_LOG_INFO(kLogger, "sqlite3 lib version = %s", sqlite3_libversion());
    PLINTH_LOG_INFO(kLogger, "sqlite3 lib version number = %d", sqlite3_libversion_number());
    PLINTH_LOG_INFO(kLogger,
                    "The following information is very important: SQLITE_THREADSAFE = %d, if the value is not "
                    "equal to 1, the client will have disastrous consequences!",
                    sqlite3_threadsafe());

    CSPMWorkThread::Instance().Start();
    CDeviceWorkThread::Instance().Start();
    CLogWorkThread::Instance().Start();
    CAlarmWorkThread::Instance().Start();

    SetRemoteNetModeStep();

    InstallSPMResourceLookup();
    // Before any lane is built.
    InstallLaneFactories();
    CManagerInitList& managers = CManagerInitList::Instance();
    RegisterManagers(managers);
    managers.InitAll();

    StartAlarmCenterStep();
    RegisterSDKExceptionStep();

    CInterfaceSet& interfaces = CInterfaceSet::Instance();
    interfaces.Init();

    linkmoor::InitLinkmoorLogical(nullptr, nullptr);
    InitLinkLibrariesStep();
    Mediafen::InitMediafen();
    Livewell::InitLivewell(interfaces.GetCmsManager(), interfaces.GetSystemManager(), nullptr,
                           interfaces.GetUserManager(), interfaces.GetSMSManager(), nullptr,
                           interfaces.GetReferenceCounterManager());
    Rewindle::InitRewindle(interfaces.GetStorageServerManager(), nullptr, interfaces.GetSMSManager(),
                           interfaces.GetSystemManager(), interfaces.GetUserManager(), interfaces.GetCmsManager(),
                           interfaces.GetCVRServerManager(), interfaces.GetNVRServerManager(),
                           interfaces.GetReferenceCounterManager());

    PLINTH_LOG_INFO(kLogger, "finish InitLogical");
    g_bStarted = true;
    return true;
}

bool UninitGlobalLogical()
{
    if (!g_bStarted)
        return false;

    Rewindle::UninitRewindle();
    Livewell::UninitLivewell();
    Mediafen::UninitMediafen();
    linkmoor::UninitLinkmoorLogical();

    UninitLinkLibrariesStep();

    const bool loggingOut = LogoutAtExitStep();
    CManagerInitList::Instance().UninitAll();
    EmptyRegistriesStep();
    CInterfaceSet::Instance().Uninit();

    StopAlarmCenterStep();
    UnregisterSDKExceptionStep();

    StopSPMWorkerStep(loggingOut);
    CDeviceWorkThread::Instance().Stop();
    CLogWorkThread::Instance().Stop();
    CAlarmWorkThread::Instance().Stop();

    SERIAL_PORT_Cleanup();
    LED_Cleanup();
    VNS_Cleanup();

    g_bStarted = false;
    return true;
}

} // namespace ParkingLot
