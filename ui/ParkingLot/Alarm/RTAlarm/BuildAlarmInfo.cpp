/*
 * Fills the alarm list's display record from a parking-lot alarm's data, working on a copy of it.
 * Most fields come straight from the base and vehicle parts, with local-encoded text converted to
 * Unicode. The source comes from the event registry, except for function module alarms, which are
 * named as another system. Fields whose lookup fails keep whatever the record held before.
 */
#include "ui/ParkingLot/Alarm/RTAlarm/BuildAlarmInfo.h"

#include "logical/Alarm/ParkingLotAlarm.h"
#include "logical/LogicalResource/EventManager.h"
#include "ui/ParkingLot/Alarm/AlarmTypeName.h"
#include "ui/ParkingLot/AlarmInfo/AlarmInfoStruct.h"
#include "ui/ParkingLot/PLSearch/PLDataConverter.h"

#include <CorvelGUIToolkit/TextConvert.h>
#include <Plinth/TimeUtil.h>

#include <QCoreApplication>

namespace ParkingLot {

namespace {

constexpr int kModuleAlarm = 9100;
constexpr int kListExpiredAlarm = 60106;

QString Local(const std::string& text)
{
    return CorvelGUIToolkit::ConvertToUnicode(text);
}

} // namespace

void BuildAlarmInfo(AlarmInfoStruct& out, const std::shared_ptr<CParkingLotAlarm>& alarm, int status)
{
    if (!alarm || !alarm->GetAlarmData())
        return;
    // A null data pointer leaves the record untouched, like a null alarm.
    const ParkingLotAlarmData data = *alarm->GetAlarmData();
    const AlarmDataBase& base = data.struBase;
    const AlarmVehicleStruct& vehicle = data.struVehicle;

    out.sourceKind = data.nSourceKind;
    out.alarmId = base.strAlarmId;

    out.vehicleListId = Local(base.strVehicleListId);
    out.highlightRecordId = Local(base.strExtraText);

    std::string text;
    // Color and name are set only when the alarm finds the vehicle list; otherwise a reused record
    // keeps its old values.
    if (alarm->GetVehicleListColor(text))
        out.vehicleListColor = Local(text);
    text.clear();
    if (alarm->GetVehicleListName(text))
        out.vehicleListName = Local(text);

    if (base.nAlarmType == kModuleAlarm) {
        out.sourceName = QCoreApplication::translate("ParkingLot::CRTAlarmWidget", "Other System");
    } else {
        std::shared_ptr<CParkEvent> event;
        // A missing event leaves sourceId and sourceName as they were.
        if (CEventManager::Instance().Find(event, base.strEventId) && event) {
            const ParkEventStruct record = event->GetParkEventStruct();
            out.sourceId = record.sourceId;
            out.sourceName = Local(record.sourceName);
        }
    }

    out.eventId = base.strEventId;
    out.alarmName = Local(base.strEventName);
    out.alarmTime = QString::fromStdString(Plinth::TimeUtil::TimeT2StrDatetime(base.tmStartTime));
    out.alarmTimeSeconds = base.tmStartTime;
    out.alarmType = base.nAlarmType;
    out.alarmTypeName = GetAlarmTypeName(base.nAlarmType);

    out.parkingLotId = vehicle.strSourceId;
    out.parkingLotName = Local(vehicle.strSourceName);
    out.entrancePairId = vehicle.strVehicleText1;
    out.pictureUrl = vehicle.strVehicleText2;

    out.isEnd = status;
    // Any nonzero plate flag counts as confirmed.
    out.confirmed = base.struPlate.byFlag != 0;
    out.alarmLevel = base.nLevel;

    out.plateNumber = Local(vehicle.strPlateNo);
    // The owner name is decoded as UTF-8, unlike the local-encoded texts around it.
    out.ownerName = CorvelGUIToolkit::ConvertToUnicode(vehicle.strVehicleText3, "UTF-8");
    // For vehicle list expired alarms both fields are emptied, whatever the vehicle codes hold.
    if (base.nAlarmType == kListExpiredAlarm) {
        out.vehicleListType.clear();
        out.country.clear();
    } else {
        // -1 is an unset code here, not the search forms' "All".
        out.vehicleListType =
            vehicle.nVehicleCode1 < 0 ? QString() : CPLDataConverter::VehicleListTypeToString(vehicle.nVehicleCode1);
        out.country = vehicle.nVehicleCode2 < 0 ? QString() : CPLDataConverter::CountryToString(vehicle.nVehicleCode2);
    }

    out.confirmArg1 = base.nExtraNumber1;
    out.confirmArg2 = base.nExtraNumber2;
    out.freeSpaces = vehicle.nVehicleCode3;
}

} // namespace ParkingLot
