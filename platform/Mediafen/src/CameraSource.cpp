/*
 * Works out where the rendering libraries connect to a camera and where they save pictures and
 * videos, using the camera's login data and the system settings. The folder helpers pass the
 * configured path, or an empty one, to SaveFolder with a fallback. UniquePath then picks a file
 * name in such a folder that is not yet taken.
 */
#include <Mediafen/engine/CameraSource.h>

#include <Mediafen/engine/MediaFiles.h>

#include <tessel/ICamera.h>
#include <tessel/ISystemConfig.h>
#include <tessel/ISystemManager.h>

#include <ctime>
#include <filesystem>

namespace Mediafen {
namespace engine {

// The address the camera logged in at is used only when both its host and port are set. For
// example, a login host with port 0 falls back to the configured host and port together. The user
// name and password always come from the login parameters.
bool DeviceEndpoint(tessel::ICamera* camera, MediaEndpoint& endpoint)
{
    if (!camera)
        return false;
    const tessel::LoginParam login = camera->GetLoginParam();
    endpoint.host = camera->GetLoginAddress();
    endpoint.port = camera->GetLoginPort();
    if (endpoint.host.empty() || endpoint.port == 0) {
        endpoint.host = login.address;
        endpoint.port = login.port;
    }
    endpoint.userName = login.userName;
    endpoint.password = login.password;
    return !endpoint.host.empty() && endpoint.port != 0;
}

namespace {

tessel::ISystemConfig* ConfigOf(tessel::ISystemManager* system)
{
    return system ? system->GetSystemConfig() : nullptr;
}

} // namespace

std::string PictureFolder(tessel::ISystemManager* system)
{
    tessel::ISystemConfig* config = ConfigOf(system);
    // A null system or config gives an empty folder, so SaveFolder falls back to the program
    // folder's "Capture/".
    return SaveFolder(config ? config->GetPictureSavedPath() : std::string(), "Capture/");
}

std::string VideoFolder(tessel::ISystemManager* system)
{
    tessel::ISystemConfig* config = ConfigOf(system);
    return SaveFolder(config ? config->GetVideoSavedPath() : std::string(), "Record/");
}

// Tries base, then base_2 up to base_9999, and returns base_9999 once that bound is reached. A
// failing existence check counts as a free name.
std::string UniquePath(const std::string& folder, const std::string& base, const std::string& extension)
{
    std::error_code ignored;
    std::string path = folder + base + extension;
    for (int n = 2; std::filesystem::exists(path, ignored) && n < 10000; ++n)
        path = folder + base + "_" + std::to_string(n) + extension;
    return path;
}

std::int64_t NowSeconds()
{
    return static_cast<std::int64_t>(std::time(nullptr));
}

} // namespace engine
} // namespace Mediafen
