#pragma once

#include "ui/MainWindow/Title/WindowTitle.h"

namespace ParkingLot {

// The title of a detached window: the maximise button opens the size menu,
// no minimise button; logo and button box go to the layout's auxiliary
// title.
class CAuxiliaryWindowTitle : public CWindowTitle {
    Q_OBJECT

public:
    explicit CAuxiliaryWindowTitle(QWidget* parent = nullptr);
    ~CAuxiliaryWindowTitle() override;
};

} // namespace ParkingLot
