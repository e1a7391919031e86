#pragma once

#include "logical/Alarm/AlarmData.h"

#include <tessel/IAlarm.h>

#include <cstdint>
#include <memory>
#include <string>

namespace ParkingLot {

// One alarm of the console, owning its record. Built on the alarm worker
// thread, kept by the alarm centre and handed to the GUI under shared
// pointers. The record changes after construction only through SetEndTime,
// on the alarm centre's thread before the alarm is dispatched as ended.
class CParkingLotAlarm : public tessel::IAlarm {
public:
    explicit CParkingLotAlarm(const ParkingLotAlarmData& data);
    ~CParkingLotAlarm() override;

    CParkingLotAlarm(const CParkingLotAlarm&) = delete;
    CParkingLotAlarm& operator=(const CParkingLotAlarm&) = delete;

    int GetSourceType() override;
    // 0 for cameras, alarm inputs and servers; 1 for car parks and the rest.
    int GetAlarmCategory() override;
    int AlarmReserved3() override;
    std::string GetSourceName() override;
    int AlarmReserved5() override;
    int AlarmReserved6() override;
    std::int64_t AlarmReserved7() override;
    std::int64_t AlarmReserved8() override;
    int GetAlarmLevel() override;
    std::string AlarmReserved10() override;
    std::string AlarmReserved11() override;
    int AlarmReserved12() override;
    std::string AlarmReserved13() override;
    int AlarmReserved14() override;
    int AlarmReserved15() override;
    void AlarmReserved16(void* param) override;
    std::string AlarmReserved17() override;
    std::string AlarmReserved18() override;
    std::string AlarmReserved19() override;
    int AlarmReserved20() override;
    int AlarmReserved21() override;
    int AlarmReserved22() override;
    bool AlarmReserved23() override;
    int AlarmReserved24() override;
    bool AlarmReserved25() override;
    int AlarmReserved26() override;
    bool AlarmReserved27() override;
    int AlarmReserved28() override;
    int AlarmReserved29() override;
    virtual bool AlarmReserved30();

    const ParkingLotAlarmData* GetAlarmData() const { return m_pData.get(); }
    void SetEndTime(std::int64_t tmEnd);
    std::string GetAlarmId() const;
    // A new alarm owning its own copy of this alarm's record.
    CParkingLotAlarm* Clone() const;

    // The colour or name of the vehicle list the alarm names, from the
    // current central server's lists; false, with the text untouched,
    // without a current server, without lists or without a match.
    bool GetVehicleListColor(std::string& strColor) const;
    bool GetVehicleListName(std::string& strName) const;

private:
    std::unique_ptr<ParkingLotAlarmData> m_pData;
};

} // namespace ParkingLot
