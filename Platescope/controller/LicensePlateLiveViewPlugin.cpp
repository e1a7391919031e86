/*
 * Maps a live pane's camera id to the camera interface held by the plug-in's camera model.
 */
#include "Platescope/controller/LicensePlateLiveViewPlugin.h"

#include <Datawick/LogicModel.h>
#include <tessel/ICamera.h>

namespace Platescope {

CLicensePlateLiveViewPlugin::CLicensePlateLiveViewPlugin(Datawick::CLogicModel* model) : m_pModel(model) {}

CLicensePlateLiveViewPlugin::~CLicensePlateLiveViewPlugin() = default;

tessel::ICamera* CLicensePlateLiveViewPlugin::GetCamera(int cameraId, int /*cmsId*/)
{
    if (cameraId == -1 || !m_pModel)
        return nullptr;
    tessel::ICamera* camera = m_pModel->FindCameraByCameraID(static_cast<Datawick::QID>(cameraId));
    // A camera that is found but whose id reads -1 counts as gone, so callers get null exactly as
    // for an unknown id.
    return camera && camera->GetCameraId() != -1 ? camera : nullptr;
}

} // namespace Platescope
