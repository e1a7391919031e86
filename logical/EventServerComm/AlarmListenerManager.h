#pragma once

#include <CorvelGUIToolkit/UiSingleton.h>
#include <Linkmoor/EventServerRecords.h>

#include <map>

namespace linkmoor {
class CommModuleListener;
}

namespace ParkingLot {

// Registers the console's listeners on a central server's alarm module,
// owns them until they are removed, and sends the operator's alarm
// acknowledgements to the event server. The GUI thread's.
class CAlarmListenerManager : public CorvelGUIToolkit::CUiSingleton<CAlarmListenerManager> {
    friend class CorvelGUIToolkit::CUiSingleton<CAlarmListenerManager>;
    CAlarmListenerManager();

public:
    // Unregisters and frees the listeners that are left.
    virtual ~CAlarmListenerManager();

    bool CreateSPMConfigChangedListener(unsigned cmsId);
    bool CreateAlarmListener(unsigned cmsId);
    // Either one removes every listener of the central server.
    bool DestroySPMConfigChangedListener(unsigned cmsId);
    bool DestroyAlarmListener(unsigned cmsId);

    bool SendNormalAlarmConfirmMsg(unsigned cmsId, linkmoor::EsNormalAlarmConfirmParam param);
    bool SendSmartAlarmConfirmMsg(int cmsId, linkmoor::EsSmartAlarmConfirmParam param);

    // The listeners held for a central server.
    std::size_t ListenerCount(unsigned cmsId) const { return m_mapListener.count(cmsId); }

private:
    template <class Listener>
    bool CreateListener(unsigned cmsId, int moduleType);
    bool DestoryListener(unsigned cmsId, int moduleType);

    std::multimap<unsigned, linkmoor::CommModuleListener*> m_mapListener;
};

} // namespace ParkingLot
