#pragma once

#include "controller/Util/BaseSynchObject.h"
#include "logical/User/WebserviceComm/LoginResultData.h"

namespace ParkingLot {

// A switch of user's outcome, applied by the central-server manager on the GUI thread.
class CUserSwitchSynchObject : public CBaseSynchObject {
public:
    explicit CUserSwitchSynchObject(LoginResultData data);
    void Run() override;

private:
    LoginResultData m_data;
};

} // namespace ParkingLot
