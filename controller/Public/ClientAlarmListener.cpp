/*
 * Each alarm callback takes the same path through PostAlarmEvent: it builds a heap payload, posts
 * it to the client-wide controller, announces the alarm to the UI data library on the alarm
 * centre's thread, and then pauses for 1 ms. The constructor installs the centre's dispatch gate,
 * and StartListen and StopListen register with or leave the centre. The library is told about
 * listening only when that registration step succeeds.
 */
#include "controller/Public/ClientAlarmListener.h"

#include "controller/Public/ParkAlarmEventStruct.h"
#include "controller/Public/PublicClientController.h"
#include "controller/Public/UserEvent.h"
#include "logical/Alarm/AlarmCenter.h"
#include "logical/Alarm/ParkingLotAlarm.h"

#include <CorvelGUIToolkit/TextConvert.h>
#include <Datawick/ClientAlarmEventPool.h>
#include <Datawick/LogicModels.h>
#include <zrt/System.h>

namespace ParkingLot {

// The gate is set once, when the singleton is first built, whether or not StartListen is ever
// called.
CClientAlarmListener::CClientAlarmListener()
{
    // The alarm centre dispatches only while the real-time alarm page exists.
    CAlarmCenter::Instance().SetDispatchGate(&CPublicClientController::IsRealTimeAlarmPageReady);
}

CClientAlarmListener::~CClientAlarmListener() = default;

bool CClientAlarmListener::StartListen()
{
    // A refused registration returns before the announcement, so the library's listening state is
    // left unchanged.
    if (!CAlarmCenter::Instance().AddObserver(this))
        return false;
    Datawick::CPublicClientController::AnnounceListenStarted();
    return true;
}

bool CClientAlarmListener::StopListen()
{
    // As with starting, the library is told only when the centre actually removed this observer.
    if (!CAlarmCenter::Instance().RemoveObserver(this))
        return false;
    Datawick::CPublicClientController::AnnounceListenStopped();
    return true;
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
    // The payload's alarm shares ownership of the alarm, so the alarm lives at least as long as
    // the payload.
    payload->kind = kind;
    payload->alarm = alarm;
    // Dropped (and freed) when the controller does not exist.
    CPublicClientController::PostEvent(new CUserEvent<ParkAlarmEventStruct>(payload));
    // This runs even when the post was dropped, so play windows still see the alarm without a
    // controller.
    AnnounceToPlayWindows(kind, alarm);
    // Spreads a burst of alarms out on the GUI thread.
    ZRT_Sleep(1);
}

void CClientAlarmListener::AnnounceToPlayWindows(int kind, const std::shared_ptr<CParkingLotAlarm>& alarm)
{
    const ParkingLotAlarmData* data = alarm ? alarm->GetAlarmData() : nullptr;
    // A null alarm, or one without data, is still posted above but is not announced.
    if (!data)
        return;
    const AlarmDataBase& base = data->struBase;
    Datawick::CClientAlarmEventPool::Param event;
    // The camera ids and the alarm type are cast straight from the stored integers, without range
    // checks.
    event.cameraId = static_cast<unsigned>(base.nCameraId);
    event.alarmType = static_cast<tessel::Alarm::AlarmType>(base.nAlarmType);
    event.pulse = base.bPulse;
    event.linkCameraId = static_cast<unsigned>(base.nLinkCameraId);
    // Ended by its source or gone silent: off either way.
    event.start = kind == ParkAlarmEventStruct::AlarmNew;
    event.name = CorvelGUIToolkit::ConvertToUnicode(base.strEventName);
    Datawick::CPublicClientController::AnnounceClientAlarmEvent(event);
}

} // namespace ParkingLot
