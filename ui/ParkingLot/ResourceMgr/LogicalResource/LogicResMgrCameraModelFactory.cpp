/*
 * Plugs LogicResMgrCameraItem into the library's camera model factory, so the camera lists it
 * builds get status rows.
 */
#include "ui/ParkingLot/ResourceMgr/LogicalResource/LogicResMgrCameraModelFactory.h"

#include "ui/ParkingLot/ResourceMgr/LogicalResource/LogicResMgrCameraItem.h"

namespace ParkingLot {

CLogicResMgrCameraModelFactory::CLogicResMgrCameraModelFactory(QObject* parent)
    : Datawick::CStandardCameraModelFactory(parent)
{
}

CLogicResMgrCameraModelFactory::~CLogicResMgrCameraModelFactory() = default;

Datawick::CCameraNickNameItem* CLogicResMgrCameraModelFactory::CreatCameraItem(tessel::ICamera* camera)
{
    // A camera the inherited filter rejects gets no row, and the caller must cope with null.
    if (IsFilteredOut(camera))
        return nullptr;
    return new LogicResMgrCameraItem(camera);
}

} // namespace ParkingLot
