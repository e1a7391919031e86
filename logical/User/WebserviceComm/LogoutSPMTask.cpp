/*
 * Sends a log-out for the stored session id on a worker thread; the reply is discarded and nothing
 * is reported back to the GUI thread.
 */
#include "logical/User/WebserviceComm/LogoutSPMTask.h"

#include "controller/Service/Protobuf/LocalData/SPMLocalData.h"

#include <utility>

namespace ParkingLot {
namespace details {

CLogoutSPMTask::CLogoutSPMTask(std::string strSessionId) : m_strSessionId(std::move(strSessionId)) {}

void CLogoutSPMTask::Run()
{
    rpc_protobuf::SPMUserLogout out;
    rpc_protobuf::SPMUserLogout::LogoutSPM(out, m_strSessionId, false);
}

} // namespace details
} // namespace ParkingLot
