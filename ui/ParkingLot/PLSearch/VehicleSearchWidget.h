#pragma once

#include "ui/ParkingLot/Public/WorkWidget.h"

namespace Ui {
class VehicleSearchWidget;
}

namespace ParkingLot {

// Stacks the passage-record search page (0) and the exception-record page
// (1) and shows the one a page asks for. No screen opens it yet.
class CVehicleSearchWidget : public CWorkWidget {
    Q_OBJECT

public:
    explicit CVehicleSearchWidget(QWidget* parent = nullptr);
    ~CVehicleSearchWidget() override;

    int GetCurrentIndex() const;

public Q_SLOTS:
    // An index other than 0 or 1 leaves the current page.
    void OnChangeToPageIndex(int index);

private:
    Ui::VehicleSearchWidget* m_pUi;
};

} // namespace ParkingLot
