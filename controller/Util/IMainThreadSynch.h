#pragma once

namespace ParkingLot {

class CBaseSynchObject;

// Carries result objects to the GUI thread. True: the object will be run
// there (and deleted after Run when autoDelete is set, or deleted unrun if
// the dispatcher stops first). False: nothing was done and the caller still
// owns the object. Not deleted through this interface.
class IMainThreadSynch {
public:
    virtual bool ThreadSynch(CBaseSynchObject* pObject, bool bAutoDelete) = 0;

protected:
    ~IMainThreadSynch() = default;
};

} // namespace ParkingLot
