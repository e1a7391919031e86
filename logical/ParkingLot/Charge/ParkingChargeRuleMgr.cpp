/*
 * Holds a car park's charging rules keyed by vehicle class and answers fee, fee-type and rule-id
 * queries for a class. A shared_mutex lets queries run together, while SetChargeRules and
 * UpdateChargeRule take it exclusively. Each rule wraps a const record held by shared pointer, so
 * a rule still held elsewhere keeps its record after it is replaced.
 */
#include "logical/ParkingLot/Charge/ParkingChargeRuleMgr.h"

#include "logical/ParkingLot/Charge/ChargeRuleData.h"
#include "logical/ParkingLot/Charge/ParkingChargeRule.h"

#include <Plinth/Assert.h>
#include <Plinth/Log.h>

#include <cmath>
#include <mutex>

namespace ParkingLot {

namespace {
const char kParkingChargeRuleMgrLogger[] = "ParkingCharge";
} // namespace

CParkingChargeRuleMgr::CParkingChargeRuleMgr() = default;

CParkingChargeRuleMgr::~CParkingChargeRuleMgr() = default;

bool CParkingChargeRuleMgr::ChargeAmount(double& dFee, ParkingType type, std::int64_t timeIn,
                                         std::int64_t timeOut) const
{
    // An entry time of 0 or less is charged by the exception class's rule.
    if (timeIn <= 0)
        type = ExceptionVehicle;
    std::shared_lock<std::shared_mutex> lock(m_lock);
    const auto it = m_mapRules.find(type);
    // False means the class has no rule; dFee is then left untouched.
    if (it == m_mapRules.end() || !it->second)
        return false;
    double fee = it->second->ChargeAmount(timeIn, timeOut);
    PLINTH_LOG_INFO(kParkingChargeRuleMgrLogger, "[CParking::ChargeAmount] Info, [ParkingType: %d], [TimeIn: %d], [TimeOut: %d], [Charge: %f]",
                    static_cast<int>(type), static_cast<int>(static_cast<std::uint32_t>(timeIn)),
                    static_cast<int>(static_cast<std::uint32_t>(timeOut)), fee);
    // An infinite fee would reach the park event server as "inf".
    if (!(fee > 0) || !std::isfinite(fee))
        fee = 0;
    // NaN fails the fee > 0 test, so it also becomes 0: callers get true, and any non-positive or
    // non-finite fee is reported as 0.
    dFee = fee;
    return true;
}

bool CParkingChargeRuleMgr::GetFeeType(int& nFeeType, ParkingType type) const
{
    std::shared_lock<std::shared_mutex> lock(m_lock);
    const auto it = m_mapRules.find(type);
    // A missing rule or record gives false and leaves nFeeType as it was.
    if (it == m_mapRules.end() || !it->second || !it->second->GetChargeRuleData())
        return false;
    nFeeType = it->second->GetChargeRuleData()->feeType;
    return true;
}

std::string CParkingChargeRuleMgr::GetChargeRuleId(ParkingType type) const
{
    std::shared_lock<std::shared_mutex> lock(m_lock);
    const auto it = m_mapRules.find(type);
    if (it == m_mapRules.end() || !it->second || !it->second->GetChargeRuleData())
        return std::string();
    return it->second->GetChargeRuleData()->id;
}

bool CParkingChargeRuleMgr::SetChargeRules(const std::vector<ChargeRuleData>& rules)
{
    std::unique_lock<std::shared_mutex> lock(m_lock);
    for (const ChargeRuleData& rule : rules) {
        // Each record is copied, so later changes to the caller's vector do not reach the rules.
        auto pRule = std::make_shared<CParkingChargeRule>(std::make_shared<const ChargeRuleData>(rule));
        m_mapRules.emplace(rule.parkingType, std::move(pRule)); // an earlier rule of the class stays
    }
    // Always true, even for an empty vector.
    return true;
}

bool CParkingChargeRuleMgr::UpdateChargeRule(const std::shared_ptr<CParkingChargeRuleMgr>& pOther)
{
    if (!PLINTH_ASSERT(pOther))
        return false;
    std::shared_ptr<const ChargeRuleData> pData;
    {
        // Never two locks at once: read the other manager's rule, then let go.
        std::shared_lock<std::shared_mutex> lock(pOther->m_lock);
        // The other manager must hold exactly one rule; its record is taken by pointer and not
        // copied.
        const bool bOneRule = pOther->m_mapRules.size() == 1 && pOther->m_mapRules.begin()->second
                              && pOther->m_mapRules.begin()->second->GetChargeRuleData();
        if (!PLINTH_ASSERT(bOneRule))
            return false;
        pData = pOther->m_mapRules.begin()->second->GetChargeRuleData();
    }
    std::unique_lock<std::shared_mutex> lock(m_lock);
    const auto it = m_mapRules.find(pData->parkingType);
    // Only a class that already has a rule is replaced; a new class is not added.
    if (it == m_mapRules.end())
        return false;
    // A new wrapper over the shared record; the old wrapper stays alive for anyone still holding
    // it.
    it->second = std::make_shared<CParkingChargeRule>(pData);
    return true;
}

} // namespace ParkingLot
