#pragma once

#include "logical/ParkingLot/Charge/ParkingType.h"
#include "logical/ParkingLot/Entrace/PairEntrace.h"
#include "logical/ParkingLot/Entrace/ParkingLotData.h"
#include "logical/public/pattern/EmptyType.h"
#include "logical/public/pattern/ManagerTemplate.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ParkingLot {

class CParkingChargeRuleMgr;
struct ChargeRuleData;

// One car park: its record, its charging rules and its gateways (entrance
// pairs) keyed by gateway id. The record's space counts are written and read
// under the car park's lock; its other fields never change.
class CParking : public CManagerTemplate<std::string, CPairEntrace, CParking, CThreadSafe, -1, EmptyType> {
public:
    CParking(const ParkingLotData& data, const std::vector<ChargeRuleData>& rules,
             const std::vector<std::shared_ptr<CPairEntrace>>& pairs);
    ~CParking() override;

    bool FindPairEntrace(std::shared_ptr<CPairEntrace>& pPair, const std::string& strGatewayId) const;
    // Valid while the car park lives; read the space counts through GetParkingSpace.
    const ParkingLotData* GetParkingLotInfo() const;
    std::string GetParkingLotId() const;
    // Appends every gateway id in key order.
    void GetAllPairEntraceIds(std::vector<std::string>& vecIds) const;

    bool ChargeAmount(double& dFee, ParkingType type, std::int64_t timeIn, std::int64_t timeOut) const;
    bool GetFeeType(int& nFeeType, ParkingType type) const;
    std::string GetChargeRuleId(ParkingType type) const;
    bool UpdateChargeRule(const std::shared_ptr<CParkingChargeRuleMgr>& pRuleMgr);

    void SetParkingSpace(int nTotal, int nRemaining);
    void GetParkingSpace(int& nTotal, int& nRemaining) const;
    // Takes the space counts of a freshly built car park of the same id and
    // announces them as a park event server's push; false when nothing changed.
    bool UpdateParkingLotInfo(const std::shared_ptr<CParking>& pFresh);

private:
    std::unique_ptr<ParkingLotData> m_pParkingLotData;
    std::shared_ptr<CParkingChargeRuleMgr> m_pChargeRuleMgr;
};

} // namespace ParkingLot
