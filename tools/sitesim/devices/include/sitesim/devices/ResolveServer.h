#pragma once

#include "sitesim/devices/DeviceDescription.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace sitesim {

class CDeviceSimulator;

// The resolve server of the site on 127.0.0.1: tells where a device is, by
// its name or its serial number. Records every look-up; injects a fault.
class CResolveServer {
public:
    struct Entry {
        int deviceId = -1;
        std::string name;
        std::string serialNo;
        std::string address = "127.0.0.1";
        std::uint16_t port = 0;
    };

    CResolveServer();
    ~CResolveServer(); // stops

    CResolveServer(const CResolveServer&) = delete;
    CResolveServer& operator=(const CResolveServer&) = delete;

    void AddEntry(const Entry& entry);
    // Every device of the (started) simulator, at its port.
    void AddDevices(const CDeviceSimulator& devices);

    // Port 0: one chosen at run time. False when it cannot listen or runs.
    bool Start(std::uint16_t port = 0);
    void Stop();
    std::uint16_t Port() const;

    void SetFault(const DeviceFault& fault);

    std::vector<DeviceRequest> Requests() const;
    void ClearRequests();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace sitesim
