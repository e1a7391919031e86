/*
 * Checks the charge rule manager: choosing a rule by vehicle class, fees from duration rules,
 * period-of-day rules and exception windows, and what broken rules or times give. The table test
 * builds a new manager for each row and installs the row's rules. It calls ChargeAmount with a
 * sentinel fee, then checks the answer, the fee, its two-decimal text, whether a failure log line
 * was written and whether an assertion fired. The later tests check the info log line, the fee
 * type and rule id lookups, and UpdateChargeRule, which only replaces a class that already has a
 * rule.
 */
#include "logical/ParkingLot/Charge/ChargeRuleData.h"
#include "logical/ParkingLot/Charge/ParkingChargeRuleMgr.h"
#include "tests/logical/Common/AssertRecorder.h"
#include "tests/logical/PhysicalResource/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace ParkingLot;

// Local times are read in a zone one hour east of UTC without daylight saving,
// so a fee computed in UTC by mistake shows.
class ChargeTest : public ::testing::Test {
protected:
    // "CET-1" is a POSIX zone string whose offset of -1 means one hour east of UTC. tzset makes
    // mktime read the new TZ at once.
    void SetUp() override
    {
        // getenv gives null when TZ is unset, so that case is saved as an empty string and
        // TearDown sets TZ to that text.
        const char* previous = std::getenv("TZ");
        m_previousTz = previous ? previous : "";
        setenv("TZ", "CET-1", 1);
        tzset();
    }
    void TearDown() override
    {
        setenv("TZ", m_previousTz.c_str(), 1);
        tzset();
    }

private:
    std::string m_previousTz;
};

// Local time of 2026-03-(10 + day) hh:mm:ss.
std::int64_t At(int day, int hour, int minute, int second = 0)
{
    // tm_mon counts from 0, so 2 is March. A day past the month's end is normalised by mktime, and
    // tm_isdst of -1 lets mktime decide daylight saving, which never applies in CET-1.
    std::tm local{};
    local.tm_year = 2026 - 1900;
    local.tm_mon = 2;
    local.tm_mday = 10 + day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    local.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&local));
}

// Free 15 min, first 60 min 5.00, then 2.00 per 30 min.
ChargeRuleData DurationRule(ParkingType type = TemporaryVehicle, int ceilingType = 0, double ceiling = 0)
{
    ChargeRuleData rule;
    rule.id = "R";
    rule.parkingType = type;
    rule.feeType = 0;
    // The positional fields are ceiling type, ceiling, first fee, first length, free minutes,
    // interval fee and interval length. The same field order appears in TimeCeilingRule.
    rule.duration = ChargeDurationData{ceilingType, ceiling, 5.00, 60, 15, 2.00, 30};
    return rule;
}

// No free time, first 60 min 5.00, then 1.00 per 60 min, at most 3 hours a day.
ChargeRuleData TimeCeilingRule()
{
    ChargeRuleData rule;
    rule.parkingType = TemporaryVehicle;
    // Ceiling type 2 caps charged time at 3 hours a date. From 8:00 to 14:30 is 6.5 h, capped to 3
    // h, which gives 5.00 + 2 × 1.00 = 7. Over four dates the rows expect 7 + 3 × 3.00 = 16,
    // because later dates carry on past the first period and pay only the interval fee.
    rule.duration = ChargeDurationData{2, 3, 5.00, 60, 0, 1.00, 60};
    return rule;
}

ChargeRuleData PeriodRule(std::vector<ChargePeriodDetail> details, int ceilingType = 0, double ceiling = 0)
{
    ChargeRuleData rule;
    rule.parkingType = TemporaryVehicle;
    rule.feeType = 1;
    // ChargePeriodData takes the ceiling before the ceiling type, the reverse of the duration
    // data.
    rule.period = ChargePeriodData{ceiling, ceilingType, std::move(details)};
    return rule;
}

// Each detail is an amount plus start and end times of day as "H:MM" text.
const std::vector<ChargePeriodDetail> kDayAndEvening = {{3.00, "8:00", "18:00"}, {1.50, "18:00", "23:00"}};
const std::vector<ChargePeriodDetail> kDay = {{3.00, "8:00", "18:00"}};

ChargeRuleData WindowRule(ParkingType type, int feeType, double amount)
{
    ChargeRuleData rule;
    rule.id = "W";
    rule.parkingType = type;
    rule.feeType = feeType;
    rule.duration = DurationRule().duration;
    // The window runs from 12:00 to 14:00 on day 0. For ExceptionVehicle the rows expect the
    // amount when the exit falls inside it, ends included, and 0 outside it, whatever the fee
    // type.
    rule.abnormal = ChargeAbnormalData{amount, At(0, 12, 0), At(0, 14, 0)};
    return rule;
}

ChargeRuleData WithFeeType(ChargeRuleData rule, int feeType)
{
    rule.feeType = feeType;
    return rule;
}

ChargeRuleData ZeroLengths()
{
    // The lengths are zeroed on a time-ceiling rule, so a division by a zero length would
    // otherwise reach the fee. The rows expect 0.
    ChargeRuleData rule = DurationRule(TemporaryVehicle, 2, 3);
    rule.duration.firstPeriodDuration = 0;
    rule.duration.intervalDuration = 0;
    rule.duration.freeDuration = 0;
    return rule;
}

std::string Text(double fee)
{
    char text[64];
    // The test compares this text as well as the number, so a fee such as 3599 × 5/3600 ≈ 4.9986
    // must show as "5.00".
    std::snprintf(text, sizeof text, "%0.2f", fee);
    return text;
}

// Rows that expect failure check that ChargeAmount left the fee at this value.
constexpr double kUntouched = 42.0;

TEST_F(ChargeTest, FeesFollowTheRuleOfTheVehicleClass)
{
    struct Row {
        const char* name;
        std::vector<ChargeRuleData> rules;
        ParkingType type;
        std::int64_t in;
        std::int64_t out;
        bool answer;
        double fee;
        const char* text; // "%0.2f" where it matters
        // failLine expects the "fail, [tmin is: " log line that the rows show only when exit is
        // not after entry. asserts expects a recorded assertion.
        bool failLine = false;
        bool asserts = false;
    };
    // Fees are prorated by the second, not rounded up to whole periods. For example, half an hour
    // past the free 15 minutes is 1800 × 5/3600 = 2.50, because the free time is not subtracted
    // once it is exceeded.
    const double kOneSecond = 5.00 / 3600;
    const Row rows[] = {
        // Duration
        {"half an hour", {DurationRule()}, TemporaryVehicle, At(0, 10, 0), At(0, 10, 30), true, 2.50, "2.50"},
        {"two hours", {DurationRule()}, TemporaryVehicle, At(0, 10, 0), At(0, 12, 0), true, 9.00, "9.00"},
        {"money ceiling 6", {DurationRule(TemporaryVehicle, 1, 6)}, TemporaryVehicle, At(0, 10, 0), At(0, 12, 0),
         true, 6.00, "6.00"},
        {"exit equals entry", {DurationRule()}, TemporaryVehicle, At(0, 10, 0), At(0, 10, 0), true, 0, "0.00", true},
        {"exit before entry", {DurationRule()}, TemporaryVehicle, At(0, 10, 0), At(0, 9, 0), true, 0, "0.00", true},
        {"one second without free time", {WithFeeType(TimeCeilingRule(), 0)}, TemporaryVehicle, At(0, 10, 0),
         At(0, 10, 0, 1), true, kOneSecond, nullptr},
        {"exactly the free time", {DurationRule()}, TemporaryVehicle, At(0, 10, 0), At(0, 10, 15), true, 0, "0.00"},
        {"one second past the free time", {DurationRule()}, TemporaryVehicle, At(0, 10, 0), At(0, 10, 15, 1), true,
         901 * kOneSecond, nullptr},
        {"across midnight carries the first period", {DurationRule()}, TemporaryVehicle, At(0, 23, 30),
         At(1, 0, 30), true, 1799 * kOneSecond + 1800 * kOneSecond, "5.00"},
        {"two days without ceiling", {DurationRule()}, TemporaryVehicle, At(0, 10, 0), At(2, 9, 0), true,
         (5 + 46799.0 / 900) + 86399.0 / 900 + 36, "189.00"},
        {"two days, money ceiling 20", {DurationRule(TemporaryVehicle, 1, 20)}, TemporaryVehicle, At(0, 10, 0),
         At(2, 9, 0), true, 60, "60.00"},
        {"three days, money ceiling 20", {DurationRule(TemporaryVehicle, 1, 20)}, TemporaryVehicle, At(0, 10, 0),
         At(3, 9, 0), true, 80, "80.00"},
        {"time ceiling, one date", {TimeCeilingRule()}, TemporaryVehicle, At(0, 8, 0), At(0, 14, 30), true, 7,
         "7.00"},
        {"time ceiling, four dates", {TimeCeilingRule()}, TemporaryVehicle, At(0, 8, 0), At(3, 14, 30), true, 16,
         "16.00"},
        // Periods of the day
        {"periods, money ceiling 4", {PeriodRule(kDayAndEvening, 1, 4)}, TemporaryVehicle, At(0, 17, 30),
         At(2, 9, 0), true, 11, "11.00"},
        {"periods without ceiling", {PeriodRule(kDayAndEvening)}, TemporaryVehicle, At(0, 17, 30), At(2, 9, 0), true,
         12, "12.00"},
        {"period 07-09", {PeriodRule(kDay)}, TemporaryVehicle, At(0, 7, 0), At(0, 9, 0), true, 3, nullptr},
        {"period 17-19", {PeriodRule(kDay)}, TemporaryVehicle, At(0, 17, 0), At(0, 19, 0), true, 3, nullptr},
        {"period 07-19", {PeriodRule(kDay)}, TemporaryVehicle, At(0, 7, 0), At(0, 19, 0), true, 3, nullptr},
        {"period 09-10", {PeriodRule(kDay)}, TemporaryVehicle, At(0, 9, 0), At(0, 10, 0), true, 3, nullptr},
        {"period 19-20", {PeriodRule(kDay)}, TemporaryVehicle, At(0, 19, 0), At(0, 20, 0), true, 0, nullptr},
        {"period over three dates", {PeriodRule(kDay)}, TemporaryVehicle, At(0, 10, 0), At(2, 9, 0), true, 9,
         nullptr},
        {"detail times with a leading zero", {PeriodRule({{2.00, "08:30", "9:00"}})}, TemporaryVehicle,
         At(0, 8, 40), At(0, 8, 50), true, 2, nullptr},
        {"detail before its minutes", {PeriodRule({{2.00, "08:30", "9:00"}})}, TemporaryVehicle, At(0, 8, 0),
         At(0, 8, 29), true, 0, nullptr},
        {"unreadable detail times read as 0:00", {PeriodRule({{2.00, "x", "y"}})}, TemporaryVehicle, At(0, 10, 0),
         At(0, 11, 0), true, 0, nullptr},
        {"unreadable detail at midnight", {PeriodRule({{2.00, "x", "y"}})}, TemporaryVehicle, At(0, 0, 0),
         At(0, 0, 30), true, 2, nullptr},
        {"period past midnight, inside", {PeriodRule({{1.00, "22:00", "2:00"}})}, TemporaryVehicle, At(0, 23, 0),
         At(0, 23, 30), true, 0, nullptr},
        {"period past midnight, covered", {PeriodRule({{1.00, "22:00", "2:00"}})}, TemporaryVehicle, At(0, 21, 0),
         At(0, 23, 30), true, 1, nullptr},
        // Exception window, free rules, missing rules
        {"window start included", {WindowRule(ExceptionVehicle, 0, 7.5)}, ExceptionVehicle, At(0, 8, 0),
         At(0, 12, 0), true, 7.5, nullptr},
        {"window end included", {WindowRule(ExceptionVehicle, 0, 7.5)}, ExceptionVehicle, At(0, 8, 0), At(0, 14, 0),
         true, 7.5, nullptr},
        {"one second before the window", {WindowRule(ExceptionVehicle, 1, 7.5)}, ExceptionVehicle, At(0, 8, 0),
         At(0, 11, 59, 59), true, 0, nullptr},
        {"one second after the window", {WindowRule(ExceptionVehicle, 0, 7.5)}, ExceptionVehicle, At(0, 8, 0),
         At(0, 14, 0, 1), true, 0, nullptr},
        {"fee type 3 uses the window", {WindowRule(TemporaryVehicle, 3, 7.5)}, TemporaryVehicle, At(0, 8, 0),
         At(0, 13, 0), true, 7.5, nullptr},
        {"free rule", {WithFeeType(DurationRule(), 2)}, TemporaryVehicle, At(0, 8, 0), At(1, 8, 0), true, 0, "0.00"},
        {"entry time 0 charges as exception", {DurationRule(), WindowRule(ExceptionVehicle, 0, 7.5)},
         TemporaryVehicle, 0, At(0, 13, 0), true, 7.5, nullptr},
        {"negative entry time charges as exception", {DurationRule(), WindowRule(ExceptionVehicle, 0, 7.5)},
         TemporaryVehicle, -5, At(0, 13, 0), true, 7.5, nullptr},
        {"entry time 0 without exception rule", {DurationRule()}, TemporaryVehicle, 0, At(0, 13, 0), false,
         kUntouched, nullptr},
        {"no rule for the class", {DurationRule(WhiteVehicle)}, TemporaryVehicle, At(0, 10, 0), At(0, 12, 0), false,
         kUntouched, nullptr},
        {"two rules of one class: the first", {DurationRule(), DurationRule(TemporaryVehicle, 1, 6)},
         TemporaryVehicle, At(0, 10, 0), At(0, 12, 0), true, 9, nullptr},
        // Broken rules never give inf or NaN
        {"zero lengths, one date", {ZeroLengths()}, TemporaryVehicle, At(0, 10, 0), At(0, 12, 0), true, 0, "0.00"},
        {"zero lengths, four dates", {ZeroLengths()}, TemporaryVehicle, At(0, 10, 0), At(3, 12, 0), true, 0, "0.00"},
        {"infinite window amount", {WindowRule(ExceptionVehicle, 0, std::numeric_limits<double>::infinity())},
         ExceptionVehicle, At(0, 8, 0), At(0, 13, 0), true, 0, "0.00"},
        {"window amount not a number", {WindowRule(ExceptionVehicle, 0, std::nan(""))}, ExceptionVehicle,
         At(0, 8, 0), At(0, 13, 0), true, 0, "0.00"},
        {"exit beyond the local-time range", {DurationRule()}, TemporaryVehicle, At(0, 10, 0),
         std::numeric_limits<std::int64_t>::max(), true, 0, "0.00", false, true},
    };
    // Each row gets a fresh manager, assertion recorder and log capture, so no rule, assertion or
    // log line carries over to the next row.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CParkingChargeRuleMgr manager;
        ASSERT_TRUE(manager.SetChargeRules(row.rules));
        AssertRecorder asserts;
        lwtest::CRootLogCapture log;
        double fee = kUntouched;
        // Across midnight the first date ends at 23:59:59. From 23:30 that is 1799 s, plus 1800 s
        // on the next date, which gives 3599 s of the 5.00 hour. Two days from 10:00 bill (5 +
        // 46799/900) + 86399/900 + 32400 × 2/1800, about 188.998, shown as "189.00".
        EXPECT_EQ(row.answer, manager.ChargeAmount(fee, row.type, row.in, row.out));
        // The tolerance absorbs the prorating arithmetic. Period rows expect a detail's full
        // amount once a stay overlaps it at all: 09–10 pays 3 while 19–20 pays 0.
        EXPECT_NEAR(row.fee, fee, 1e-9);
        EXPECT_TRUE(std::isfinite(fee));
        if (row.text)
            EXPECT_EQ(row.text, Text(fee));
        // Only the exit-not-after-entry rows expect this line. The row with an exit past the
        // local-time range expects an assertion instead.
        EXPECT_EQ(row.failLine, log.Contains("[CParkingChargeRule::ChargeAmount] fail, [tmin is: "));
        EXPECT_EQ(row.asserts, !asserts.Texts().empty());
    }
}

TEST_F(ChargeTest, TheManagerLogsTheClassUsedAndTheFee)
{
    CParkingChargeRuleMgr manager;
    manager.SetChargeRules({WindowRule(ExceptionVehicle, 0, 7.5)});
    lwtest::CRootLogCapture log;
    double fee = 0;
    // Entry time 0 routes a TemporaryVehicle to the exception rule. The expected log line
    // therefore names the class actually used and prints the exit time cast to int.
    ASSERT_TRUE(manager.ChargeAmount(fee, TemporaryVehicle, 0, At(0, 13, 0)));
    const std::string expected = "[CParking::ChargeAmount] Info, [ParkingType: 3], [TimeIn: 0], [TimeOut: "
                                 + std::to_string(static_cast<int>(At(0, 13, 0))) + "], [Charge: 7.500000]";
    EXPECT_TRUE(log.Contains(expected));
}

TEST_F(ChargeTest, RuleIdsAndFeeTypesComeFromTheRuleOfTheClass)
{
    CParkingChargeRuleMgr manager;
    manager.SetChargeRules({WithFeeType(DurationRule(), 1), WindowRule(ExceptionVehicle, 3, 1)});
    int feeType = -7;
    // The lookups use the rule of the asked class. The WindowRule's fee type 3 must not leak into
    // the TemporaryVehicle answer.
    EXPECT_TRUE(manager.GetFeeType(feeType, TemporaryVehicle));
    EXPECT_EQ(1, feeType);
    EXPECT_EQ("R", manager.GetChargeRuleId(TemporaryVehicle));
    EXPECT_EQ("W", manager.GetChargeRuleId(ExceptionVehicle));
    feeType = -7;
    // A class with no rule answers false, leaves the out value untouched and has an empty rule id.
    EXPECT_FALSE(manager.GetFeeType(feeType, BlackVehicle));
    EXPECT_EQ(-7, feeType);
    EXPECT_EQ("", manager.GetChargeRuleId(BlackVehicle));
}

TEST_F(ChargeTest, UpdateChargeRuleReplacesOnlyAClassThatHasARule)
{
    CParkingChargeRuleMgr manager;
    manager.SetChargeRules({DurationRule()});

    ChargeRuleData dearer = DurationRule(TemporaryVehicle, 1, 6);
    dearer.id = "R2";
    auto one = std::make_shared<CParkingChargeRuleMgr>();
    one->SetChargeRules({dearer});
    // The new rule replaces the old one in place. The fee drops from 9 to the ceiling of 6, and
    // the id becomes "R2".
    EXPECT_TRUE(manager.UpdateChargeRule(one));
    double fee = 0;
    ASSERT_TRUE(manager.ChargeAmount(fee, TemporaryVehicle, At(0, 10, 0), At(0, 12, 0)));
    EXPECT_NEAR(6, fee, 1e-9);
    EXPECT_EQ("R2", manager.GetChargeRuleId(TemporaryVehicle));

    auto otherClass = std::make_shared<CParkingChargeRuleMgr>();
    otherClass->SetChargeRules({DurationRule(BlackVehicle)});
    // BlackVehicle has no rule in this manager, so the update is refused and no rule is added for
    // it.
    EXPECT_FALSE(manager.UpdateChargeRule(otherClass));
    EXPECT_EQ("", manager.GetChargeRuleId(BlackVehicle));

    // A manager of several rules (or none) is refused with an assertion.
    auto two = std::make_shared<CParkingChargeRuleMgr>();
    two->SetChargeRules({DurationRule(), DurationRule(BlackVehicle)});
    AssertRecorder asserts;
    EXPECT_FALSE(manager.UpdateChargeRule(two));
    EXPECT_FALSE(manager.UpdateChargeRule(std::make_shared<CParkingChargeRuleMgr>()));
    // Each refusal records exactly one assertion, and the earlier "R2" rule stays in place.
    EXPECT_EQ(2u, asserts.Texts().size());
    EXPECT_EQ("R2", manager.GetChargeRuleId(TemporaryVehicle));

    // Itself holding one rule: no lock is held twice.
    auto self = std::make_shared<CParkingChargeRuleMgr>();
    self->SetChargeRules({DurationRule()});
    // The test only finishes if updating from itself does not deadlock.
    EXPECT_TRUE(self->UpdateChargeRule(self));
}

} // namespace
