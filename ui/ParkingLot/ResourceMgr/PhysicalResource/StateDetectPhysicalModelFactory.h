#pragma once

#include <Datawick/PhysicalModelFactory.h>

namespace ParkingLot {

class CStateDetectStorageServerModelFactory;

// The factory of the server health view's site model: status rows for every
// server kind, none for encoding devices (they have a view of their own).
// The storage sub-factory is made once; the stream media and park event
// sub-factories anew at each request. All are its children.
class CStateDetectPhysicalModelFactory : public Datawick::CPhysicalModelFactory {
    Q_OBJECT

public:
    explicit CStateDetectPhysicalModelFactory(QObject* parent);
    ~CStateDetectPhysicalModelFactory() override;

    // Null.
    Datawick::CEncDeviceModelFactory* CreatEncDeviceModelFactory() override;
    Datawick::CCentralStorageServerModelFactory* CreatCentralStorageServerModelFactory() override;
    Datawick::CStreamMediaServerModelFactory* CreatStreamMediaServerModelFactory() override;
    Datawick::CParkEventServerModelFactory* CreatParkEventServerModelFactory() override;

private:
    CStateDetectStorageServerModelFactory* m_pStorageFactory = nullptr;
};

} // namespace ParkingLot
