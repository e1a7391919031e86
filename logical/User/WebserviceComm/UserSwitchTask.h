#pragma once

#include "logical/User/WebserviceComm/LoginTaskData.h"

#include <Plinth/Task.h>

namespace ParkingLot {
namespace details {

// Logs the new user in on the central-server worker thread and, when that
// succeeded, ends the previous session.
class CUserSwitchTask : public Plinth::CTask {
public:
    explicit CUserSwitchTask(LoginTaskData data);
    void Run() override;

private:
    LoginTaskData m_data;
};

} // namespace details
} // namespace ParkingLot
