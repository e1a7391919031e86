#pragma once

// The network library: links to park event servers and event servers.

#define LINKMOOR_API __attribute__((visibility("default")))

namespace tessel {
class ISystemManager;
class IVAGServerManager;
} // namespace tessel

namespace linkmoor {

// Counted: each successful init needs one uninit. Either interface may be
// null. False when the library could not initialise.
LINKMOOR_API bool InitLinkmoorLogical(tessel::ISystemManager* pSystemManager,
                                      tessel::IVAGServerManager* pVAGServerManager);
// False when the library is not initialised.
LINKMOOR_API bool UninitLinkmoorLogical();
LINKMOOR_API bool IsLinkmoorInitialised();

} // namespace linkmoor
