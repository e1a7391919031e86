#pragma once

namespace ParkingLot {

struct ParkingSpaceCount;
struct PlateInfo;
struct PlateManualSnapInfo;

// Receives what the park event servers push, on the network library's
// threads while the hub's lock is held: hand anything for the screens over
// to the GUI thread, and never register or unregister from in here.
class CParkingDataNotifyListener {
public:
    virtual ~CParkingDataNotifyListener();
    virtual void OnManualSnapResult(const PlateManualSnapInfo& info) = 0;
    virtual void OnLicensePlateRecord(const PlateInfo& info) = 0;
    virtual void OnParkingSpaceCount(const ParkingSpaceCount& count) = 0;
};

} // namespace ParkingLot
