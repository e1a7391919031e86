#pragma once

#include <cstdint>
#include <string>

namespace ParkingLot {

// A central server's entry for the log-in dialog and the adapters.
struct SPMInfoStruct {
    unsigned id = 0;
    std::string name;
    std::string address;
    std::uint16_t port = 0;
    std::string extraText;
};

} // namespace ParkingLot
