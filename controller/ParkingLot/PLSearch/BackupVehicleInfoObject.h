#pragma once

#include <CorvelGUIToolkit/ObjectSingleton.h>

#include <QObject>

namespace ParkingLot {

// The passage-record export. Until the export is built, only what the main
// window asks of a running one: whether it runs, and stopping it.
class CBackupVehicleInfoObject : public QObject, public CorvelGUIToolkit::CObjectSingleton<CBackupVehicleInfoObject> {
    Q_OBJECT

public:
    explicit CBackupVehicleInfoObject(QObject* parent = nullptr);
    ~CBackupVehicleInfoObject() override;

    // The running export object; null when none exists.
    static CBackupVehicleInfoObject* CurrentInstance();

    bool IsBackingUp() const { return m_bBackingUp; }
    // Set by the export while it runs.
    void SetBackingUp(bool backingUp) { m_bBackingUp = backingUp; }
    void StopBackup();

private:
    bool m_bBackingUp = false;
};

} // namespace ParkingLot
