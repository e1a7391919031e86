#pragma once

#include <Plinth/NonThreadSafe.h>
#include <Plinth/Singleton.h>

namespace tessel {
class IEncDeviceManager;
class ICmsManager;
class ISMSManager;
class IStorageServerManager;
class ICVRServerManager;
class INVRServerManager;
class IEventServerManager;
class IPESManager;
class ISystemManager;
class IUserManager;
class ILogManager;
class IEventManager;
class IReferenceCounterManager;
class IParkAlarmCenter;
} // namespace tessel

namespace ParkingLot {

class IMainThreadSynch;

// The process-wide holder of the adapters through which the managers are
// offered to the outside libraries, the screens and the plug-ins, and of the
// application's main-thread dispatcher. Only the GUI thread writes; getters
// take no lock and answer null before Init and after release.
class CInterfaceSet : public Plinth::CSingleton<CInterfaceSet>, public Plinth::CNonThreadSafe {
    friend class Plinth::CSingleton<CInterfaceSet>;
    CInterfaceSet() = default;

public:
    // Leaves the adapters alone: users may still hold them at exit.
    ~CInterfaceSet() = default;

    // Creates the adapters. GUI thread.
    void Init();
    // Releases the adapters the set answers for; the event-server, park
    // event server, event and alarm-centre adapters live on. GUI thread.
    void Uninit();
    // The dispatcher is not owned. GUI thread.
    void SetMainThreadSynch(IMainThreadSynch* pMainThreadSynch);

    // Tests follow the order in which Init stores and Uninit releases the
    // adapters through this; null (the default) traces nothing.
    using AdapterTrace = void (*)(const void* pAdapter, bool bCreated);
    static void SetAdapterTrace(AdapterTrace trace);

    tessel::IEncDeviceManager* GetEncDeviceManager() const { return m_pEncDeviceManager; }
    tessel::ICmsManager* GetCmsManager() const { return m_pCmsManager; }
    tessel::ISMSManager* GetSMSManager() const { return m_pSMSManager; }
    tessel::IStorageServerManager* GetStorageServerManager() const { return m_pStorageServerManager; }
    tessel::ICVRServerManager* GetCVRServerManager() const { return m_pCVRServerManager; }
    tessel::INVRServerManager* GetNVRServerManager() const { return m_pNVRServerManager; }
    tessel::IEventServerManager* GetEventServerManager() const { return m_pEventServerManager; }
    tessel::IPESManager* GetPESManager() const { return m_pPESManager; }
    tessel::ISystemManager* GetSystemManager() const { return m_pSystemManager; }
    tessel::IUserManager* GetUserManager() const { return m_pUserManager; }
    tessel::ILogManager* GetLogManager() const { return m_pLogManager; }
    tessel::IEventManager* GetEventManager() const { return m_pEventManager; }
    tessel::IReferenceCounterManager* GetReferenceCounterManager() const { return m_pReferenceCounterManager; }
    tessel::IParkAlarmCenter* GetAlarmCenter() const { return m_pAlarmCenter; }
    IMainThreadSynch* GetMainThreadSynch() const { return m_pMainThreadSynch; }

private:
    tessel::IEncDeviceManager* m_pEncDeviceManager = nullptr;
    tessel::ICmsManager* m_pCmsManager = nullptr;
    tessel::ISMSManager* m_pSMSManager = nullptr;
    tessel::IStorageServerManager* m_pStorageServerManager = nullptr;
    tessel::ICVRServerManager* m_pCVRServerManager = nullptr;
    tessel::INVRServerManager* m_pNVRServerManager = nullptr;
    tessel::IEventServerManager* m_pEventServerManager = nullptr;
    tessel::IPESManager* m_pPESManager = nullptr;
    tessel::ISystemManager* m_pSystemManager = nullptr;
    tessel::IUserManager* m_pUserManager = nullptr;
    tessel::ILogManager* m_pLogManager = nullptr;
    tessel::IEventManager* m_pEventManager = nullptr;
    tessel::IReferenceCounterManager* m_pReferenceCounterManager = nullptr;
    tessel::IParkAlarmCenter* m_pAlarmCenter = nullptr;
    IMainThreadSynch* m_pMainThreadSynch = nullptr;
};

} // namespace ParkingLot
