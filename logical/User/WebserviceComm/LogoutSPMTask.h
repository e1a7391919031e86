#pragma once

#include <Plinth/Task.h>

#include <string>

namespace ParkingLot {
namespace details {

// Ends a session on the central-server worker thread; the outcome is only logged.
class CLogoutSPMTask : public Plinth::CTask {
public:
    explicit CLogoutSPMTask(std::string strSessionId);
    void Run() override;

private:
    std::string m_strSessionId;
};

} // namespace details
} // namespace ParkingLot
