#pragma once

#include "logical/Common/BaseManager.h"
#include "logical/ParkingLot/Entrace/Parking.h"
#include "logical/public/pattern/ManagerTemplate.h"

#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace ParkingLot {

// The site's car parks by their id (index code), and the entrance pair the
// operator works at. Process-wide; readers on any thread. At start-up it
// lends the record converters its passage-name look-up.
class CParkingMgr final
    : public CManagerTemplate<std::string, CParking, CParkingMgr, CThreadSafe, -1, Plinth::CSingleton<CParkingMgr>>,
      public CBaseManager {
    friend class Plinth::CSingleton<CParkingMgr>;
    CParkingMgr() = default;

public:
    using Plinth::CSingleton<CParkingMgr>::Instance;

    // Drops the current pair, then every car park.
    void Clear() override;

    // Nothing to prepare; kept for the start-up and the main window's new log-in.
    void InitParkingData() {}

    // The first car park in key order that holds the gateway wins.
    bool FindPairEntrace(std::shared_ptr<CPairEntrace>& pPair, const std::string& strGatewayId) const;
    // Leaves the current pair as it is when no car park has the gateway.
    void SetCurPairEntrace(const std::string& strGatewayId);
    // A copy of the current pair (empty until a gateway is picked).
    std::shared_ptr<CPairEntrace> GetCurPairEntrace() const;
    // Empty when there is no current pair.
    std::string GetCurParkingLotId() const;

    bool GetParkingLotName(std::string& strName, const std::string& strParkingLotId) const;
    // Copies the id of every car park into the set. Answers true when the
    // set is empty afterwards: callers read the set, not the answer.
    bool GetAllKeys(std::set<std::string>& keys) const;
    // The gateway of the car park's entry (bEntry) or exit lane with that passage id.
    bool GetGatewayIdByPassage(std::string& strGatewayId, const std::string& strParkingLotId,
                               const std::string& strPassageId, bool bEntry) const;
    // The name of that lane (its gateway's name); false, with the text
    // untouched, when the car park or such a lane does not exist.
    bool GetPassageName(std::string& strName, const std::string& strParkingLotId, const std::string& strPassageId,
                        bool bEntry) const;
    bool SetParkingSpace(const std::string& strParkingLotId, int nTotal, int nRemaining);
    // False, with the output untouched, when the car park is unknown or has no lists.
    bool GetVehicleLists(std::vector<rpc_protobuf::SPMParkingLotVehicleList>& vecLists,
                         const std::string& strParkingLotId) const;
    // Appends one entry per car park in key order.
    void GetAllParkingPES(std::vector<ParkingPESInfo>& vecInfo) const;
    int GetPairEntraceCount() const;

private:
    bool DoInit() override;
    bool DoUninit() override;

    // The lane of the car park with that passage id, in gateway order.
    std::shared_ptr<CEntrance> FindLane(const std::string& strParkingLotId, const std::string& strPassageId,
                                        bool bEntry) const;

    mutable std::mutex m_mutexCurPair;
    std::shared_ptr<CPairEntrace> m_pCurPairEntrace; // guarded by m_mutexCurPair
};

} // namespace ParkingLot
