/*
 * Builds the CSV header captions for the three passage exports and records where each optional
 * picture or record-file column ended up. Each InitHeader resets the three column indexes to -1
 * and appends the fixed captions. It then appends each asked optional column, taking its index
 * from the caption count at that moment, so the indexes shift with the country column. The export
 * places cells by these indexes, so the caption order here must match the order in which the cells
 * are built.
 */
#include "controller/ParkingLot/PLSearch/BackupResultModel.h"

#include <QStringList>

namespace ParkingLot {

CParkingLotBackupResultModel::CParkingLotBackupResultModel(QObject* parent) : CTreeViewModel(parent) {}

void CParkingLotBackupResultModel::InitHeader(bool country, bool platePicture, bool vehiclePicture, bool recordFile)
{
    QStringList captions{tr("License Plate Number"), tr("Owner")};
    if (country)
        captions << tr("Counrty");
    captions << tr("Parking Type") << tr("Parking Lot -- Entrance/Exit") << tr("Vehicle List") << tr("Pass Rule")
             << tr("Passing Time");
    // Reset first so a column not asked this time does not keep the index from an earlier call.
    m_nLPRPictureColumn = m_nVehiclePictureColumn = m_nRecordFileColumn = -1;
    if (platePicture) {
        // Example: without country, the seven fixed captions put the plate picture at 7, the
        // vehicle picture at 8 and the record file at 9; with country they move to 8, 9 and 10.
        m_nLPRPictureColumn = captions.size();
        captions << tr("License Plate Picture");
    }
    if (vehiclePicture) {
        m_nVehiclePictureColumn = captions.size();
        captions << tr("Vehicle Picture");
    }
    if (recordFile) {
        m_nRecordFileColumn = captions.size();
        captions << tr("Record File");
    }
    SetHeaderLabels(captions);
}

CParkingDurationBackupResultModel::CParkingDurationBackupResultModel(QObject* parent)
    : CParkingLotBackupResultModel(parent)
{
}

void CParkingDurationBackupResultModel::InitHeader(bool country, bool platePicture, bool vehiclePicture,
                                                   bool recordFile)
{
    QStringList captions{tr("Plate Number"), tr("Owner")};
    if (country)
        captions << tr("Counrty");
    captions << tr("Parking Type") << tr("Parking Lot") << tr("Vehicle List") << tr("Pass Rule") << tr("Enter Time")
             << tr("Exit Time") << tr("Parking Duration");
    // Enter time, exit time and duration replace the single passing time, so without country the
    // first optional column is at 9.
    m_nLPRPictureColumn = m_nVehiclePictureColumn = m_nRecordFileColumn = -1;
    if (platePicture) {
        m_nLPRPictureColumn = captions.size();
        captions << tr("License Plate Picture");
    }
    if (vehiclePicture) {
        m_nVehiclePictureColumn = captions.size();
        captions << tr("Vehicle Picture");
    }
    if (recordFile) {
        m_nRecordFileColumn = captions.size();
        captions << tr("Record File");
    }
    SetHeaderLabels(captions);
}

CPlateRecgnitionBackupResultModel::CPlateRecgnitionBackupResultModel(QObject* parent)
    : CParkingLotBackupResultModel(parent)
{
}

void CPlateRecgnitionBackupResultModel::InitHeader(bool vehiclePicture, bool recordFile)
{
    QStringList captions{tr("License Plate Number"), tr("Vehicle Color"), tr("Vehicle Type"), tr("Vehicle Brand"),
                         tr("Camera"), tr("Vehicle List"), tr("Enter/Exit Time")};
    // The plate recognition header has no plate picture column, so that index stays -1; with both
    // flags the vehicle picture is column 7 and the record file column 8.
    m_nLPRPictureColumn = m_nVehiclePictureColumn = m_nRecordFileColumn = -1;
    if (vehiclePicture) {
        m_nVehiclePictureColumn = captions.size();
        captions << tr("Vehicle Picture");
    }
    if (recordFile) {
        m_nRecordFileColumn = captions.size();
        captions << tr("Record File");
    }
    SetHeaderLabels(captions);
}

} // namespace ParkingLot
