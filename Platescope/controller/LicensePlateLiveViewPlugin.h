#pragma once

#include <CorvelPlayWindow/controller/LiveView/LiveViewControllerPlugin.h>

namespace Datawick {
class CLogicModel;
}

namespace Platescope {

// The plug-in's camera source of the live panes: the camera interface the
// plug-in's camera model holds for a camera id (the model's one interface
// per camera, so a pane's camera compares equal to the camera found for a
// plate record).
class CLicensePlateLiveViewPlugin : public CLiveViewControllerPlugin {
public:
    // The model is not owned.
    explicit CLicensePlateLiveViewPlugin(Datawick::CLogicModel* model);
    ~CLicensePlateLiveViewPlugin() override;

    // Null for -1, a camera the model does not hold, or one whose record is
    // gone (id -1). The central server's id is not read.
    tessel::ICamera* GetCamera(int cameraId, int cmsId) override;

private:
    Datawick::CLogicModel* m_pModel;
};

} // namespace Platescope
