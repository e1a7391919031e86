#pragma once

#include <CorvelGUIToolkit/TreeViewModel.h>

class QPixmap;

namespace CorvelGUIToolkit {
class CTreeViewItem;
}

namespace ParkingLot {

struct ParkingLotAlarmLogStruct;

// The columns of an alarm row of the log search; the ones from 9 on are not
// shown and keep what the information window needs.
enum AlarmSearchColumn {
    AlarmSearchNameColumn = 0,
    AlarmSearchSourceColumn = 1,
    AlarmSearchTimeColumn = 2,
    AlarmSearchTypeColumn = 3,
    AlarmSearchLevelColumn = 4,
    AlarmSearchDescriptionColumn = 5,
    AlarmSearchOperationColumn = 6,
    AlarmSearchVehicleListColumn = 7,
    AlarmSearchConfirmColumn = 8,
    AlarmSearchPlateColumn = 9,
    AlarmSearchOwnerColumn = 10,
    AlarmSearchVehicleListTypeColumn = 11,
    AlarmSearchCountryColumn = 12,
    AlarmSearchPictureUrlColumn = 13,
    AlarmSearchRemarkColumn = 15,
    AlarmSearchEntrancePairColumn = 18,
    // 0 an alarm row, 1 an event row.
    AlarmSearchRowKindColumn = 20,
};

// The columns of an event row; the hidden ones are those of an alarm row.
enum EventSearchColumn {
    EventSearchNameColumn = 0,
    EventSearchSourceColumn = 1,
    EventSearchTimeColumn = 2,
    EventSearchTypeColumn = 3,
    EventSearchDescriptionColumn = 4,
    EventSearchOperationColumn = 5,
    EventSearchVehicleListColumn = 6,
};

// The values a result row keeps as numbers.
enum AlarmSearchRole {
    AlarmSearchTypeRole = 1131,    // type column
    AlarmSearchConfirmRole = 1133, // confirm column (alarm rows)
    AlarmSearchLevelRole = 1135,   // level column (alarm rows)
    AlarmSearchEndRole = 1134,     // time column (alarm rows): 0 going on, 1 ended, -1 not known
};

// Alarm rows with their Confirm Status column.
class CAlarmSearchResultModel : public CorvelGUIToolkit::CTreeViewModel {
    Q_OBJECT

public:
    explicit CAlarmSearchResultModel(QObject* parent = nullptr);
    ~CAlarmSearchResultModel() override;
};

// Alarm rows without it.
class CAlarmSearchNoConfirmResultModel : public CorvelGUIToolkit::CTreeViewModel {
    Q_OBJECT

public:
    explicit CAlarmSearchNoConfirmResultModel(QObject* parent = nullptr);
    ~CAlarmSearchNoConfirmResultModel() override;
};

class CEventSearchResultModel : public CorvelGUIToolkit::CTreeViewModel {
    Q_OBJECT

public:
    explicit CEventSearchResultModel(QObject* parent = nullptr);
    ~CEventSearchResultModel() override;
};

// An alarm row from one alarm-log record; the Confirm Status text only when
// `confirmText` (car-park searches), its number always.
void FillAlarmSearchRow(CorvelGUIToolkit::CTreeViewItem& item, const ParkingLotAlarmLogStruct& record,
                        bool confirmText);
// An event row from one record.
void FillEventSearchRow(CorvelGUIToolkit::CTreeViewItem& item, const ParkingLotAlarmLogStruct& record);
// The details picture and "Detail" on the operation cell of a row.
void SetAlarmSearchDetails(CorvelGUIToolkit::CTreeViewItem& item, int column, const QPixmap& picture);
QPixmap AlarmSearchDetailsPicture();

} // namespace ParkingLot
