#pragma once

#include "sitesim/SiteDescription.h"

#include <memory>
#include <string>

namespace tessel {
class ICamera;
class IPTZStateHolder;
class ICVRServerManager;
class INVRServerManager;
class ISMSManager;
class IStorageServerManager;
class ISystemManager;
} // namespace tessel

namespace sitesim {

// The site's cameras, servers and settings as the console hands them to the
// rendering libraries (the tessel interfaces), read from a description with
// its run-time ports: for the libraries' tests and benchmarks, without the
// console. Interfaces stay owned here and valid while it lives.
class CSiteTessel {
public:
    explicit CSiteTessel(const SiteDescription& site, int cmsId = 1);
    ~CSiteTessel();

    CSiteTessel(const CSiteTessel&) = delete;
    CSiteTessel& operator=(const CSiteTessel&) = delete;

    // Null for an id the site does not have.
    tessel::ICamera* Camera(int cameraId);
    tessel::ISMSManager* SMSManager();
    tessel::IStorageServerManager* StorageServerManager();
    tessel::ICVRServerManager* CVRServerManager();
    tessel::INVRServerManager* NVRServerManager();
    tessel::ISystemManager* SystemManager();

    // The folders the settings name for saved videos and pictures.
    void SetSavedFolders(const std::string& videos, const std::string& pictures);
    // The cameras of the device report it logged in with that handle (-1: not logged in).
    void SetDeviceLoginHandle(int deviceId, int handle);
    // What the camera offers as its PTZ state (not owned; null: none).
    void SetPTZStateHolder(int cameraId, tessel::IPTZStateHolder* holder);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace sitesim
