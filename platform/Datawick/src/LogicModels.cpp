/*
 * Links the console's data-manager and controller entry points to the live models and the shared
 * interface state. Each of these calls is recorded through StandinProbe under a "Datawick::"
 * prefix. Logic and physical models sit in static sets, and the load, unload and site-switch calls
 * walk those sets through ForEachModel, which skips a model deleted during the walk. The
 * controller is a process-wide singleton. Its init calls store the user manager and the device and
 * server managers for other code to read, and its uninit calls reset them.
 */
#include <Datawick/LogicModels.h>

#include "ConsoleInterfaces.h"
#include "ModelRegistry.h"

#include <Datawick/LogicModel.h>
#include <Datawick/PhysicalModel.h>
#include <Datawick/ResourceKeeper.h>

#include <StandinProbe/StandinProbe.h>

#include <QObject>

#include <mutex>

#include <string>

namespace Datawick {

namespace {

void Note(const std::string& call)
{
    // The prefix makes each entry read as a qualified call, e.g.
    // "Datawick::CSimulateLogicModel::ClearData()".
    StandinProbe::Record("Datawick::" + call);
}

using ControllerSingleton = CorvelGUIToolkit::CObjectSingleton<CPublicClientController>;

// Each model once, even when one's reload deletes another (a copy of the set
// is walked and each model checked again).
template <class Model, class Action>
void ForEachModel(std::set<Model*>& models, Action action)
{
    // A model added during the walk is not visited, since the copy does not hold it.
    const std::set<Model*> snapshot = models;
    for (Model* model : snapshot)
        if (models.count(model))
            action(model);
}

} // namespace

namespace details {

std::set<CLogicModel*>& LogicModels()
{
    // A function-local static is built on first use, so callers running at startup never find it
    // unconstructed.
    static std::set<CLogicModel*> models;
    return models;
}

std::set<CPhysicalModel*>& PhysicalModels()
{
    static std::set<CPhysicalModel*> models;
    return models;
}

namespace {

// Serialises reads and writes of the stored interfaces; the model sets here have no lock.
std::mutex& InterfacesMutex()
{
    static std::mutex mutex;
    return mutex;
}

ConsoleInterfaces& StoredInterfaces()
{
    static ConsoleInterfaces interfaces;
    return interfaces;
}

} // namespace

ConsoleInterfaces GetConsoleInterfaces()
{
    std::lock_guard<std::mutex> guard(InterfacesMutex());
    // Returns a copy taken under the lock, so the caller keeps one consistent value even if
    // SetConsoleInterfaces runs right after.
    return StoredInterfaces();
}

void SetConsoleInterfaces(const ConsoleInterfaces& interfaces)
{
    std::lock_guard<std::mutex> guard(InterfacesMutex());
    // Replaces the whole stored value; passing a default-constructed one clears it.
    StoredInterfaces() = interfaces;
}

} // namespace details

void CSimulateLogicModel::InitSimulateLogicModel(tessel::ICmsManager* cmsManager)
{
    // Only records the call; the CMS manager is not kept.
    Note("CSimulateLogicModel::InitSimulateLogicModel(" + StandinProbe::Ptr(cmsManager) + ")");
}

void CSimulateLogicModel::UnInitSimulateLogicModel()
{
    Note("CSimulateLogicModel::UnInitSimulateLogicModel()");
}

void CSimulateLogicModel::ClearData()
{
    Note("CSimulateLogicModel::ClearData()");
}

void CLogicModelDataManager::LoadAllLogicModelData()
{
    Note("CLogicModelDataManager::LoadAllLogicModelData()");
    ForEachModel(details::LogicModels(), [](CLogicModel* model) { model->LoadData(); });
}

void CLogicModelDataManager::UnloadAllLogicModelData()
{
    Note("CLogicModelDataManager::UnloadAllLogicModelData()");
    // Each registered logic model unloads before the camera ids held by CResourceKeeper are
    // dropped.
    ForEachModel(details::LogicModels(), [](CLogicModel* model) { model->UnloadData(); });
    // The next site's cameras get interfaces of their own.
    CResourceKeeper::ForgetCameraIds();
}

void CLogicModelDataManager::SwitchSite()
{
    Note("CLogicModelDataManager::SwitchSite()");
    // Models of another site (or of none) load the current one.
    ForEachModel(details::LogicModels(), [](CLogicModel* model) { model->LoadData(); });
    // Physical models follow the logic ones; CPhysicalModel::LoadData returns early when the
    // current site is already loaded, so only models on another site, or on none, rebuild.
    ForEachModel(details::PhysicalModels(), [](CPhysicalModel* model) { model->LoadData(); });
}

void CPhysicalModelDataManager::UnloadAllPhysicalModelData()
{
    Note("CPhysicalModelDataManager::UnloadAllPhysicalModelData()");
    // Each physical model empties its tree and deletes its site data, but stays registered.
    ForEachModel(details::PhysicalModels(), [](CPhysicalModel* model) { model->UnloadData(); });
}

CPublicClientController::CPublicClientController(QObject* parent) : QObject(parent) {}

CPublicClientController::~CPublicClientController() = default;

CPublicClientController* CPublicClientController::CreateInstance(QObject* parent)
{
    // An existing instance is returned as it is: parent is ignored and nothing is recorded, so
    // only the first creation is noted.
    if (CPublicClientController* existing = ControllerSingleton::Instance())
        return existing;
    CPublicClientController* controller = ControllerSingleton::CreateInstance(parent);
    Note("CPublicClientController::CreateInstance(" + StandinProbe::Ptr(parent) + ")");
    return controller;
}

bool CPublicClientController::Exists()
{
    return ControllerSingleton::Instance() != nullptr;
}

CPublicClientController* CPublicClientController::Instance()
{
    return ControllerSingleton::Instance();
}

void CPublicClientController::DeleteInstance()
{
    // Without an instance nothing is deleted or recorded.
    if (!Exists())
        return;
    ControllerSingleton::DeleteInstance();
    Note("CPublicClientController::DeleteInstance()");
}

void CPublicClientController::InitControllerPark(tessel::ISystemManager* system, tessel::IUserManager* user,
                                                 tessel::ILocalDataManager* localData, tessel::ILogManager* log,
                                                 tessel::IParkAlarmCenter* alarmCenter, tessel::ICmsManager* cms)
{
    Note("CPublicClientController::InitControllerPark(" + StandinProbe::Ptr(system) + ", " +
         StandinProbe::Ptr(user) + ", " + StandinProbe::Ptr(localData) + ", " + StandinProbe::Ptr(log) + ", " +
         StandinProbe::Ptr(alarmCenter) + ", " + StandinProbe::Ptr(cms) + ")");
    // The camera rights are asked through it.
    details::SetControllerUserManager(user);
}

void CPublicClientController::UninitController()
{
    Note("CPublicClientController::UninitController()");
    // Clears the stored user manager, so later camera-right checks refuse unless a host
    // CClientServiceProvider is installed.
    details::SetControllerUserManager(nullptr);
}

void CPublicClientController::InitAlarmListenerPark(tessel::IEncDeviceManager* encDevices, tessel::ISMSManager* sms,
                                                    tessel::IStorageServerManager* storage,
                                                    tessel::ICVRServerManager* cvr, tessel::INVRServerManager* nvr)
{
    Note("CPublicClientController::InitAlarmListenerPark(" + StandinProbe::Ptr(encDevices) + ", " +
         StandinProbe::Ptr(sms) + ", " + StandinProbe::Ptr(storage) + ", " + StandinProbe::Ptr(cvr) + ", " +
         StandinProbe::Ptr(nvr) + ")");
    // The device log-in waits reach the devices and recorders through them.
    details::SetConsoleInterfaces({encDevices, sms, storage, cvr, nvr});
}

void CPublicClientController::UninitAlarmListener()
{
    Note("CPublicClientController::UninitAlarmListener()");
    // Stores a default ConsoleInterfaces, clearing what InitAlarmListenerPark set.
    details::SetConsoleInterfaces(details::ConsoleInterfaces());
}

tessel::ICamera* CPublicClientController::GetICameraByID(unsigned int cameraId)
{
    // Looked up in CResourceKeeper by the id converted to int.
    return CResourceKeeper::FindCamera(static_cast<int>(cameraId));
}

} // namespace Datawick
