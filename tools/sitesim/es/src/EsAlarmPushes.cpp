/*
 * Builds EsAlarmPush messages from an EsAlarmSpec. Common fills the fields that every alarm
 * carries. Camera alarms then add the picture, plate, vehicle list and extra text fields, while
 * module alarms carry only the common fields.
 */
#include "sitesim/es/EsAlarmPushes.h"

namespace sitesim {
namespace {

linkmoor::wire::EsAlarmPush Common(const EsAlarmSpec& spec)
{
    linkmoor::wire::EsAlarmPush a;
    a.set_event_id(spec.eventId);
    a.set_alarm_status(spec.status);
    a.set_trigger_time(spec.triggerTime);
    a.set_end_time(spec.endTime);
    a.set_extra_number2(spec.number);
    a.set_alarm_id(spec.alarmId);
    a.set_plate_number(-1);
    a.set_value1(spec.cameraId);
    a.set_group_value(spec.linkCameraId);
    // The pulse flag travels as a number in value2: 1 when set, 0 otherwise.
    a.set_value2(spec.pulse ? 1 : 0);
    return a;
}

} // namespace

linkmoor::wire::EsAlarmPush MakeCameraAlarm(const EsAlarmSpec& spec)
{
    linkmoor::wire::EsAlarmPush a = Common(spec);
    a.set_picture(spec.picture);
    a.set_vehicle_plate_no(spec.plate);
    a.set_vehicle_list_id(spec.vehicleListId);
    a.set_extra_text(spec.extraText);
    return a;
}

linkmoor::wire::EsAlarmPush MakeModuleAlarm(const EsAlarmSpec& spec)
{
    return Common(spec);
}

} // namespace sitesim
