#pragma once

#include <memory>

namespace ParkingLot {

class CRampBase;
struct EntranceData;

// The lane's barrier controller by its barrier type (3 camera relay, 1 serial
// relay, 2 GPIO), over a copy of that kind's settings; none for another type.
std::unique_ptr<CRampBase> CreateRamp(const EntranceData& data);

// Puts the barrier and LED factories into the car parks' lane seams.
void InstallLaneFactories();

} // namespace ParkingLot
