#pragma once

#include <memory>

namespace rpc_protobuf {
struct SPMChargingRule;
struct SPMCVRServer;
struct SPMEncodeDevice;
struct SPMEvent;
struct SPMEventServer;
struct SPMNVRServer;
struct SPMPESServer;
struct SPMParkingLotInfo;
struct SPMStorageServer;
struct SPMStreamMediaServer;
} // namespace rpc_protobuf

namespace ParkingLot {

class CCVRServer;
class CEncDevice;
class CEventServer;
class CNVRServer;
class CParkEvent;
class CParking;
class CParkingChargeRuleMgr;
class CPESServer;
class CStorageServer;
class CStreamMediaServer;

// Turns one record of the central server into the console's object. Holds
// no state; the objects it builds are the caller's. `pLocal` must be empty
// and stays empty when no object could be built (the servers and devices
// need a current central server).
//
// The car-park overloads live in lw_resource_parking (the park-event-server
// link uses them too); the others in lw_resource_factory with the factory.
class CRemoteTemplate2Local {
public:
    // A whole car park with its lanes, pairs and rules.
    static void Transformation(std::shared_ptr<CParking>& pLocal, const rpc_protobuf::SPMParkingLotInfo& record);
    // A rule manager holding the one rule of the record.
    static void Transformation(std::shared_ptr<CParkingChargeRuleMgr>& pLocal,
                               const rpc_protobuf::SPMChargingRule& record);

    static void Transformation(std::shared_ptr<CEncDevice>& pLocal, const rpc_protobuf::SPMEncodeDevice& record);
    static void Transformation(std::shared_ptr<CStreamMediaServer>& pLocal,
                               const rpc_protobuf::SPMStreamMediaServer& record);
    static void Transformation(std::shared_ptr<CPESServer>& pLocal, const rpc_protobuf::SPMPESServer& record);
    static void Transformation(std::shared_ptr<CCVRServer>& pLocal, const rpc_protobuf::SPMCVRServer& record);
    static void Transformation(std::shared_ptr<CNVRServer>& pLocal, const rpc_protobuf::SPMNVRServer& record);
    static void Transformation(std::shared_ptr<CStorageServer>& pLocal, const rpc_protobuf::SPMStorageServer& record);
    static void Transformation(std::shared_ptr<CEventServer>& pLocal, const rpc_protobuf::SPMEventServer& record);
    static void Transformation(std::shared_ptr<CParkEvent>& pLocal, const rpc_protobuf::SPMEvent& record);
};

} // namespace ParkingLot
