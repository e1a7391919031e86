#pragma once

#include <Linkmoor/CommModuleListener.h>
#include <Linkmoor/PESRecords.h>

#include <string>
#include <vector>

namespace linkmoor {

// What a park event server pushes. Each callback gets the log-in handle of
// the connection it came on; all do nothing unless overridden.
class LINKMOOR_API PESCommListener : public CommModuleListener {
public:
    static constexpr int kModuleType = 7;

    ~PESCommListener() override;
    int GetModuleType() const override;

    virtual void OnRecvManualSnapResult(int handle, const PESManualSnapResult& result);
    // The XML text of a change notice.
    virtual void OnRecvActiveNotify(int handle, const std::string& notice);
    virtual void OnRecvAlarmMsg(int handle, const PESAlarmMsg& alarm);
    // The answer to a vehicle query.
    virtual void OnGetReqVehicle(int handle, const std::vector<PESVehicleInfo>& vehicles);
    // A passage: the vehicle's record, and for an exit the matching entry second.
    virtual void OnRecvVehicleInfo(int handle, const std::vector<PESVehicleInfo>& vehicles);
    virtual void OnRecvParkingSpace(int handle, const ParkingLot::ParkingSpaceCount& count);
};

} // namespace linkmoor
