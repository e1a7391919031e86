#pragma once

#include <cstdint>
#include <string>

namespace ParkingLot {

// A remembered central server: one row of "LoggedCMS".
struct LoggedCMSStruct {
    int nID = 0;
    std::string strIPAddress;
    std::uint16_t nPort = 0;
    std::string strName;
    std::int64_t nLastLoginTime = 0;
};

} // namespace ParkingLot
