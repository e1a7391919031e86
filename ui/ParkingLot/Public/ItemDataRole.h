#pragma once

namespace ParkingLot {

// The filter tag of a table row, always on column 0: combo lists tag typed
// rows with "All|" and their main type, paged tables write their page tags
// ("Page001", ...) into it, and CFilterProxyModelEx filters on it.
constexpr int FilterTagRole = 132;

} // namespace ParkingLot
