#pragma once

#include <QString>

namespace ParkingLot {

// Code-to-text tables of the alarm records; a code outside a table is an
// empty text. Every table but the countries translates in the context
// "QObject"; the countries in "CAlarmSearchDataConverter".
class CAlarmSearchDataConverter {
public:
    // 1 "High", 2 "Medium", 3 "Low".
    static QString LevelToString(int level);
    // 1 "Confirmed", 2 "UnConfirmed", 3 "Unknown".
    static QString ConfirmStatusToString(int state);
    // 0 "VehicleList", 1 "Reserve", 2 "Unknow Vehicle", 3 "Exception Vehicle".
    static QString VehicleListTypeToString(unsigned type);
    // 0 "Enter", 1 "Exit".
    static QString DirectionToString(int direction);
    // The country names of the plate codes 0 to 251; -1 (all bits set) "All".
    static QString CountryToString(unsigned country);
    // Where an alarm of that type comes from: 1 camera, 2 alarm input,
    // 6 car park, 7 encoding device, 8 server. A type outside the table is
    // reported as an assertion and read as 6.
    static int AlarmTypeToSourceKind(int alarmType);
};

} // namespace ParkingLot
