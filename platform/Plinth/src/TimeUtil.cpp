/*
 * Converts between local-time text and seconds since 1970, and reads a monotonic millisecond
 * counter. Formatting goes through localtime_r and strftime. Parsing checks the exact shape and
 * the calendar ranges before handing the fields to mktime.
 */
#include <Plinth/TimeUtil.h>

#include <chrono>
#include <cstdio>
#include <ctime>

namespace Plinth {
namespace TimeUtil {

namespace {

std::string Format(int64_t t, const char* format)
{
    const std::time_t tt = static_cast<std::time_t>(t);
    std::tm tm{};
    if (!localtime_r(&tt, &tm))
        return std::string();
    char buffer[64];
    // strftime returns 0 when the text does not fit in 64 bytes, which gives an empty string.
    const std::size_t n = std::strftime(buffer, sizeof(buffer), format, &tm);
    return std::string(buffer, n);
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

int DaysInMonth(int year, int month)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Every fourth year is a leap year, except century years not divisible by 400.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

} // namespace

std::string TimeT2StrDatetime(int64_t t)
{
    return Format(t, "%Y-%m-%d %H:%M:%S");
}

std::string TimeT2StrShortDatetime(int64_t t)
{
    return Format(t, "%m-%d %H:%M:%S");
}

int64_t StrDatetime2TimeT(const std::string& text)
{
    // Exactly "YYYY-MM-DD HH:MM:SS".
    static const char pattern[] = "dddd-dd-dd dd:dd:dd";
    if (text.size() != sizeof(pattern) - 1)
        return -1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // 'd' marks a digit slot; every other pattern character must match exactly.
        if (pattern[i] == 'd' ? !IsDigit(text[i]) : text[i] != pattern[i])
            return -1;
    }
    auto num = [&text](std::size_t pos, std::size_t len) {
        int v = 0;
        for (std::size_t i = pos; i < pos + len; ++i)
            v = v * 10 + (text[i] - '0');
        return v;
    };
    const int year = num(0, 4), month = num(5, 2), day = num(8, 2);
    const int hour = num(11, 2), minute = num(14, 2), second = num(17, 2);
    // mktime would carry out-of-range fields into the next unit, for example day 30 of month 2
    // into month 3, so such fields are refused here instead.
    if (month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour > 23 || minute > 59 ||
        second > 59)
        return -1;
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    // -1 lets mktime decide whether daylight saving applies at that local time.
    tm.tm_isdst = -1;
    const std::time_t t = std::mktime(&tm);
    // -1 is also a valid time, one second before the epoch, so it is refused only when the text
    // differs from what -1 formats to.
    if (t == static_cast<std::time_t>(-1) && TimeT2StrDatetime(-1) != text)
        return -1;
    return static_cast<int64_t>(t);
}

int64_t GetTickCountMs()
{
    // The steady clock ignores wall-clock changes and suits only the measuring of intervals.
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace TimeUtil
} // namespace Plinth
