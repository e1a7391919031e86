/*
 * Builds the barrier and LED controllers for lanes and installs both builders into the car parks'
 * hooks, keeping every other hook as it was.
 */
#include "logical/ParkingLot/Ramp/RampFactory.h"

#include "logical/ParkingLot/Entrace/EntranceData.h"
#include "logical/ParkingLot/Entrace/ParkingHooks.h"
#include "logical/ParkingLot/LED/LEDSerial.h"
#include "logical/ParkingLot/Ramp/RampIPC.h"
#include "logical/ParkingLot/Ramp/RampSerial.h"
#include "logical/ParkingLot/Ramp/RampWinE.h"

namespace ParkingLot {

std::unique_ptr<CRampBase> CreateRamp(const EntranceData& data)
{
    switch (data.nBarrierType) {
    // Each case copies only its own kind's settings out of the entrance record; the other kinds'
    // settings are ignored.
    case 3: return std::make_unique<CRampIPC>(data.ipcRampData);
    case 1: return std::make_unique<CRampSerial>(data.serialRampData);
    case 2: return std::make_unique<CRampWinE>(data.winERampData);
    default: return nullptr;
    }
}

void InstallLaneFactories()
{
    ParkingHooks hooks = GetParkingHooks();
    hooks.createRamp = &CreateRamp;
    // The LED settings are copied into a new record that the serial LED controller receives.
    hooks.createLED = [](const LEDData& data) { return std::make_unique<CLEDSerial>(std::make_unique<LEDData>(data)); };
    SetParkingHooks(std::move(hooks));
}

} // namespace ParkingLot
