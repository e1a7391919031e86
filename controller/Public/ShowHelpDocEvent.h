#pragma once

namespace ParkingLot {

// Payload type of a CUserEvent: Asks for the user manual (F1; no payload).
class CShowHelpDocEvent {};

} // namespace ParkingLot
