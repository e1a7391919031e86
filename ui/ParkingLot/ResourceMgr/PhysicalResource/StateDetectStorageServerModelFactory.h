#pragma once

#include <Datawick/PhysicalModelFactory.h>

namespace ParkingLot {

// Makes the status rows of storage servers, CVRs and NVRs.
class CStateDetectStorageServerModelFactory : public Datawick::CCentralStorageServerModelFactory {
    Q_OBJECT

public:
    explicit CStateDetectStorageServerModelFactory(QObject* parent);
    ~CStateDetectStorageServerModelFactory() override;

    // A new row; the caller owns it.
    Datawick::CStorageServerNickNameItem* CreatStorageServerItem(tessel::IStorageServer* server) override;
    Datawick::CCVRNickNameItem* CreatCVRItem(tessel::ICVRServer* server) override;
    Datawick::CNVRNickNameItem* CreatNVRItem(tessel::INVRServer* server) override;
};

} // namespace ParkingLot
