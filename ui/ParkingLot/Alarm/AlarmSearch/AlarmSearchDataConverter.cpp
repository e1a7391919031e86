/*
 * Turns the numeric codes of alarm-log records into translated display texts, and maps an alarm
 * type to a source-kind number. Each table pairs a code with a source text; Lookup scans it
 * linearly and translates the first matching row when it is called, so an unknown code gives an
 * empty text. The country names come from CPLDataConverter's table but are translated in their own
 * context.
 */
#include "ui/ParkingLot/Alarm/AlarmSearch/AlarmSearchDataConverter.h"

#include "ui/ParkingLot/PLSearch/PLDataConverter.h"

#include <Plinth/Assert.h>

#include <QCoreApplication>

namespace ParkingLot {

namespace {

// QCoreApplication::translate returns the source text unchanged when the loaded translations have
// no entry under this context, so untranslated country names still show.
constexpr const char* kCountryContext = "CAlarmSearchDataConverter";

struct CodeText {
    int code;
    const char* text;
};

// QT_TRANSLATE_NOOP only marks these texts for extraction; the translation happens in Lookup at
// each call, so a language loaded later applies to the next lookup.
constexpr CodeText kLevels[] = {
    {1, QT_TRANSLATE_NOOP("QObject", "High")},
    {2, QT_TRANSLATE_NOOP("QObject", "Medium")},
    {3, QT_TRANSLATE_NOOP("QObject", "Low")},
};

constexpr CodeText kConfirmStates[] = {
    {1, QT_TRANSLATE_NOOP("QObject", "Confirmed")},
    {2, QT_TRANSLATE_NOOP("QObject", "UnConfirmed")},
    {3, QT_TRANSLATE_NOOP("QObject", "Unknown")},
};

constexpr CodeText kVehicleListTypes[] = {
    {0, QT_TRANSLATE_NOOP("QObject", "VehicleList")},
    {1, QT_TRANSLATE_NOOP("QObject", "Reserve")},
    {2, QT_TRANSLATE_NOOP("QObject", "Unknow Vehicle")},
    {3, QT_TRANSLATE_NOOP("QObject", "Exception Vehicle")},
};

constexpr CodeText kDirections[] = {
    {0, QT_TRANSLATE_NOOP("QObject", "Enter")},
    {1, QT_TRANSLATE_NOOP("QObject", "Exit")},
};

// The code is widened to long long so that an unsigned value such as 0xFFFFFFFF stays 4294967295
// and never equals a negative or small table code.
template <std::size_t N>
QString Lookup(const CodeText (&table)[N], long long code)
{
    for (const CodeText& row : table)
        if (row.code == code)
            return QCoreApplication::translate("QObject", row.text);
    return QString();
}

} // namespace

QString CAlarmSearchDataConverter::LevelToString(int level)
{
    return Lookup(kLevels, level);
}

QString CAlarmSearchDataConverter::ConfirmStatusToString(int state)
{
    return Lookup(kConfirmStates, state);
}

QString CAlarmSearchDataConverter::VehicleListTypeToString(unsigned type)
{
    return Lookup(kVehicleListTypes, type);
}

QString CAlarmSearchDataConverter::DirectionToString(int direction)
{
    return Lookup(kDirections, direction);
}

QString CAlarmSearchDataConverter::CountryToString(unsigned country)
{
    // The same names as the record search's table; only the context differs.
    if (country != 0xFFFFFFFFu && country > 251u)
        return QString();
    const char* text = CPLDataConverter::CountrySourceText(country == 0xFFFFFFFFu ? -1 : static_cast<int>(country));
    return text ? QCoreApplication::translate(kCountryContext, text) : QString();
}

int CAlarmSearchDataConverter::AlarmTypeToSourceKind(int alarmType)
{
    switch (alarmType) {
    case 10000:
    case 10110:
    case 10111:
    case 10114:
        return 1;
    case 20000:
        return 2;
    case 50001:
        return 8;
    case 50101:
        return 7;
    case 60100:
    case 60103:
    case 60104:
    case 60105:
    case 60106:
    case 60107:
    case 60108:
        return 6;
    // The assertion's result is discarded, so an unlisted type such as 99999 ends up with the same
    // kind as the car-park types.
    default:
        (void)PLINTH_ASSERT(0);
        return 6;
    }
}

} // namespace ParkingLot
