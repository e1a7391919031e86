#pragma once

#include "controller/ParkingLot/PLSearch/BackupLogObjectBase.h"

#include <CorvelGUIToolkit/ObjectSingleton.h>

#include <map>
#include <mutex>
#include <string>
#include <utility>

namespace ParkingLot {

struct ParkingLotLogSearchParamStruct;

// The log search page's export of operating logs (kind 1) or system logs
// (kind 2).
class CBackupLogSearchObject : public CBackupLogObjectBase,
                               public CorvelGUIToolkit::CObjectSingleton<CBackupLogSearchObject> {
    Q_OBJECT

public:
    explicit CBackupLogSearchObject(QObject* parent = nullptr);
    ~CBackupLogSearchObject() override;
    using CorvelGUIToolkit::CObjectSingleton<CBackupLogSearchObject>::Instance;

    bool StartSearch(const ParkingLotLogSearchParamStruct& condition);
    bool StartBackup(const QString& folder, int kind);
    // kind 1 operating log, otherwise system log (for the log entry).
    void StopBackup(int kind);

    // The row item texts of one record of log kind 4 or 6.
    static QStringList LogRowTexts(const tessel::ParkingLotOperationStruct& log, int logType);

Q_SIGNALS:
    void SignalBackupContext(int kind);
    void SignalBackupState(bool running);

public Q_SLOTS:
    void OnStartBackupContext(int kind);
    void OnSearchFileComplete() {}

protected:
    void ConvertSearchResult() override;
    QStringList HeaderCells() const override;
    QStringList RowCells(const CorvelGUIToolkit::CTreeViewItem& item) const override;
    void WriteExportLog(int count) override;
    void OnBackupStarted() override { Q_EMIT SignalBackupState(true); }
    void OnBackupEnded() override { Q_EMIT SignalBackupState(false); }

private:
    int m_nKind = 1;
    // Element id -> (element name, reserved text) of the result's records.
    std::map<std::string, std::pair<std::string, std::string>> m_mapObjects;
    std::mutex m_mutexExport;
};

} // namespace ParkingLot
