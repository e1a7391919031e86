#pragma once

#include <string>

class CMarkupSTL;

namespace rpc_protobuf {
struct SPMChargingRule;
struct SPMParkingLotInfo;
} // namespace rpc_protobuf

namespace ParkingLot {

class CParkingMgr;
class CParkingChargeRule;
class CParking;

// Reads the pack of a change notice into the central server's record and
// applies it to the car park it names. Numbers are read in the C locale.
class CParseXmlPack {
public:
    // The document is positioned inside "Message". 0 read, -1 not read.
    static int ParseXmlPack(int type, CMarkupSTL& document, rpc_protobuf::SPMChargingRule& record);
    static int ParseXmlPack(int type, CMarkupSTL& document, rpc_protobuf::SPMParkingLotInfo& record);

    // The command handlers, instantiated for (CParkingMgr, SPMChargingRule,
    // CParkingChargeRule) and (CParkingMgr, SPMParkingLotInfo, CParking).
    // Only a car park whose park event server is `strSenderPESId` is changed.
    template <typename Manager, typename Record, typename Entity>
    static int ProcCmd(int type, CMarkupSTL& document, const std::string& strSenderPESId);
};

template <>
int CParseXmlPack::ProcCmd<CParkingMgr, rpc_protobuf::SPMChargingRule, CParkingChargeRule>(
    int type, CMarkupSTL& document, const std::string& strSenderPESId);
template <>
int CParseXmlPack::ProcCmd<CParkingMgr, rpc_protobuf::SPMParkingLotInfo, CParking>(int type, CMarkupSTL& document,
                                                                                  const std::string& strSenderPESId);

} // namespace ParkingLot
