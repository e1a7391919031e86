#pragma once

#include "logical/ParkingLot/Charge/ParkingType.h"

#include <cstdint>
#include <map>
#include <memory>
#include <shared_mutex>
#include <string>
#include <vector>

namespace ParkingLot {

class CParkingChargeRule;
struct ChargeRuleData;

// A car park's charging rules, at most one per vehicle class. Fees are asked
// on the GUI thread while change notices replace rules on other threads.
class CParkingChargeRuleMgr {
public:
    CParkingChargeRuleMgr();
    CParkingChargeRuleMgr(const CParkingChargeRuleMgr&) = delete;
    CParkingChargeRuleMgr& operator=(const CParkingChargeRuleMgr&) = delete;
    ~CParkingChargeRuleMgr();

    // False, with the fee untouched, when no rule serves the class. An entry
    // time of 0 or less charges as an exception vehicle. Never negative,
    // infinite or not a number.
    bool ChargeAmount(double& dFee, ParkingType type, std::int64_t timeIn, std::int64_t timeOut) const;
    bool GetFeeType(int& nFeeType, ParkingType type) const;
    // Empty when no rule serves the class.
    std::string GetChargeRuleId(ParkingType type) const;
    // A class that already has a rule keeps the first one.
    bool SetChargeRules(const std::vector<ChargeRuleData>& rules);
    // Replaces the rule of the class of the one rule the other manager holds;
    // false when this manager has no rule for it.
    bool UpdateChargeRule(const std::shared_ptr<CParkingChargeRuleMgr>& pOther);

private:
    mutable std::shared_mutex m_lock;
    std::map<ParkingType, std::shared_ptr<CParkingChargeRule>> m_mapRules;
};

} // namespace ParkingLot
