// LED templates and the values put into them come from the central server
// and the passages: any text must fill in bounded time, stay within the
// screen's record, and never split a UTF-8 character the template held whole.
#include "logical/ParkingLot/LED/LEDSerial.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Template and four values, separated by zero bytes.
    std::vector<std::string> parts(5);
    std::size_t part = 0;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0 && part + 1 < parts.size())
            ++part;
        else
            parts[part].push_back(static_cast<char>(data[i]));
    }
    const std::string text = ParkingLot::CLEDSerial::FillTemplate(
        parts[0], {{"${licencePlate}", parts[1]},
                   {"${parkingTime}", parts[2]},
                   {"${charges}", parts[3]},
                   {"${ownerName}", parts[4]}});
    if (text.size() > ParkingLot::CLEDSerial::kMaxTextBytes)
        std::abort();
    return 0;
}
