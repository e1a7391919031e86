#pragma once

#include <cstdint>
#include <string>

namespace ParkingLot {
namespace details {

// What a log-in or switch-user task carries from the GUI thread.
struct LoginTaskData {
    unsigned idCms = 0;
    std::string strUser;
    std::string strPassword;
    int nLoginMode = 0;
    std::string strServerAddress;
    std::uint16_t nServerPort = 0;
    std::string strLocalAddress;
    std::string strVerifyCode;
};

} // namespace details
} // namespace ParkingLot
