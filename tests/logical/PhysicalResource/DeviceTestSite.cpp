/*
 * Builds a simulated device site for tests, with the runtime a device log-in needs. The
 * constructor starts the simulator and the resolve server, then the SDK, the device worker thread,
 * the notification loop and a main-thread dispatcher registered in the interface set. The
 * destructor settles and tears them down. The login helpers and AddEncDevice build parameters and
 * encoding devices from the site's descriptions. CEncDeviceRecorder keeps each notification
 * together with the thread it arrived on.
 */
#include "DeviceTestSite.h"

#include "controller/Util/BaseMainThreadSynch.h"
#include "logical/Common/InterfaceSet.h"
#include "logical/DeviceWorkThread.h"
#include "logical/PhysicalResource/EncDeviceManager.h"

#include <Plinth/MessageLoop.h>
#include <TestSupport/EventLoops.h>
#include <VexaNetSDK/VexaNetSDK.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <tuple>

namespace lwtest {

namespace {

// What every simulated device is given; the rest is the device kind's own.
sitesim::DeviceDescription Device(int id, const std::string& name, const std::string& serialNo,
                                  const std::string& password, int deviceType)
{
    // Fields not set here keep the DeviceDescription defaults; DefaultDevices fills in the
    // per-kind values.
    sitesim::DeviceDescription device;
    device.id = id;
    device.name = name;
    device.serialNo = serialNo;
    device.password = password;
    device.deviceType = deviceType;
    return device;
}

} // namespace

std::vector<sitesim::DeviceDescription> DefaultDevices()
{
    // The code below reaches entries 0 to 4 by position, so this order must stay: camera, encoder,
    // recorder, then the two shared devices.
    std::vector<sitesim::DeviceDescription> devices{
        Device(site::kCamera, "Entrance lane 1", "LC0101-20240101-0001", site::kPassword, 5),
        Device(site::kEncoder, "Gate encoder", "VE0102", "Enc-Pass-102", 2),
        Device(site::kNvr, "Recorder 1", "NV0103", "Nvr-Pass-103", 20),
        Device(site::kSharedA, "Exit lane 1", "LC0104", "Alpha-Pass", 5),
        Device(site::kSharedB, "Exit lane 2", "LC0105", "Beta-Pass", 3),
        Device(site::kCvr, "Central recorder", "CV0106", "Cvr-Pass-106", 30),
    };
    // The encoding-device tests read these camera values back after log-in, such as start channel
    // 33, multi-stream 7 and two alarm inputs.
    sitesim::DeviceDescription& camera = devices[0];
    camera.ipChannelCount = 1;
    camera.digitalStartChannel = 33;
    camera.alarmInputCount = 2;
    camera.multiStream = 7;

    sitesim::DeviceDescription& encoder = devices[1];
    encoder.analogChannelCount = 4;
    encoder.analogStartChannel = 1;
    encoder.alarmInputCount = 4;

    devices[2].ipChannelCount = 16;

    // The two devices of port group 1, each with a user of its own.
    for (auto [index, user, channel] : {std::tuple{3, "alpha", 41}, std::tuple{4, "beta", 42}}) {
        // The tuple's index is an int and is cast for the subscript. Both devices share port group
        // 1 but each gets its own user and start channel (41 and 42).
        sitesim::DeviceDescription& shared = devices[static_cast<std::size_t>(index)];
        shared.userName = user;
        shared.digitalStartChannel = channel;
        shared.portGroup = 1;
    }
    return devices;
}

// A failing Start throws before VNS_Init, so nothing after it needs undoing, and the destructor
// does not run for a constructor that throws.
CDeviceTestSite::CDeviceTestSite(std::vector<sitesim::DeviceDescription> devices, unsigned connectTimeMs)
    : m_devices(std::move(devices))
{
    if (!m_devices.Start())
        throw std::runtime_error("the simulated devices cannot listen");
    m_resolver.AddDevices(m_devices);
    if (!m_resolver.Start())
        throw std::runtime_error("the resolve server cannot listen");

    VNS_Init();
    VNS_SetConnectTime(connectTimeMs, 1);
    ParkingLot::CDeviceWorkThread::Instance().Start();
    Plinth::CMessageLoopForNotify::Instance().Start();
    // The interface set holds only the raw pointer, so the destructor unregisters the dispatcher
    // before stopping it.
    m_pDispatcher = std::make_unique<ParkingLot::CBaseMainThreadSynch>();
    m_pDispatcher->Start();
    ParkingLot::CInterfaceSet::Instance().SetMainThreadSynch(m_pDispatcher.get());
}

CDeviceTestSite::~CDeviceTestSite()
{
    // The order matters. Pending work finishes first. The manager is cleared while the worker
    // thread still runs. What that work posted is drained before the notify loop stops. The
    // dispatcher is unregistered before it stops, remaining GUI events run, and the SDK is cleaned
    // up last.
    Settle();
    ParkingLot::CEncDeviceManager::Instance().Clear();
    ParkingLot::CDeviceWorkThread::Instance().Stop();
    DrainNotifyLoop();
    Plinth::CMessageLoopForNotify::Instance().Stop();
    ParkingLot::CInterfaceSet::Instance().SetMainThreadSynch(nullptr);
    m_pDispatcher->Stop();
    ProcessQtEvents();
    VNS_Cleanup();
}

// An unknown id throws invalid_argument, so each helper below rejects ids the simulator does not
// hold.
const sitesim::DeviceDescription& CDeviceTestSite::Description(int deviceId) const
{
    const auto& all = m_devices.Devices();
    auto it = std::find_if(all.begin(), all.end(), [&](const auto& d) { return d.id == deviceId; });
    if (it == all.end())
        throw std::invalid_argument("no such simulated device");
    return *it;
}

tessel::LoginParam CDeviceTestSite::DirectLogin(int deviceId) const
{
    const sitesim::DeviceDescription& device = Description(deviceId);
    tessel::LoginParam param;
    param.loginMode = 0;
    param.address = "127.0.0.1";
    param.port = m_devices.PortOf(deviceId);
    param.userName = device.userName;
    param.password = device.password;
    return param;
}

tessel::LoginParam CDeviceTestSite::ResolvedLogin(int deviceId, int mode, const std::string& resolveName) const
{
    // Built on DirectLogin, so the user and password stay the device's own; only the mode, the
    // port (now the resolver's) and the resolve name change.
    tessel::LoginParam param = DirectLogin(deviceId);
    param.loginMode = mode;
    param.port = m_resolver.Port();
    param.resolveName = resolveName;
    return param;
}

std::shared_ptr<ParkingLot::CEncDevice> CDeviceTestSite::AddEncDevice(int deviceId, const tessel::LoginParam& param)
{
    const sitesim::DeviceDescription& device = Description(deviceId);
    // Every device gets the same fixed constructor arguments besides id, name, login parameters
    // and serial number.
    auto encDevice = std::make_shared<ParkingLot::CEncDevice>(7, static_cast<unsigned>(deviceId), device.name, param,
                                                              device.serialNo, 1, 33, 0, 0, 0, 1, 2, 0);
    ParkingLot::CEncDeviceManager::Instance().Add(static_cast<unsigned>(deviceId), encDevice);
    return encDevice;
}

bool CDeviceTestSite::Settle()
{
    bool idle = true;
    // Two passes are needed, since work run in one pass can post to another queue. Each wait is
    // written before && idle so it still runs after an earlier failure, and any wait that is not
    // idle makes the result false.
    for (int round = 0; round < 2; ++round) {
        if (ParkingLot::CDeviceWorkThread::Instance().IsRunning())
            idle = ParkingLot::CDeviceWorkThread::Instance().WaitForIdle() && idle;
        ProcessQtEvents();
        idle = DrainNotifyLoop() && idle;
    }
    return idle;
}

void CEncDeviceRecorder::OnEncDeviceNotify(const Param& param)
{
    std::lock_guard<std::mutex> guard(m_lock);
    // Both vectors grow together, so m_threads[i] is the thread that delivered m_params[i].
    m_params.push_back(param);
    m_threads.push_back(std::this_thread::get_id());
}

std::vector<int> CEncDeviceRecorder::Kinds() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    std::vector<int> kinds;
    for (const Param& p : m_params)
        kinds.push_back(p.kind);
    return kinds;
}

std::vector<tessel::IEncDeviceObserver::Param> CEncDeviceRecorder::Params() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_params;
}

bool CEncDeviceRecorder::AllOn(std::thread::id thread) const
{
    std::lock_guard<std::mutex> guard(m_lock);
    // An empty record passes here, as it does in NoneOn, so the tests also check Kinds.
    return std::all_of(m_threads.begin(), m_threads.end(), [&](std::thread::id t) { return t == thread; });
}

bool CEncDeviceRecorder::NoneOn(std::thread::id thread) const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return std::none_of(m_threads.begin(), m_threads.end(), [&](std::thread::id t) { return t == thread; });
}

} // namespace lwtest
