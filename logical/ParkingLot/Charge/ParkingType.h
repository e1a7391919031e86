#pragma once

namespace ParkingLot {

// The vehicle class that selects a charging rule (the protocol's VehicleType).
enum ParkingType : int {
    WhiteVehicle = 0,
    BlackVehicle = 1,
    TemporaryVehicle = 2,
    ExceptionVehicle = 3, // no usable entry record
};

} // namespace ParkingLot
