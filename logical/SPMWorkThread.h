#pragma once

#include <Plinth/MessageLoop.h>
#include <Plinth/Singleton.h>

namespace ParkingLot {

// Runs the central-server log-in, log-out and switch-user tasks; started and stopped by the logical
// start-up and shut-down.
class CSPMWorkThread : public Plinth::CMessageLoopWorkThread, public Plinth::CSingleton<CSPMWorkThread> {
    friend class Plinth::CSingleton<CSPMWorkThread>;
    CSPMWorkThread() = default;

public:
    using Plinth::CSingleton<CSPMWorkThread>::Instance;
};

} // namespace ParkingLot
