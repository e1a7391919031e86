#pragma once

#include "controller/ParkingLot/PLSearch/BackupLogObjectBase.h"

#include <CorvelGUIToolkit/ObjectSingleton.h>

namespace ParkingLot {

struct ParkingLotAlarmLogSearchParamStruct;
struct ParkingLotAlarmLogStruct;

// The alarm page's export of alarm logs (kind 0) or event logs (kind 1).
class CBackupAlarmSearchObject : public CBackupLogObjectBase,
                                 public CorvelGUIToolkit::CObjectSingleton<CBackupAlarmSearchObject> {
    Q_OBJECT

public:
    explicit CBackupAlarmSearchObject(QObject* parent = nullptr);
    ~CBackupAlarmSearchObject() override;
    using CorvelGUIToolkit::CObjectSingleton<CBackupAlarmSearchObject>::Instance;

    // False while a search of this object is outstanding or when the log
    // manager refuses it.
    bool StartSearch(const ParkingLotAlarmLogSearchParamStruct& condition);
    bool StartBackup(const QString& folder, int kind);
    void StopBackup();
    void SetColumns(bool vehicleList, bool acknowledged);

    // The row item texts of one alarm-log record.
    static QStringList AlarmRowTexts(const ParkingLotAlarmLogStruct& alarm);

Q_SIGNALS:
    void SignalBackupContext();

public Q_SLOTS:
    void OnStartBackupContext();

protected:
    void ConvertSearchResult() override;
    QStringList HeaderCells() const override;
    QStringList RowCells(const CorvelGUIToolkit::CTreeViewItem& item) const override;
    void WriteExportLog(int count) override;

private:
    bool m_bVehicleListColumn = true;
    bool m_bAcknowledgedColumn = true;
    int m_nKind = 0;
};

} // namespace ParkingLot
