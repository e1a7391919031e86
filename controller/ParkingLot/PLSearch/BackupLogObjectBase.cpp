/*
 * Shared machinery of the log exports: it listens to the log manager, turns a search's end notice
 * into row items through the subclass, and writes those items to one CSV file. The manager's
 * notice arrives on its own thread. OnLogManagerState forwards it as a signal only while a search
 * is outstanding, and the slot, on this object's thread, converts the result, emits the finished
 * or failed signals and clears the searching flag. An export calls PrepareBackup and then
 * WriteRows, which writes a header and one row per event-loop pass. CancelBackup, or a newer
 * PrepareBackup, ends a running loop through the cancel flag or the generation number.
 */
#include "controller/ParkingLot/PLSearch/BackupLogObjectBase.h"

#include "controller/Public/InformationMgr.h"
#include "logical/log/LogManager.h"
#include "ui/ParkingLot/Public/CSVParser/CSVParser.h"

#include <CorvelGUIToolkit/TextConvert.h>
#include <CorvelGUIToolkit/TreeViewItem.h>
#include <CorvelGUIToolkit/WarningDlg.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace ParkingLot {

CBackupLogObjectBase::CBackupLogObjectBase(QObject* parent)
    : QObject(parent), m_pCSVParser(std::make_unique<CCSVParser>())
{
    // The parameter type is registered under both spellings so a queued signal naming it either
    // way can copy it across threads.
    qRegisterMetaType<tessel::ILogManagerObserver::Param>("ILogManagerObserver::Param");
    qRegisterMetaType<tessel::ILogManagerObserver::Param>("tessel::ILogManagerObserver::Param");
    CLogManager::Instance().AddObserver(this);
    // Default connection: emitted from the notification loop's thread, the call is queued to this
    // object's thread.
    connect(this, &CBackupLogObjectBase::SignalUpdateLogManagerState, this,
            &CBackupLogObjectBase::OnUpdateLogManagerState);
}

CBackupLogObjectBase::~CBackupLogObjectBase()
{
    // Cleared first so a notice still arriving forwards nothing; the removal then waits for one
    // under way before the row items are freed.
    m_bSearching = false;
    m_strFolder.clear();
    CLogManager::Instance().RemoveObserverAndWait(this);
    DeleteRowItems();
}

QStringList CBackupLogObjectBase::RowTexts(int row) const
{
    QStringList texts;
    if (row < 0 || row >= m_listRowItems.size())
        return texts;
    // Reads a fixed eight columns per row, the alarm row layout.
    for (int column = 0; column < 8; ++column)
        texts << m_listRowItems.at(row)->Text(column);
    return texts;
}

void CBackupLogObjectBase::OnLogManagerState(const Param& param)
{
    if (m_bSearching)
        Q_EMIT SignalUpdateLogManagerState(param);
}

void CBackupLogObjectBase::OnUpdateLogManagerState(tessel::ILogManagerObserver::Param param)
{
    // Kind 0 is a finished search and kind 1 a failed one carrying a code; other kinds change
    // nothing and leave the search flag set. The flag is cleared only after the signals, so
    // directly connected handlers still see the search running.
    if (param.kind == 0) {
        ConvertSearchResult();
        Q_EMIT SignalStopChase();
        Q_EMIT SignalLogBackupSearchFinished();
        m_bSearching = false;
    } else if (param.kind == 1) {
        Q_EMIT SignalLogBackupSearchFail(param.code);
        Q_EMIT SignalStopChase();
        m_bSearching = false;
    }
}

void CBackupLogObjectBase::SetRowItems(QList<CorvelGUIToolkit::CTreeViewItem*> items)
{
    QList<CorvelGUIToolkit::CTreeViewItem*> old;
    // The member is emptied before the old items are deleted, so it never points at items being
    // freed.
    old.swap(m_listRowItems);
    m_listRowItems = std::move(items);
    qDeleteAll(old);
}

bool CBackupLogObjectBase::PrepareBackup(const QString& folder, const QString& fileName)
{
    // A new generation makes the write loop of an earlier export, still inside processEvents,
    // return at its next check.
    ++m_nGeneration;
    m_bCancel = false;
    m_strFolder = folder;
    m_bRunning = true;
    // The export covers exactly the rows present now; m_nStartCount keeps that number for the
    // stop's log entry after CancelBackup zeroes the count.
    m_nRecordCount = m_listRowItems.size();
    m_nStartCount = m_nRecordCount;
    m_nDone = 0;
    m_strShortfall.clear();
    Q_EMIT SignalUpdataProgress(0, m_nRecordCount);
    OnBackupStarted();

    // An empty file name yields an empty path, which then fails the ".csv" check and is reported
    // as an unsupported format.
    const QString path = fileName.isEmpty() ? QString() : QDir(folder).filePath(fileName);
    if (!fileName.isEmpty() && QFileInfo::exists(path)) {
        const int answer = CorvelGUIToolkit::CWarningDlg::CheckMessageInfo(
            QCoreApplication::translate("ParkingLot::CBackupLogObjectBase", "Information"),
            QCoreApplication::translate("ParkingLot::CBackupLogObjectBase",
                                        "Some files are already exist, do you want overwrite them?"));
        // Only answer 1 of the dialog goes on and overwrites; any other answer cancels with a
        // notice.
        if (answer != 1) {
            CInformationMgr::Instance()->ShowInformationAtScreenRightBottom(
                QCoreApplication::translate("ParkingLot::CBackupLogObjectBase", "Cancel"), nullptr, false);
            return false;
        }
    }
    if (!path.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive)) {
        CInformationMgr::Instance()->ShowInfoAtRightBottomANDAddEvent(
            QCoreApplication::translate("ParkingLot::CBackupLogObjectBase", "The format is not supported."), nullptr);
        return false;
    }
    if (!m_pCSVParser->Open(path)) {
        CInformationMgr::Instance()->ShowInformationAtScreenRightBottom(
            QCoreApplication::translate("ParkingLot::CBackupLogObjectBase", "Opening file failed."), nullptr, false);
        return false;
    }
    return true;
}

void CBackupLogObjectBase::WriteRows()
{
    // Nothing is written when there are no rows (done 0, count 0) or the rows were already
    // written.
    if (m_nDone >= m_nRecordCount)
        return;
    // The operation-log entry is made before any row, with the full record count.
    WriteExportLog(m_nRecordCount);
    const int generation = m_nGeneration;
    // StopBackup may run in the event pause: cancel, the count and the row
    // items are read again before every row.
    for (int i = 0; i < m_nRecordCount && i < m_listRowItems.size(); ++i) {
        if (m_bCancel || generation != m_nGeneration)
            return;
        // The header goes first, just before row 0, so it is written only when at least one row
        // reaches the loop.
        if (i == 0) {
            m_pCSVParser->AddRow(HeaderCells());
            m_pCSVParser->Flush();
        }
        // Progress reports the index of the row being written, so it runs from 0 to count−1 in the
        // loop and reaches the count only after it.
        m_nDone = i;
        m_pCSVParser->AddRow(RowCells(*m_listRowItems.at(i)));
        m_pCSVParser->Flush();
        Q_EMIT SignalUpdataProgress(m_nDone, m_nRecordCount);
        // Lets the page repaint and handle a stop for at most 1 ms per row; this is why the cancel
        // flag, generation and list size are read again before each row.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    if (generation != m_nGeneration)
        return;
    // The search asked for the page's total; the server's own total may have
    // grown since, or its answer fallen short.
    const int notSent = std::max(0, m_nTotal - m_nRecordCount);
    if (notSent > 0)
        m_strShortfall = QCoreApplication::translate("ParkingLot::CBackupLogObjectBase",
                                                     "Export incomplete: %1 of %2 entries were not received from "
                                                     "the server.")
                             .arg(notSent)
                             .arg(m_nTotal);
    if (m_nRecordCount != 0) {
        m_nDone = m_nRecordCount;
        Q_EMIT SignalUpdataProgress(m_nDone, m_nRecordCount);
        // A failed close replaces any shortfall text, since the file itself could not be written.
        if (!m_pCSVParser->Close())
            m_strShortfall = QCoreApplication::translate("ParkingLot::CBackupLogObjectBase",
                                                         "Export failed. The CSV file could not be written.");
        m_bRunning = false;
        Q_EMIT SignalBacupFinished(true);
        OnBackupEnded();
        // The rows are freed once written, so a second export of the same rows finds none.
        DeleteRowItems();
    } else {
        m_pCSVParser->Close();
        m_bRunning = false;
        Q_EMIT SignalBacupFinished(false);
        OnBackupEnded();
        DeleteRowItems();
    }
}

void CBackupLogObjectBase::CancelBackup()
{
    // Zeroing the count also ends the write loop through its bound; the log entry uses the count
    // the export started with.
    m_bCancel = true;
    m_nDone = 0;
    m_nRecordCount = 0;
    m_pCSVParser->Close();
    DeleteRowItems();
    m_bRunning = false;
    WriteExportLog(m_nStartCount);
}

std::string CBackupLogObjectBase::ExportLogText(const QString& title, int count)
{
    // Example: title "Export Alarm Log" and count 1000 give "Export Alarm Log:(Total:1000)", with
    // "Total" translated; the text is then converted out of Unicode for the log.
    const QString text = title + QStringLiteral(":(") +
                         QCoreApplication::translate("ParkingLot::CBackupLogObjectBase", "Total") +
                         QStringLiteral(":") + QString::number(count) + QStringLiteral(")");
    return CorvelGUIToolkit::ConvertFromUnicode(text);
}

} // namespace ParkingLot
