#pragma once

#include "ui/MainWindow/LayoutManager/IClientMainWindowAPI.h"

namespace ParkingLot {

// Title bar above the page stack, one pixel of frame at the sides and bottom.
class CDefaultClientMainWindowAPI : public IClientMainWindowAPI {
public:
    void LayoutMainWindow(QWidget* parent, QMap<int, QWidget*> parts) override;
    void UpdateMainWindowLayout(QWidget* parent, QMap<int, QWidget*> parts) override;
};

} // namespace ParkingLot
