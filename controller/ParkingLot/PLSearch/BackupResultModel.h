#pragma once

#include <CorvelGUIToolkit/TreeViewModel.h>

namespace ParkingLot {

// The three result models of the passage export: they give the CSV header and
// carry the one row being written. Each optional column's index is -1 until
// InitHeader adds it.
class CParkingLotBackupResultModel : public CorvelGUIToolkit::CTreeViewModel {
    Q_OBJECT

public:
    explicit CParkingLotBackupResultModel(QObject* parent = nullptr);
    void InitHeader(bool country, bool platePicture, bool vehiclePicture, bool recordFile);
    int GetLPRPictureColumn() const { return m_nLPRPictureColumn; }
    int GetVehiclePictureColumn() const { return m_nVehiclePictureColumn; }
    int GetRecordFileColumn() const { return m_nRecordFileColumn; }

protected:
    int m_nLPRPictureColumn = -1;
    int m_nVehiclePictureColumn = -1;
    int m_nRecordFileColumn = -1;
};

class CParkingDurationBackupResultModel : public CParkingLotBackupResultModel {
    Q_OBJECT

public:
    explicit CParkingDurationBackupResultModel(QObject* parent = nullptr);
    void InitHeader(bool country, bool platePicture, bool vehiclePicture, bool recordFile);
};

class CPlateRecgnitionBackupResultModel : public CParkingLotBackupResultModel {
    Q_OBJECT

public:
    explicit CPlateRecgnitionBackupResultModel(QObject* parent = nullptr);
    void InitHeader(bool vehiclePicture, bool recordFile);
};

} // namespace ParkingLot
