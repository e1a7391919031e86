#pragma once

#include <Rewindle/Rewindle.h>

namespace Rewindle {

// The managers handed over at the latest initialisation (any may be null).
struct Interfaces {
    tessel::IStorageServerManager* storage = nullptr;
    tessel::IVRMServerManager* vrm = nullptr;
    tessel::ISMSManager* sms = nullptr;
    tessel::ISystemManager* system = nullptr;
    tessel::IUserManager* user = nullptr;
    tessel::ICmsManager* cms = nullptr;
    tessel::ICVRServerManager* cvr = nullptr;
    tessel::INVRServerManager* nvr = nullptr;
    tessel::IReferenceCounterManager* referenceCounter = nullptr;
};

Interfaces CurrentInterfaces();

} // namespace Rewindle
