#pragma once

#include <cstdint>
#include <string>

namespace ParkingLot {

// The plate part of an alarm. Two alarms with the same alarm id and the same
// flag are one alarm to the alarm centre. The real-time alarm list reads the
// flag as "confirmed" and the first text as the confirmation remark (UTF-8).
struct AlarmPlateStruct {
    std::int32_t nNumber = -1;
    std::string strText1; // confirmation remark, UTF-8
    std::string strText2;
    std::uint8_t byFlag = 0; // confirmed
    std::int64_t nValue = 0;
};

// What every alarm carries. Texts are bytes in the local code page, times
// seconds since 1970.
struct AlarmDataBase {
    std::string strAlarmId;
    std::int32_t nAlarmType = 0;
    std::int64_t tmStartTime = -1;
    std::int64_t tmEndTime = -1; // overwritten when the alarm ends
    std::string strEventName;
    std::string strEventId; // end notices and refreshes find the alarm by it
    std::string strSoundText;
    std::int32_t nLevel = 0;
    std::uint8_t byPopup = 0;
    AlarmPlateStruct struPlate;
    std::int32_t nExtraNumber1 = 0; // the two numbers an acknowledgement
    std::int32_t nExtraNumber2 = 0; // carries back to the event server
    std::string strText13;
    std::string strText14;
    std::string strPictureData; // JPEG bytes of event-server camera alarms
    std::string strVehicleListId;
    std::string strExtraText; // the plate record the alarm was raised for
    // Event-server alarms, for the play windows' alarm states: the camera
    // that raised it and the camera linked to an alarm input (-1 none each),
    // and whether it is a one-off that has no end.
    std::int32_t nCameraId = -1;
    std::int32_t nLinkCameraId = -1;
    bool bPulse = false;
};

// The vehicle part of car-park alarms, as the real-time alarm list reads it.
struct AlarmVehicleStruct {
    std::string strSourceId;      // the car park's id
    std::string strSourceName;    // the car park's name
    std::string strPlateNo;
    std::string strVehicleText1;  // entrance pair id
    std::int32_t nVehicleNumber = -1;
    std::string strVehicleText2;  // vehicle picture address
    std::string strVehicleText3;  // owner name, UTF-8
    std::int32_t nVehicleCode1 = -1; // vehicle-list type
    std::int32_t nVehicleCode2 = 0;  // country code
    std::int32_t nVehicleCode3 = -1; // free spaces, -1 none
};

struct ParkingLotAlarmData {
    AlarmDataBase struBase;
    std::int32_t nSourceKind = 0; // the parking event's source kind
    AlarmVehicleStruct struVehicle;
};

// Tells the alarm centre that the alarms of an event have ended.
struct AlarmEndNotice {
    std::string strAlarmId;
    std::string strEventId;
    std::int64_t tmFirstTime = -1;
    std::int64_t tmSecondTime = -1; // the end time
};

} // namespace ParkingLot
