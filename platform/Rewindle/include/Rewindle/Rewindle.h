#pragma once

// The playback library: playback, record and tag search, record download.

#define REWINDLE_API __attribute__((visibility("default")))

namespace tessel {
class IStorageServerManager;
class IVRMServerManager;
class ISMSManager;
class ISystemManager;
class IUserManager;
class ICmsManager;
class ICVRServerManager;
class INVRServerManager;
class IReferenceCounterManager;
} // namespace tessel

namespace Rewindle {

// Counted: each successful init needs one uninit; the interfaces of the
// latest init are the ones used. Any interface may be null. False when the
// library could not initialise.
REWINDLE_API bool InitRewindle(tessel::IStorageServerManager* pStorageServerManager,
                               tessel::IVRMServerManager* pVRMServerManager, tessel::ISMSManager* pSMSManager,
                               tessel::ISystemManager* pSystemManager, tessel::IUserManager* pUserManager,
                               tessel::ICmsManager* pCmsManager, tessel::ICVRServerManager* pCVRServerManager,
                               tessel::INVRServerManager* pNVRServerManager,
                               tessel::IReferenceCounterManager* pReferenceCounterManager);
// False when the library is not initialised.
REWINDLE_API bool UninitRewindle();
REWINDLE_API bool IsRewindleInitialised();

} // namespace Rewindle
