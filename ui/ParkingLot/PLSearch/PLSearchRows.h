#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <string>

class QWidget;

namespace CorvelGUIToolkit {
class CTreeViewItem;
}

namespace ParkingLot {

struct PLLogStruct;

// How one record of a record search becomes a table row of the record
// search page (the roles are PLRecordRole), and the copy of a checked row
// that the export takes. Rows are built on the GUI thread.
namespace PLSearchRows {

// Seconds since 1970 UTC in local time, "yyyy-MM-dd hh:mm:ss"; empty for a
// time outside what a date can show.
QString TimeText(std::int64_t seconds);
// "hh:mm:ss" with hours unlimited (90000 s: "25:00:00"); empty for a
// negative duration.
QString DurationText(std::int64_t seconds);
// The charge text as a number with two decimals ("12.5": "12.50"); text
// that is no finite number reads as 0.
QString ChargeText(const std::string& charge);

struct PassTimes {
    QString enter;
    QString exit;
    QString passing; // the passing time column of the entrance and exit table
};
// Entry (0): enter = pass time, no exit. Exit (1): exit = pass time, enter =
// pass time less the stay (empty when the stay is negative). Any other
// direction: both empty.
PassTimes PassageTimes(int direction, std::int64_t passTime, std::int64_t stayTime);

// A new row for `record` in the layout of the table its kind shows in: the
// recognition table for kind 1; for kind 0 the entrance and exit table or
// the parking duration table. A passage whose entrance pair lacks the lane
// of its direction shows "Incorrect parameter." with `noticeParent`.
CorvelGUIToolkit::CTreeViewItem* BuildRow(const PLLogStruct& record, bool entranceExit, QWidget* noticeParent);

// Plate, direction text (passages) and the time text's digits
// "yyyyMMddhhmmss": "AB123Exit20240501100000".
QString ExportBaseName(const QString& plate, const QString& directionText, const QString& timeText);
// The export's copy of a checked row (cell 0's roles of its kind, the
// picture and clip names); null for a row that is not checked.
CorvelGUIToolkit::CTreeViewItem* BuildExportRow(const CorvelGUIToolkit::CTreeViewItem& row);

} // namespace PLSearchRows

} // namespace ParkingLot
