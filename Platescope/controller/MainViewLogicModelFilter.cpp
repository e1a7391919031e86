/*
 * Keeps or hides each node the UI data library asks about, by the logged-in user's preview right,
 * asked silently. A camera is hidden without the right. An area is hidden unless the
 * central-server manager lists at least one of its cameras that has the right.
 */
#include "Platescope/controller/MainViewLogicModelFilter.h"

#include <Datawick/LogicModels.h>
#include <tessel/ICmsManager.h>

#include <string>
#include <vector>

namespace Platescope {

namespace {

bool MayPreview(int cameraId)
{
    return Datawick::CPublicClientController::CheckCameraOperRight(
        tessel::Permission::Preview, static_cast<unsigned>(cameraId), std::string(), nullptr,
        tessel::Permission::HideRefusal);
}

} // namespace

CMainViewLogicModelFilter::CMainViewLogicModelFilter(QObject* parent) : Datawick::CLogicModelFilter(parent) {}

CMainViewLogicModelFilter::~CMainViewLogicModelFilter() = default;

bool CMainViewLogicModelFilter::FilterArea(tessel::ICmsManager* cms, int /*cmsId*/, int areaId)
{
    if (!cms)
        return true;
    std::vector<int> cameraIds;
    if (!cms->GetAreaCameraIds(cameraIds, areaId))
        return true;
    // Stops at the first camera the user may preview, so a large area asks for the right only
    // until one camera answers yes.
    for (int cameraId : cameraIds)
        if (MayPreview(cameraId))
            return false;
    return true;
}

bool CMainViewLogicModelFilter::FilterCamera(int cameraId)
{
    return !MayPreview(cameraId);
}

} // namespace Platescope
