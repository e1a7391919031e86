#pragma once

namespace tessel {
class ICamera;
}

// The camera source a host hands to each live pane and live-view controller:
// the camera interface behind a camera id and central-server id, or null.
class CLiveViewControllerPlugin {
public:
    virtual ~CLiveViewControllerPlugin();
    virtual tessel::ICamera* GetCamera(int cameraId, int cmsId) = 0;
};
