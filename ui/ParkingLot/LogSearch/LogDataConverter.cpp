/*
 * Turns the numeric codes of the server's log entries into translated display text. Two fixed
 * tables pair codes with untranslated texts marked by QT_TRANSLATE_NOOP so the translation tools
 * collect them. One template lookup translates a matching entry at call time under its table's
 * context. Codes absent from a table yield an empty QString, which the condition panel relies on
 * to skip unused operation codes when it probes 0 to 121. The log category texts sit in a switch
 * rather than a table.
 */
#include "ui/ParkingLot/LogSearch/LogDataConverter.h"

#include <QCoreApplication>

namespace ParkingLot {
namespace LogDataConverter {

namespace {

// A code and its source-language text; the text stays untranslated until Lookup hands it to
// QCoreApplication::translate.
struct CodeText {
    int code;
    const char* text;
};

// Operation-log minor types, marked under the "QObject" context, so GetOperationTypeText must pass
// that same context or no translation is found. Codes up to 121 also become the condition panel's
// search choices, so adding one here adds it to the search. Codes above 121 only change the result
// text, because the panel keeps its own list for them. Order does not matter to the linear search,
// but a duplicated code would show its first text.
constexpr CodeText kOperationTypes[] = {
    {1, QT_TRANSLATE_NOOP("QObject", "Add Parking Lot")},
    {2, QT_TRANSLATE_NOOP("QObject", "Modify Parking Lot")},
    {3, QT_TRANSLATE_NOOP("QObject", "Remove Parking Lot")},
    {4, QT_TRANSLATE_NOOP("QObject", "Add Gateway")},
    {5, QT_TRANSLATE_NOOP("QObject", "Modify Gateway")},
    {6, QT_TRANSLATE_NOOP("QObject", "Remove Gateway")},
    {16, QT_TRANSLATE_NOOP("QObject", "Modify Alarm Rule")},
    {17, QT_TRANSLATE_NOOP("QObject", "Delete Alarm Rule")},
    {18, QT_TRANSLATE_NOOP("QObject", "Export Vehicle Pass")},
    {19, QT_TRANSLATE_NOOP("QObject", "Modify Vehicle License")},
    {24, QT_TRANSLATE_NOOP("QObject", "Save Email Template")},
    {25, QT_TRANSLATE_NOOP("QObject", "Modify Email Template")},
    {26, QT_TRANSLATE_NOOP("QObject", "Delete Email Template")},
    {27, QT_TRANSLATE_NOOP("QObject", "Modify Email Settings")},
    {29, QT_TRANSLATE_NOOP("QObject", "Modify Log Config")},
    {30, QT_TRANSLATE_NOOP("QObject", "ModifyPES")},
    {31, QT_TRANSLATE_NOOP("QObject", "AddPES")},
    {32, QT_TRANSLATE_NOOP("QObject", "DelPES")},
    {33, QT_TRANSLATE_NOOP("QObject", "Delete Error Vehicle")},
    {35, QT_TRANSLATE_NOOP("QObject", "Add Fuzzy Match Rule")},
    {36, QT_TRANSLATE_NOOP("QObject", "Delete Fuzzy Match Rule")},
    {37, QT_TRANSLATE_NOOP("QObject", "Modify Fuzzy Match Rule")},
    {38, QT_TRANSLATE_NOOP("QObject", "Reset Fuzzy Match Rule")},
    {39, QT_TRANSLATE_NOOP("QObject", "Add Stream Media Server")},
    {40, QT_TRANSLATE_NOOP("QObject", "Modify Stream Media Server")},
    {41, QT_TRANSLATE_NOOP("QObject", "Delete Stream Media Server")},
    {42, QT_TRANSLATE_NOOP("QObject", "Add CVR")},
    {43, QT_TRANSLATE_NOOP("QObject", "Modify CVR")},
    {44, QT_TRANSLATE_NOOP("QObject", "Remove CVR")},
    {45, QT_TRANSLATE_NOOP("QObject", "One Key Config CVR")},
    {46, QT_TRANSLATE_NOOP("QObject", "Add Group")},
    {47, QT_TRANSLATE_NOOP("QObject", "Modify Group")},
    {48, QT_TRANSLATE_NOOP("QObject", "Del Group")},
    {53, QT_TRANSLATE_NOOP("QObject", "Modify Camera")},
    {57, QT_TRANSLATE_NOOP("QObject", "Add Storage Device")},
    {58, QT_TRANSLATE_NOOP("QObject", "Modify Storage Device")},
    {59, QT_TRANSLATE_NOOP("QObject", "Delete Storage Device")},
    {60, QT_TRANSLATE_NOOP("QObject", "Add NVR")},
    {61, QT_TRANSLATE_NOOP("QObject", "Modify NVR")},
    {62, QT_TRANSLATE_NOOP("QObject", "Remove NVR")},
    {63, QT_TRANSLATE_NOOP("QObject", "Stop One Key Config CVR")},
    {64, QT_TRANSLATE_NOOP("QObject", "One Key Config NVR")},
    {70, QT_TRANSLATE_NOOP("QObject", "Add encode device")},
    {71, QT_TRANSLATE_NOOP("QObject", "Modify encode device")},
    {72, QT_TRANSLATE_NOOP("QObject", "Remove encode device")},
    {73, QT_TRANSLATE_NOOP("QObject", "Download Device List Template")},
    {74, QT_TRANSLATE_NOOP("QObject", "Export Device List")},
    {75, QT_TRANSLATE_NOOP("QObject", "Import Device List")},
    {76, QT_TRANSLATE_NOOP("QObject", "Export System Log")},
    {77, QT_TRANSLATE_NOOP("QObject", "Export Operate Log")},
    {78, QT_TRANSLATE_NOOP("QObject", "Export Alarm Log")},
    {100, QT_TRANSLATE_NOOP("QObject", "Download Vehicle List Tempalte")},
    {101, QT_TRANSLATE_NOOP("QObject", "Import Vehicle List")},
    {104, QT_TRANSLATE_NOOP("QObject", "Modify Vehicle List")},
    {105, QT_TRANSLATE_NOOP("QObject", "Remove Vehicle List")},
    {106, QT_TRANSLATE_NOOP("QObject", "Copy To Vehicle List Info")},
    {107, QT_TRANSLATE_NOOP("QObject", "Add Vehicle Info")},
    {108, QT_TRANSLATE_NOOP("QObject", "Modify Vehicle Info")},
    {109, QT_TRANSLATE_NOOP("QObject", "Remove Vehicle Info")},
    {110, QT_TRANSLATE_NOOP("QObject", "Import Vehicle Info")},
    {111, QT_TRANSLATE_NOOP("QObject", "Export Vehicle Info")},
    {112, QT_TRANSLATE_NOOP("QObject", "Add Parking Vehicle Info")},
    {113, QT_TRANSLATE_NOOP("QObject", "Modify Parking Vehicle Info")},
    {114, QT_TRANSLATE_NOOP("QObject", "Remove Parking Vehicle Info")},
    {115, QT_TRANSLATE_NOOP("QObject", "Enable Parking Vehicle Info")},
    {116, QT_TRANSLATE_NOOP("QObject", "Disable Parking Vehicle Info")},
    {117, QT_TRANSLATE_NOOP("QObject", "Export Parking Vehicle Info")},
    {119, QT_TRANSLATE_NOOP("QObject", "Modify Parking Vehicle")},
    {120, QT_TRANSLATE_NOOP("QObject", "Add Vehicle to Vehicle List")},
    {121, QT_TRANSLATE_NOOP("QObject", "Remove Vehicle from Vehicle List")},
    {300, QT_TRANSLATE_NOOP("QObject", "Save Record Plan")},
    {301, QT_TRANSLATE_NOOP("QObject", "Remove Record Plan")},
    {302, QT_TRANSLATE_NOOP("QObject", "Save Picture Schedule")},
    {401, QT_TRANSLATE_NOOP("QObject", "Modify Ftp Config")},
    {600, QT_TRANSLATE_NOOP("QObject", "Add BI Timing Send Template")},
    {601, QT_TRANSLATE_NOOP("QObject", "Modify BI Timing Send Template")},
    {602, QT_TRANSLATE_NOOP("QObject", "Remove BI Timing Send Template")},
    {1001, QT_TRANSLATE_NOOP("QObject", "Enabled Camera")},
    {1002, QT_TRANSLATE_NOOP("QObject", "Disabled Camera")},
    {2203, QT_TRANSLATE_NOOP("QObject", "Save Display Settings of Vehicle Information")},
    {2204, QT_TRANSLATE_NOOP("QObject", "Save Information Settings of No Exit Record Vehicle")},
    {2300, QT_TRANSLATE_NOOP("QObject", "Edit License Plate Number")},
    {80010, QT_TRANSLATE_NOOP("QObject", "Enable Parking Lot Alarm")},
    {80011, QT_TRANSLATE_NOOP("QObject", "Disable Parking Lot Alarm")},
    {80012, QT_TRANSLATE_NOOP("QObject", "Enable Basic Alarm")},
    {80013, QT_TRANSLATE_NOOP("QObject", "Disable Basic Alarm")},
    {80018, QT_TRANSLATE_NOOP("QObject", "Add Parking Lot Alarm")},
    {80019, QT_TRANSLATE_NOOP("QObject", "Edit Parking Lot Alarm")},
    {80020, QT_TRANSLATE_NOOP("QObject", "Delete Parking Lot Alarm")},
    {80021, QT_TRANSLATE_NOOP("QObject", "Add Basic Alarm")},
    {80022, QT_TRANSLATE_NOOP("QObject", "Edit Basic Alarm")},
    {80023, QT_TRANSLATE_NOOP("QObject", "Delete Basic Alarm")},
};

// System-log minor types, marked under the "LogDataConverter" context. Every entry labels results;
// the panel offers 10000 to 10003 as search choices.
constexpr CodeText kSystemTypes[] = {
    {10000, QT_TRANSLATE_NOOP("LogDataConverter", "User Login")},
    {10001, QT_TRANSLATE_NOOP("LogDataConverter", "User log off")},
    {10002, QT_TRANSLATE_NOOP("LogDataConverter", "Lock")},
    {10003, QT_TRANSLATE_NOOP("LogDataConverter", "Unlock")},
    {10004, QT_TRANSLATE_NOOP("LogDataConverter", "Turn Off System")},
    {10005, QT_TRANSLATE_NOOP("LogDataConverter", "System Restart")},
};

// Linear search of a fixed array whose size N is deduced, so each table needs no separate count.
// Example: GetOperationTypeText(7) finds no entry and returns an empty QString;
// GetOperationTypeText(2) returns the translation of "Modify Parking Lot".
template <std::size_t N>
QString Lookup(const CodeText (&table)[N], const char* context, int code)
{
    for (const CodeText& entry : table) {
        if (entry.code == code)
            return QCoreApplication::translate(context, entry.text);
    }
    // An unknown code gives an empty text, not "--" or the number; callers test isEmpty().
    return QString();
}

} // namespace

// The panel passes tessel::Log::OperationLog and SystemLog here as item texts and stores the same
// values as item data. Any other category gives an empty text.
QString GetLogTypeText(int category)
{
    switch (category) {
    case 1:
        return QCoreApplication::translate("QObject", "Operation Log");
    case 2:
        return QCoreApplication::translate("QObject", "System Logs");
    default:
        return QString();
    }
}

QString GetOperationTypeText(int code)
{
    return Lookup(kOperationTypes, "QObject", code);
}

// Passes its own table's translation context, which differs from the operation table's.
QString GetSystemTypeText(int code)
{
    return Lookup(kSystemTypes, "LogDataConverter", code);
}

} // namespace LogDataConverter
} // namespace ParkingLot
