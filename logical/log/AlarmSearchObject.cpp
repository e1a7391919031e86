/*
 * Starts the alarm log search through the base's one-at-a-time guard.
 */
#include "logical/log/AlarmSearchObject.h"

#include "logical/log/LogManager.h"
#include "logical/log/ParkingLotAlarmLogSearchParamStruct.h"

namespace ParkingLot {

CAlarmSearchObject::CAlarmSearchObject(QObject* parent) : CBaseLogSearchObject(parent) {}

CAlarmSearchObject::~CAlarmSearchObject() = default;

bool CAlarmSearchObject::StartSearch(const ParkingLotAlarmLogSearchParamStruct& param)
{
    // The lambda holds param by reference; that suffices because StartSearchWith calls it before
    // returning.
    return StartSearchWith([&param] { return CLogManager::Instance().StartSearchParkingLotAlarmLog(param); });
}

} // namespace ParkingLot
