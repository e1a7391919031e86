#pragma once

// The live-view library: preview, recording, snapshot, sound, tours, PTZ.

#define LIVEWELL_API __attribute__((visibility("default")))

namespace tessel {
class ICmsManager;
class ISystemManager;
class ILocalDataManager;
class IUserManager;
class ISMSManager;
class IVAGServerManager;
class IReferenceCounterManager;
} // namespace tessel

namespace Livewell {

// Counted: each successful init needs one uninit; the interfaces of the
// latest init are the ones used. Any interface may be null. False when the
// library could not initialise.
LIVEWELL_API bool InitLivewell(tessel::ICmsManager* pCmsManager, tessel::ISystemManager* pSystemManager,
                               tessel::ILocalDataManager* pLocalDataManager, tessel::IUserManager* pUserManager,
                               tessel::ISMSManager* pSMSManager, tessel::IVAGServerManager* pVAGServerManager,
                               tessel::IReferenceCounterManager* pReferenceCounterManager);
// False when the library is not initialised.
LIVEWELL_API bool UninitLivewell();
LIVEWELL_API bool IsLivewellInitialised();

} // namespace Livewell
