#pragma once

// Scripted alarms of the simulated event server: camera alarms (with the
// alarm picture and the plate read) and function-module alarms, new or ended.

#include <LinkmoorWire/eventserver.pb.h>

#include <cstdint>
#include <string>

namespace sitesim {

struct EsAlarmSpec {
    unsigned eventId = 0; // the event's id in the central server's event list
    std::string alarmId;
    int status = 1;       // 0 the alarm ended
    int number = 0;       // the camera channel or the module
    std::int64_t triggerTime = 0; // seconds since 1970
    std::int64_t endTime = 0;
    std::string picture;  // JPEG bytes; camera alarms
    std::string plate;    // camera alarms
    std::string vehicleListId;
    std::string extraText;
    // What the play windows' alarm states need: the camera that raised the
    // alarm, the camera linked to an alarm input (-1 none each), and whether
    // it is a one-off that has no end. They travel in the push's integers
    // value1, group_value and value2.
    int cameraId = -1;
    int linkCameraId = -1;
    bool pulse = false;
};

linkmoor::wire::EsAlarmPush MakeCameraAlarm(const EsAlarmSpec& spec);
// The picture, plate, vehicle list and extra text stay empty.
linkmoor::wire::EsAlarmPush MakeModuleAlarm(const EsAlarmSpec& spec);

} // namespace sitesim
