#pragma once

#include "logical/ParkingLot/Ramp/RampBase.h"

namespace ParkingLot {

struct RampWinEData;

// GPIO lines of the console's own host (group 0, line = relay number + 1).
// A pulse holds the line high for 500 ms; the caller returns once the line
// is high, and the pulse thread sets it low.
class CRampWinE : public CRampBase {
public:
    explicit CRampWinE(const RampWinEData& data);

    bool Init() override;
    bool Uninit() override;
    bool Open() override;
    bool Close() override;
    bool KeepOpen(bool bKeep) override;
};

} // namespace ParkingLot
