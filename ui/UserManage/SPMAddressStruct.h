#pragma once

#include <cstdint>
#include <string>

namespace ParkingLot {

// The central server the operator entered in the server panel.
struct SPMAddressStruct {
    std::string strName;
    std::string strAddress;
    std::uint16_t nPort = 80;
};

} // namespace ParkingLot
