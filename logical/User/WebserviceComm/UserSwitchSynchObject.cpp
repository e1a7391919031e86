/*
 * Carries one switch-of-user outcome, moved in once, to the central-server manager when run.
 */
#include "logical/User/WebserviceComm/UserSwitchSynchObject.h"

#include "logical/SPM/SPMManager.h"

#include <utility>

namespace ParkingLot {

CUserSwitchSynchObject::CUserSwitchSynchObject(LoginResultData data) : m_data(std::move(data)) {}

void CUserSwitchSynchObject::Run()
{
    // Takes the same fields as a log-in outcome, but goes to the switch handler.
    CSPMManager::Instance().OnSwitchUserResult(m_data.idCms, m_data.login, m_data.strLocalAddress,
                                               m_data.nLoginMode, m_data.strPassword, m_data.nErrorCode);
}

} // namespace ParkingLot
