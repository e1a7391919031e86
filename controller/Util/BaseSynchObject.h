#pragma once

namespace ParkingLot {

// A result made on a worker thread and performed on the GUI thread by the
// main-thread dispatcher. Each kind stores its own data by value.
class CBaseSynchObject {
public:
    virtual ~CBaseSynchObject() = default;
    virtual void Run() = 0;
};

} // namespace ParkingLot
