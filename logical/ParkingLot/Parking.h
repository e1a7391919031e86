#pragma once

#include "controller/Service/Protobuf/LocalData/SPMLocalData.h"

#include <string>

namespace ParkingLot {

// One car park as the central server describes it: its record with its
// gateways and lanes. Immutable once built; shared by pointer.
class CParking {
public:
    explicit CParking(const rpc_protobuf::SPMParkingLotInfo& info);
    CParking(const CParking&) = delete;
    CParking& operator=(const CParking&) = delete;

    // Valid while the car park lives.
    const rpc_protobuf::SPMParkingLotInfo* GetParkingLotInfo() const { return &m_info; }
    const std::string& GetParkingLotId() const { return m_info.m_strIndexCode; }

    // The name of the lane with that passage id among the entry lanes
    // (bEntry) or the exit lanes; false, with the text untouched, when none.
    bool GetPassageName(std::string& strName, const std::string& strPassageId, bool bEntry) const;

private:
    const rpc_protobuf::SPMParkingLotInfo m_info;
};

} // namespace ParkingLot
