#pragma once

#include <tessel/Export.h>

#include <QtPlugin>

#include <string>

namespace tessel {

class IAbstractAppUI;
class ICVRServerManager;
class ICmsManager;
class IEventServerManager;
class ILogManager;
class INVRServerManager;
class ISMSManager;
class IStorageServerManager;
class ISystemManager;
class IUIItemProvider;
class IUserManager;

// The contract of an application plug-in's root object. The plug-in keeps the
// manager interfaces it is handed and never frees them.
class TESSEL_API IClientAppPluginAPI {
public:
    virtual ~IClientAppPluginAPI();
    virtual std::string GetName() = 0;
    virtual void PluginReserved2(void* param) = 0;
    virtual void PluginReserved3(void* param) = 0;
    virtual void PluginReserved4(void* param) = 0;
    virtual void SetSystemManager(ISystemManager* manager) = 0;
    virtual void SetLogManager(ILogManager* manager) = 0;
    virtual void SetUserManager(IUserManager* manager) = 0;
    virtual void SetCmsManager(ICmsManager* manager) = 0;
    virtual void SetReservedValue(int value) = 0;
    virtual void PluginReserved10(void* param) = 0;
    virtual void SetSMSManager(ISMSManager* manager) = 0;
    virtual void SetStorageServerManager(IStorageServerManager* manager) = 0;
    virtual void SetNVRServerManager(INVRServerManager* manager) = 0;
    virtual void SetCVRServerManager(ICVRServerManager* manager) = 0;
    virtual void PluginReserved15(void* param) = 0;
    virtual void PluginReserved16(void* param) = 0;
    virtual void SetEventServerManager(IEventServerManager* manager) = 0;
    virtual IUIItemProvider* GetUIItemProvider() = 0;
    virtual bool Initialize() = 0; // false makes the host drop the plug-in
    virtual bool Uninitialize() = 0;
    virtual bool CreateUI() = 0;
    virtual bool DestroyUI() = 0;
    virtual IAbstractAppUI* GetUI() = 0; // null before CreateUI and after DestroyUI
};

} // namespace tessel

Q_DECLARE_INTERFACE(tessel::IClientAppPluginAPI, "com.tessel.IClientAppPluginAPI/2.0")
