#pragma once

#include <QDialog>

namespace Ui {
class VehicleInfo;
}

namespace ParkingLot {

// The form of one exception vehicle. "Add" accepts and "Cancel" rejects;
// nothing is checked or sent, and no screen opens it yet.
class CVehicleInfo : public QDialog {
    Q_OBJECT

public:
    // Always a window of its own: the parent is not used.
    explicit CVehicleInfo(QWidget* parent = nullptr);
    ~CVehicleInfo() override;

private:
    Ui::VehicleInfo* m_pUi;
};

} // namespace ParkingLot
