#pragma once

#include <Datawick/PhysicalModelFactory.h>

namespace ParkingLot {

// The factory of the device health model: health rows for encoding devices
// (a new sub-factory, its child, at each request) and no server lists.
class CDeviceStateDetectPhysicalModelFactory : public Datawick::CPhysicalModelFactory {
    Q_OBJECT

public:
    explicit CDeviceStateDetectPhysicalModelFactory(QObject* parent);
    ~CDeviceStateDetectPhysicalModelFactory() override;

    Datawick::CEncDeviceModelFactory* CreatEncDeviceModelFactory() override;
    // Null, all three.
    Datawick::CCentralStorageServerModelFactory* CreatCentralStorageServerModelFactory() override;
    Datawick::CStreamMediaServerModelFactory* CreatStreamMediaServerModelFactory() override;
    Datawick::CParkEventServerModelFactory* CreatParkEventServerModelFactory() override;
};

} // namespace ParkingLot
