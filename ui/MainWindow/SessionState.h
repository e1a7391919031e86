#pragma once

#include <functional>

namespace ParkingLot {

// Whether an operator is logged in to the current central server, as the
// main window and its title bar ask before closing and locking. Tests put a
// probe of their own in place.
class CSessionState {
public:
    using Probe = std::function<bool()>;

    static bool IsOperatorLoggedIn();
    // Null restores the default: a current central server and a current user.
    static void SetProbe(Probe probe);
};

} // namespace ParkingLot
