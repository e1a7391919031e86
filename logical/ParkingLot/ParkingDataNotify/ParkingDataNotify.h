#pragma once

#include <Plinth/NonThreadSafe.h>
#include <Plinth/Noncopyable.h>
#include <zrt/Mutex.h>

#include <list>
#include <vector>

namespace linkmoor {
struct PESManualSnapResult;
struct PESVehicleInfo;
} // namespace linkmoor

namespace ParkingLot {

class CParkingDataNotifyListener;
struct ParkingSpaceCount;

// Where the park event servers' passages, snapshot results and space counts
// meet their listeners. Listeners register on the thread that created the
// hub; notifications come on any thread and call every listener in order of
// registration, one push after the other, under the hub's lock.
class CParkingDataNotify : private Plinth::CNoncopyable, public Plinth::CNonThreadSafe {
    CParkingDataNotify() = default;

public:
    // Created on first use, kept until exit.
    static CParkingDataNotify* Instance();

    // No check for an earlier entry: twice registered, twice called. Null: false.
    bool RegisterListener(CParkingDataNotifyListener* pListener);
    // Removes one entry; false when there is none.
    bool UnregisterListener(CParkingDataNotifyListener* pListener);

    void NotifyPlateInfo(const std::vector<linkmoor::PESVehicleInfo>& vecVehicles);
    void NotifyManualSnapResult(const linkmoor::PESManualSnapResult& result);
    void NotifyParkingSpace(const ParkingSpaceCount& count);
    void ClearListeners();

private:
    std::list<CParkingDataNotifyListener*> m_listListeners; // guarded by m_mutex
    ZRT_Mutex m_mutex;
};

} // namespace ParkingLot
