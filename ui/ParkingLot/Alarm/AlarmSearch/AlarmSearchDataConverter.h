#pragma once

#include <QString>

namespace ParkingLot {

// Code-to-text tables of the alarm records; a code outside a table is an
// empty text.
class CAlarmSearchDataConverter {
public:
    // 1 "High", 2 "Medium", 3 "Low".
    static QString LevelToString(int level);
    // 1 "Confirmed", 2 "UnConfirmed", 3 "Unknown".
    static QString ConfirmStatusToString(int state);
};

} // namespace ParkingLot
