// The device SDK as a network client of the simulated devices and resolve
// server: arguments, settings, per-thread errors, sessions, faults and the
// checks on what peers answer.

#include <VexaNetSDK/VexaNetSDK.h>

#include <StandinNet/FrameServer.h>
#include <StandinProbe/StandinProbe.h>
#include <sitesim/devices/DeviceSimulator.h>
#include <sitesim/devices/ResolveServer.h>

#include "TestSupport/PendingConnect.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

using sitesim::DeviceFault;

// Derives each text field from id; for example, id 3 gives "Camera 3", "SN3" and "Pass-3". Login's
// default password follows the same pattern.
sitesim::DeviceDescription Camera(int id, std::uint32_t deviceType = 3)
{
    sitesim::DeviceDescription device;
    device.id = id;
    device.name = "Camera " + std::to_string(id);
    device.serialNo = "SN" + std::to_string(id);
    device.password = "Pass-" + std::to_string(id);
    device.deviceType = deviceType;
    return device;
}

// Ten seconds, well above the 800 ms used by the time-out cases and the 2 s that
// PeerFaultsAndBadAnswers allows each failure.
constexpr unsigned kConnectMs = 10000;

class DeviceClient : public ::testing::Test {
protected:
    // Device 2's type 70000 does not fit 16 bits, for the bad-answer case. Device 4, with 300
    // analog channels (more than a byte holds), runs in its own simulator and is never given to
    // the resolver.
    DeviceClient() : devices({Camera(1), Camera(2, 70000), Camera(3)})
    {
        sitesim::DeviceDescription wide = Camera(4);
        wide.analogChannelCount = 300;
        wideDevices = std::make_unique<sitesim::CDeviceSimulator>(std::vector<sitesim::DeviceDescription>{wide});
    }
    void SetUp() override
    {
        ASSERT_TRUE(devices.Start());
        ASSERT_TRUE(wideDevices->Start());
        // The resolver learns only the first simulator's devices, so look-ups can find devices 1
        // to 3.
        resolver.AddDevices(devices);
        ASSERT_TRUE(resolver.Start());
        ASSERT_TRUE(VNS_Init());
        // A log-in's connect and answer share this limit: a short one lets a
        // loaded machine turn a good log-in into a time-out. Only the case
        // about the limit itself sets a short one.
        ASSERT_TRUE(VNS_SetConnectTime(kConnectMs, 1));
    }
    // Runs VNS_Cleanup unconditionally, so tests that clean up themselves call VNS_Init again
    // before they end.
    void TearDown() override { VNS_Cleanup(); }

    // The password defaults to the one Camera derives from id. The record defaults to a zeroed
    // local one, for callers that ignore the device data.
    int Login(int id, const char* password = nullptr, VNS_DEVICE_INFO* info = nullptr)
    {
        VNS_DEVICE_INFO local;
        std::memset(&local, 0, sizeof local);
        const std::string pwd = password ? password : "Pass-" + std::to_string(id);
        return VNS_Login("127.0.0.1", devices.PortOf(id), "admin", pwd.c_str(), info ? info : &local);
    }

    sitesim::CDeviceSimulator devices;
    std::unique_ptr<sitesim::CDeviceSimulator> wideDevices;
    sitesim::CResolveServer resolver;
};

TEST_F(DeviceClient, SessionLastsFromLoginToLogout)
{
    VNS_DEVICE_INFO info;
    const int handle = Login(1, nullptr, &info);
    ASSERT_GE(handle, 0);
    EXPECT_EQ(VNS_GetLastError(), static_cast<unsigned>(VNS_NOERROR));
    EXPECT_STREQ(reinterpret_cast<const char*>(info.sSerialNumber), "SN1");
    EXPECT_EQ(info.wDeviceType, 3);
    // Checked on the simulator side: the log-in opened exactly one session on device 1.
    EXPECT_EQ(devices.SessionCount(1), 1);

    EXPECT_TRUE(VNS_Logout(handle));
    EXPECT_EQ(devices.SessionCount(1), 0);
    // The first log-out released the handle, so a second one is a user-id error.
    EXPECT_FALSE(VNS_Logout(handle));
    EXPECT_EQ(VNS_GetLastError(), static_cast<unsigned>(VNS_ERR_USER_ID));
}

TEST_F(DeviceClient, CleanupEndsEverySession)
{
    ASSERT_GE(Login(1), 0);
    ASSERT_GE(Login(3), 0);
    ASSERT_TRUE(VNS_Cleanup());
    // The device may see its sessions end only after Cleanup returns, so this waits up to 200 × 5
    // ms = 1 s.
    for (int i = 0; i < 200 && devices.SessionCount(1) + devices.SessionCount(3) > 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(devices.SessionCount(1) + devices.SessionCount(3), 0);
    // After clean-up, a log-in is refused with the no-init error.
    EXPECT_EQ(Login(1), -1);
    EXPECT_EQ(VNS_GetLastError(), static_cast<unsigned>(VNS_ERR_NOINIT));
    ASSERT_TRUE(VNS_Init()); // for TearDown
}

TEST_F(DeviceClient, ArgumentsAndSettingsAreChecked)
{
    VNS_DEVICE_INFO info;
    const std::uint16_t port = devices.PortOf(1);
    struct Case {
        const char* what;
        std::function<bool()> call;
    };
    // Each case must be rejected as a parameter error before any traffic. This includes a host
    // name, since log-in takes only a numeric address. The empty request log checked below
    // confirms that no device was contacted.
    const std::vector<Case> cases = {
        {"host name instead of an address", [&] { return VNS_Login("localhost", port, "admin", "x", &info) != -1; }},
        {"port 0", [&] { return VNS_Login("127.0.0.1", 0, "admin", "x", &info) != -1; }},
        {"no user", [&] { return VNS_Login("127.0.0.1", port, nullptr, "x", &info) != -1; }},
        {"no record", [&] { return VNS_Login("127.0.0.1", port, "admin", "x", nullptr) != -1; }},
        {"connect time 0", [] { return VNS_SetConnectTime(0, 0) == VNS_TRUE; }},
        {"environment 2", [] { return VNS_SetNetworkEnvironment(2) == VNS_TRUE; }},
        {"look-up without name or serial",
         [&] {
             char address[VNS_RESOLVE_ADDRESS_LEN];
             unsigned devicePort = 0;
             return VNS_GetDeviceIPByResolveSvr("127.0.0.1", resolver.Port(), nullptr, 0, nullptr, 0, address,
                                                &devicePort) == VNS_TRUE;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(c.call());
        // Reading the error after every case shows each rejected call sets it afresh.
        EXPECT_EQ(VNS_GetLastError(), static_cast<unsigned>(VNS_ERR_PARAMETER));
    }
    // Environment 1 is accepted where 2 was not.
    EXPECT_TRUE(VNS_SetNetworkEnvironment(1));
    EXPECT_TRUE(devices.Requests().empty()) << "nothing was contacted";
}

TEST_F(DeviceClient, LastErrorIsPerThread)
{
    ASSERT_EQ(Login(1, "wrong"), -1);
    ASSERT_EQ(VNS_GetLastError(), static_cast<unsigned>(VNS_ERR_PASSWORD));
    // The other thread fails on port 0 with a parameter error, while the main thread's earlier
    // password error must survive it.
    unsigned other = 99;
    std::thread([&] {
        VNS_DEVICE_INFO info;
        VNS_Login("127.0.0.1", 0, "admin", "x", &info);
        other = VNS_GetLastError();
    }).join();
    EXPECT_EQ(other, static_cast<unsigned>(VNS_ERR_PARAMETER));
    EXPECT_EQ(VNS_GetLastError(), static_cast<unsigned>(VNS_ERR_PASSWORD));
}

TEST_F(DeviceClient, PeerFaultsAndBadAnswers)
{
    // A server with a do-nothing handler, used only to obtain a real port. After Stop, connects to
    // that port fail, which is the "nothing listens" case.
    StandinNet::CFrameServer silent([](const auto&) {});
    ASSERT_TRUE(silent.Start());
    const std::uint16_t closedPort = silent.Port();
    silent.Stop(); // nothing listens there any more

    struct Case {
        const char* what;
        std::function<int()> login;
        unsigned error;
    };
    // Each case must fail with its own error within 2 s, well under kConnectMs, so no case waits
    // out the full limit.
    const std::vector<Case> cases = {
        {"nothing listens",
         [&] {
             VNS_DEVICE_INFO info;
             return VNS_Login("127.0.0.1", closedPort, "admin", "x", &info);
         },
         VNS_ERR_CONNECT},
        {"device type over 16 bits", [&] { return Login(2); }, VNS_ERR_DATA},
        {"channel count over a byte",
         [&] {
             VNS_DEVICE_INFO info;
             return VNS_Login("127.0.0.1", wideDevices->PortOf(4), "admin", "Pass-4", &info);
         },
         VNS_ERR_DATA},
        {"refused", [&] {
             // Set inside the lambda because the loop clears faults before running each case.
             devices.SetFault(1, DeviceFault::Make(DeviceFault::Kind::Refuse));
             return Login(1);
         },
         VNS_ERR_REFUSED},
        {"answer later than the connect time",
         [&] {
             // A 3 s delay against an 800 ms limit: the log-in should give up after about 0.8 s
             // with a time-out, inside the 2 s bound.
             devices.SetFault(1, DeviceFault::Make(DeviceFault::Kind::Delay, std::chrono::milliseconds(3000)));
             VNS_SetConnectTime(800, 1);
             return Login(1);
         },
         VNS_ERR_TIMEOUT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Faults and the 10 s limit are reset before each case, so a fault or short limit set
        // inside one lambda applies to that case only.
        devices.ClearFaults();
        ASSERT_TRUE(VNS_SetConnectTime(kConnectMs, 1));
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(c.login(), -1);
        EXPECT_EQ(VNS_GetLastError(), c.error);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2)) << "bounded by the connect time";
    }
    devices.ClearFaults();
    // The device whose type overflowed is expected to keep no session after its answer was
    // rejected.
    EXPECT_EQ(devices.SessionCount(2), 0);
}

TEST_F(DeviceClient, ResolveServerAnswersByNameOrSerialNumber)
{
    char address[VNS_RESOLVE_ADDRESS_LEN];
    unsigned port = 0;
    const std::string name = "Camera 3";
    const std::string serial = "SN3";
    const auto* pName = reinterpret_cast<const unsigned char*>(name.c_str());
    const auto* pSerial = reinterpret_cast<const unsigned char*>(serial.c_str());

    // Lengths count characters without the terminator: 3 for "SN3", 8 for "Camera 3". The serial
    // goes in the serial slot, the name in the name slot.
    ASSERT_TRUE(VNS_GetDeviceIPByResolveSvr("127.0.0.1", resolver.Port(), nullptr, 0, pSerial, 3, address, &port));
    EXPECT_STREQ(address, "127.0.0.1");
    EXPECT_EQ(port, devices.PortOf(3));
    port = 0;
    ASSERT_TRUE(VNS_GetDeviceIPByResolveSvr("127.0.0.1", resolver.Port(), pName, 8, nullptr, 0, address, &port));
    EXPECT_EQ(port, devices.PortOf(3));
    // A name is asked for by name only.
    EXPECT_FALSE(VNS_GetDeviceIPByResolveSvr("127.0.0.1", resolver.Port(), pSerial, 3, nullptr, 0, address, &port));
    // A serial passed in the name slot finds nothing.
    EXPECT_EQ(VNS_GetLastError(), static_cast<unsigned>(VNS_ERR_NOT_FOUND));

    struct Case {
        DeviceFault fault;
        unsigned error;
    };
    // Each resolver fault maps to one error: a dropped connection to a receive error, a refusal to
    // refused, and a 3 s delay to a time-out.
    for (const Case& c : {Case{DeviceFault::Make(DeviceFault::Kind::DropConnection), VNS_ERR_RECEIVE},
                          Case{DeviceFault::Make(DeviceFault::Kind::Refuse), VNS_ERR_REFUSED},
                          Case{DeviceFault::Make(DeviceFault::Kind::Delay, std::chrono::milliseconds(3000)),
                               VNS_ERR_TIMEOUT}}) {
        resolver.SetFault(c.fault);
        // Only the late answer needs a limit shorter than its delay.
        ASSERT_TRUE(VNS_SetConnectTime(c.error == VNS_ERR_TIMEOUT ? 800 : kConnectMs, 1));
        EXPECT_FALSE(
            VNS_GetDeviceIPByResolveSvr("127.0.0.1", resolver.Port(), pName, 8, nullptr, 0, address, &port));
        EXPECT_EQ(VNS_GetLastError(), c.error);
    }
    // A default DeviceFault clears the resolver's fault for later tests.
    resolver.SetFault(DeviceFault());
}

TEST_F(DeviceClient, ProbeRecordsCallsWithoutPasswords)
{
    StandinProbe::ScopedProbe probe;
    // These values differ from the fixture's, so the record shows these calls' own arguments.
    VNS_SetConnectTime(15000, 0);
    VNS_SetNetworkEnvironment(0);
    const int handle = Login(1);
    ASSERT_GE(handle, 0);
    VNS_Logout(handle);
    const std::string port = std::to_string(devices.PortOf(1));
    // The log-in entry holds address, port and user, but no password.
    EXPECT_EQ(StandinProbe::Entries(),
              (std::vector<std::string>{"VexaNetSDK::VNS_SetConnectTime(15000, 0)",
                                        "VexaNetSDK::VNS_SetNetworkEnvironment(0)",
                                        "VexaNetSDK::VNS_Login(127.0.0.1, " + port + ", admin)",
                                        "VexaNetSDK::VNS_Logout(" + std::to_string(handle) + ")"}));

    // With the log-in failure injected, -1 comes back and device 1 keeps no session.
    StandinProbe::InjectFailure("VexaNetSDK::VNS_Login");
    EXPECT_EQ(Login(1), -1);
    EXPECT_EQ(devices.SessionCount(1), 0);
}

// A listener on 127.0.0.1 that never accepts, its queue filled: a further
// connect to it gets no answer and waits for its time-out.
class CFullListener {
public:
    CFullListener()
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        // Backlog 0 makes the accept queue as short as the kernel allows. How many connects fill
        // it varies between systems, hence the loop that follows.
        if (m_fd < 0 || ::bind(m_fd, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(m_fd, 0) != 0 ||
            ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        m_port = ntohs(address.sin_port);
        // Connected (queued, never accepted) until one is left unanswered.
        for (int i = 0; i < 16; ++i) {
            // Non-blocking, so connect returns at once and completion is checked separately.
            const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
            m_queued.push_back(fd);
            (void)::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
            // Waits up to 100 × 5 ms = 0.5 s for the handshake; getpeername succeeds only on a
            // connected socket.
            for (int wait = 0; wait < 100 && !Established(fd); ++wait)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            // The first connect that does not complete shows the queue is full. m_full is set only
            // here, so after 16 completed connects Port stays 0.
            if (!Established(fd)) {
                m_full = true;
                ::close(fd); // not to be taken for a connect of the test's
                m_queued.pop_back();
                break;
            }
        }
    }
    ~CFullListener()
    {
        for (int fd : m_queued)
            ::close(fd);
        if (m_fd >= 0)
            ::close(m_fd);
    }
    // 0 tells the test that no full queue was reached.
    std::uint16_t Port() const { return m_full ? m_port : 0; }

private:
    static bool Established(int fd)
    {
        sockaddr_in peer{};
        socklen_t length = sizeof peer;
        return ::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &length) == 0;
    }

    int m_fd = -1;
    std::uint16_t m_port = 0;
    bool m_full = false;
    std::vector<int> m_queued;
};

using lwtest::ConnectingTo;

// Waits (bounded) until `ready`.
bool Until(const std::function<bool()>& ready)
{
    // Bounded at 10 s; ready() is checked once more on return, so a condition met right at the
    // deadline still counts.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!ready() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return ready();
}

// Counts requests of the given kind that the simulator logged with the outcome "delayed".
int Delayed(const std::vector<sitesim::DeviceRequest>& requests, sitesim::DeviceRequest::Kind kind)
{
    int count = 0;
    for (const sitesim::DeviceRequest& request : requests)
        count += request.kind == kind && request.outcome == "delayed" ? 1 : 0;
    return count;
}

// The quit: a call that waits for its peer ends at once when the SDK is told
// to stop waiting, with VNS_ERR_ABORTED, while the peer still holds its
// answer (held for far longer than the test, and the call's own limit is
// far away too). From then on nothing reaches a peer but a log-out, which
// ends at once; after the last clean-up the SDK waits for peers again.
TEST_F(DeviceClient, AbortAllEndsEveryWaitForAPeer)
{
    // A 30 s limit and a one-hour hold ensure that only the abort can end each wait within the
    // test.
    constexpr unsigned kFarMs = 30000;
    const auto held = std::chrono::hours(1);
    CFullListener full;
    ASSERT_NE(full.Port(), 0) << "no listener whose queue is full";
    const std::string name = "Camera 3";
    const auto* pName = reinterpret_cast<const unsigned char*>(name.c_str());

    struct Case {
        const char* what;
        std::function<void()> hold;
        std::function<bool()> call; // true when it succeeded
        std::function<bool()> waiting;
    };
    // Filled in by the capability case's hold, which logs in before setting its fault.
    int session = -1;
    const std::vector<Case> cases = {
        {"a log-in whose device holds its answer",
         [&] { devices.SetFault(1, DeviceFault::Make(DeviceFault::Kind::Delay, held)); },
         [&] { return Login(1) != -1; },
         [&] { return Delayed(devices.Requests(), sitesim::DeviceRequest::Kind::Login) == 1; }},
        {"a log-in whose device never takes the connection",
         [] {},
         [&] {
             VNS_DEVICE_INFO info;
             return VNS_Login("127.0.0.1", full.Port(), "admin", "x", &info) != -1;
         },
         [&] { return ConnectingTo(full.Port()); }},
        {"a look-up whose resolve server holds its answer",
         [&] { resolver.SetFault(DeviceFault::Make(DeviceFault::Kind::Delay, held)); },
         [&] {
             char address[VNS_RESOLVE_ADDRESS_LEN];
             unsigned port = 0;
             return VNS_GetDeviceIPByResolveSvr("127.0.0.1", resolver.Port(), pName, 8, nullptr, 0, address, &port) ==
                    VNS_TRUE;
         },
         [&] { return Delayed(resolver.Requests(), sitesim::DeviceRequest::Kind::Resolve) == 1; }},
        {"a capability request whose device holds its answer",
         [&] {
             // Logs in before the fault is set, so only the later capability request is held.
             session = Login(3);
             sitesim::AbilityFault fault = sitesim::AbilityFault::Make(sitesim::AbilityFault::Kind::Delay);
             fault.delay = held;
             devices.SetAbilityFault(3, fault);
         },
         [&] {
             // 64 KiB buffer for the capability document.
             std::vector<char> document(64 * 1024);
             return VNS_GetDeviceAbility(session, VNS_ABILITY_BASIC, nullptr, 0, document.data(),
                                         static_cast<unsigned>(document.size())) == VNS_TRUE;
         },
         [&] { return devices.AbilityRequests().size() == 1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(VNS_SetConnectTime(kFarMs, 1));
        c.hold();
        // Atomic because the call thread writes these and the test thread reads them after join.
        // They start at success so a call that never returns a result cannot pass the checks.
        std::atomic<bool> succeeded{true};
        std::atomic<unsigned> error{VNS_NOERROR};
        std::thread call([&] {
            succeeded = c.call();
            error = VNS_GetLastError();
        });
        // Aborting only after the peer has logged the request shows the call was really waiting.
        // EXPECT rather than ASSERT still aborts and joins the thread if no wait was seen.
        const bool waiting = Until(c.waiting);
        EXPECT_TRUE(waiting) << "the call never waited for its peer";
        EXPECT_TRUE(VNS_AbortAll());
        call.join();
        EXPECT_FALSE(succeeded.load());
        EXPECT_EQ(error.load(), static_cast<unsigned>(VNS_ERR_ABORTED));
        // A new start waits for peers again.
        devices.ClearFaults();
        resolver.SetFault(DeviceFault());
        devices.ClearRequests();
        resolver.ClearRequests();
        devices.ClearAbilityRequests();
        ASSERT_TRUE(VNS_Cleanup());
        ASSERT_TRUE(VNS_Init());
    }

    // After the abort: a log-in fails at once without reaching its device;
    // a log-out tells the device and releases the handle without an answer.
    ASSERT_TRUE(VNS_SetConnectTime(kFarMs, 1));
    // Logged in before the abort, so the abort can be tried on a live handle.
    const int handle = Login(1);
    ASSERT_GE(handle, 0);
    // Cleared so that only traffic after the abort is counted below.
    devices.ClearRequests();
    ASSERT_TRUE(VNS_AbortAll());
    EXPECT_EQ(Login(3), -1);
    EXPECT_EQ(VNS_GetLastError(), static_cast<unsigned>(VNS_ERR_ABORTED));
    // The log-out returns false with the aborted error, yet it still tells the device and releases
    // the handle, as the session count and the user-id error below show.
    EXPECT_FALSE(VNS_Logout(handle));
    EXPECT_EQ(VNS_GetLastError(), static_cast<unsigned>(VNS_ERR_ABORTED));
    EXPECT_TRUE(Until([&] { return devices.SessionCount(1) == 0; }));
    const std::vector<sitesim::DeviceRequest> requests = devices.Requests();
    ASSERT_EQ(requests.size(), 1u) << "only the log-out reached a device";
    EXPECT_EQ(requests[0].kind, sitesim::DeviceRequest::Kind::Logout);
    EXPECT_EQ(requests[0].deviceId, 1);
    EXPECT_FALSE(VNS_Logout(handle));
    EXPECT_EQ(VNS_GetLastError(), static_cast<unsigned>(VNS_ERR_USER_ID));

    // After clean-up and init, log-ins wait for peers again and succeed.
    ASSERT_TRUE(VNS_Cleanup());
    ASSERT_TRUE(VNS_Init());
    EXPECT_GE(Login(3), 0);
    ASSERT_TRUE(VNS_Cleanup());
    // Aborting with the SDK not initialised fails with the no-init error.
    EXPECT_FALSE(VNS_AbortAll());
    EXPECT_EQ(VNS_GetLastError(), static_cast<unsigned>(VNS_ERR_NOINIT));
    ASSERT_TRUE(VNS_Init()); // for TearDown
}

} // namespace
