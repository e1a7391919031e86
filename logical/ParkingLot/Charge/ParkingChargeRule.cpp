/*
 * Computes the fee of one parking stay from a charging rule record; times are seconds since 1970,
 * and dates and times of day are read in local time. ChargeAmount rejects empty or reversed stays,
 * then chooses by vehicle class and fee type between a fixed amount inside an exception window, a
 * duration tariff and a day-period tariff. Both tariffs split the stay on calendar dates with
 * SplitDays: the entry date, the full dates in between and the exit date are charged separately,
 * and each piece may be capped by the daily ceiling. Conversion failures fire an assertion and
 * give 0, and any term whose length in minutes is 0 also charges 0.
 */
#include "logical/ParkingLot/Charge/ParkingChargeRule.h"

#include "logical/ParkingLot/Charge/ChargeRuleData.h"

#include <Plinth/Assert.h>
#include <Plinth/Log.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>
#include <utility>

namespace ParkingLot {

namespace {

const char kParkingChargeRuleLogger[] = "ParkingCharge";
constexpr std::int64_t kSecondsPerDay = 86400;

// Keeps the low 32 bits for the %d log fields, so large times print wrapped.
int Low32(std::int64_t value)
{
    return static_cast<int>(static_cast<std::uint32_t>(value));
}

// Whole seconds of a double, clamped so that a huge or broken ceiling cannot
// make the conversion undefined.
std::int64_t TruncSeconds(double seconds)
{
    if (std::isnan(seconds))
        return 0;
    // The limit is below the int64 maximum of about 9.22e18, so every clamped value converts.
    constexpr double kLimit = 9.0e18;
    return static_cast<std::int64_t>(std::trunc(std::clamp(seconds, -kLimit, kLimit)));
}

// numerator / minutes; a rule with a zero length charges nothing for that term.
double DivideByMinutes(double numerator, int minutes, const char* field)
{
    if (minutes == 0) {
        PLINTH_LOG_INFO(kParkingChargeRuleLogger, "charging rule with %s 0: that term charges 0", field);
        return 0;
    }
    return numerator / minutes;
}

// Local calendar time; times before 1970 or beyond the conversion fail.
bool ToLocal(std::int64_t seconds, std::tm& out)
{
    if (seconds < 0)
        return false;
    const std::time_t value = static_cast<std::time_t>(seconds);
    return localtime_r(&value, &out) != nullptr;
}

bool FromLocal(std::tm calendar, std::int64_t& out)
{
    // -1 lets mktime work out daylight saving for that date, so 23:59:59 and 00:00:00 map to the
    // right instants.
    calendar.tm_isdst = -1;
    const std::time_t value = std::mktime(&calendar);
    // mktime returns -1 on failure; the real time one second before 1970 is rejected along with
    // it.
    if (value == static_cast<std::time_t>(-1))
        return false;
    out = static_cast<std::int64_t>(value);
    return true;
}

// Days since 1970-01-01 of a calendar date.
std::int64_t DayNumber(const std::tm& date)
{
    // Counts with March as the first month, so February's leap day falls at the end of a year:
    // 1970-01-01 gives 0 and 1970-03-01 gives 59.
    std::int64_t y = date.tm_year + 1900;
    const unsigned m = static_cast<unsigned>(date.tm_mon + 1);
    const unsigned d = static_cast<unsigned>(date.tm_mday);
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// How a stay falls on calendar dates.
struct DaySplit {
    std::int64_t days = 0;     // dates from entry to exit; 0 on one date
    std::int64_t firstEnd = 0; // end of the entry date's stretch
    std::int64_t lastStart = 0; // start of the exit date's stretch
};

bool SplitDays(std::int64_t timeIn, std::int64_t timeOut, DaySplit& split)
{
    std::tm in{};
    std::tm out{};
    const bool bConverted = ToLocal(timeIn, in) && ToLocal(timeOut, out);
    if (!PLINTH_ASSERT(bConverted))
        return false;
    // A difference of day numbers, so a stay from 23:00 to 01:00 the next day has days 1 even
    // though it lasts two hours.
    split.days = DayNumber(out) - DayNumber(in);
    if (split.days == 0) {
        // On a single date, the entry stretch and the exit stretch are both the whole stay.
        split.firstEnd = timeOut;
        split.lastStart = timeIn;
        return true;
    }
    std::tm endOfEntryDate = in;
    // For consecutive dates, firstEnd and lastStart are one second apart, which is why the second
    // date's segment starts at firstEnd + 1.
    endOfEntryDate.tm_hour = 23;
    endOfEntryDate.tm_min = 59;
    endOfEntryDate.tm_sec = 59;
    std::tm startOfExitDate = out;
    startOfExitDate.tm_hour = 0;
    startOfExitDate.tm_min = 0;
    startOfExitDate.tm_sec = 0;
    const bool bBack = FromLocal(endOfEntryDate, split.firstEnd) && FromLocal(startOfExitDate, split.lastStart);
    return PLINTH_ASSERT(bBack);
}

// Minutes of the day of a detail's "H:M" text; what cannot be read counts as 0.
int DetailMinutes(const std::string& text)
{
    int hour = 0;
    int minute = 0;
    (void)std::sscanf(text.c_str(), "%d:%d", &hour, &minute);
    const long long minutes = static_cast<long long>(hour) * 60 + minute;
    // Clamped so that absurd hours such as 99999999 cannot overflow int.
    return static_cast<int>(std::clamp<long long>(minutes, std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max()));
}

bool MinutesOfDay(std::int64_t seconds, int& minutes)
{
    std::tm local{};
    const bool bConverted = ToLocal(seconds, local);
    if (!PLINTH_ASSERT(bConverted))
        return false;
    // Seconds are dropped: 8:00:59 counts as minute 480.
    minutes = local.tm_hour * 60 + local.tm_min;
    return true;
}

double CapMoney(double fee, int ceilingType, double ceiling)
{
    // Only type 1 caps money; type 2 caps hours inside the duration tariff instead.
    return ceilingType == 1 ? std::min(fee, ceiling) : fee;
}

} // namespace

// A null record fires the assertion here, and ChargeAmount then returns 0.
CParkingChargeRule::CParkingChargeRule(std::shared_ptr<const ChargeRuleData> pData) : m_pData(std::move(pData))
{
    (void)PLINTH_ASSERT(m_pData);
}

double CParkingChargeRule::ChargeAmount(std::int64_t timeIn, std::int64_t timeOut) const
{
    if (timeIn >= timeOut) {
        PLINTH_LOG_INFO(kParkingChargeRuleLogger, "[CParkingChargeRule::ChargeAmount] fail, [tmin is: %d, tmout is %d]",
                        Low32(timeIn), Low32(timeOut));
        return 0;
    }
    if (!m_pData)
        return 0;
    // The exception vehicle class always uses the window, whatever feeType says.
    if (m_pData->parkingType == ExceptionVehicle)
        return AbnormalFee(timeOut);
    switch (m_pData->feeType) {
    case 0:
        return DurationFee(timeIn, timeOut);
    case 1:
        return PeriodFee(timeIn, timeOut);
    case 3:
        return AbnormalFee(timeOut);
    default:
        return 0; // 2 free, and anything unknown
    }
}

double CParkingChargeRule::AbnormalFee(std::int64_t timeOut) const
{
    const ChargeAbnormalData& window = m_pData->abnormal;
    // Inclusive at both ends and based on the exit time alone: a window of 100..200 charges an
    // exit at 200 but not one at 201.
    return window.startTime <= timeOut && timeOut <= window.endTime ? window.chargesAmount : 0;
}

double CParkingChargeRule::DurationFee(std::int64_t timeIn, std::int64_t timeOut) const
{
    const ChargeDurationData& rule = m_pData->duration;
    // Unsigned, so that no pair of times can overflow the difference.
    const std::uint64_t stay = static_cast<std::uint64_t>(timeOut) - static_cast<std::uint64_t>(timeIn);
    // A negative number of free minutes disables the free stay instead of being compared as a huge
    // unsigned value.
    const std::int64_t freeSeconds = static_cast<std::int64_t>(rule.freeDuration) * 60;
    // A stay exactly as long as the free time is still free: 30 free minutes and an 1800-second
    // stay give 0.
    if (freeSeconds >= 0 && stay <= static_cast<std::uint64_t>(freeSeconds))
        return 0;
    DaySplit split;
    if (!SplitDays(timeIn, timeOut, split))
        return 0;

    const double firstPeriodSeconds = static_cast<double>(rule.firstPeriodDuration) * 60;
    const std::int64_t firstPeriodEnd = timeIn + static_cast<std::int64_t>(rule.firstPeriodDuration) * 60;
    double allowance = firstPeriodSeconds;
    double carry = 0;
    // The whole first period fits on the entry date when it ends by firstEnd or the stay is on one
    // date; entry at 23:00 with a 120-minute first period leaves an allowance of 3599 seconds
    // today and a carry of 3601 for the next date.
    if (!(firstPeriodEnd <= split.firstEnd || split.days == 0)) {
        // The first period runs past the end of the entry date: the rest carries over.
        allowance = static_cast<double>(split.firstEnd - timeIn);
        carry = firstPeriodSeconds - allowance;
    }

    // The entry date runs from entry to firstEnd, which is the exit time when the stay is on one
    // date.
    double fee = SegmentCharge(timeIn, split.firstEnd, allowance);
    if (split.days == 0)
        return fee;

    // The second date starts one second after firstEnd and ends at exit or one day later,
    // whichever comes first, with any first-period time left over.
    fee += SegmentCharge(split.firstEnd + 1, std::min(timeOut, split.firstEnd + kSecondsPerDay), carry);
    if (split.days == 1)
        return fee;

    // Each full date in between is charged as a whole day at the interval rate: 1440 minutes at 2
    // per 60-minute interval gives 48, capped by a money ceiling; with an hour ceiling, only
    // dailyCeiling hours count.
    if (split.days >= 3) {
        const std::int64_t minutesPerDay = rule.dailyCeilingType == 2 ? TruncSeconds(rule.dailyCeiling * 60) : 1440;
        const double dayFee =
            CapMoney(DivideByMinutes(static_cast<double>(minutesPerDay) * rule.intervalCharges, rule.intervalDuration,
                                     "intervalDuration"),
                     rule.dailyCeilingType, rule.dailyCeiling);
        fee += static_cast<double>(split.days - 2) * dayFee;
    }

    // The exit date runs from its midnight to exit, in whole minutes at the interval rate: an exit
    // at 02:30 with 2 per 60 minutes gives 150*2/60 = 5, after an hour ceiling has cut the span.
    double span = static_cast<double>(timeOut - split.lastStart);
    if (rule.dailyCeilingType == 2 && span / 3600 >= rule.dailyCeiling)
        span = static_cast<double>(TruncSeconds(rule.dailyCeiling * 3600));
    const double minutes = std::trunc(span / 60);
    const double lastFee = CapMoney(DivideByMinutes(minutes * rule.intervalCharges, rule.intervalDuration,
                                                    "intervalDuration"),
                                    rule.dailyCeilingType, rule.dailyCeiling);
    return fee + lastFee;
}

double CParkingChargeRule::SegmentCharge(std::int64_t start, std::int64_t end, double allowance) const
{
    const ChargeDurationData& rule = m_pData->duration;
    // With an hour ceiling, the span is cut to dailyCeiling hours once its whole hours reach the
    // ceiling.
    double span = static_cast<double>(end - start);
    if (rule.dailyCeilingType == 2) {
        const double hours = std::trunc(span / 3600);
        if (hours >= rule.dailyCeiling)
            span = static_cast<double>(TruncSeconds(rule.dailyCeiling * 3600));
    }
    if (span <= 0)
        return 0;
    if (span <= allowance) {
        // Within the first period, charged per second and never capped.
        return span * DivideByMinutes(rule.firstPeriodCharges, rule.firstPeriodDuration, "firstPeriodDuration") / 60;
    }
    // Beyond the allowance, whole seconds are charged at the interval rate, plus the full
    // allowance at the first-period rate: a 3-hour span with a 60-minute allowance, 5 per 60
    // minutes first and 2 per 30 minutes after gives 8 + 5 = 13 before the cap.
    const double rest = static_cast<double>(TruncSeconds(span - allowance));
    const double charge =
        DivideByMinutes(rest * rule.intervalCharges, rule.intervalDuration, "intervalDuration") / 60
        + DivideByMinutes(allowance * rule.firstPeriodCharges, rule.firstPeriodDuration, "firstPeriodDuration") / 60;
    return CapMoney(charge, rule.dailyCeilingType, rule.dailyCeiling);
}

double CParkingChargeRule::PeriodFee(std::int64_t timeIn, std::int64_t timeOut) const
{
    const ChargePeriodData& rule = m_pData->period;
    DaySplit split;
    if (!SplitDays(timeIn, timeOut, split))
        return 0;
    // The entry date pays for the periods touched between entry and firstEnd, capped by a money
    // ceiling.
    double fee = CapMoney(DayPeriodCharge(timeIn, split.firstEnd), rule.dailyCeilingType, rule.dailyCeiling);
    if (split.days == 0)
        return fee;
    // Each date between the entry date and the exit date pays for every period once, and the sum
    // is capped.
    if (split.days >= 2) {
        double full = 0;
        for (const ChargePeriodDetail& detail : rule.details)
            full += detail.periodCharges;
        fee += static_cast<double>(split.days - 1) * CapMoney(full, rule.dailyCeilingType, rule.dailyCeiling);
    }
    // The exit date pays for the periods touched between its midnight and the exit.
    return fee + CapMoney(DayPeriodCharge(split.lastStart, timeOut), rule.dailyCeilingType, rule.dailyCeiling);
}

double CParkingChargeRule::DayPeriodCharge(std::int64_t a, std::int64_t b) const
{
    double charge = 0;
    // A period counts when a falls in it, when b does, or when the stay starts before it and ends
    // after it: 8:00–12:00 counts for 7:00 to 13:00 and for 11:00 to 15:00, but not for 13:00 to
    // 15:00.
    for (const ChargePeriodDetail& detail : m_pData->period.details) {
        const int start = DetailMinutes(detail.startTime);
        const int end = DetailMinutes(detail.endTime);
        int minutesA = 0;
        // A failed conversion makes the whole stretch charge 0, not just this period.
        if (!MinutesOfDay(a, minutesA))
            return 0;
        if (start <= minutesA && minutesA <= end) {
            charge += detail.periodCharges;
            continue;
        }
        int minutesB = 0;
        if (!MinutesOfDay(b, minutesB))
            return 0;
        // A period past midnight (start after end) only counts when covered whole.
        if ((start <= minutesB && minutesB <= end) || (minutesA < start && minutesB > end))
            charge += detail.periodCharges;
    }
    return charge;
}

} // namespace ParkingLot
