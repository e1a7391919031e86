#pragma once

#include <Plinth/Task.h>

#include <functional>
#include <memory>

namespace ParkingLot {

class CEncDevice;
struct DeviceLoginData;

namespace details {

// Logs an encoding device in on the device worker thread and hands the
// outcome to the GUI thread, where the callback receives it.
class CEncDeviceLoginTask : public Plinth::CTask {
public:
    using Callback = std::function<void(const DeviceLoginData&, bool)>;

    CEncDeviceLoginTask(std::shared_ptr<CEncDevice> device, bool flag, Callback callback);
    void Run() override;

    bool HasDevice() const { return m_srDevice != nullptr; }

private:
    std::shared_ptr<CEncDevice> m_srDevice;
    bool m_bFlag;
    Callback m_callback;
};

} // namespace details
} // namespace ParkingLot
