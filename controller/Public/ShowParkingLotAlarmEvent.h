#pragma once

namespace ParkingLot {

// Payload type of a CUserEvent: Asks the main parking-lot page to bring up its alarm centre (no payload).
class CShowParkingLotAlarmEvent {};

} // namespace ParkingLot
