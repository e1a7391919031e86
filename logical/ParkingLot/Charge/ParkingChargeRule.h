#pragma once

#include <cstdint>
#include <memory>

namespace ParkingLot {

struct ChargeRuleData;

// One charging rule. Immutable: the record may be shared with other rules.
class CParkingChargeRule {
public:
    explicit CParkingChargeRule(std::shared_ptr<const ChargeRuleData> pData);

    std::shared_ptr<const ChargeRuleData> GetChargeRuleData() const { return m_pData; }

    // The fee of a stay (seconds since 1970; days and times of day in local time).
    double ChargeAmount(std::int64_t timeIn, std::int64_t timeOut) const;

private:
    double AbnormalFee(std::int64_t timeOut) const;
    double DurationFee(std::int64_t timeIn, std::int64_t timeOut) const;
    double SegmentCharge(std::int64_t start, std::int64_t end, double allowance) const;
    double PeriodFee(std::int64_t timeIn, std::int64_t timeOut) const;
    double DayPeriodCharge(std::int64_t a, std::int64_t b) const;

    std::shared_ptr<const ChargeRuleData> m_pData;
};

} // namespace ParkingLot
