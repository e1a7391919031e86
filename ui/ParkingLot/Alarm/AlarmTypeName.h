#pragma once

#include <QString>

namespace ParkingLot {

// The translated name of an alarm type code; empty for an unknown code.
QString GetAlarmTypeName(int type);

} // namespace ParkingLot
