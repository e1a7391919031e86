#pragma once

#include <Datawick/Export.h>

#include <CorvelGUIToolkit/UiSingleton.h>

namespace tessel {
class ICmsManager;
}

namespace Datawick {

// The UI data library's site model over the central-server manager. GUI thread.
class DATAWICK_API CSimulateLogicModel : public CorvelGUIToolkit::CUiSingleton<CSimulateLogicModel> {
public:
    bool InitSimulateLogicModel(tessel::ICmsManager* cms);
    void UnInitSimulateLogicModel();
    void ClearData();

    bool IsInitialised() const { return m_bInitialised; }
    tessel::ICmsManager* GetCmsManager() const { return m_pCms; }
    // How often ClearData ran.
    int GetClearCount() const { return m_nClears; }

private:
    friend class CorvelGUIToolkit::CUiSingleton<CSimulateLogicModel>;
    CSimulateLogicModel() = default;

    tessel::ICmsManager* m_pCms = nullptr;
    bool m_bInitialised = false;
    int m_nClears = 0;
};

} // namespace Datawick

extern template class DATAWICK_API CorvelGUIToolkit::CUiSingleton<Datawick::CSimulateLogicModel>;
