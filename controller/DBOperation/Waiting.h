#pragma once

namespace ParkingLot {

// How the GUI thread waits for a background database operation.
class CWaiting {
public:
    virtual ~CWaiting() = default;
    // GUI thread: returns once Stop has been called.
    virtual void Wait() = 0;
    // Worker thread, as its last step.
    virtual void Stop() = 0;
};

} // namespace ParkingLot
