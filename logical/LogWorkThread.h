#pragma once

#include <Plinth/MessageLoop.h>
#include <Plinth/Singleton.h>

namespace ParkingLot {

// Runs the log searches and operation-log saves; started and stopped by the logical
// start-up and shut-down.
class CLogWorkThread : public Plinth::CMessageLoopWorkThread, public Plinth::CSingleton<CLogWorkThread> {
    friend class Plinth::CSingleton<CLogWorkThread>;
    CLogWorkThread() = default;

public:
    using Plinth::CSingleton<CLogWorkThread>::Instance;
};

} // namespace ParkingLot
