#include "ui/ParkingLot/Alarm/AlarmSearch/AlarmSearchDataConverter.h"

#include <QCoreApplication>

namespace ParkingLot {

namespace {
constexpr const char* kContext = "CAlarmSearchDataConverter";
} // namespace

QString CAlarmSearchDataConverter::LevelToString(int level)
{
    switch (level) {
    case 1:
        return QCoreApplication::translate(kContext, QT_TRANSLATE_NOOP("CAlarmSearchDataConverter", "High"));
    case 2:
        return QCoreApplication::translate(kContext, QT_TRANSLATE_NOOP("CAlarmSearchDataConverter", "Medium"));
    case 3:
        return QCoreApplication::translate(kContext, QT_TRANSLATE_NOOP("CAlarmSearchDataConverter", "Low"));
    default:
        return QString();
    }
}

QString CAlarmSearchDataConverter::ConfirmStatusToString(int state)
{
    switch (state) {
    case 1:
        return QCoreApplication::translate(kContext, QT_TRANSLATE_NOOP("CAlarmSearchDataConverter", "Confirmed"));
    case 2:
        return QCoreApplication::translate(kContext, QT_TRANSLATE_NOOP("CAlarmSearchDataConverter", "UnConfirmed"));
    case 3:
        return QCoreApplication::translate(kContext, QT_TRANSLATE_NOOP("CAlarmSearchDataConverter", "Unknown"));
    default:
        return QString();
    }
}

} // namespace ParkingLot
