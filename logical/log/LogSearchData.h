#pragma once

#include "controller/Service/Protobuf/LocalData/SPMLocalData.h"

#include <tessel/Types.h>

namespace ParkingLot {

// One stored entry of a log search. Readers ask GetLogType and cast to the
// class of that kind (4, 5 or 6); entries of other kinds are skipped.
class CLogSearchData {
public:
    virtual ~CLogSearchData() = default;
    virtual int GetLogType() const = 0;
};

// Alarm and event logs.
class CParkingLotAlarmLogSearchData final : public CLogSearchData {
public:
    explicit CParkingLotAlarmLogSearchData(const ParkingLotAlarmLogStruct& data) : m_data(data) {}
    int GetLogType() const override { return 5; }

    ParkingLotAlarmLogStruct m_data;
};

class CParkingLotOperationLogSearchData final : public CLogSearchData {
public:
    explicit CParkingLotOperationLogSearchData(const tessel::ParkingLotOperationStruct& data) : m_data(data) {}
    int GetLogType() const override { return 4; }

    tessel::ParkingLotOperationStruct m_data;
};

class CParkingLogSystemLogSearchData final : public CLogSearchData {
public:
    explicit CParkingLogSystemLogSearchData(const tessel::ParkingLotOperationStruct& data) : m_data(data) {}
    int GetLogType() const override { return 6; }

    tessel::ParkingLotOperationStruct m_data;
};

} // namespace ParkingLot
