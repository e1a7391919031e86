#pragma once

#include <tessel/Export.h>
#include <tessel/IBaseObserver.h>
#include <tessel/Types.h>

namespace tessel {

class TESSEL_API ILogManagerObserver : public IBaseObserver {
public:
    struct Param {
        int kind = 0; // 0 search finished, 1 search failed, 9 operation log saved
        int code = 0;
    };

    ~ILogManagerObserver() override;
    virtual void OnLogManagerState(const Param& param) = 0;
};

class TESSEL_API ILogManager {
public:
    virtual ~ILogManager();
    virtual bool AddLog(const OperationLogStruct* log) = 0;
    virtual bool AddBriefLog(const OperationLogBriefStruct* log) = 0;
    virtual bool LogManagerReserved3() = 0;
    // Queues the saving of the record on the central server.
    virtual bool AddOperationLog(const ParkingLotOperationStruct& log) = 0;
};

} // namespace tessel
