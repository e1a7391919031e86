#pragma once

#include "logical/ParkingLot/Ramp/RampBase.h"

namespace ParkingLot {

struct RampIPCData;

// The lane camera's relay, switched by the car park's park event server: each
// operation posts a barrier command to the task executor's first work thread.
class CRampIPC : public CRampBase {
public:
    explicit CRampIPC(const RampIPCData& data);

    bool Init() override;
    bool Uninit() override;
    bool Open() override;
    bool Close() override;
    bool KeepOpen(bool bKeep) override;

private:
    bool PostCommand(int nCommand);
};

} // namespace ParkingLot
