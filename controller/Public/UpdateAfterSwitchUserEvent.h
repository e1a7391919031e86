#pragma once

namespace ParkingLot {

// Payload type of a CUserEvent: Tells the alarm bubble that another user is now logged in (no payload).
class CUpdateAfterSwitchUserEvent {};

} // namespace ParkingLot
