/*
 * Runs the alarm page's own alarm-log search and exports its result as alarm logs (kind 0) or
 * event logs (kind 1) through the shared base's CSV writer. A search goes to the log manager. When
 * its end notice comes back, ConvertSearchResult turns each alarm record into a row item of eight
 * texts built by AlarmRowTexts. An export names the file, lets the base prepare it, and writes the
 * rows on a later event-loop pass. HeaderCells and RowCells pick columns from those eight by kind
 * and by the two flags SetColumns stores, and the two must stay aligned with each other.
 */
#include "controller/ParkingLot/PLSearch/BackupAlarmSearchObject.h"

#include "controller/Public/PublicClientController.h"
#include "logical/ParkingLot/ParkingMgr.h"
#include "logical/log/LogManager.h"
#include "logical/log/LogSearchData.h"
#include "logical/log/ParkingLotAlarmLogSearchParamStruct.h"
#include "ui/ParkingLot/Alarm/AlarmSearch/AlarmSearchDataConverter.h"
#include "ui/ParkingLot/Alarm/AlarmTypeName.h"

#include <CorvelGUIToolkit/TextConvert.h>
#include <CorvelGUIToolkit/TreeViewItem.h>

#include <QDateTime>

namespace ParkingLot {

CBackupAlarmSearchObject::CBackupAlarmSearchObject(QObject* parent) : CBackupLogObjectBase(parent)
{
    // Queued, so StartBackup returns to its caller before any row is written; WriteRows then runs
    // from the event loop.
    connect(this, &CBackupAlarmSearchObject::SignalBackupContext, this,
            &CBackupAlarmSearchObject::OnStartBackupContext, Qt::QueuedConnection);
}

CBackupAlarmSearchObject::~CBackupAlarmSearchObject() = default;

bool CBackupAlarmSearchObject::StartSearch(const ParkingLotAlarmLogSearchParamStruct& condition)
{
    if (IsSearching())
        return false;
    // Set first: the end may arrive before the answer is stored.
    SetSearching(true);
    const bool started = CLogManager::Instance().StartSearchParkingLotAlarmLog(condition);
    // A refused search clears the flag again, so a later StartSearch is not blocked by it.
    SetSearching(started);
    return started;
}

bool CBackupAlarmSearchObject::StartBackup(const QString& folder, int kind)
{
    m_nKind = kind;
    // The file name is the kind's prefix, the local time as fourteen digits from year to second,
    // and ".csv"; any kind other than 0 is named as an event log.
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmss"));
    const QString name = (kind == 0 ? QStringLiteral("Alarm Log_") : QStringLiteral("Event Log_")) + stamp +
                         QStringLiteral(".csv");
    // PrepareBackup shows its own message when it refuses (an existing file kept, a bad name, a
    // file not opened), so only false is passed on here.
    if (!PrepareBackup(folder, name))
        return false;
    Q_EMIT SignalBackupContext();
    return true;
}

void CBackupAlarmSearchObject::OnStartBackupContext()
{
    WriteRows();
}

void CBackupAlarmSearchObject::StopBackup()
{
    CancelBackup();
}

void CBackupAlarmSearchObject::SetColumns(bool vehicleList, bool acknowledged)
{
    m_bVehicleListColumn = vehicleList;
    m_bAcknowledgedColumn = acknowledged;
}

QStringList CBackupAlarmSearchObject::AlarmRowTexts(const ParkingLotAlarmLogStruct& alarm)
{
    using CorvelGUIToolkit::ConvertToUnicode;
    QString parkingLotName = ConvertToUnicode(alarm.m_strParkingLotName);
    QString source;
    // Unprocessed records of minor types 60106 and 60108 take their source from the vehicle list
    // name or the parking lot name; every other record uses its own source name.
    if (alarm.m_nProcessed == 0 && alarm.m_nMinorType == 60106) {
        source = ConvertToUnicode(alarm.m_strVehicleListName);
    } else if (alarm.m_nProcessed == 0 && alarm.m_nMinorType == 60108) {
        source = parkingLotName;
    } else {
        source = ConvertToUnicode(alarm.m_strSourceName);
        // An empty source name falls back to the parking lot name, which for minor type 9100 is
        // first replaced by the translated "Other System"; that text then fills the source and,
        // unless the parking manager knows the lot, the description too.
        if (source.isEmpty()) {
            if (alarm.m_nMinorType == 9100)
                parkingLotName = tr("Other System");
            source = parkingLotName;
        }
    }
    std::string knownName;
    // The description prefers the name the parking manager now holds for the record's lot index
    // code over the name stored in the record.
    const QString description = CParkingMgr::Instance().GetParkingLotName(knownName, alarm.m_strParkingLotIndexCode)
                                    ? ConvertToUnicode(knownName)
                                    : parkingLotName;
    // Column order is 0 name, 1 source, 2 trigger time (local, from seconds since epoch), 3 type,
    // 4 level, 5 description, 6 vehicle list, 7 confirm status; RowCells and the base's RowTexts
    // read these positions.
    return QStringList{
        ConvertToUnicode(alarm.m_strAlarmName),
        source,
        QDateTime::fromSecsSinceEpoch(alarm.m_llTriggerTime).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")),
        GetAlarmTypeName(alarm.m_nMinorType),
        CAlarmSearchDataConverter::LevelToString(alarm.m_nAlarmLevel),
        description,
        ConvertToUnicode(alarm.m_strVehicleListName),
        CAlarmSearchDataConverter::ConfirmStatusToString(alarm.m_nConfirmState),
    };
}

void CBackupAlarmSearchObject::ConvertSearchResult()
{
    CLogManager::LogSearchDataList entries;
    // Also stores the result's total and page in the base fields; the total is later compared with
    // the row count to report entries that were not received.
    CLogManager::Instance().GetLogSearchResult(entries, m_nTotal, m_nPage);
    QList<CorvelGUIToolkit::CTreeViewItem*> items;
    for (const auto& entry : entries) {
        // Only records of log type 5 are cast to alarm-log data; null entries and other types are
        // skipped, so the row count can be below the entry count.
        if (!entry || entry->GetLogType() != 5)
            continue;
        const auto& alarm = static_cast<const CParkingLotAlarmLogSearchData&>(*entry).m_data;
        items.append(new CorvelGUIToolkit::CTreeViewItem(AlarmRowTexts(alarm)));
    }
    // Hands the new items to the base, which deletes the previous ones.
    SetRowItems(std::move(items));
}

QStringList CBackupAlarmSearchObject::HeaderCells() const
{
    QStringList cells;
    // Alarm exports have six fixed columns plus up to two optional ones; event exports have five,
    // without level, plus the optional vehicle list. Example: kind 1 with both flags set gives six
    // header cells, since the acknowledged flag only counts for kind 0.
    if (m_nKind == 0) {
        cells << tr("Alarm Name") << tr("Alarm Source") << tr("Alarm Time") << tr("Alarm Type") << tr("Alarm Level")
              << tr("Description");
        if (m_bVehicleListColumn)
            cells << tr("Vehicle List");
        if (m_bAcknowledgedColumn)
            cells << tr("Acknowledged");
    } else {
        cells << tr("Event Name") << tr("Event Source") << tr("Event Time") << tr("Event Type") << tr("Description");
        if (m_bVehicleListColumn)
            cells << tr("Vehicle List");
    }
    return cells;
}

QStringList CBackupAlarmSearchObject::RowCells(const CorvelGUIToolkit::CTreeViewItem& item) const
{
    QStringList cells;
    if (m_nKind == 0) {
        for (int column = 0; column <= 5; ++column)
            cells << item.Text(column);
        if (m_bVehicleListColumn)
            cells << item.Text(6);
        if (m_bAcknowledgedColumn)
            cells << item.Text(7);
    } else {
        // Column 4 (level) is skipped to match the event header order.
        cells << item.Text(0) << item.Text(1) << item.Text(2) << item.Text(3) << item.Text(5);
        if (m_bVehicleListColumn)
            cells << item.Text(6);
    }
    return cells;
}

void CBackupAlarmSearchObject::WriteExportLog(int count)
{
    // Operation-log code 78 with empty element fields; the count is the record count at start, or
    // on a stop the count the export started with.
    CPublicClientController::WriteOperateLog(78, std::string(), std::string(), std::string(),
                                             ExportLogText(tr("Export Alarm Log"), count));
}

} // namespace ParkingLot
