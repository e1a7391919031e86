#pragma once

namespace ParkingLot {

// Base for a registry that is not a process-wide singleton (one owned by
// another object).
class EmptyType {
};

} // namespace ParkingLot
