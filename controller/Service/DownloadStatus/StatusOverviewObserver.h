#pragma once

#include <tessel/IBaseObserver.h>

namespace ParkingLot {

// Told on the notification loop each time the status download stored the
// dashboard overview of a central server.
class CStatusOverviewObserver : public tessel::IBaseObserver {
public:
    struct Param {
        int id = -1;  // the central server of the overview
        int type = 0; // 0: the overview was stored
    };

    ~CStatusOverviewObserver() override = default;
    virtual void UpdateStatusOverview(const Param& param) = 0;
};

} // namespace ParkingLot
