#pragma once

#include "controller/Util/BaseSynchObject.h"
#include "logical/User/WebserviceComm/LoginResultData.h"

namespace ParkingLot {

// A log-in's outcome, applied by the central-server manager on the GUI thread.
class CSPMLoginSynchObject : public CBaseSynchObject {
public:
    explicit CSPMLoginSynchObject(LoginResultData data);
    void Run() override;

private:
    LoginResultData m_data;
};

} // namespace ParkingLot
