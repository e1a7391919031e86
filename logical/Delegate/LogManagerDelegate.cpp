/*
 * Forwards operation logs to the log manager's singleton; the other record types are dropped or
 * refused.
 */
#include "logical/Delegate/LogManagerDelegate.h"

#include "logical/log/LogManager.h"

#include <Plinth/Assert.h>

namespace ParkingLot {

CLogManagerDelegate::~CLogManagerDelegate() = default;

bool CLogManagerDelegate::AddLog(const tessel::OperationLogStruct* /*log*/)
{
    // Reports success without storing the record.
    return true;
}

bool CLogManagerDelegate::AddBriefLog(const tessel::OperationLogBriefStruct* /*log*/)
{
    (void)PLINTH_ASSERT(0);
    // Brief records assert and report failure, unlike AddLog.
    return false;
}

bool CLogManagerDelegate::LogManagerReserved3()
{
    (void)PLINTH_ASSERT(0);
    return false;
}

bool CLogManagerDelegate::AddOperationLog(const tessel::ParkingLotOperationStruct& log)
{
    return CLogManager::Instance().StartAddParkingLotOperationLog(log);
}

void CLogManagerDelegate::LogManagerDelegateReserved() {}

} // namespace ParkingLot
