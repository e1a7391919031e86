#pragma once

#include "logical/ParkingLot/ChargeInfoData.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ParkingLot {

// A command for a car park's park event server (or, for a plate correction,
// the central server), handed to the car-parking task executor. Each kind is
// copied by value; strTaskId is the caller's tag and comes back unchanged.
struct TaskData {
    virtual int GetType() const = 0;
    virtual ~TaskData() = default;

    std::string strTaskId;

protected:
    TaskData() = default;
    TaskData(const TaskData&) = default;
    TaskData& operator=(const TaskData&) = default;
};

// 1: the last passages of a plate at the car park.
struct QueryLastPassVehicleData : TaskData {
    static constexpr int kType = 1;
    int GetType() const override { return kType; }
    std::string strParkingLotId;
    std::string strPlateNo;
};

// 2: the park event server is to report the car park's space counts.
struct QueryParkingSpaceData : TaskData {
    static constexpr int kType = 2;
    int GetType() const override { return kType; }
    std::string strParkingLotId;
};

// 3: correction of a pass record's plate, at the central server or the park event server.
struct UpdatePlateNoToCMSData : TaskData {
    static constexpr int kType = 3;
    int GetType() const override { return kType; }
    std::string strParkingLotId;
    int nDirection = 0;
    std::string strVehicleId;
    std::string strPlateNo; // UTF-8
    bool bUpdateToCMS = false;
};

// 4: how the barrier was opened for a pass record (1 opened, 2 released).
struct UpdatePassTypeToCMSData : TaskData {
    static constexpr int kType = 4;
    int GetType() const override { return kType; }
    std::string strParkingLotId;
    int nDirection = 0;
    int nPassType = -1;
    std::string strVehicleId;
};

// 5: the fee charged for an exit.
struct UpdateChargeToCMSData : TaskData {
    static constexpr int kType = 5;
    int GetType() const override { return kType; }
    std::string strParkingLotId;
    int nDirection = 0;
    double dCharge = 0.0;
    std::string strVehicleId;
    std::string strEntryVehicleId;
    std::int64_t tmEntryTime = 0;
    std::string strChargeRuleId;
};

// 6: acknowledgement of a car-park alarm.
struct AlarmAckData : TaskData {
    static constexpr int kType = 6;
    int GetType() const override { return kType; }
    std::string strParkingLotId;
    std::string strAlarmId;
    std::string strRemark; // UTF-8
};

// 7: a barrier command through the lane camera's relay.
struct BarrierCtrlData : TaskData {
    static constexpr int kType = 7;
    int GetType() const override { return kType; }
    std::string strParkingLotId;
    std::string strGatewayId;
    int nDirection = 0;
    int nCommand = 0; // 0 close, 1 open, 2 end keep-open, 3 keep open
};

// 8: log-in to the car park's park event server.
struct LoginPESData : TaskData {
    static constexpr int kType = 8;
    int GetType() const override { return kType; }
    std::string strParkingLotId;
};

// 9: arming of a gateway at the park event server.
struct GuardPESData : TaskData {
    static constexpr int kType = 9;
    int GetType() const override { return kType; }
    std::string strParkingLotId;
    std::string strGatewayId;
    int nGuardMode = 0;
    bool bArm = false;
};

// 10: a manual snapshot at a lane.
struct ManualSnapCtrlData : TaskData {
    static constexpr int kType = 10;
    int GetType() const override { return kType; }
    std::string strParkingLotId;
    std::string strGatewayId;
    int nDirection = 0;
    std::string strSnapParam;
};

// 11: confirmation (1) or dropping (0) of a manual snapshot's passage.
struct ManualSnapConfirm : TaskData {
    static constexpr int kType = 11;
    int GetType() const override { return kType; }
    std::string strParkingLotId;
    std::string strGatewayId;
    std::string strVehicleId;
    std::string strPlateNo; // empty: as snapped
    int nConfirm = 0;
};

// What an execution hands back; fresh and empty for every execution.
struct TaskReturnData {
    std::vector<ChargeInfoData> vecChargeInfo; // kind 1 only
};

} // namespace ParkingLot
