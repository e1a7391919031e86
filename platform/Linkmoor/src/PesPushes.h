#pragma once

// Handing a park event server's pushes to a listener. Internal to the library.

#include <Linkmoor/PESRecords.h>

#include <string>
#include <vector>

namespace linkmoor {
class PESCommListener;
namespace wire {
class PesFrame;
}

namespace details {

// A push as the listeners' records, converted once for all listeners.
struct SPush {
    enum class EKind { None, Passage, SpaceCount, SnapResult, Alarm, ChangeNotice };
    EKind kind = EKind::None;
    std::vector<PESVehicleInfo> vehicles;
    ParkingLot::ParkingSpaceCount spaceCount;
    PESManualSnapResult snapResult;
    PESAlarmMsg alarm;
    std::string xml;
};

// Converts the push in `frame` into records, moving the pictures and texts
// out of the frame (it is left emptied). False for frames that are no push.
bool TakePush(wire::PesFrame& frame, SPush& push);

// Calls the listener's callback of the push's kind.
void DeliverPush(const SPush& push, int handle, PESCommListener& listener);

} // namespace details
} // namespace linkmoor
