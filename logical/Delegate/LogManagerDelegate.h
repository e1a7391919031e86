#pragma once

#include <tessel/ILogManager.h>

namespace ParkingLot {

// The log manager offered through tessel::ILogManager; holds nothing. Only
// operation-log records reach the log manager: the generic records are
// accepted and dropped.
class CLogManagerDelegate : public tessel::ILogManager {
public:
    CLogManagerDelegate() = default;
    ~CLogManagerDelegate() override;

    bool AddLog(const tessel::OperationLogStruct* log) override;
    bool AddBriefLog(const tessel::OperationLogBriefStruct* log) override;
    bool LogManagerReserved3() override;
    // Queues the save on the log worker thread; false when it was refused.
    bool AddOperationLog(const tessel::ParkingLotOperationStruct& log) override;

    // The adapter's own slot after the interface's; does nothing.
    virtual void LogManagerDelegateReserved();
};

} // namespace ParkingLot
