#pragma once

namespace ParkingLot {

// Registers the library's own pictures (hover button, filter icon, show/hide
// strip, search edit borders); a static library's resources are not
// registered by themselves. Safe to call more than once.
void InitPublicWidgetImages();

} // namespace ParkingLot
