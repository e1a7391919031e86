/*
 * Narrows the library's physical-model factory to encoding devices. Each request for their
 * sub-factory returns a new status factory owned by this one, while the three server sub-factories
 * are null.
 */
#include "ui/ParkingLot/ResourceMgr/PhysicalResource/DeviceStateDetectPhysicalModelFactory.h"

#include "ui/ParkingLot/ResourceMgr/PhysicalResource/EncDeviceModelStatusFactory.h"

namespace ParkingLot {

CDeviceStateDetectPhysicalModelFactory::CDeviceStateDetectPhysicalModelFactory(QObject* parent)
    : CPhysicalModelFactory(parent)
{
}

CDeviceStateDetectPhysicalModelFactory::~CDeviceStateDetectPhysicalModelFactory() = default;

Datawick::CEncDeviceModelFactory* CDeviceStateDetectPhysicalModelFactory::CreatEncDeviceModelFactory()
{
    // The sub-factory is parented to this factory, so it is freed with it.
    return new CEncDeviceModelStatusFactory(this);
}

Datawick::CCentralStorageServerModelFactory* CDeviceStateDetectPhysicalModelFactory::CreatCentralStorageServerModelFactory()
{
    return nullptr;
}

Datawick::CStreamMediaServerModelFactory* CDeviceStateDetectPhysicalModelFactory::CreatStreamMediaServerModelFactory()
{
    return nullptr;
}

Datawick::CParkEventServerModelFactory* CDeviceStateDetectPhysicalModelFactory::CreatParkEventServerModelFactory()
{
    return nullptr;
}

} // namespace ParkingLot
