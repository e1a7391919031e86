#pragma once

#include <memory>

namespace ParkingLot {

class CParkingLotAlarm;
struct AlarmInfoStruct;

// Fills the real-time alarm list's display record from an alarm, with the
// status as isEnd (0 open, 1 ended). Leaves remark, picturePath, picture and
// confirmable alone; a null alarm leaves out unchanged. GUI thread: reads
// the current server's vehicle lists and the event registry.
void BuildAlarmInfo(AlarmInfoStruct& out, const std::shared_ptr<CParkingLotAlarm>& alarm, int status);

} // namespace ParkingLot
