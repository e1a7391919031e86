// The real-time alarm rows without the page: paging arithmetic, the badge,
// each column's text, the values the row keeps, its colour and what a row
// announces for plate highlighting.
#include "ui/ParkingLot/Alarm/RTAlarm/RTAlarmRows.h"
#include "ui/ParkingLot/AlarmInfo/AlarmInfoStruct.h"

#include <CorvelGUIToolkit/ItemRoles.h>
#include <CorvelGUIToolkit/TreeViewItem.h>

#include <QPixmap>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace ParkingLot;

const QColor kGrey(102, 102, 102, 255);

AlarmInfoStruct Alarm()
{
    AlarmInfoStruct a;
    a.sourceKind = 6;
    a.alarmId = "A-1";
    a.alarmName = QStringLiteral("Blocked vehicle");
    a.alarmTime = QStringLiteral("2026-01-05 12:00:00");
    a.alarmType = 60105;
    a.parkingLotId = "PL1";
    a.parkingLotName = QStringLiteral("North");
    a.plateNumber = QStringLiteral("AB-123");
    a.sourceName = QStringLiteral("Lane 1");
    a.sourceId = "17";
    a.vehicleListName = QStringLiteral("Blocked");
    a.alarmLevel = 2;
    return a;
}

// Pages never come from a division by zero; a page count is at least 1.
TEST(RTAlarmRows, PagingArithmetic)
{
    const struct {
        int total, rows, pages;
    } counts[] = {{0, 0, 1}, {25, 0, 1}, {0, 10, 1}, {1, 10, 1}, {10, 10, 1}, {11, 10, 2}, {2000, 18, 112}};
    for (const auto& c : counts) {
        SCOPED_TRACE(testing::Message() << c.total << " rows at " << c.rows);
        EXPECT_EQ(c.pages, RTAlarmPageCount(c.total, c.rows));
    }
    const struct {
        int position, rows, page;
    } pages[] = {{0, 5, 1}, {4, 5, 1}, {5, 5, 2}, {11, 5, 3}, {-1, 5, 0}, {3, 0, 0}};
    for (const auto& p : pages) {
        SCOPED_TRACE(testing::Message() << "position " << p.position << " at " << p.rows);
        EXPECT_EQ(p.page, RTAlarmPageOf(p.position, p.rows));
    }
}

// The badge counts from the baseline and never goes below 0.
TEST(RTAlarmRows, BadgeFromTheBaseline)
{
    EXPECT_EQ(5, RTAlarmBadge(5, 0));
    EXPECT_EQ(2, RTAlarmBadge(7, 5));
    EXPECT_EQ(0, RTAlarmBadge(5, 5));
    EXPECT_EQ(0, RTAlarmBadge(2, 5));
}

// The source column per alarm type; a list-expiry alarm names its list even with a plate.
TEST(RTAlarmRows, SourceText)
{
    AlarmInfoStruct a = Alarm();
    EXPECT_EQ(QStringLiteral("AB-123"), RTAlarmSourceText(a));
    a.plateNumber.clear();
    EXPECT_EQ(QStringLiteral("Lane 1"), RTAlarmSourceText(a));
    a = Alarm();
    a.alarmType = 60106;
    EXPECT_EQ(QStringLiteral("Blocked"), RTAlarmSourceText(a));
    a.alarmType = 60108;
    EXPECT_EQ(QStringLiteral("North"), RTAlarmSourceText(a));
}

// Only a free-space alarm that reports a count has a tool tip, 0 included.
TEST(RTAlarmRows, FreeSpaceToolTip)
{
    AlarmInfoStruct a = Alarm();
    a.alarmType = 60108;
    a.freeSpaces = -1;
    EXPECT_TRUE(RTAlarmFreeSpaceTip(a).isEmpty());
    a.freeSpaces = 0;
    EXPECT_EQ(QStringLiteral("Free Parking Space Number: 0."), RTAlarmFreeSpaceTip(a));
    a.alarmType = 60105;
    EXPECT_TRUE(RTAlarmFreeSpaceTip(a).isEmpty());

    a.alarmType = 60108;
    a.freeSpaces = 12;
    std::unique_ptr<CorvelGUIToolkit::CTreeViewItem> row(MakeRTAlarmRow(a, QPixmap()));
    EXPECT_EQ(QStringLiteral("Free Parking Space Number: 12."), row->Data(RTAlarmNameColumn, Qt::ToolTipRole));
}

// A row is grey once confirmed or ended in any way, red while open.
TEST(RTAlarmRows, RowColour)
{
    const struct {
        bool confirmed;
        int isEnd;
        QColor color;
    } cases[] = {{false, 0, RTAlarmOpenRowColor()}, {true, 0, kGrey}, {false, 1, kGrey}, {false, 2, kGrey}, {true, 1, kGrey}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.confirmed << "/" << c.isEnd);
        AlarmInfoStruct a = Alarm();
        a.confirmed = c.confirmed;
        a.isEnd = c.isEnd;
        EXPECT_EQ(c.color, RTAlarmRowColor(a));
    }
}

// Nothing is announced without a record id or a colour ("--" counts as none).
TEST(RTAlarmRows, HighlightTexts)
{
    AlarmInfoStruct a = Alarm();
    EXPECT_TRUE(RTAlarmHighlightTexts(a).isEmpty()) << "defaults are \"--\"";
    a.highlightRecordId = QStringLiteral("R-9");
    EXPECT_TRUE(RTAlarmHighlightTexts(a).isEmpty());
    a.vehicleListColor = QStringLiteral("#ff0000");
    EXPECT_EQ((QStringList{"R-9", "Blocked", "#ff0000"}), RTAlarmHighlightTexts(a));
    a.highlightRecordId.clear();
    EXPECT_TRUE(RTAlarmHighlightTexts(a).isEmpty());
}

// Every column's text and the values the page finds its alarm by.
TEST(RTAlarmRows, ARowsTextsAndValues)
{
    QPixmap details(16, 16);
    details.fill(Qt::blue);
    for (int kind : {6, 1}) {
        SCOPED_TRACE(kind);
        AlarmInfoStruct a = Alarm();
        a.sourceKind = kind;
        a.confirmed = true;
        a.isEnd = 1;
        std::unique_ptr<CorvelGUIToolkit::CTreeViewItem> row(MakeRTAlarmRow(a, details));
        const bool lot = kind == 6;
        const QString texts[] = {"Blocked vehicle", "AB-123", "2026-01-05 12:00:00", "",
                                 "Medium", lot ? "North" : "", "", "Blocked", "Confirmed"};
        for (int column = 0; column < RTAlarmColumnCount; ++column) {
            if (column == RTAlarmTypeColumn)
                continue; // the type table's own text
            EXPECT_EQ(texts[column], row->Data(column, Qt::EditRole).toString()) << column;
        }
        EXPECT_FALSE(row->Data(RTAlarmTypeColumn, Qt::EditRole).toString().isEmpty());
        EXPECT_EQ(QStringLiteral("A-1"), row->Data(RTAlarmNameColumn, RTAlarmIdRole));
        EXPECT_EQ(60105, row->Data(RTAlarmTimeColumn, RTAlarmTypeRole));
        EXPECT_EQ(1, row->Data(RTAlarmTypeColumn, RTAlarmEndRole));
        EXPECT_EQ(true, row->Data(RTAlarmTypeColumn, RTAlarmConfirmedRole));
        EXPECT_EQ(2, row->Data(RTAlarmLevelColumn, RTAlarmLevelRole));
        EXPECT_EQ(QString(lot ? "PL1" : "17"), row->Data(RTAlarmParkingLotColumn, RTAlarmSourceIdRole));
        EXPECT_EQ(details.cacheKey(),
                  row->Data(RTAlarmOperationColumn, CorvelGUIToolkit::ItemPixmapRole).value<QPixmap>().cacheKey());
        EXPECT_EQ(QStringLiteral("Detail"), row->Data(RTAlarmOperationColumn, CorvelGUIToolkit::ItemPixmapTextRole));
        EXPECT_FALSE(row->Data(RTAlarmOperationColumn, CorvelGUIToolkit::ItemDeletePixmapRole).isValid());
        for (int column : {0, 1, 2, 3, 4, 5, 8})
            EXPECT_EQ(kGrey, row->Data(column, Qt::ForegroundRole).value<QColor>()) << column;
        EXPECT_FALSE(row->Data(RTAlarmOperationColumn, Qt::ForegroundRole).isValid());
        EXPECT_FALSE(row->Data(RTAlarmNameColumn, Qt::ToolTipRole).isValid());
    }
    EXPECT_EQ(QString(), RTAlarmLevelText(0));
    EXPECT_EQ(QStringLiteral("High"), RTAlarmLevelText(1));
    EXPECT_EQ(QStringLiteral("Low"), RTAlarmLevelText(3));
    EXPECT_EQ(QString(), RTAlarmLevelText(4));
}

} // namespace
