/*
 * Runs the log page's operation and system log searches through the base class's search handling.
 */
#include "logical/log/LogSearchObject.h"

#include "logical/log/LogManager.h"
#include "logical/log/ParkingLotLogSearchParamStruct.h"

namespace ParkingLot {

CLogSearchObject::CLogSearchObject(QObject* parent) : CBaseLogSearchObject(parent) {}

CLogSearchObject::~CLogSearchObject() = default;

bool CLogSearchObject::StartSearch(const ParkingLotLogSearchParamStruct& param)
{
    // The lambda captures param by reference, so it is valid only while this call runs.
    return StartSearchWith([&param] { return CLogManager::Instance().StartSearchParkingLotNonAlarmLog(param); });
}

} // namespace ParkingLot
