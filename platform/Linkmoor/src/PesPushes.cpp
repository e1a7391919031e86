#include "PesPushes.h"

#include <Linkmoor/PESCommListener.h>
#include <LinkmoorWire/parkevent.pb.h>

#include <vector>

namespace linkmoor {
namespace details {
namespace {

PESVehicleInfo ToVehicle(const wire::VehicleRecord& r)
{
    PESVehicleInfo v;
    v.strRecordId = r.record_id();
    v.strParkingLotId = r.parking_lot_id();
    v.strLaneId = r.lane_id();
    v.nDirection = r.direction();
    v.strPlateNo = r.plate_no();
    v.nParkingType = r.parking_type();
    v.nExtra1 = r.extra_value1();
    v.tmPassTime = r.pass_time();
    v.nSkipFlag = r.skip_flag();
    v.strExtra4 = r.extra_text4();
    v.strVehiclePictureUrl = r.vehicle_picture_url();
    v.strPlatePicture = r.plate_picture();
    v.strVehiclePicture = r.vehicle_picture();
    v.strExtra1 = r.extra_text1();
    v.strExtra2 = r.extra_text2();
    v.strExtra3 = r.extra_text3();
    v.nExtra2 = r.extra_value2();
    v.nExtra3 = r.extra_value3();
    return v;
}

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

void DeliverPush(const wire::PesFrame& frame, int handle, PESCommListener& listener)
{
    switch (frame.body_case()) {
    case wire::PesFrame::kPassage: {
        std::vector<PESVehicleInfo> vehicles;
        vehicles.reserve(static_cast<std::size_t>(frame.passage().vehicles_size()));
        for (const wire::VehicleRecord& record : frame.passage().vehicles())
            vehicles.push_back(ToVehicle(record));
        listener.OnRecvVehicleInfo(handle, vehicles);
        return;
    }
    case wire::PesFrame::kSpaceCount: {
        ParkingLot::ParkingSpaceCount count;
        count.strParkingLotGUID = frame.space_count().parking_lot_id();
        count.nTotal = frame.space_count().total();
        count.nRemain = frame.space_count().remain();
        listener.OnRecvParkingSpace(handle, count);
        return;
    }
    case wire::PesFrame::kSnapResult: {
        const wire::ManualSnapResultPush& s = frame.snap_result();
        PESManualSnapResult result;
        result.strRecordId = s.record_id();
        result.strParkingLotId = s.parking_lot_id();
        result.strLaneId = s.lane_id();
        result.nDirection = s.direction();
        result.strPlateNo = s.plate_no();
        result.strPlatePicture = s.plate_picture();
        result.strVehiclePicture = s.vehicle_picture();
        result.nResult = s.result();
        listener.OnRecvManualSnapResult(handle, result);
        return;
    }
    case wire::PesFrame::kAlarm:
        listener.OnRecvAlarmMsg(handle, ToAlarm(frame.alarm()));
        return;
    case wire::PesFrame::kChangeNotice:
        listener.OnRecvActiveNotify(handle, frame.change_notice().xml());
        return;
    default:
        return;
    }
}

} // namespace details
} // namespace linkmoor
