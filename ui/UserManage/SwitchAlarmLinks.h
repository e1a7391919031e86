#pragma once

#include <functional>

namespace ParkingLot {

// The current central server's alarm links as the switch-user dialog takes
// them down and, when the switch does not happen, brings them back. Each
// step takes the server's id; a missing step does nothing. The event-server
// link fills them in at start-up: the module opens and closes off the GUI
// thread, in the order asked, and the listeners follow its opening.
struct SwitchAlarmLinks {
    // Down: DestroyAlarmListener, DestroySPMConfigChangedListener,
    // UnitAlarmComm, ClearAlarms (of the park event servers).
    std::function<void(int)> destroyAlarmListener;
    std::function<void(int)> destroyConfigChangedListener;
    std::function<void(int)> unitAlarmComm;
    std::function<void(int)> clearAlarms;
    // Up again: InitAlarmComm, then both listeners.
    std::function<void(int)> initAlarmComm;
    std::function<void(int)> createAlarmListener;
    std::function<void(int)> createConfigChangedListener;
};

} // namespace ParkingLot
