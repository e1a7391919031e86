#include "logical/ParkingLot/ParkingMgr.h"

#include "controller/Service/Protobuf/Protocal/ProtoBuf2Local.h"

namespace ParkingLot {

namespace {

rpc_protobuf::CProtoBuf2Local& Converter()
{
    return Plinth::CSingleton<rpc_protobuf::CProtoBuf2Local>::Instance();
}

// The parking-alarm conversion names lanes through this.
bool FindPassageName(std::string& strName, const std::string& strParkingLotId, const std::string& strPassageId,
                     bool bEntry)
{
    return CParkingMgr::Instance().GetPassageName(strName, strParkingLotId, strPassageId, bEntry);
}

} // namespace

bool CParkingMgr::GetPassageName(std::string& strName, const std::string& strParkingLotId,
                                 const std::string& strPassageId, bool bEntry) const
{
    ItemPtr spParking;
    if (!Find(spParking, strParkingLotId) || !spParking)
        return false;
    return spParking->GetPassageName(strName, strPassageId, bEntry);
}

bool CParkingMgr::DoInit()
{
    rpc_protobuf::CProtoBuf2Local::LookupHooks hooks = Converter().GetLookupHooks();
    hooks.findPassageName = &FindPassageName;
    Converter().SetLookupHooks(std::move(hooks));
    return true;
}

bool CParkingMgr::DoUninit()
{
    rpc_protobuf::CProtoBuf2Local::LookupHooks hooks = Converter().GetLookupHooks();
    hooks.findPassageName = nullptr;
    Converter().SetLookupHooks(std::move(hooks));
    Clear();
    return true;
}

} // namespace ParkingLot
