#pragma once

#include "logical/User/WebserviceComm/LoginTaskData.h"
#include "logical/User/WebserviceComm/SPMLoginParam.h"

namespace ParkingLot {
namespace details {

// The log-in parameters from their defaults and the task's fields; the
// client port keeps 8950.
inline rpc_protobuf::SPMLoginParam LoginSPMParamFrom(const LoginTaskData& data)
{
    rpc_protobuf::SPMLoginParam param;
    param.m_strUserName = data.strUser;
    param.m_strPassword = data.strPassword;
    param.m_strClientAddress = data.strLocalAddress;
    param.m_strServerAddress = data.strServerAddress;
    param.m_nServerPort = data.nServerPort;
    param.m_nLoginMode = data.nLoginMode;
    param.m_strVerifyCode = data.strVerifyCode;
    return param;
}

} // namespace details
} // namespace ParkingLot
