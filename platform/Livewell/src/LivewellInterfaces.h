#pragma once

#include <Livewell/Livewell.h>

namespace Livewell {

// The managers handed over at the latest initialisation (any may be null).
struct Interfaces {
    tessel::ICmsManager* cms = nullptr;
    tessel::ISystemManager* system = nullptr;
    tessel::ILocalDataManager* localData = nullptr;
    tessel::IUserManager* user = nullptr;
    tessel::ISMSManager* sms = nullptr;
    tessel::IVAGServerManager* vag = nullptr;
    tessel::IReferenceCounterManager* referenceCounter = nullptr;
};

Interfaces CurrentInterfaces();

} // namespace Livewell
