#pragma once

namespace tessel {
class ICVRServerManager;
class IEncDeviceManager;
class INVRServerManager;
class ISMSManager;
class IStorageServerManager;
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

} // namespace details
} // namespace Datawick
