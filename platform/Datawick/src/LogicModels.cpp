#include <Datawick/LogicModels.h>

#include <StandinProbe/StandinProbe.h>

#include <string>

namespace Datawick {

namespace {

void Note(const std::string& call)
{
    StandinProbe::Record("Datawick::" + call);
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
