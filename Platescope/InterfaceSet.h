#pragma once

#include <Datawick/InterfaceSetT.h>

namespace tessel {
class ICVRServerManager;
class ICmsManager;
class IEventServerManager;
class INVRServerManager;
class ISMSManager;
class IStorageServerManager;
class ISystemManager;
class IUserManager;
} // namespace tessel

namespace Platescope {

// The host's manager interfaces, as the plug-in was handed them: the
// plug-in's only way to the console. Written on the GUI thread before any
// reader runs; the pointers belong to the host.
class CInterfaceSet : public Datawick::CInterfaceSetT<CInterfaceSet> {
    friend class CorvelGUIToolkit::CUiSingleton<CInterfaceSet>;
    CInterfaceSet() = default;

public:
    ~CInterfaceSet() = default;

    void SetCmsManager(tessel::ICmsManager* manager) { m_pCmsManager = manager; }
    void SetSystemManager(tessel::ISystemManager* manager) { m_pSystemManager = manager; }
    void SetUserManager(tessel::IUserManager* manager) { m_pUserManager = manager; }
    void SetEventServerManager(tessel::IEventServerManager* manager) { m_pEventServerManager = manager; }
    void SetStorageServerManager(tessel::IStorageServerManager* manager) { m_pStorageServerManager = manager; }
    void SetNVRServerManager(tessel::INVRServerManager* manager) { m_pNVRServerManager = manager; }
    void SetCVRServerManager(tessel::ICVRServerManager* manager) { m_pCVRServerManager = manager; }
    void SetSMSManager(tessel::ISMSManager* manager) { m_pSMSManager = manager; }

    tessel::ICmsManager* GetCmsManager() const { return m_pCmsManager; }
    tessel::ISystemManager* GetSystemManager() const { return m_pSystemManager; }
    tessel::IUserManager* GetUserManager() const { return m_pUserManager; }
    tessel::IEventServerManager* GetEventServerManager() const { return m_pEventServerManager; }
    tessel::IStorageServerManager* GetStorageServerManager() const { return m_pStorageServerManager; }
    tessel::INVRServerManager* GetNVRServerManager() const { return m_pNVRServerManager; }
    tessel::ICVRServerManager* GetCVRServerManager() const { return m_pCVRServerManager; }
    tessel::ISMSManager* GetSMSManager() const { return m_pSMSManager; }

    // The current central server's id, -1 when there is none (or no
    // central-server manager): the module id of every call into the
    // event-server link.
    int GetCurrentCmsID() const;

private:
    tessel::ICmsManager* m_pCmsManager = nullptr;
    tessel::ISystemManager* m_pSystemManager = nullptr;
    tessel::IUserManager* m_pUserManager = nullptr;
    tessel::IEventServerManager* m_pEventServerManager = nullptr;
    tessel::IStorageServerManager* m_pStorageServerManager = nullptr;
    tessel::INVRServerManager* m_pNVRServerManager = nullptr;
    tessel::ICVRServerManager* m_pCVRServerManager = nullptr;
    tessel::ISMSManager* m_pSMSManager = nullptr;
};

} // namespace Platescope
