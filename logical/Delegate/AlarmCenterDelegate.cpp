/*
 * Passes observer registration straight to the alarm centre's singleton, so each call answers
 * exactly as the centre does.
 */
#include "logical/Delegate/AlarmCenterDelegate.h"

#include "logical/Alarm/AlarmCenter.h"

namespace tessel {

bool CAlarmCenterDelegate::AddObserver(ParkingLot::CParkLotAlarmListener* observer)
{
    return ParkingLot::CAlarmCenter::Instance().AddObserver(observer);
}

bool CAlarmCenterDelegate::RemoveObserver(ParkingLot::CParkLotAlarmListener* observer)
{
    return ParkingLot::CAlarmCenter::Instance().RemoveObserver(observer);
}

} // namespace tessel
