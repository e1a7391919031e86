#include <Datawick/LogicModels.h>

#include <StandinProbe/StandinProbe.h>

#include <QObject>
#include <QPointer>

#include <string>

namespace Datawick {

namespace {

void Note(const std::string& call)
{
    StandinProbe::Record("Datawick::" + call);
}

QPointer<CPublicClientController>& Controller()
{
    static QPointer<CPublicClientController> controller;
    return controller;
}

} // namespace

void CSimulateLogicModel::InitSimulateLogicModel(tessel::ICmsManager* cmsManager)
{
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
}

void CLogicModelDataManager::UnloadAllLogicModelData()
{
    Note("CLogicModelDataManager::UnloadAllLogicModelData()");
}

void CLogicModelDataManager::SwitchSite()
{
    Note("CLogicModelDataManager::SwitchSite()");
}

void CPhysicalModelDataManager::UnloadAllPhysicalModelData()
{
    Note("CPhysicalModelDataManager::UnloadAllPhysicalModelData()");
}

CPublicClientController::CPublicClientController(QObject* parent) : QObject(parent) {}

CPublicClientController::~CPublicClientController() = default;

void CPublicClientController::CreateInstance(QObject* parent)
{
    if (Controller())
        return;
    Controller() = new CPublicClientController(parent);
    Note("CPublicClientController::CreateInstance(" + StandinProbe::Ptr(parent) + ")");
}

bool CPublicClientController::Exists()
{
    return !Controller().isNull();
}

CPublicClientController* CPublicClientController::Instance()
{
    return Controller().data();
}

void CPublicClientController::DeleteInstance()
{
    if (!Controller())
        return;
    delete Controller().data();
    Note("CPublicClientController::DeleteInstance()");
}

void CPublicClientController::InitControllerPark(tessel::ISystemManager* system, tessel::IUserManager* user,
                                                 tessel::ILocalDataManager* localData, tessel::ILogManager* log,
                                                 tessel::IParkAlarmCenter* alarmCenter, tessel::ICmsManager* cms)
{
    Note("CPublicClientController::InitControllerPark(" + StandinProbe::Ptr(system) + ", " +
         StandinProbe::Ptr(user) + ", " + StandinProbe::Ptr(localData) + ", " + StandinProbe::Ptr(log) + ", " +
         StandinProbe::Ptr(alarmCenter) + ", " + StandinProbe::Ptr(cms) + ")");
}

void CPublicClientController::UninitController()
{
    Note("CPublicClientController::UninitController()");
}

void CPublicClientController::InitAlarmListenerPark(tessel::IEncDeviceManager* encDevices, tessel::ISMSManager* sms,
                                                    tessel::IStorageServerManager* storage,
                                                    tessel::ICVRServerManager* cvr, tessel::INVRServerManager* nvr)
{
    Note("CPublicClientController::InitAlarmListenerPark(" + StandinProbe::Ptr(encDevices) + ", " +
         StandinProbe::Ptr(sms) + ", " + StandinProbe::Ptr(storage) + ", " + StandinProbe::Ptr(cvr) + ", " +
         StandinProbe::Ptr(nvr) + ")");
}

void CPublicClientController::UninitAlarmListener()
{
    Note("CPublicClientController::UninitAlarmListener()");
}

} // namespace Datawick
