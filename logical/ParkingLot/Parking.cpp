#include "logical/ParkingLot/Parking.h"

namespace ParkingLot {

CParking::CParking(const rpc_protobuf::SPMParkingLotInfo& info) : m_info(info) {}

bool CParking::GetPassageName(std::string& strName, const std::string& strPassageId, bool bEntry) const
{
    for (const auto& gateway : m_info.m_vecGateways) {
        const rpc_protobuf::SPMEntrance& lane = bEntry ? gateway.first : gateway.second;
        // A lane no passage filled has no passage id and matches nothing.
        if (!lane.m_strPassageId.empty() && lane.m_strPassageId == strPassageId) {
            strName = lane.m_strGatewayName;
            return true;
        }
    }
    return false;
}

} // namespace ParkingLot
