#pragma once

#include "logical/log/BaseLogSearchObject.h" // the Param meta-type

#include <tessel/ILogManager.h>

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>
#include <string>

namespace CorvelGUIToolkit {
class CTreeViewItem;
}

namespace ParkingLot {

class CCSVParser;

// What the alarm-log and operation-log exports share: the end of their own
// search, the row items of its result, and writing them to a new CSV file
// one row per event-loop pass on the GUI thread.
class CBackupLogObjectBase : public QObject, public tessel::ILogManagerObserver {
    Q_OBJECT

public:
    explicit CBackupLogObjectBase(QObject* parent = nullptr);
    // Stops listening to the log manager (waiting for a notice under way).
    ~CBackupLogObjectBase() override;

    bool IsSearching() const { return m_bSearching; }
    bool IsBackingUp() const { return m_bRunning; }
    int RowCount() const { return m_listRowItems.size(); }
    // Forgets the rows of the last search (the page does so before an export).
    void ClearRowItems() { DeleteRowItems(); }
    // The cell texts of row item `row` (columns 0 to 7); empty when absent.
    QStringList RowTexts(int row) const;
    // What the last export that ran to its end did not save (entries the
    // server did not send, a file that could not be written); empty when
    // it saved everything. The pages show it instead of their success.
    QString Shortfall() const { return m_strShortfall; }

    // The notification loop's thread.
    void OnLogManagerState(const Param& param) override;

Q_SIGNALS:
    void SignalUpdateLogManagerState(tessel::ILogManagerObserver::Param param);
    void SignalLogBackupSuccess();
    void SignalLogBackupSearchFinished();
    void SignalLogBackupSearchFail(int code);
    void SignalForceClearData();
    void SignalUpdataProgress(int done, int total);
    void SignalBacupFinished(bool ok);
    void SignalStopChase();

public Q_SLOTS:
    void OnUpdateLogManagerState(tessel::ILogManagerObserver::Param param);
    void OnConvertSearchResult(int, int) {}

protected:
    // Rebuilds the row items from the log manager's stored result.
    virtual void ConvertSearchResult() = 0;
    virtual QStringList HeaderCells() const = 0;
    virtual QStringList RowCells(const CorvelGUIToolkit::CTreeViewItem& item) const = 0;
    virtual void WriteExportLog(int count) = 0;
    // Hooks of the log object's extra state signal.
    virtual void OnBackupStarted() {}
    virtual void OnBackupEnded() {}

    void SetSearching(bool searching) { m_bSearching = searching; }
    // Replaces the row items; the one place they are deleted.
    void SetRowItems(QList<CorvelGUIToolkit::CTreeViewItem*> items);
    void DeleteRowItems() { SetRowItems({}); }

    // Steps 1 to 4 of a start: false when refused (after telling why).
    bool PrepareBackup(const QString& folder, const QString& fileName);
    // Writes the file; the caller emits its own start signal before.
    void WriteRows();
    void CancelBackup();
    // The text of the export's operation-log entry.
    static std::string ExportLogText(const QString& title, int count);

    int m_nTotal = 0;
    int m_nPage = 0;

private:
    std::atomic<bool> m_bSearching{false};
    bool m_bCancel = false;
    QList<CorvelGUIToolkit::CTreeViewItem*> m_listRowItems;
    QString m_strFolder;
    int m_nDone = 0;
    int m_nRecordCount = 0;
    int m_nStartCount = 0;
    bool m_bRunning = false;
    QString m_strShortfall;
    // Grows with every start, so a write loop left by a newer export ends.
    int m_nGeneration = 0;
    std::unique_ptr<CCSVParser> m_pCSVParser;
};

} // namespace ParkingLot
