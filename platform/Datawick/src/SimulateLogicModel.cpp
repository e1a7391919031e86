/*
 * Instantiates the toolkit's UI singleton for CSimulateLogicModel. Init records the CMS manager
 * and sets a flag, uninit undoes both, and ClearData only counts its calls.
 */
#include <Datawick/SimulateLogicModel.h>

template class CorvelGUIToolkit::CUiSingleton<Datawick::CSimulateLogicModel>;

namespace Datawick {

bool CSimulateLogicModel::InitSimulateLogicModel(tessel::ICmsManager* cms)
{
    m_pCms = cms;
    // Init always succeeds, even with a null manager.
    m_bInitialised = true;
    return true;
}

void CSimulateLogicModel::UnInitSimulateLogicModel()
{
    m_bInitialised = false;
    m_pCms = nullptr;
}

void CSimulateLogicModel::ClearData()
{
    ++m_nClears;
}

} // namespace Datawick
