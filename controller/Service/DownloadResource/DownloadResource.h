#pragma once

#include "controller/Service/DownloadResource/BaseDownloadResource.h"

#include <memory>
#include <thread>

namespace rpc_protobuf {
struct SPMPermission;
}

namespace ParkingLot {

// The site's resources from the current central server: the operator's
// permission record (requested the moment the download is created, on a
// thread of its own), then sixteen kinds, one request after another, each
// handed to the resource factory on the GUI thread. Adds to the managers and
// never empties them. One object per run.
class CDownloadResource : public CBaseDownloadResource {
public:
    CDownloadResource();
    // Waits for the permission request, then stops the run.
    ~CDownloadResource() override;

    // Runs the download; true when every kind has been started. The outcome
    // arrives through the observers. Waits here for the permission request.
    bool Start() override;

private:
    void DownloadPermission();
    bool RequestUserPermission(rpc_protobuf::SPMPermission& permission, int& nErrorCode);
    void CreateDownloadObjects();

    std::unique_ptr<rpc_protobuf::SPMPermission> m_pPermission; // set once the permission thread has ended
    std::thread m_permissionThread;
};

} // namespace ParkingLot
