#pragma once

// The alarm envelope that the network library's alarm listeners hand to the
// console's alarm factory, and the event server's alarm record it carries.

#include <Linkmoor/PESRecords.h>

#include <cstdint>
#include <string>

namespace linkmoor {

// An alarm of an event server that no operator raised.
struct EsNonManualAlarmMsg {
    std::uint32_t nEventId = 0; // the event manager's key is its decimal text
    std::int32_t nAlarmStatus = 0; // 0 the alarm ended
    std::string strText1;
    std::int64_t tmTriggerTime = 0; // seconds since 1970
    std::int32_t nExtraNumber1 = 0;
    std::string strText2;
    std::int32_t nValue1 = 0;
    std::int32_t nExtraNumber2 = 0; // also the channel or module number of camera and module alarms
    std::int32_t nPlateNumber = 0;
    std::string strPlateText1;
    std::string strPlateText2;
    bool bPlateFlag = false;
    std::int64_t nPlateValue = 0;
    std::string strGroupText1;
    std::string strGroupText2;
    std::int32_t nGroupValue = 0;
    std::int64_t tmEndTime = 0;
    std::string strAlarmId;
    std::string strPictureData; // bytes; camera alarms only
    std::string strVehiclePlateNo; // camera alarms only
    std::string strVehicleText1;
    std::int32_t nVehicleValue = 0;
    std::string strVehicleText2;
    std::string strVehicleText3;
    std::int32_t nValue2 = 0;
    std::string strVehicleListId;
    std::string strExtraText;
};

// What an alarm listener hands to the alarm factory: kind 0 carries a park
// event server's alarm, any other kind an event server's.
struct VUZIAlarmMsg {
    std::int32_t nKind = 0; // left to the sender
    PESAlarmMsg struPESAlarm;
    EsNonManualAlarmMsg struEsAlarm;
};

} // namespace linkmoor
