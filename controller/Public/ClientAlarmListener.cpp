#include "controller/Public/ClientAlarmListener.h"

#include "controller/Public/ParkAlarmEventStruct.h"
#include "controller/Public/PublicClientController.h"
#include "controller/Public/UserEvent.h"
#include "logical/Alarm/AlarmCenter.h"

#include <zrt/System.h>

namespace ParkingLot {

CClientAlarmListener::CClientAlarmListener()
{
    // The alarm centre dispatches only while the real-time alarm page exists.
    CAlarmCenter::Instance().SetDispatchGate(&CPublicClientController::IsRealTimeAlarmPageReady);
}

CClientAlarmListener::~CClientAlarmListener() = default;

bool CClientAlarmListener::StartListen()
{
    return CAlarmCenter::Instance().AddObserver(this);
}

bool CClientAlarmListener::StopListen()
{
    return CAlarmCenter::Instance().RemoveObserver(this);
}

void CClientAlarmListener::OnNewAlarm(std::shared_ptr<CParkingLotAlarm> alarm)
{
    PostAlarmEvent(ParkAlarmEventStruct::AlarmNew, alarm);
}

void CClientAlarmListener::OnAlarmEnd(std::shared_ptr<CParkingLotAlarm> alarm)
{
    PostAlarmEvent(ParkAlarmEventStruct::AlarmEnded, alarm);
}

void CClientAlarmListener::OnAlarmAbnormalEnd(std::shared_ptr<CParkingLotAlarm> alarm)
{
    PostAlarmEvent(ParkAlarmEventStruct::AlarmEndedAbnormally, alarm);
}

void CClientAlarmListener::PostAlarmEvent(int kind, const std::shared_ptr<CParkingLotAlarm>& alarm)
{
    auto* payload = new ParkAlarmEventStruct;
    payload->kind = kind;
    payload->alarm = alarm;
    // Dropped (and freed) when the controller does not exist.
    CPublicClientController::PostEvent(new CUserEvent<ParkAlarmEventStruct>(payload));
    // Spreads a burst of alarms out on the GUI thread.
    ZRT_Sleep(1);
}

} // namespace ParkingLot
