/*
 * Turns a server push held in a decoded frame into the listeners' records and then hands those
 * records to a listener. TakePush switches on the frame's body case, fills only the matching
 * member of SPush and sets its kind, moving large strings out of the frame instead of copying
 * them. DeliverPush then switches on that kind and calls exactly one listener callback, passing
 * the handle through unchanged. TakePush must run before DeliverPush, and the frame must not be
 * read for its push once TakePush has run.
 */
#include "PesPushes.h"

#include <Linkmoor/PESCommListener.h>
#include <LinkmoorWire/parkevent.pb.h>

#include <utility>
#include <vector>

namespace linkmoor {
namespace details {
namespace {

// Texts and pictures are moved out of the record: a passage's pictures
// (hundreds of kilobytes) are copied once, from the frame into the record.
std::string Take(std::string* field)
{
    // The moved-from field is left valid but unspecified, so each field can be taken only once.
    return std::move(*field);
}

// Needs a non-const record because every string is moved out while the numbers are copied;
// PesRequests.cpp's FromWire does the same mapping field for field, but copies.
PESVehicleInfo ToVehicle(wire::VehicleRecord& r)
{
    PESVehicleInfo v;
    v.strRecordId = Take(r.mutable_record_id());
    v.strParkingLotId = Take(r.mutable_parking_lot_id());
    v.strLaneId = Take(r.mutable_lane_id());
    v.nDirection = r.direction();
    v.strPlateNo = Take(r.mutable_plate_no());
    v.nParkingType = r.parking_type();
    v.nExtra1 = r.extra_value1();
    v.tmPassTime = r.pass_time();
    v.nSkipFlag = r.skip_flag();
    v.strExtra4 = Take(r.mutable_extra_text4());
    v.strVehiclePictureUrl = Take(r.mutable_vehicle_picture_url());
    v.strPlatePicture = Take(r.mutable_plate_picture());
    v.strVehiclePicture = Take(r.mutable_vehicle_picture());
    v.strExtra1 = Take(r.mutable_extra_text1());
    v.strExtra2 = Take(r.mutable_extra_text2());
    v.strExtra3 = Take(r.mutable_extra_text3());
    v.nExtra2 = r.extra_value2();
    v.nExtra3 = r.extra_value3();
    return v;
}

// Copies every field from a const message, so the frame's alarm is left intact.
PESAlarmMsg ToAlarm(const wire::AlarmPush& a)
{
    PESAlarmMsg m;
    m.strAlarmGuid = a.alarm_guid();
    m.strEventId = a.event_id();
    m.nAlarmStatus = a.alarm_status();
    m.strPlateNo = a.plate_no();
    m.strVehicleText1 = a.vehicle_text1();
    m.nValue1 = a.value1();
    m.nValue2 = a.value2();
    m.nVehicleCode1 = a.vehicle_code1();
    m.strExtraText = a.extra_text();
    m.strText2 = a.text2();
    m.nVehicleNumber = a.vehicle_number();
    m.nVehicleCode2 = a.vehicle_code2();
    m.strText3 = a.text3();
    m.strVehicleText2 = a.vehicle_text2();
    m.strVehicleText3 = a.vehicle_text3();
    m.strText4 = a.text4();
    m.tmHappenTime = a.happen_time();
    m.tmEndTime = a.end_time();
    m.nValue3 = a.value3();
    m.bPlateFlag = a.plate_flag();
    m.strPlateText1 = a.plate_text1();
    m.nPlateValue = a.plate_value();
    m.strPlateText2 = a.plate_text2();
    m.nPlateNumber = a.plate_number();
    m.nVehicleCode3 = a.vehicle_code3();
    m.strVehicleListId = a.vehicle_list_id();
    return m;
}

} // namespace

// Does not reset push: only the member of the matching kind is written, and vehicles are appended
// after any already in push.vehicles.
bool TakePush(wire::PesFrame& frame, SPush& push)
{
    switch (frame.body_case()) {
    case wire::PesFrame::kPassage: {
        push.kind = SPush::EKind::Passage;
        wire::PassagePush& passage = *frame.mutable_passage();
        // One allocation up front, e.g. a passage of 3 records gives capacity of at least 3 before
        // the three push_backs.
        push.vehicles.reserve(static_cast<std::size_t>(passage.vehicles_size()));
        // Iterated through the mutable list so ToVehicle can move each record's strings out.
        for (wire::VehicleRecord& record : *passage.mutable_vehicles())
            push.vehicles.push_back(ToVehicle(record));
        return true;
    }
    case wire::PesFrame::kSpaceCount:
        push.kind = SPush::EKind::SpaceCount;
        push.spaceCount.strParkingLotGUID = frame.space_count().parking_lot_id();
        push.spaceCount.nTotal = frame.space_count().total();
        push.spaceCount.nRemain = frame.space_count().remain();
        return true;
    case wire::PesFrame::kSnapResult: {
        push.kind = SPush::EKind::SnapResult;
        // Only the two pictures are moved; the texts and numbers are copied.
        wire::ManualSnapResultPush& s = *frame.mutable_snap_result();
        PESManualSnapResult& result = push.snapResult;
        result.strRecordId = s.record_id();
        result.strParkingLotId = s.parking_lot_id();
        result.strLaneId = s.lane_id();
        result.nDirection = s.direction();
        result.strPlateNo = s.plate_no();
        result.strPlatePicture = Take(s.mutable_plate_picture());
        result.strVehiclePicture = Take(s.mutable_vehicle_picture());
        result.nResult = s.result();
        return true;
    }
    case wire::PesFrame::kAlarm:
        push.kind = SPush::EKind::Alarm;
        push.alarm = ToAlarm(frame.alarm());
        return true;
    case wire::PesFrame::kChangeNotice:
        push.kind = SPush::EKind::ChangeNotice;
        push.xml = Take(frame.mutable_change_notice()->mutable_xml());
        return true;
    // Login replies, acks, vehicle replies and empty frames land here; push.kind keeps its
    // previous value.
    default:
        return false;
    }
}

// Takes the push by const reference, so one converted push can be handed to each listener in turn.
void DeliverPush(const SPush& push, int handle, PESCommListener& listener)
{
    switch (push.kind) {
    case SPush::EKind::Passage:
        listener.OnRecvVehicleInfo(handle, push.vehicles);
        return;
    case SPush::EKind::SpaceCount:
        listener.OnRecvParkingSpace(handle, push.spaceCount);
        return;
    case SPush::EKind::SnapResult:
        listener.OnRecvManualSnapResult(handle, push.snapResult);
        return;
    case SPush::EKind::Alarm:
        listener.OnRecvAlarmMsg(handle, push.alarm);
        return;
    case SPush::EKind::ChangeNotice:
        listener.OnRecvActiveNotify(handle, push.xml);
        return;
    // A default-constructed SPush, or one TakePush refused, delivers nothing.
    case SPush::EKind::None:
        return;
    }
}

} // namespace details
} // namespace linkmoor
