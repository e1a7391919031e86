#pragma once

#include <Plinth/MessageLoop.h>
#include <Plinth/Singleton.h>

namespace ParkingLot {

// Runs the device and server log-in and log-out tasks; started and stopped by the logical
// start-up and shut-down.
class CDeviceWorkThread : public Plinth::CMessageLoopWorkThread, public Plinth::CSingleton<CDeviceWorkThread> {
    friend class Plinth::CSingleton<CDeviceWorkThread>;
    CDeviceWorkThread() = default;

public:
    using Plinth::CSingleton<CDeviceWorkThread>::Instance;
};

} // namespace ParkingLot
