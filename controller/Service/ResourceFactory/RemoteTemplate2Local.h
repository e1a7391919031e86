#pragma once

#include <memory>

namespace rpc_protobuf {
struct SPMChargingRule;
struct SPMParkingLotInfo;
} // namespace rpc_protobuf

namespace ParkingLot {

class CParking;
class CParkingChargeRuleMgr;

// Turns the central server's car-park records into the console's car parks.
// Holds no state; the objects it builds are the caller's.
class CRemoteTemplate2Local {
public:
    // A whole car park with its lanes, pairs and rules; local must be empty.
    static void Transformation(std::shared_ptr<CParking>& pLocal, const rpc_protobuf::SPMParkingLotInfo& record);
    // A rule manager holding the one rule of the record.
    static void Transformation(std::shared_ptr<CParkingChargeRuleMgr>& pLocal,
                               const rpc_protobuf::SPMChargingRule& record);
};

} // namespace ParkingLot
