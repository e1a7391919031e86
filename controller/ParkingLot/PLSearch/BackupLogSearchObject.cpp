/*
 * Runs the log search page's own search of operating and system logs and exports the result
 * through the shared base as an operating log (kind 1) or a system log (kind 2). The search's end
 * notice makes ConvertSearchResult turn records of log types 4 and 6 into five-column row items
 * and remember the elements they concern. StartBackup prepares a file, and the rows are written on
 * a later event-loop pass, the kind carried by the queued signal. The export's operation-log entry
 * takes its code, title and element fields from the kind and that element map, under a mutex.
 */
#include "controller/ParkingLot/PLSearch/BackupLogSearchObject.h"

#include "controller/Public/PublicClientController.h"
#include "logical/log/LogManager.h"
#include "logical/log/LogSearchData.h"
#include "logical/log/ParkingLotLogSearchParamStruct.h"
#include "ui/ParkingLot/LogSearch/LogDataConverter.h"

#include <CorvelGUIToolkit/TextConvert.h>
#include <CorvelGUIToolkit/TreeViewItem.h>

#include <QDateTime>

namespace ParkingLot {

CBackupLogSearchObject::CBackupLogSearchObject(QObject* parent) : CBackupLogObjectBase(parent)
{
    // Queued, so StartBackup returns before any row is written.
    connect(this, &CBackupLogSearchObject::SignalBackupContext, this, &CBackupLogSearchObject::OnStartBackupContext,
            Qt::QueuedConnection);
}

CBackupLogSearchObject::~CBackupLogSearchObject() = default;

bool CBackupLogSearchObject::StartSearch(const ParkingLotLogSearchParamStruct& condition)
{
    if (IsSearching())
        return false;
    // Set before asking, since the end notice may arrive before the answer is stored; a refusal
    // clears it again.
    SetSearching(true);
    const bool started = CLogManager::Instance().StartSearchParkingLotNonAlarmLog(condition);
    SetSearching(started);
    return started;
}

bool CBackupLogSearchObject::StartBackup(const QString& folder, int kind)
{
    m_nKind = kind;
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmss"));
    QString name;
    // Kinds other than 1 and 2 leave the name empty, and PrepareBackup then refuses it as an
    // unsupported format.
    if (kind == 1)
        name = QStringLiteral("Operating Log_") + stamp + QStringLiteral(".csv");
    else if (kind == 2)
        name = QStringLiteral("System Log_") + stamp + QStringLiteral(".csv");
    if (!PrepareBackup(folder, name))
        return false;
    Q_EMIT SignalBackupContext(kind);
    return true;
}

void CBackupLogSearchObject::OnStartBackupContext(int kind)
{
    // The kind is taken again from the signal, since it picks the header and the log entry that
    // the write uses.
    m_nKind = kind;
    WriteRows();
}

void CBackupLogSearchObject::StopBackup(int kind)
{
    // Any kind other than 1 is treated as a system log, which sets the stop's log code and title.
    m_nKind = kind == 1 ? 1 : 2;
    CancelBackup();
}

QStringList CBackupLogSearchObject::LogRowTexts(const tessel::ParkingLotOperationStruct& log, int logType)
{
    using CorvelGUIToolkit::ConvertToUnicode;
    // Log type 4 is an operation record: its type text and description come from the operation
    // converter and the displayed element name. Other types use the system type text and the
    // record's text.
    const bool operation = logType == 4;
    return QStringList{
        QDateTime::fromSecsSinceEpoch(log.time).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")),
        ConvertToUnicode(log.userName),
        operation ? LogDataConverter::GetOperationTypeText(log.minorType)
                  : LogDataConverter::GetSystemTypeText(log.minorType),
        ConvertToUnicode(operation ? log.displayElementName : log.text),
        ConvertToUnicode(log.address),
    };
}

void CBackupLogSearchObject::ConvertSearchResult()
{
    CLogManager::LogSearchDataList entries;
    CLogManager::Instance().GetLogSearchResult(entries, m_nTotal, m_nPage);
    m_mapObjects.clear();
    QList<CorvelGUIToolkit::CTreeViewItem*> items;
    for (const auto& entry : entries) {
        if (!entry)
            continue;
        const tessel::ParkingLotOperationStruct* log = nullptr;
        if (entry->GetLogType() == 4)
            log = &static_cast<const CParkingLotOperationLogSearchData&>(*entry).m_data;
        else if (entry->GetLogType() == 6)
            log = &static_cast<const CParkingLogSystemLogSearchData&>(*entry).m_data;
        if (!log)
            continue;
        // emplace keeps the first record's name and reserved text when several records share an
        // element id.
        m_mapObjects.emplace(log->elementId, std::make_pair(log->elementName, log->reserved));
        items.append(new CorvelGUIToolkit::CTreeViewItem(LogRowTexts(*log, entry->GetLogType())));
    }
    SetRowItems(std::move(items));
}

QStringList CBackupLogSearchObject::HeaderCells() const
{
    // Only the third header depends on the kind; the five headers follow LogRowTexts' order.
    return QStringList{tr("Operation Time"), tr("User Name"),
                       m_nKind == 1 ? tr("Operation Type") : tr("System Type"), tr("Description"), tr("Client IP")};
}

QStringList CBackupLogSearchObject::RowCells(const CorvelGUIToolkit::CTreeViewItem& item) const
{
    QStringList cells;
    for (int column = 0; column <= 4; ++column)
        cells << item.Text(column);
    return cells;
}

void CBackupLogSearchObject::WriteExportLog(int count)
{
    std::lock_guard<std::mutex> guard(m_mutexExport);
    std::string reserved, elementId, elementName;
    // The element fields are filled only when the result names more than one element, and then
    // from the map's first entry, the smallest element id; with none or one they stay empty.
    if (m_mapObjects.size() > 1) {
        const auto& first = *m_mapObjects.begin();
        reserved = first.second.second;
        elementId = first.first;
        elementName = first.second.first;
    }
    const bool operating = m_nKind == 1;
    const QString title = operating ? tr("Export Operate Log") : tr("Export System Log");
    // Code 77 is used for operating logs and 76 for system logs.
    CPublicClientController::WriteOperateLog(operating ? 77 : 76, reserved, elementId, elementName,
                                             ExportLogText(title, count));
}

} // namespace ParkingLot
