#pragma once

#include "logical/User/WebserviceComm/LoginTaskData.h"

#include <Plinth/Task.h>

namespace ParkingLot {
namespace details {

// Logs in on the central-server worker thread and hands the result to the
// GUI thread.
class CLoginSPMTask : public Plinth::CTask {
public:
    explicit CLoginSPMTask(LoginTaskData data);
    void Run() override;

private:
    LoginTaskData m_data;
};

} // namespace details
} // namespace ParkingLot
