#pragma once

// A simulated site of devices and what a device log-in needs around it: the
// device SDK (with a short connect time), the device worker thread, the
// notification loop and a started main-thread dispatcher.

#include "logical/PhysicalResource/EncDevice.h"

#include <sitesim/devices/DeviceSimulator.h>
#include <sitesim/devices/ResolveServer.h>
#include <tessel/IEncDevice.h>
#include <tessel/Types.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace ParkingLot {
class CBaseMainThreadSynch;
}

namespace lwtest {

// Devices of the site every test can use.
namespace site {
constexpr int kCamera = 101;      // lane camera, user "admin"
constexpr int kEncoder = 102;     // video encoder with analog channels
constexpr int kNvr = 103;         // an NVR: not an encoding device
constexpr int kSharedA = 104;     // shares a port with kSharedB, user "alpha"
constexpr int kSharedB = 105;     // user "beta"
constexpr int kCvr = 106;
constexpr const char* kPassword = "Cam-Pass-101";
} // namespace site

std::vector<sitesim::DeviceDescription> DefaultDevices();

class CDeviceTestSite {
public:
    explicit CDeviceTestSite(std::vector<sitesim::DeviceDescription> devices = DefaultDevices(),
                             unsigned connectTimeMs = 1500);
    // Clears the encoding-device manager, stops the loops and the SDK.
    ~CDeviceTestSite();

    CDeviceTestSite(const CDeviceTestSite&) = delete;
    CDeviceTestSite& operator=(const CDeviceTestSite&) = delete;

    sitesim::CDeviceSimulator& Devices() { return m_devices; }
    sitesim::CResolveServer& Resolver() { return m_resolver; }
    const sitesim::DeviceDescription& Description(int deviceId) const;

    // Mode 0 at the device's own port, with its user and password.
    tessel::LoginParam DirectLogin(int deviceId) const;
    // Mode 2 or 3 through the resolve server, for this resolve name.
    tessel::LoginParam ResolvedLogin(int deviceId, int mode, const std::string& resolveName) const;

    // An encoding device of the console for the simulated one, registered
    // in the encoding-device manager.
    std::shared_ptr<ParkingLot::CEncDevice> AddEncDevice(int deviceId, const tessel::LoginParam& param);
    std::shared_ptr<ParkingLot::CEncDevice> AddEncDevice(int deviceId) { return AddEncDevice(deviceId, DirectLogin(deviceId)); }

    // Waits until the device worker thread and the notification loop are idle
    // and queued results have reached the GUI thread.
    bool Settle();

private:
    sitesim::CDeviceSimulator m_devices;
    sitesim::CResolveServer m_resolver;
    std::unique_ptr<ParkingLot::CBaseMainThreadSynch> m_pDispatcher;
};

// Collects an encoding device's notifications and the thread they came on.
class CEncDeviceRecorder : public tessel::IEncDeviceObserver {
public:
    void OnEncDeviceNotify(const Param& param) override;
    std::vector<int> Kinds() const;
    std::vector<Param> Params() const;
    bool AllOn(std::thread::id thread) const;
    bool NoneOn(std::thread::id thread) const;

private:
    mutable std::mutex m_lock;
    std::vector<Param> m_params;
    std::vector<std::thread::id> m_threads;
};

} // namespace lwtest
