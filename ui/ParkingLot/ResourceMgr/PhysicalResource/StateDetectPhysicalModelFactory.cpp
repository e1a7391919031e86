/*
 * Supplies the physical model with the sub-factories of the server health view. It gives no
 * factory for encoding devices and keeps one storage factory for reuse. Stream media and park
 * event factories are made anew at each call. All are parented to this factory, so Qt deletes them
 * with it.
 */
#include "ui/ParkingLot/ResourceMgr/PhysicalResource/StateDetectPhysicalModelFactory.h"

#include "ui/ParkingLot/ResourceMgr/PhysicalResource/ParkEventServerModelStatusFactory.h"
#include "ui/ParkingLot/ResourceMgr/PhysicalResource/StateDetectStorageServerModelFactory.h"
#include "ui/ParkingLot/ResourceMgr/PhysicalResource/StreamMediaServerModelStatusFactory.h"

namespace ParkingLot {

CStateDetectPhysicalModelFactory::CStateDetectPhysicalModelFactory(QObject* parent) : CPhysicalModelFactory(parent) {}

CStateDetectPhysicalModelFactory::~CStateDetectPhysicalModelFactory() = default;

Datawick::CEncDeviceModelFactory* CStateDetectPhysicalModelFactory::CreatEncDeviceModelFactory()
{
    // The same null comes back on every call.
    return nullptr;
}

Datawick::CCentralStorageServerModelFactory* CStateDetectPhysicalModelFactory::CreatCentralStorageServerModelFactory()
{
    // Made on the first request only; later calls return the same pointer.
    if (!m_pStorageFactory)
        m_pStorageFactory = new CStateDetectStorageServerModelFactory(this);
    return m_pStorageFactory;
}

Datawick::CStreamMediaServerModelFactory* CStateDetectPhysicalModelFactory::CreatStreamMediaServerModelFactory()
{
    // Each call adds another child, which lives until this factory is destroyed.
    return new CStreamMediaServerModelStatusFactory(this);
}

Datawick::CParkEventServerModelFactory* CStateDetectPhysicalModelFactory::CreatParkEventServerModelFactory()
{
    return new CParkEventServerModelStatusFactory(this);
}

} // namespace ParkingLot
