#pragma once

// The lanes' part of the test site, on top of the passage screens' site
// (DetailSite.h): car park "lot-l" ("Lane park", served by the same park
// event server) with gateway "gate-l" ("Gate L": entry lane "in-l", exit
// lane "out-l"), rebuilt for each test with the barriers and cameras it
// asks for; the operator's rights; the barrier relays and the LED screens of
// both lanes on pseudo-terminals, the GPIO lines in a record file.

#include "DetailSite.h"

#include "logical/ParkingLot/ParkingDataNotify/PlateInfo.h"

#include <LinkmoorWire/parkevent.pb.h>
#include <TestSupport/PseudoTerminal.h>

#include <chrono>
#include <cstdint>
#include <string>

namespace lwtest {

class FakeUserManager;

extern const char* const kLaneLot;     // "lot-l"
extern const char* const kLaneGateway; // "gate-l"
extern const char* const kEntryLane;   // "in-l"
extern const char* const kExitLane;    // "out-l"

// How a test wants a lane built.
struct LaneSpec {
    int barrierType = 3; // 1 serial relay, 2 GPIO, 3 camera relay, 0 none
    bool barrierEnabled = true;
    int cameraId = 7;
    bool led = true;
};

struct LaneSite {
    // Once for the process (the serial ports stay open); later calls do
    // nothing. TearDown runs at the end, before the passage screens' site's.
    static void SetUp();
    static void TearDown();
    // Before each test: the car park rebuilt with these lanes as the current
    // gateway, spaces 0/0, the gateway armed, the operator with the barrier
    // and charging rights, the screens and relays read empty.
    static void Reset(const LaneSpec& entry = LaneSpec(), const LaneSpec& exit = LaneSpec());
    static FakeUserManager& Users();
    static void SetSpaces(int total, int remaining);

    static PseudoTerminal& Relay();    // both lanes' serial relays (COM 21)
    static PseudoTerminal& EntryLed(); // COM 22
    static PseudoTerminal& ExitLed();  // COM 23
    // The GPIO lines' record since the last call ("group line value" a line).
    static std::string GpioChanges();
    // The text of the next LED record on the screen; "<no frame>" after `wait`.
    static std::string NextLedText(PseudoTerminal& tty,
                                   std::chrono::milliseconds wait = std::chrono::milliseconds(3000));

    // A passage of the lane of `direction`, as the hub delivers it: real
    // pictures, release type `release`, parking type `parkingType`.
    static ParkingLot::PlateInfo Passage(const std::string& id, const std::string& plate, int direction,
                                         int release = 0, int parkingType = 2, std::int64_t passTime = 1767614400);
    // The same passage as the park event server pushes it.
    static linkmoor::wire::VehicleRecord Record(const ParkingLot::PlateBaseInfo& passage);
    // A manual snapshot's result for the lane of `direction`.
    static ParkingLot::PlateManualSnapInfo Snapshot(const std::string& id, const std::string& plate, int direction,
                                                    int result = 0);
};

} // namespace lwtest
