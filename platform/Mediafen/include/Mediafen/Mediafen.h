#pragma once

// The multimedia library: local record files, snapshots, file information.

#define MEDIAFEN_API __attribute__((visibility("default")))

namespace Mediafen {

// Counted: each successful init needs one uninit. False when the library
// could not initialise.
MEDIAFEN_API bool InitMediafen();
// False when the library is not initialised.
MEDIAFEN_API bool UninitMediafen();
MEDIAFEN_API bool IsMediafenInitialised();

} // namespace Mediafen
