// The alarm and event log search's result models and the rows built from
// alarm-log records: visible texts, tool tips, the values kept as numbers
// and the hidden columns the information window reads back.
#include "controller/Service/Protobuf/LocalData/SPMLocalData.h"
#include "ui/ParkingLot/Alarm/AlarmSearch/AlarmSearchResultModel.h"

#include <CorvelGUIToolkit/ItemRoles.h>
#include <CorvelGUIToolkit/TreeViewItem.h>
#include <Plinth/TimeUtil.h>

#include <QPixmap>

#include <gtest/gtest.h>

namespace {

using namespace ParkingLot;

// Reads every column's horizontal header for the given role and joins them with '|' for one
// comparison.
QString Headers(const QAbstractItemModel& model, int role)
{
    QStringList out;
    for (int section = 0; section < model.columnCount(); ++section)
        out << model.headerData(section, Qt::Horizontal, role).toString();
    return out.join(QLatin1Char('|'));
}

TEST(AlarmSearchRowsTest, TheThreeModelsColumns)
{
    // The confirm model has nine columns and the no-confirm model the same ones without Confirm
    // Status. The event model has seven columns with their own widths.
    CAlarmSearchResultModel confirm;
    CAlarmSearchNoConfirmResultModel noConfirm;
    CEventSearchResultModel events;
    EXPECT_EQ(QStringLiteral("Alarm Name|Alarm Source|Alarm Time|Alarm Type|Alarm Level|Description|Operation|"
                             "Vehicle List|Confirm Status"),
              Headers(confirm, Qt::DisplayRole));
    EXPECT_EQ(QStringLiteral("200|200|200|200|150|200|100|100|150"),
              Headers(confirm, CorvelGUIToolkit::HeaderWidthRole));
    EXPECT_EQ(QStringLiteral("Alarm Name|Alarm Source|Alarm Time|Alarm Type|Alarm Level|Description|Operation|"
                             "Vehicle List"),
              Headers(noConfirm, Qt::DisplayRole));
    EXPECT_EQ(QStringLiteral("Event Name|Event Source|Event Time|Event Type|Description|Operation|Vehicle List"),
              Headers(events, Qt::DisplayRole));
    EXPECT_EQ(QStringLiteral("250|250|250|250|300|100|100"), Headers(events, CorvelGUIToolkit::HeaderWidthRole));
    // All three start empty, and each last column header is left-aligned and centred vertically.
    for (const QAbstractItemModel* model : {static_cast<QAbstractItemModel*>(&confirm),
                                            static_cast<QAbstractItemModel*>(&noConfirm),
                                            static_cast<QAbstractItemModel*>(&events)}) {
        EXPECT_EQ(0, model->rowCount());
        EXPECT_EQ(int(Qt::AlignLeft | Qt::AlignVCenter),
                  model->headerData(model->columnCount() - 1, Qt::Horizontal, Qt::TextAlignmentRole).toInt());
    }
}

// One row per case: the source and description texts by type, the
// free-space tool tip, the texts a list-expired alarm leaves out, and the
// confirmation number kept without its text.
TEST(AlarmSearchRowsTest, RowLayoutByType)
{
    // Per case: the record's varying inputs, then the expected source and description texts, the
    // tool tip, and whether the vehicle-list type and country texts are filled.
    const struct {
        const char* name;
        int type;
        const char* plate;
        int freeSpaces;
        bool confirmText;
        bool event;
        const char* source;
        const char* description;
        const char* tip;
        bool listTexts;
    } cases[] = {
        {"9100 without a plate", 9100, "", -1, false, false, "Other System", "Other System", "", true},
        {"9100 with a plate", 9100, "B-SM 1", -1, false, false, "B-SM 1", "Gate camera", "", true},
        {"60106", 60106, "B-SM 2", -1, true, false, "Staff", "", "", false},
        {"60108 with 12", 60108, "", 12, true, false, "North car park", "", "Free Parking Space Number: 12.", true},
        {"60108 with -1", 60108, "", -1, true, false, "North car park", "", "", true},
        {"60104, unknown car park", 60104, "B-SM 3", -1, true, false, "B-SM 3", "", "", true},
        {"camera search", 10000, "", -1, false, false, "Gate camera", "Gate camera", "", true},
        {"event, 9100 without a plate", 9100, "", -1, false, true, "Gate camera", "Gate camera", "", true},
    };
    // Every record gets the same fixed fields, so only type, plate and free spaces change the row.
    // For 60106 the source is the vehicle list "Staff" with no description. For 60108 it is the
    // car park name. For 60104 and 9100 with a plate it is the plate. A 9100 alarm without a plate
    // shows "Other System", but a 9100 event without one shows the camera.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ParkingLotAlarmLogStruct record;
        record.m_nMinorType = c.type;
        record.m_strPlate = c.plate;
        record.m_nParkingLotLimit = c.freeSpaces;
        record.m_strAlarmName = "Alarm";
        record.m_strSourceName = "Gate camera";
        record.m_strVehicleListName = "Staff";
        record.m_strParkingLotName = "North car park";
        record.m_strParkingLotIndexCode = "PL-UNKNOWN";
        record.m_nConfirmState = 1;
        record.m_nAlarmLevel = 2;
        record.m_nCountry = 4;
        record.m_llTriggerTime = 1767614400;
        record.m_strVehicleImageUrl = "http://1/pictures/v.jpg";
        record.m_strText = "checked";
        record.m_strPassageName = "lane-1";
        CorvelGUIToolkit::CTreeViewItem item;
        // confirmText decides whether the confirm column shows "Confirmed". The confirm number 1
        // is stored in every alarm row either way.
        if (c.event)
            FillEventSearchRow(item, record);
        else
            FillAlarmSearchRow(item, record, c.confirmText);

        EXPECT_EQ(QString::fromLatin1(c.source), item.Text(1));
        EXPECT_EQ(QString::fromLatin1(c.description),
                  item.Text(c.event ? EventSearchDescriptionColumn : AlarmSearchDescriptionColumn));
        // Only 60108 with a count of 12 gets the free-space tip. With -1 the tip stays empty.
        EXPECT_EQ(QString::fromLatin1(c.tip), item.Data(0, Qt::ToolTipRole).toString());
        // The time column is the trigger time formatted by TimeUtil.
        EXPECT_EQ(QString::fromStdString(Plinth::TimeUtil::TimeT2StrDatetime(record.m_llTriggerTime)), item.Text(2));
        EXPECT_EQ(c.type, item.Data(AlarmSearchTypeColumn, AlarmSearchTypeRole).toInt());
        EXPECT_EQ(QString::fromLatin1(c.plate), item.Data(AlarmSearchPlateColumn, Qt::EditRole).toString());
        EXPECT_EQ(QStringLiteral("checked"), item.Data(AlarmSearchRemarkColumn, Qt::EditRole).toString());
        // The hidden row-kind column holds 1 for event rows and 0 for alarm rows.
        EXPECT_EQ(c.event ? 1 : 0, item.Data(AlarmSearchRowKindColumn, Qt::EditRole).toInt());
        // Event rows have no confirm, level, list, country, picture or entrance columns, so those
        // checks are skipped.
        if (c.event)
            continue;
        EXPECT_EQ(c.confirmText ? QStringLiteral("Confirmed") : QString(), item.Text(AlarmSearchConfirmColumn));
        EXPECT_EQ(1, item.Data(AlarmSearchConfirmColumn, AlarmSearchConfirmRole).toInt());
        // Level 2 is kept as a number under its role and shown as "Medium".
        EXPECT_EQ(2, item.Data(AlarmSearchLevelColumn, AlarmSearchLevelRole).toInt());
        EXPECT_EQ(QStringLiteral("Medium"), item.Text(AlarmSearchLevelColumn));
        // A 60106 row leaves the vehicle-list type and country texts empty; every other case fills
        // them.
        EXPECT_EQ(c.listTexts, !item.Data(AlarmSearchVehicleListTypeColumn, Qt::EditRole).toString().isEmpty());
        EXPECT_EQ(c.listTexts, !item.Data(AlarmSearchCountryColumn, Qt::EditRole).toString().isEmpty());
        EXPECT_EQ(QStringLiteral("http://1/pictures/v.jpg"),
                  item.Data(AlarmSearchPictureUrlColumn, Qt::EditRole).toString());
        EXPECT_EQ(QStringLiteral("lane-1"), item.Data(AlarmSearchEntrancePairColumn, Qt::EditRole).toString());
    }

    CAlarmSearchResultModel model;
    auto* row = new CorvelGUIToolkit::CTreeViewItem;
    FillAlarmSearchRow(*row, ParkingLotAlarmLogStruct(), true);
    QPixmap details(16, 16);
    // The details picture goes into the operation column, which then reports the pixmap with the
    // text "Detail".
    SetAlarmSearchDetails(*row, AlarmSearchOperationColumn, details);
    model.insertRows(0, QList<CorvelGUIToolkit::CTreeViewItem*>{row});
    const QModelIndex operation = model.index(0, AlarmSearchOperationColumn);
    EXPECT_FALSE(operation.data(CorvelGUIToolkit::ItemPixmapRole).value<QPixmap>().isNull());
    EXPECT_EQ(QStringLiteral("Detail"), operation.data(CorvelGUIToolkit::ItemPixmapTextRole).toString());
}

} // namespace
