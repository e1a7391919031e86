#pragma once

#include <Plinth/Task.h>

#include <functional>
#include <memory>

namespace ParkingLot {

class CNVRServer;
struct ServerLoginData;

namespace details {

// Logs an NVR in through the device SDK on the device worker thread and
// hands the outcome to the GUI thread, where the callback receives it.
class CNVRServerLoginTask : public Plinth::CTask {
public:
    using Callback = std::function<void(const ServerLoginData&, bool)>;

    CNVRServerLoginTask(std::shared_ptr<CNVRServer> server, bool flag, Callback callback);
    void Run() override;

private:
    std::shared_ptr<CNVRServer> m_srNVRServer;
    bool m_bFlag;
    Callback m_callback;
};

} // namespace details
} // namespace ParkingLot
