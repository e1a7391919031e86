#include "controller/ParkingLot/PLSearch/BackupVehicleInfoObject.h"

namespace ParkingLot {

CBackupVehicleInfoObject::CBackupVehicleInfoObject(QObject* parent) : QObject(parent) {}

CBackupVehicleInfoObject::~CBackupVehicleInfoObject() = default;

CBackupVehicleInfoObject* CBackupVehicleInfoObject::CurrentInstance()
{
    return Instance();
}

void CBackupVehicleInfoObject::StopBackup()
{
    m_bBackingUp = false;
}

} // namespace ParkingLot
