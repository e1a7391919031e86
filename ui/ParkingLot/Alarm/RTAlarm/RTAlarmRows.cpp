/*
 * Plain helpers for the real-time alarm list: paging arithmetic, the badge figure, the states of
 * the information window's buttons, and the texts, colours and stored values of one row built from
 * an AlarmInfoStruct. MakeRTAlarmRow puts the row helpers together for each alarm of the page
 * being built. The widget reuses RTAlarmRowColor and RTAlarmColoredColumns to recolour a row
 * later, so both paths paint the same columns in the same colour.
 */
#include "ui/ParkingLot/Alarm/RTAlarm/RTAlarmRows.h"

#include "ui/ParkingLot/Alarm/AlarmTypeName.h"
#include "ui/ParkingLot/AlarmInfo/AlarmInfoStruct.h"

#include <CorvelGUIToolkit/ItemRoles.h>
#include <CorvelGUIToolkit/SkinPicture.h>
#include <CorvelGUIToolkit/TreeViewItem.h>

#include <QCoreApplication>
#include <QPixmap>

#include <iterator>

namespace ParkingLot {

namespace {

// The widget's translation context, so these texts are looked up under the same context as the
// page's own.
constexpr const char* kContext = "ParkingLot::CRTAlarmWidget";
constexpr int kSourceParkingLot = 6;
constexpr int kListExpiredAlarm = 60106;
constexpr int kFreeSpaceAlarm = 60108;
// Only these seven columns change colour with the alarm's state; the operation and vehicle list
// columns keep their default colour.
constexpr int kColored[] = {RTAlarmNameColumn, RTAlarmSourceColumn, RTAlarmTimeColumn, RTAlarmTypeColumn,
                            RTAlarmConfirmColumn, RTAlarmLevelColumn, RTAlarmParkingLotColumn};

QString Tr(const char* text)
{
    return QCoreApplication::translate(kContext, text);
}

// Empty and the placeholder "--" both count as no value.
bool IsMissing(const QString& text)
{
    return text.isEmpty() || text == QLatin1String("--");
}

} // namespace

int RTAlarmPageCount(int total, int rowsPerPage)
{
    if (rowsPerPage <= 0 || total <= 0)
        return 1;
    // Ceiling division: 25 rows at 10 a page gives (25 + 9) / 10 = 3 pages.
    return (total + rowsPerPage - 1) / rowsPerPage;
}

int RTAlarmPageOf(int position, int rowsPerPage)
{
    if (position < 0 || rowsPerPage <= 0)
        return 0;
    // Positions count from 0, pages from 1: position 9 at 10 a page is page 1, position 10 is page
    // 2.
    return position / rowsPerPage + 1;
}

int RTAlarmBadge(int count, int baseline)
{
    const int badge = count - baseline;
    // Count 7 against baseline 4 gives 3; a count of 4 or less gives 0.
    return badge < 1 ? 0 : badge;
}

std::pair<bool, bool> RTAlarmWindowButtons(int previousPosition, int nextPosition, int total)
{
    // Previous may stand at position 0, Next must stand above it; with total 5, previous 0 and
    // next 0 give (true, false), and any position of 5 or more gives false.
    return {previousPosition >= 0 && previousPosition < total, nextPosition > 0 && nextPosition < total};
}

QColor RTAlarmRowColor(const AlarmInfoStruct& alarm)
{
    // Any non-zero isEnd counts as ended, whatever its value.
    if (alarm.confirmed || alarm.isEnd != 0)
        return QColor(102, 102, 102, 255);
    return RTAlarmOpenRowColor();
}

QString RTAlarmSourceText(const AlarmInfoStruct& alarm)
{
    if (alarm.alarmType == kListExpiredAlarm)
        return alarm.vehicleListName;
    if (alarm.alarmType == kFreeSpaceAlarm)
        return alarm.parkingLotName;
    // For every other type the plate wins; an empty plate falls back to the source's name.
    return alarm.plateNumber.isEmpty() ? alarm.sourceName : alarm.plateNumber;
}

QString RTAlarmLevelText(int level)
{
    switch (level) {
    case 1:
        return Tr(QT_TRANSLATE_NOOP("ParkingLot::CRTAlarmWidget", "High"));
    case 2:
        return Tr(QT_TRANSLATE_NOOP("ParkingLot::CRTAlarmWidget", "Medium"));
    case 3:
        return Tr(QT_TRANSLATE_NOOP("ParkingLot::CRTAlarmWidget", "Low"));
    default:
        return QString();
    }
}

QString RTAlarmConfirmText(bool confirmed)
{
    return confirmed ? Tr(QT_TRANSLATE_NOOP("ParkingLot::CRTAlarmWidget", "Confirmed"))
                     : Tr(QT_TRANSLATE_NOOP("ParkingLot::CRTAlarmWidget", "Unconfirmed"));
}

QString RTAlarmFreeSpaceTip(const AlarmInfoStruct& alarm)
{
    // A freeSpaces of -1 means no count was reported, so no tip is shown.
    if (alarm.alarmType != kFreeSpaceAlarm || alarm.freeSpaces == -1)
        return QString();
    return Tr(QT_TRANSLATE_NOOP("ParkingLot::CRTAlarmWidget", "Free Parking Space Number: %1."))
        .arg(alarm.freeSpaces);
}

QStringList RTAlarmHighlightTexts(const AlarmInfoStruct& alarm)
{
    // The record id and the colour must both be present; the list name is passed on even when
    // empty.
    if (IsMissing(alarm.highlightRecordId) || IsMissing(alarm.vehicleListColor))
        return QStringList();
    return QStringList{alarm.highlightRecordId, alarm.vehicleListName, alarm.vehicleListColor};
}

QPixmap RTAlarmDetailsPicture()
{
    return CorvelGUIToolkit::SkinPixmap(QStringLiteral(":/ParkingLot/Images/ParkingLot/details_nor.png"));
}

const int* RTAlarmColoredColumns(int& count)
{
    count = static_cast<int>(std::size(kColored));
    return kColored;
}

CorvelGUIToolkit::CTreeViewItem* MakeRTAlarmRow(const AlarmInfoStruct& alarm, const QPixmap& details)
{
    auto* row = new CorvelGUIToolkit::CTreeViewItem;
    // Alarms of the parking-lot source kind show their car park and store the car park's id; all
    // others leave that column empty and store the source's id.
    const bool parkingLot = alarm.sourceKind == kSourceParkingLot;
    // Indexed by RTAlarmColumn; the operation column gets no text here, only the picture and
    // "Detail" set below.
    const QString texts[RTAlarmColumnCount] = {
        alarm.alarmName,
        RTAlarmSourceText(alarm),
        alarm.alarmTime,
        GetAlarmTypeName(alarm.alarmType),
        RTAlarmLevelText(alarm.alarmLevel),
        parkingLot ? alarm.parkingLotName : QString(),
        QString(),
        alarm.vehicleListName,
        RTAlarmConfirmText(alarm.confirmed),
    };
    for (int column = 0; column < RTAlarmColumnCount; ++column)
        row->SetData(column, texts[column], Qt::EditRole);

    const QString tip = RTAlarmFreeSpaceTip(alarm);
    if (!tip.isEmpty())
        row->SetData(RTAlarmNameColumn, tip, Qt::ToolTipRole);
    // The row's key: the widget reads this id back from the name column to find rows, so it must
    // stay on this column and role.
    row->SetData(RTAlarmNameColumn, QString::fromStdString(alarm.alarmId), RTAlarmIdRole);
    // Each hidden value sits on the column listed with RTAlarmRole, and a reader must ask that
    // same column for it.
    row->SetData(RTAlarmTimeColumn, alarm.alarmType, RTAlarmTypeRole);
    row->SetData(RTAlarmTypeColumn, alarm.isEnd, RTAlarmEndRole);
    row->SetData(RTAlarmTypeColumn, alarm.confirmed, RTAlarmConfirmedRole);
    row->SetData(RTAlarmLevelColumn, alarm.alarmLevel, RTAlarmLevelRole);
    row->SetData(RTAlarmParkingLotColumn,
                 QString::fromStdString(parkingLot ? alarm.parkingLotId : alarm.sourceId), RTAlarmSourceIdRole);

    row->SetData(RTAlarmOperationColumn, details, CorvelGUIToolkit::ItemPixmapRole);
    row->SetData(RTAlarmOperationColumn, Tr(QT_TRANSLATE_NOOP("ParkingLot::CRTAlarmWidget", "Detail")),
                 CorvelGUIToolkit::ItemPixmapTextRole);

    const QColor color = RTAlarmRowColor(alarm);
    for (int column : kColored)
        row->SetData(column, color, Qt::ForegroundRole);
    return row;
}

} // namespace ParkingLot
