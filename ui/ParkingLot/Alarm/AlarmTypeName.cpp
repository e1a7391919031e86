/*
 * Turns an alarm type code into its display name by a linear scan of a fixed table of code and
 * untranslated text, translating only at lookup time. A code missing from the table yields an
 * empty string.
 */
#include "ui/ParkingLot/Alarm/AlarmTypeName.h"

#include <QCoreApplication>

namespace ParkingLot {

namespace {

struct TypeName {
    int type;
    const char* name;
};

// QT_TRANSLATE_NOOP only marks each text for extraction under the context "QObject"; the lookup
// below must translate with that same context, or the translator's entries are never found.
constexpr TypeName kNames[] = {
    {9100, QT_TRANSLATE_NOOP("QObject", "Function Module Alarm")},
    {10000, QT_TRANSLATE_NOOP("QObject", "Video Loss Alarm")},
    {10110, QT_TRANSLATE_NOOP("QObject", "Device Whitelist Alarm")},
    {10111, QT_TRANSLATE_NOOP("QObject", "Device Blacklist Alarm")},
    {10112, QT_TRANSLATE_NOOP("QObject", "System Whitelist Alarm")},
    {10113, QT_TRANSLATE_NOOP("QObject", "System Blacklist Alarm")},
    {10114, QT_TRANSLATE_NOOP("QObject", "System Vehicle List Alarm")},
    {20000, QT_TRANSLATE_NOOP("QObject", "Alarm Input")},
    {50001, QT_TRANSLATE_NOOP("QObject", "Server Exception Alarm")},
    {50101, QT_TRANSLATE_NOOP("QObject", "Device Offline Alarm")},
    {50116, QT_TRANSLATE_NOOP("QObject", "White List Alarm")},
    {50117, QT_TRANSLATE_NOOP("QObject", "Black List Alarm")},
    {60101, QT_TRANSLATE_NOOP("QObject", "WhiteList")},
    {60102, QT_TRANSLATE_NOOP("QObject", "BlackList")},
    {60103, QT_TRANSLATE_NOOP("QObject", "Forbidden Period")},
    {60104, QT_TRANSLATE_NOOP("QObject", "Parking After Closing Time Alarm")},
    {60105, QT_TRANSLATE_NOOP("QObject", "Parking Overstaying Alarm")},
    {60106, QT_TRANSLATE_NOOP("QObject", "Vehicle List Expired Alarm")},
    {60107, QT_TRANSLATE_NOOP("QObject", "Vehicle List Alarm")},
    {60108, QT_TRANSLATE_NOOP("QObject", "Insufficient Free Spaces Alarm")},
};

} // namespace

QString GetAlarmTypeName(int type)
{
    for (const TypeName& entry : kNames) {
        if (entry.type == type)
            return QCoreApplication::translate("QObject", entry.name);
    }
    // No entry matched, so the caller gets an empty name rather than the raw code.
    return QString();
}

} // namespace ParkingLot
