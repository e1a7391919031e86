#pragma once

#include <Datawick/PhysicalModelFactory.h>

namespace ParkingLot {

// Makes the status rows of park event servers.
class CParkEventServerModelStatusFactory : public Datawick::CParkEventServerModelFactory {
    Q_OBJECT

public:
    explicit CParkEventServerModelStatusFactory(QObject* parent);
    ~CParkEventServerModelStatusFactory() override;

    // A new row; the caller owns it.
    Datawick::CParkEventServerNickNameItem* CreatParkEventServerItem(tessel::IParkEventServer* server) override;
};

} // namespace ParkingLot
