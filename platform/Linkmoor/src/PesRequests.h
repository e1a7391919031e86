#pragma once

// The console's request records as frames, and the server's vehicle records
// as the library's. Internal to the library.

#include <Linkmoor/PESRecords.h>

namespace linkmoor {
namespace wire {
class PesFrame;
class VehicleRecord;
}

namespace details {

void ToFrame(const PESGetReqVehicle& request, wire::PesFrame& frame);
void ToFrame(const PESGetRemainParkCount& request, wire::PesFrame& frame);
void ToFrame(const PESGetUpdateVechileRequest& request, wire::PesFrame& frame);
void ToFrame(const PESGetReqConfirmAlarm& request, wire::PesFrame& frame);
void ToFrame(const PESGetReqBarrierCtrl& request, wire::PesFrame& frame);
void ToFrame(const PESManualSnapCtrl& request, wire::PesFrame& frame);
void ToFrame(const PESManualSnapConfirm& request, wire::PesFrame& frame);

PESVehicleInfo FromWire(const wire::VehicleRecord& record);

} // namespace details
} // namespace linkmoor
