#pragma once

#include "controller/Service/Protobuf/LocalData/SPMLocalData.h"

#include <string>

namespace ParkingLot {

// What a log-in or switch-user result brings back to the GUI thread.
struct LoginResultData {
    unsigned idCms = 0;
    rpc_protobuf::SPMUserLogin login;
    std::string strLocalAddress;
    int nLoginMode = 0;
    std::string strPassword;
    int nErrorCode = 0;
};

} // namespace ParkingLot
