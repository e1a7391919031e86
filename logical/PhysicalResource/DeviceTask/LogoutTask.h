#pragma once

#include <Plinth/Task.h>

namespace ParkingLot {
namespace details {

// Ends a device-SDK log-in on the device worker thread.
class CLogoutTask : public Plinth::CTask {
public:
    explicit CLogoutTask(int loginHandle) : m_nLoginHandle(loginHandle) {}
    void Run() override;

private:
    const int m_nLoginHandle;
};

} // namespace details
} // namespace ParkingLot
