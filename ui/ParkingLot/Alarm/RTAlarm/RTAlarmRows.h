#pragma once

#include <QColor>
#include <QPixmap>
#include <QString>
#include <QStringList>

#include <utility>

namespace CorvelGUIToolkit {
class CTreeViewItem;
}

namespace ParkingLot {

struct AlarmInfoStruct;

// The columns of a real-time alarm row.
enum RTAlarmColumn {
    RTAlarmNameColumn = 0,
    RTAlarmSourceColumn = 1,
    RTAlarmTimeColumn = 2,
    RTAlarmTypeColumn = 3,
    RTAlarmLevelColumn = 4,
    RTAlarmParkingLotColumn = 5,
    RTAlarmOperationColumn = 6,
    RTAlarmVehicleListColumn = 7,
    RTAlarmConfirmColumn = 8,
    RTAlarmColumnCount = 9,
};

// The values a real-time alarm row keeps besides its texts (column).
enum RTAlarmRole {
    RTAlarmTypeRole = 1133,      // time column: alarmType
    RTAlarmEndRole = 1134,       // type column: isEnd
    RTAlarmConfirmedRole = 1135, // type column: confirmed
    RTAlarmIdRole = 1137,        // name column: alarmId, the row's key
    RTAlarmLevelRole = 1138,     // level column: alarmLevel
    RTAlarmSourceIdRole = 1139,  // car park column: the car park's or the source's id
};

// Pages of `total` rows at `rowsPerPage` rows a page, rounded up; never below
// 1, also while the view has no rows per page yet (0 before its first layout).
int RTAlarmPageCount(int total, int rowsPerPage);
// The one-based page holding the entry at `position`; 0 for a negative
// position or no rows per page.
int RTAlarmPageOf(int position, int rowsPerPage);
// (Previous, Next) of the information window from the places of the
// window alarm's neighbours in the displayed list of `total` (-1 absent).
// Next stays off for a neighbour standing first: it can only stand there
// when the list changed under the window.
std::pair<bool, bool> RTAlarmWindowButtons(int previousPosition, int nextPosition, int total);
// What the alarm badge shows: the count above the baseline, never below 0.
int RTAlarmBadge(int count, int baseline);

// The red of an open alarm's row: deep enough to read on the list's white
// (5.8:1; pure red is 4.0:1).
inline QColor RTAlarmOpenRowColor()
{
    return QColor(200, 16, 46);
}
// Grey once the alarm is confirmed or ended, red while it is open.
QColor RTAlarmRowColor(const AlarmInfoStruct& alarm);
// "Alarm Source": the vehicle list of a list-expired alarm, the car park of
// a free-space alarm, otherwise the plate or else the source's name.
QString RTAlarmSourceText(const AlarmInfoStruct& alarm);
// "High", "Medium", "Low"; empty for any other level.
QString RTAlarmLevelText(int level);
QString RTAlarmConfirmText(bool confirmed);
// The free-space tool tip of a free-space alarm that reports its count.
QString RTAlarmFreeSpaceTip(const AlarmInfoStruct& alarm);
// The three texts announced for plate highlighting (record id, list name,
// list colour); empty when the alarm names no record or no colour.
QStringList RTAlarmHighlightTexts(const AlarmInfoStruct& alarm);

// The details picture of the operation column.
QPixmap RTAlarmDetailsPicture();
// One row: the texts and values of every column, the details picture and
// "Detail" in the operation column and the row colour. The caller owns it.
CorvelGUIToolkit::CTreeViewItem* MakeRTAlarmRow(const AlarmInfoStruct& alarm, const QPixmap& details);
// The coloured columns, in the order they are painted.
const int* RTAlarmColoredColumns(int& count);

} // namespace ParkingLot
