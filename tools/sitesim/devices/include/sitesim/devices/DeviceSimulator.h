#pragma once

#include "sitesim/devices/DeviceDescription.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace StandinNet {
class CFrameConnection;
}

namespace sitesim {

// The encoding devices, NVRs and CVRs of a site on 127.0.0.1, speaking the
// device SDK's protocol: log-in (user name and password checked, the device
// information in the answer), the session it opens, and log-out. Records
// every request; injects faults per device.
class CDeviceSimulator {
public:
    // Device ids are unique within one simulator.
    explicit CDeviceSimulator(std::vector<DeviceDescription> devices);
    ~CDeviceSimulator(); // stops

    CDeviceSimulator(const CDeviceSimulator&) = delete;
    CDeviceSimulator& operator=(const CDeviceSimulator&) = delete;

    // Listens for every device, shared port or port group. False (nothing
    // listening) when a port cannot be opened, two devices have one id, or
    // it ran before.
    bool Start();
    // Closes every listener and session.
    void Stop();

    const std::vector<DeviceDescription>& Devices() const;
    // The device's port; 0 for an unknown id or before Start.
    std::uint16_t PortOf(int deviceId) const;

    // Replaces the device's fault; Kind::None clears it.
    void SetFault(int deviceId, const DeviceFault& fault);
    // Clears log-in and capability faults.
    void ClearFaults();

    // Replaces the device's fault on capability requests; Kind::None clears it.
    void SetAbilityFault(int deviceId, const AbilityFault& fault);

    // Sessions of the device open now (log-ins not yet logged out or closed).
    int SessionCount(int deviceId) const;
    // Closes the device's open sessions from the device's side, as a device
    // that lost its network would; the number closed.
    int DropSessions(int deviceId);

    std::vector<DeviceRequest> Requests() const;
    void ClearRequests();

    // Serves the media side of the devices (their video): after the
    // greeting, a connection's first frame goes to the handler with the
    // greeting's nonce and the devices on that port; a handler that answers
    // true has served the connection. Other frames go on as device requests.
    using MediaHandler = std::function<bool(const std::shared_ptr<StandinNet::CFrameConnection>& connection,
                                            const std::string& nonce, const std::string& firstFrame,
                                            const std::vector<const DeviceDescription*>& candidates)>;
    void SetMediaHandler(MediaHandler handler);

    // Answers work-state requests on sessions: false (or no source) is a
    // refusal. Channels the device record has no room for are left out.
    using WorkStateSource = std::function<bool(int deviceId, std::vector<ChannelWorkState>& channels)>;
    void SetWorkStateSource(WorkStateSource source);
    // Work-state requests the device answered.
    int WorkStateRequests(int deviceId) const;

    // Capability requests answered on sessions, in order of arrival.
    std::vector<DeviceAbilityRequest> AbilityRequests() const;
    void ClearAbilityRequests();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace sitesim
