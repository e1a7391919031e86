#include "ui/ParkingLot/Alarm/AlarmTypeName.h"

#include <QCoreApplication>

namespace ParkingLot {

namespace {

struct TypeName {
    int type;
    const char* name;
};

constexpr TypeName kNames[] = {
    {9100, QT_TRANSLATE_NOOP("ParkingLot::AlarmTypeName", "Function Module Alarm")},
    {10000, QT_TRANSLATE_NOOP("ParkingLot::AlarmTypeName", "Video Loss Alarm")},
    {10110, QT_TRANSLATE_NOOP("ParkingLot::AlarmTypeName", "Device Whitelist Alarm")},
    {10111, QT_TRANSLATE_NOOP("ParkingLot::AlarmTypeName", "Device Blacklist Alarm")},
    {10112, QT_TRANSLATE_NOOP("ParkingLot::AlarmTypeName", "System Whitelist Alarm")},
    {10113, QT_TRANSLATE_NOOP("ParkingLot::AlarmTypeName", "System Blacklist Alarm")},
    {10114, QT_TRANSLATE_NOOP("ParkingLot::AlarmTypeName", "System Vehicle List Alarm")},
    {20000, QT_TRANSLATE_NOOP("ParkingLot::AlarmTypeName", "Alarm Input")},
    {50001, QT_TRANSLATE_NOOP("ParkingLot::AlarmTypeName", "Server Exception Alarm")},
    {50101, QT_TRANSLATE_NOOP("ParkingLot::AlarmTypeName", "Device Offline Alarm")},
    {50116, QT_TRANSLATE_NOOP("ParkingLot::AlarmTypeName", "White List Alarm")},
    {50117, QT_TRANSLATE_NOOP("ParkingLot::AlarmTypeName", "Black List Alarm")},
    {60101, QT_TRANSLATE_NOOP("ParkingLot::AlarmTypeName", "WhiteList")},
    {60102, QT_TRANSLATE_NOOP("ParkingLot::AlarmTypeName", "BlackList")},
    {60103, QT_TRANSLATE_NOOP("ParkingLot::AlarmTypeName", "Forbidden Period")},
    {60104, QT_TRANSLATE_NOOP("ParkingLot::AlarmTypeName", "Parking After Closing Time Alarm")},
    {60105, QT_TRANSLATE_NOOP("ParkingLot::AlarmTypeName", "Parking Overstaying Alarm")},
    {60106, QT_TRANSLATE_NOOP("ParkingLot::AlarmTypeName", "Vehicle List Expired Alarm")},
    {60107, QT_TRANSLATE_NOOP("ParkingLot::AlarmTypeName", "Vehicle List Alarm")},
    {60108, QT_TRANSLATE_NOOP("ParkingLot::AlarmTypeName", "Insufficient Free Spaces Alarm")},
};

} // namespace

QString GetAlarmTypeName(int type)
{
    for (const TypeName& entry : kNames) {
        if (entry.type == type)
            return QCoreApplication::translate("ParkingLot::AlarmTypeName", entry.name);
    }
    return QString();
}

} // namespace ParkingLot
