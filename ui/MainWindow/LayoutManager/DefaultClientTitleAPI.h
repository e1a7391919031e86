#pragma once

#include "ui/MainWindow/LayoutManager/IClientTitleAPI.h"

namespace ParkingLot {

// The logo to the left, taking the free width; the other parts in a row at
// the right, with a small gap after the settings, state and user parts.
class CDefaultClientTitleAPI : public IClientTitleAPI {
public:
    void UpdateTitle(QMap<int, QWidget*> parts) override;
    void LayoutTitle(QWidget* parent, QMap<int, QWidget*> parts) override;
    void LayoutAuxiliaryTitle(QWidget* parent, QMap<int, QWidget*> parts) override;
};

} // namespace ParkingLot
