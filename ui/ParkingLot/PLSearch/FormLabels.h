#pragma once

class QWidget;

namespace ParkingLot {

// The labels of `form` that have a fixed width too narrow for their text show
// it elided, with the whole text as their tool tip.
void ElideFixedWidthLabels(QWidget* form);

} // namespace ParkingLot
