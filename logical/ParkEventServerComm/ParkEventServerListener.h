#pragma once

#include <Linkmoor/PESCommListener.h>

#include <memory>
#include <string>

namespace ParkingLot {

class CAlarmFactory;
class CPMSActiveNotify;

// The console's end of the park event servers' pushes, called on the network
// library's threads: passages, snapshot results and space counts go to the
// parking-data hub, alarms to the alarm factory, change notices to their parser.
class CParkEventServerListener : public linkmoor::PESCommListener {
public:
    CParkEventServerListener();
    ~CParkEventServerListener() override;

    void OnRecvManualSnapResult(int handle, const linkmoor::PESManualSnapResult& result) override;
    void OnRecvActiveNotify(int handle, const std::string& notice) override;
    void OnRecvAlarmMsg(int handle, const linkmoor::PESAlarmMsg& alarm) override;
    void OnGetReqVehicle(int handle, const std::vector<linkmoor::PESVehicleInfo>& vehicles) override;
    void OnRecvVehicleInfo(int handle, const std::vector<linkmoor::PESVehicleInfo>& vehicles) override;
    void OnRecvParkingSpace(int handle, const ParkingLot::ParkingSpaceCount& count) override;

    void ClearAlarms();
    void ClearListeners();

private:
    std::unique_ptr<CAlarmFactory> m_pAlarmFactory;
    std::unique_ptr<CPMSActiveNotify> m_pActiveNotify;
};

} // namespace ParkingLot
