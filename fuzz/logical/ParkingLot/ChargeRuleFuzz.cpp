// Charging rules and stay times come from peers: no rule may make the fee
// computation undefined, and the manager never answers a negative or
// non-finite fee.
#include "logical/ParkingLot/Charge/ChargeRuleData.h"
#include "logical/ParkingLot/Charge/ParkingChargeRule.h"
#include "logical/ParkingLot/Charge/ParkingChargeRuleMgr.h"

#include <Plinth/Assert.h>

#include <fuzzer/FuzzedDataProvider.h>
#include <log4cxx/logger.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

using namespace ParkingLot;

// Mostly plausible times, sometimes anything.
std::int64_t Time(FuzzedDataProvider& input)
{
    // One bool chooses between any int64, whose extremes can overflow a subtraction, and a range
    // from one day before the epoch up to 4102444800.
    if (input.ConsumeBool())
        return input.ConsumeIntegral<std::int64_t>();
    return input.ConsumeIntegralInRange<std::int64_t>(-86400, 4102444800); // up to 2100
}

ChargeRuleData Rule(FuzzedDataProvider& input)
{
    ChargeRuleData rule;
    rule.parkingType = static_cast<ParkingType>(input.ConsumeIntegralInRange(0, 3));
    // The range runs from -1 to 4, so values just outside the others' range are also tried.
    rule.feeType = input.ConsumeIntegralInRange(-1, 4);
    // ConsumeFloatingPoint gives finite doubles of any sign and size, so charges and ceilings can
    // be negative or huge.
    rule.abnormal = {input.ConsumeFloatingPoint<double>(), Time(input), Time(input)};
    rule.duration.dailyCeilingType = input.ConsumeIntegralInRange(0, 3);
    rule.duration.dailyCeiling = input.ConsumeFloatingPoint<double>();
    rule.duration.firstPeriodCharges = input.ConsumeFloatingPoint<double>();
    // Durations are any int, including zero and negative values.
    rule.duration.firstPeriodDuration = input.ConsumeIntegral<int>();
    rule.duration.freeDuration = input.ConsumeIntegral<int>();
    rule.duration.intervalCharges = input.ConsumeFloatingPoint<double>();
    rule.duration.intervalDuration = input.ConsumeIntegral<int>();
    rule.period.dailyCeiling = input.ConsumeFloatingPoint<double>();
    rule.period.dailyCeilingType = input.ConsumeIntegralInRange(0, 2);
    // There are zero to three period details. Their start and end times are up to 8 bytes of
    // arbitrary text.
    const int details = input.ConsumeIntegralInRange(0, 3);
    for (int i = 0; i < details; ++i) {
        ChargePeriodDetail detail;
        detail.periodCharges = input.ConsumeFloatingPoint<double>();
        detail.startTime = input.ConsumeRandomLengthString(8);
        detail.endTime = input.ConsumeRandomLengthString(8);
        rule.period.details.push_back(detail);
    }
    return rule;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // This zone has summer-time rules, so local-time steps in the fee computation can cross a
    // transition.
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    log4cxx::Logger::getRootLogger()->setLevel(log4cxx::Level::getOff());
    Plinth::AssertEx::SetReportHook([](const char*, const char*, int) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    // The rule is read first and the two times after it. This order decides how input bytes map to
    // fields.
    const ChargeRuleData rule = Rule(input);
    const std::int64_t timeIn = Time(input);
    const std::int64_t timeOut = Time(input);

    (void)CParkingChargeRule(std::make_shared<const ChargeRuleData>(rule)).ChargeAmount(timeIn, timeOut);

    CParkingChargeRuleMgr manager;
    // The manager holds just this rule, and it is asked for the rule's own parking type, so the
    // lookup can find it.
    manager.SetChargeRules({rule});
    // The fee starts at -1, so a successful call that leaves it unset fails the check.
    double fee = -1;
    // Written as a negation, the test also catches NaN, because NaN >= 0 is false.
    if (manager.ChargeAmount(fee, rule.parkingType, timeIn, timeOut) && !(fee >= 0 && std::isfinite(fee)))
        std::abort();
    return 0;
}
