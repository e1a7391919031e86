#pragma once

#include <cstdint>
#include <string>

namespace ParkingLot {

// A copy of a logged-in user's record, as other subsystems receive it.
struct UserInfoStruct {
    int userId = -1;
    int cmsId = -1;
    std::string userName;
    std::string password;
    int loginMode = 0;
    std::string sessionId;
    int ptzPriority = -1;
    std::int64_t loginTime = 0;
};

} // namespace ParkingLot
