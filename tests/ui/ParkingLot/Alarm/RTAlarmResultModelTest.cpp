// The real-time alarm list's columns.
#include "ui/ParkingLot/Alarm/RTAlarm/RTAlarmResultModel.h"

#include <CorvelGUIToolkit/ItemRoles.h>

#include <gtest/gtest.h>

namespace {

// Builds a fresh model and checks every column's caption, alignment, width and extra value by
// section, then that Clear empties the rows but keeps the columns.
TEST(RTAlarmResultModel, NineColumnsWithTheirTextsAlignmentAndWidthsAndNoRows)
{
    // Expected captions and widths in column order; an entry's index is the section passed to
    // headerData, so reordering entries changes which column each pair is checked against.
    const struct {
        const char* text;
        int width;
    } columns[] = {{"Alarm Name", 220},  {"Alarm Source", 200}, {"Alarm Time", 150},
                   {"Alarm Type", 210},  {"Alarm Level", 100},  {"Parking Lot", 200},
                   {"Operation", 50},    {"Vehicle List", 200}, {"Confirm Status", 160}};
    ParkingLot::CRTAlarmResultModel model;
    ASSERT_EQ(9, model.columnCount());
    EXPECT_EQ(0, model.rowCount());
    for (int section = 0; section < 9; ++section) {
        SCOPED_TRACE(section);
        EXPECT_EQ(QString::fromLatin1(columns[section].text), model.headerData(section, Qt::Horizontal).toString());
        EXPECT_EQ(static_cast<int>(Qt::AlignLeft | Qt::AlignVCenter),
                  model.headerData(section, Qt::Horizontal, Qt::TextAlignmentRole).toInt());
        EXPECT_EQ(columns[section].width, model.headerData(section, Qt::Horizontal, CorvelGUIToolkit::HeaderWidthRole).toInt());
        // Only section 0 has a UserRole value, the number 2; every other section must return an
        // invalid QVariant.
        EXPECT_EQ(section == 0 ? QVariant(2) : QVariant(), model.headerData(section, Qt::Horizontal, Qt::UserRole));
    }

    // Clear drops the rows the page put in and keeps the header.
    model.insertRows(0, 3);
    // Rows are inserted first so an empty row count afterwards shows Clear removed them rather
    // than finding the model already empty.
    model.Clear();
    EXPECT_EQ(0, model.rowCount());
    EXPECT_EQ(9, model.columnCount());
    EXPECT_EQ(QStringLiteral("Confirm Status"), model.headerData(8, Qt::Horizontal).toString());
}

} // namespace
