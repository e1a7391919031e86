/*
 * Builds outgoing frames from the console's request records, and turns a server vehicle record
 * into the library's record. Each ToFrame overload calls one mutable_ accessor of the frame's body
 * oneof, which selects that body case and clears any other body set before, then copies the
 * request's fields one by one. ToFrame touches only the body, so other frame fields such as seq
 * keep whatever the caller set. FromWire copies from a const record, so the frame it came from
 * stays usable.
 */
#include "PesRequests.h"

#include <LinkmoorWire/parkevent.pb.h>

namespace linkmoor {
namespace details {

// The plate, the lot and nValue go over as they are; no field is checked or defaulted here.
void ToFrame(const PESGetReqVehicle& request, wire::PesFrame& frame)
{
    wire::VehicleQuery* query = frame.mutable_vehicle_query();
    query->set_parking_lot_id(request.strParkingLotId);
    query->set_plate_no(request.strPlateNo);
    query->set_value(request.nValue);
}

void ToFrame(const PESGetRemainParkCount& request, wire::PesFrame& frame)
{
    frame.mutable_space_count_query()->set_parking_lot_id(request.strParkingLotId);
}

// Ten fields are copied one to one, with the entry time passed unconverted.
void ToFrame(const PESGetUpdateVechileRequest& request, wire::PesFrame& frame)
{
    wire::VehicleUpdate* update = frame.mutable_vehicle_update();
    update->set_record_id(request.strRecordId);
    update->set_direction(request.nDirection);
    update->set_plate_no(request.strPlateNo);
    update->set_charge(request.strCharge);
    update->set_pass_type(request.nPassType);
    update->set_operator_id(request.nOperatorId);
    update->set_operator_name(request.strOperatorName);
    update->set_entry_record_id(request.strEntryRecordId);
    update->set_charge_rule_id(request.strChargeRuleId);
    update->set_entry_time(request.tmEntryTime);
}

// The operator and confirm time come from the request; nothing here fills them in.
void ToFrame(const PESGetReqConfirmAlarm& request, wire::PesFrame& frame)
{
    wire::AlarmConfirm* confirm = frame.mutable_alarm_confirm();
    confirm->set_alarm_id(request.strAlarmId);
    confirm->set_operator_id(request.nOperatorId);
    confirm->set_operator_name(request.strOperatorName);
    confirm->set_remark(request.strRemark);
    confirm->set_confirm_time(request.tmConfirmTime);
}

void ToFrame(const PESGetReqBarrierCtrl& request, wire::PesFrame& frame)
{
    wire::BarrierControl* barrier = frame.mutable_barrier_control();
    barrier->set_parking_lot_id(request.strParkingLotId);
    barrier->set_gateway_id(request.strGatewayId);
    barrier->set_direction(request.nDirection);
    barrier->set_command(request.nCommand);
}

// Like the barrier control, it names lot, gateway and direction, plus a free extra text.
void ToFrame(const PESManualSnapCtrl& request, wire::PesFrame& frame)
{
    wire::ManualSnap* snap = frame.mutable_manual_snap();
    snap->set_parking_lot_id(request.strParkingLotId);
    snap->set_gateway_id(request.strGatewayId);
    snap->set_direction(request.nDirection);
    snap->set_extra(request.strExtra);
}

void ToFrame(const PESManualSnapConfirm& request, wire::PesFrame& frame)
{
    wire::ManualSnapConfirm* confirm = frame.mutable_manual_snap_confirm();
    confirm->set_record_id(request.strRecordId);
    confirm->set_confirm(request.nConfirm);
    confirm->set_plate_no(request.strPlateNo);
}

// Copies, pictures included, unlike ToVehicle in PesPushes.cpp, which moves the same fields.
PESVehicleInfo FromWire(const wire::VehicleRecord& record)
{
    PESVehicleInfo info;
    info.strRecordId = record.record_id();
    info.strParkingLotId = record.parking_lot_id();
    info.strLaneId = record.lane_id();
    info.nDirection = record.direction();
    info.strPlateNo = record.plate_no();
    info.nParkingType = record.parking_type();
    info.nExtra1 = record.extra_value1();
    info.tmPassTime = record.pass_time();
    info.nSkipFlag = record.skip_flag();
    info.strExtra4 = record.extra_text4();
    info.strVehiclePictureUrl = record.vehicle_picture_url();
    info.strPlatePicture = record.plate_picture();
    info.strVehiclePicture = record.vehicle_picture();
    info.strExtra1 = record.extra_text1();
    info.strExtra2 = record.extra_text2();
    info.strExtra3 = record.extra_text3();
    info.nExtra2 = record.extra_value2();
    info.nExtra3 = record.extra_value3();
    return info;
}

} // namespace details
} // namespace linkmoor
