#pragma once

#include "logical/ParkingLot/Entrace/EntranceData.h"

#include <memory>
#include <string>

namespace ParkingLot {

class CLEDSerial;
class CRampBase;

// One lane: its record, its barrier controller and its LED screen. Barrier
// and LED operations run on the caller's thread (the screens').
class CEntrance {
public:
    explicit CEntrance(const EntranceData& data);
    CEntrance(const CEntrance&) = delete;
    CEntrance& operator=(const CEntrance&) = delete;
    ~CEntrance();

    EntranceData GetEntranceData() const { return m_data; }

    // Every barrier operation answers false when the lane has no controller.
    bool OpenBarrier();
    bool ReleaseBarrier();
    bool CloseBarrier();
    bool KeepBarrierOpen(bool bKeep);
    bool IsRampFault();
    // The lane has a barrier and the operator may drive it.
    bool IsBarrierEnabled() const { return m_data.bBarrierEnabled; }

    // Both answer false when the lane's screen is not enabled or not built.
    bool ShowDefaultLED(int nFreeSpace, int nSpace);
    bool ShowLED(const std::string& strPlate, const std::string& strParkingTime, double dCharges,
                 const std::string& strOwnerName);

private:
    // Declared in this order so the LED object goes first, then the controller.
    EntranceData m_data;
    std::unique_ptr<CRampBase> m_pRamp;
    std::unique_ptr<CLEDSerial> m_pLED;
};

} // namespace ParkingLot
