#pragma once

#include <QString>

#include <string>
#include <vector>

namespace ParkingLot {

// An entrance pair as the tree shows it.
struct EntranceItem {
    std::string strName; // gateway name
    std::string strId;   // gateway id
};

// A car park as the tree shows it.
struct ParkingLotItem {
    QString strName;
    std::string strId;
    std::vector<EntranceItem> vecEntrance;
};

// What the car-park tree was built from.
struct ParkingLotTreeData {
    QString strRootText;
    std::vector<ParkingLotItem> vecParkingLot;
};

} // namespace ParkingLot
