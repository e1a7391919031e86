/*
 * Carries one log-in outcome, moved in once, to the central-server manager when run.
 */
#include "logical/User/WebserviceComm/SPMLoginSynchObject.h"

#include "logical/SPM/SPMManager.h"

#include <utility>

namespace ParkingLot {

CSPMLoginSynchObject::CSPMLoginSynchObject(LoginResultData data) : m_data(std::move(data)) {}

void CSPMLoginSynchObject::Run()
{
    // Passes the stored fields unchanged, in this order.
    CSPMManager::Instance().OnLoginResult(m_data.idCms, m_data.login, m_data.strLocalAddress, m_data.nLoginMode,
                                          m_data.strPassword, m_data.nErrorCode);
}

} // namespace ParkingLot
