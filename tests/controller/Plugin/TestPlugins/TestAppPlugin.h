/*
 * Declares the test application plug-in: a QObject that implements both the client application
 * plug-in interface and the UI item provider. It exports only the former through its Qt plug-in
 * metadata, so the host finds it by that interface id and reaches the provider through
 * GetUIItemProvider. The reserved slots and SetReservedValue are empty overrides that complete the
 * interface. GetUI answers null, although CreateUI and DestroyUI report success.
 */
#pragma once

#include <tessel/IClientAppPluginAPI.h>
#include <tessel/IUIItemProvider.h>

#include <QObject>

#include <string>

// An application plug-in that writes every call to the journal and, once
// initialised, offers a walk of the site through the interfaces it was
// handed. LW_PLUGIN_NAME names it; LW_PLUGIN_INIT_RESULT is what Initialize
// answers; LW_PLUGIN_ITEM is its own user-interface item (besides "Shared").
class TestAppPlugin : public QObject, public tessel::IClientAppPluginAPI, public tessel::IUIItemProvider {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "com.tessel.IClientAppPluginAPI/2.0" FILE "TestAppPlugin.json")
    Q_INTERFACES(tessel::IClientAppPluginAPI)

public:
    std::string GetName() override;
    void PluginReserved2(void*) override {}
    void PluginReserved3(void*) override {}
    void PluginReserved4(void*) override {}
    void SetSystemManager(tessel::ISystemManager* manager) override;
    void SetLogManager(tessel::ILogManager* manager) override;
    void SetUserManager(tessel::IUserManager* manager) override;
    void SetCmsManager(tessel::ICmsManager* manager) override;
    void SetReservedValue(int) override {}
    void PluginReserved10(void*) override {}
    void SetSMSManager(tessel::ISMSManager* manager) override;
    void SetStorageServerManager(tessel::IStorageServerManager* manager) override;
    void SetNVRServerManager(tessel::INVRServerManager* manager) override;
    void SetCVRServerManager(tessel::ICVRServerManager* manager) override;
    void PluginReserved15(void*) override {}
    void PluginReserved16(void*) override {}
    void SetEventServerManager(tessel::IEventServerManager* manager) override;
    tessel::IUIItemProvider* GetUIItemProvider() override;
    bool Initialize() override;
    bool Uninitialize() override;
    bool CreateUI() override;
    bool DestroyUI() override;
    tessel::IAbstractAppUI* GetUI() override { return nullptr; }

    void UIItemProviderReserved1() override {}
    void GetItemNames(std::vector<std::string>& names) override;

private:
    // Defaulting argument to nullptr leaves the pointer suffix off the journal line.
    void Record(const std::string& operation, const void* argument = nullptr);

    // None of these is owned. Each stays null until the host calls the matching setter, and the
    // walk registered at Initialize reads them when a test runs it.
    tessel::ICmsManager* m_cms = nullptr;
    tessel::ISMSManager* m_sms = nullptr;
    tessel::IStorageServerManager* m_storage = nullptr;
    tessel::IEventServerManager* m_eventServers = nullptr;
    tessel::INVRServerManager* m_nvr = nullptr;
    tessel::ICVRServerManager* m_cvr = nullptr;
};
