#pragma once

#include <Datawick/PhysicalModelFactory.h>

namespace ParkingLot {

// Makes the status rows of stream media servers.
class CStreamMediaServerModelStatusFactory : public Datawick::CStreamMediaServerModelFactory {
    Q_OBJECT

public:
    explicit CStreamMediaServerModelStatusFactory(QObject* parent);
    ~CStreamMediaServerModelStatusFactory() override;

    // A new row; the caller owns it.
    Datawick::CStreamMediaServerNickNameItem* CreatStreamMediaServerItem(tessel::IStreamMediaServer* server) override;
};

} // namespace ParkingLot
