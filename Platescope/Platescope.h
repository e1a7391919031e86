#pragma once

#include <tessel/IClientAppPluginAPI.h>

#include <QObject>

namespace Platescope {
class CPlatescopeUI;
}

// The plate plug-in's root object, the console's way in: it keeps the
// host's manager interfaces (here and in Platescope::CInterfaceSet, never
// freeing them) and owns the plug-in's user-interface object.
class CPlatescope : public QObject, public tessel::IClientAppPluginAPI {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "com.tessel.IClientAppPluginAPI/2.0" FILE "Platescope.json")
    Q_INTERFACES(tessel::IClientAppPluginAPI)

public:
    explicit CPlatescope(QObject* parent = nullptr);
    ~CPlatescope() override;

    std::string GetName() override;
    void PluginReserved2(void*) override {}
    void PluginReserved3(void*) override {}
    void PluginReserved4(void*) override {}
    void SetSystemManager(tessel::ISystemManager* manager) override;
    void SetLogManager(tessel::ILogManager*) override {}
    void SetUserManager(tessel::IUserManager* manager) override;
    void SetCmsManager(tessel::ICmsManager* manager) override;
    // The host's parameter; nothing reads it.
    void SetReservedValue(int value) override;
    void PluginReserved10(void*) override {}
    void SetSMSManager(tessel::ISMSManager* manager) override;
    void SetStorageServerManager(tessel::IStorageServerManager* manager) override;
    void SetNVRServerManager(tessel::INVRServerManager* manager) override;
    void SetCVRServerManager(tessel::ICVRServerManager* manager) override;
    void PluginReserved15(void*) override {}
    void PluginReserved16(void*) override {}
    void SetEventServerManager(tessel::IEventServerManager* manager) override;
    // The plug-in offers no item list.
    tessel::IUIItemProvider* GetUIItemProvider() override;
    bool Initialize() override;
    // Takes the plate data centre off the event-server link and closes the
    // plug-in's module there, for the current central server (-1 when none).
    bool Uninitialize() override;
    bool CreateUI() override;
    bool DestroyUI() override;
    tessel::IAbstractAppUI* GetUI() override;

private:
    QObject* m_pParent = nullptr; // the UI object's parent: none
    int m_iParam = 0;
    tessel::ISystemManager* m_pSystemManager = nullptr;
    tessel::ICmsManager* m_pCmsManager = nullptr;
    tessel::IUserManager* m_pUserManager = nullptr;
    Platescope::CPlatescopeUI* m_pUI = nullptr;
};
