#pragma once

#include <Plinth/MessageLoop.h>
#include <Plinth/Singleton.h>

namespace ParkingLot {

// Runs the alarm factory's production tasks; started and stopped by the logical
// start-up and shut-down.
class CAlarmWorkThread : public Plinth::CMessageLoopWorkThread, public Plinth::CSingleton<CAlarmWorkThread> {
    friend class Plinth::CSingleton<CAlarmWorkThread>;
    CAlarmWorkThread() = default;

public:
    using Plinth::CSingleton<CAlarmWorkThread>::Instance;
};

} // namespace ParkingLot
