#pragma once

namespace tessel {
class ICVRServerManager;
class IEncDeviceManager;
class INVRServerManager;
class ISMSManager;
class IStorageServerManager;
class IUserManager;
} // namespace tessel

namespace Datawick {
namespace details {

// The managers the console handed the library with
// CPublicClientController::InitAlarmListenerPark; null before and after.
struct ConsoleInterfaces {
    tessel::IEncDeviceManager* encDevices = nullptr;
    tessel::ISMSManager* sms = nullptr;
    tessel::IStorageServerManager* storage = nullptr;
    tessel::ICVRServerManager* cvr = nullptr;
    tessel::INVRServerManager* nvr = nullptr;
};

ConsoleInterfaces GetConsoleInterfaces();
void SetConsoleInterfaces(const ConsoleInterfaces& interfaces);

// The user interface handed with CPublicClientController::InitControllerPark;
// null before and after.
tessel::IUserManager* GetControllerUserManager();
void SetControllerUserManager(tessel::IUserManager* users);

} // namespace details
} // namespace Datawick
