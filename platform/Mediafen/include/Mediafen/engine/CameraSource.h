#pragma once

#include <Mediafen/engine/Wire.h>

#include <cstdint>
#include <string>

namespace tessel {
class ICamera;
class ISystemManager;
} // namespace tessel

namespace Mediafen {
namespace engine {

// The camera's encoding device as a media endpoint: the address it was
// logged in at, else its configured one, with its user and password.
// False when the camera has no address.
MEDIAFEN_API bool DeviceEndpoint(tessel::ICamera* camera, MediaEndpoint& endpoint);

// Where pictures and videos are saved: the settings' folders, else the
// program folder's "Capture/" and "Record/".
MEDIAFEN_API std::string PictureFolder(tessel::ISystemManager* system);
MEDIAFEN_API std::string VideoFolder(tessel::ISystemManager* system);

// folder + base + extension, with "_<n>" before the extension when taken.
MEDIAFEN_API std::string UniquePath(const std::string& folder, const std::string& base, const std::string& extension);

MEDIAFEN_API std::int64_t NowSeconds();

} // namespace engine
} // namespace Mediafen
