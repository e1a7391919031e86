// The central server's current-time text as the clock difference reads it:
// any bytes may come. The first byte picks a time zone, the next eight the
// local clock, the rest is the text.
#include "controller/Service/ResourceFactory/ResourceFactory.h"

#include <Plinth/TimeUtil.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 9)
        return 0;
    static const char* const zones[] = {"UTC", "Asia/Tokyo", "Europe/Berlin", "America/New_York",
                                        "Australia/Lord_Howe"};
    setenv("TZ", zones[data[0] % 5], 1);
    tzset();
    std::uint64_t raw = 0;
    std::memcpy(&raw, data + 1, sizeof raw);
    // Local clocks of the years 1970 to about 2106.
    const std::int64_t now = static_cast<std::int64_t>(raw % 4102444800ULL);
    const std::string text(reinterpret_cast<const char*>(data) + 9, size - 9);
    std::int64_t difference = 0;
    const bool read = ParkingLot::ServerClockDifference(text, now, difference);
    // Whatever reads must be a well-formed time of the parser's.
    if (read && Plinth::TimeUtil::StrDatetime2TimeT(text) == -1 && Plinth::TimeUtil::TimeT2StrDatetime(-1) != text)
        std::abort();
    return 0;
}
