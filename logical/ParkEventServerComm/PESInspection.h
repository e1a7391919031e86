#pragma once

#include <functional>

namespace ParkingLot {

// One round of the park-event-server inspection: logs in the servers that
// are not logged in and, when the operator's car park's server comes back,
// arms the gateway the operator works at, so that its pushes resume.
class CPESInspection {
public:
    // Gives up the rest of the round when the inspection thread is stopping.
    void Inspect();
    // The same, asking `isStopping` between car parks.
    void Inspect(const std::function<bool()>& isStopping);
};

} // namespace ParkingLot
