// Device-login waiting against the simulated devices: one log-in behind the
// wait dialog or on the caller's thread, and several asynchronous log-ins
// waited for together, with cancelling.

#include "DeviceTestSite.h"

#include "controller/Public/DeviceLoginWaitEx.h"
#include "controller/Public/DeviceLoginWaitManager.h"
#include "logical/PhysicalResource/EncDeviceManager.h"
#include "logical/PhysicalResource/Server/CVRServer.h"
#include "logical/PhysicalResource/Server/CVRServerManager.h"
#include "logical/PhysicalResource/Server/NVRServer.h"
#include "logical/PhysicalResource/Server/NVRServerManager.h"
#include "tests/logical/Common/AssertRecorder.h"

#include <CorvelGUIToolkit/ModalScript.h>
#include <VexaNetSDK/VexaNetSDK.h>

#include <QDialog>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <chrono>

namespace {

using namespace lwtest;
using namespace ParkingLot;
using CorvelGUIToolkit::CModalScript;
using Request = CDeviceLoginWaitEx::LoginRequest;
using Result = CDeviceLoginWaitManager::LoginResult;

// Resets the scripted modal answers before each test and checks afterwards that every answer
// pushed was used.
class DeviceLoginWaitTest : public ::testing::Test {
protected:
    void SetUp() override { CModalScript::Reset(); }
    void TearDown() override
    {
        // A count above zero means a dialog the test scripted never opened.
        EXPECT_EQ(CModalScript::PendingCount(), 0);
        CModalScript::Reset();
        // The pool threads end here, and with them the per-thread state the
        // device SDK's crypto library keeps (else reported as leaked at exit).
        QThreadPool::globalInstance()->waitForDone();
    }

    // Keeps the site's direct-login address, port and user and replaces only the password. The
    // device stays reachable, but its log-in can be refused.
    std::shared_ptr<CEncDevice> AddWithPassword(int deviceId, const std::string& password)
    {
        tessel::LoginParam param = site.DirectLogin(deviceId);
        param.password = password;
        return site.AddEncDevice(deviceId, param);
    }

    // The wait dialog runs its real modal loop until the log-in ends it.
    static void ScriptDialogUntilDone()
    {
        // The handler calls the base QDialog::exec, so the real modal loop runs and only the end
        // of the log-in closes it. Each log-in behind the dialog needs one handler pushed.
        CModalScript::PushHandler([](QDialog* d) { return d->QDialog::exec(); });
    }

    CDeviceTestSite site;
    // The text given here is what the transcript later shows as the dialog's text.
    CDeviceLoginWaitEx::WaitDialogParam dialog{nullptr, QStringLiteral(":/ParkingLot/Images/ParkingLot/Loading.gif"),
                                               QStringLiteral("Processing...")};
};

TEST_F(DeviceLoginWaitTest, DialogLoginsEndWithTheirResult)
{
    site.AddEncDevice(site::kCamera);
    AddWithPassword(site::kEncoder, "wrong");
    struct Case {
        const char* what;
        int id;
        bool loggedIn;
        int module;
        int code;
    };
    // The second case finds the camera already logged in. The session count of 1 at the end shows
    // that no second session was opened.
    const std::vector<Case> cases = {
        {"a device that logs in", site::kCamera, true, 0, 0},
        {"already logged in: its handle at once", site::kCamera, true, 0, 0},
        {"a wrong password", site::kEncoder, false, 1, VNS_ERR_PASSWORD},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptDialogUntilDone();
        // The last two fields are the error module and code, which the log-in writes back. The
        // unknown case below shows they are left unchanged when nothing is tried.
        Request request{c.id, tessel::Device::EncodeDevice, 0, 0};
        CDeviceLoginWaitEx wait;
        const int handle = wait.LoginWithWaitDialog(request, dialog);
        EXPECT_EQ(handle >= 0, c.loggedIn);
        EXPECT_EQ(request.errorModule, c.module);
        EXPECT_EQ(request.errorCode, c.code);
        // The last transcript entry is this iteration's dialog. Accepted means the finished log-in
        // closed it, even for the refused password.
        const CorvelGUIToolkit::ModalRecord shown = CModalScript::Transcript().last();
        EXPECT_EQ(shown.dialogClass, QStringLiteral("CorvelGUIToolkit::CChaseDialog"));
        EXPECT_EQ(shown.text, QStringLiteral("Processing..."));
        EXPECT_EQ(shown.result, QDialog::Accepted) << "closed by the end of the log-in";
    }
    EXPECT_EQ(site.Devices().SessionCount(site::kCamera), 1);
}

TEST_F(DeviceLoginWaitTest, ADialogThatEndsEarlyStillWaitsForTheLogin)
{
    // The 300 ms delay outlasts the dialog, which answers Rejected at once. The call still returns
    // a valid handle, so it keeps waiting for the log-in after the dialog ends.
    site.Devices().SetFault(site::kCamera, sitesim::DeviceFault::Make(sitesim::DeviceFault::Kind::Delay,
                                                                      std::chrono::milliseconds(300)));
    site.AddEncDevice(site::kCamera);
    CModalScript::PushAnswer(QDialog::Rejected);
    Request request{site::kCamera, tessel::Device::EncodeDevice, 0, 0};
    CDeviceLoginWaitEx wait;
    EXPECT_GE(wait.LoginWithWaitDialog(request, dialog), 0);
    // Clears the delay so that the site's later use in TearDown is not slowed.
    site.Devices().ClearFaults();
}

TEST_F(DeviceLoginWaitTest, NoWaitLoginOnTheCallersThread)
{
    site.AddEncDevice(site::kCamera);
    Request request{site::kCamera, tessel::Device::EncodeDevice, 0, 0};
    CDeviceLoginWaitEx wait;
    EXPECT_GE(wait.LoginNoWait(request), 0);

    // An id the site does not have returns -1 and leaves the preset error pair 3 and 4 untouched.
    Request unknown{4242, tessel::Device::EncodeDevice, 3, 4};
    EXPECT_EQ(CDeviceLoginWaitEx().LoginNoWait(unknown), -1);
    EXPECT_EQ(unknown.errorModule, 3) << "left as it was";
    EXPECT_EQ(unknown.errorCode, 4);

    // An event-server category is not handled by LoginNoWait. It returns -1 and raises one
    // assertion, whose recorded text is compared.
    AssertRecorder asserts;
    Request eventServer{1, tessel::Device::EventServer, 0, 0};
    EXPECT_EQ(CDeviceLoginWaitEx().LoginNoWait(eventServer), -1);
    EXPECT_EQ(asserts.Texts(), std::vector<std::string>{"0"});
}

// CVRs and NVRs log in through their managers like encoding devices, with
// their error pairs, behind the dialog and on the caller's thread.
TEST_F(DeviceLoginWaitTest, RecordersLogInThroughTheWaiting)
{
    // Builds a recorder configuration from the simulated device's direct-login address, port and
    // user name, with the given password.
    const auto config = [this](int deviceId, int type, const std::string& password) {
        const tessel::LoginParam login = site.DirectLogin(deviceId);
        ServerConfigStruct c;
        c.base.serverId = deviceId;
        c.base.serverType = type;
        c.base.name = "Recorder";
        c.base.address = login.address;
        c.port = login.port;
        c.userName = login.userName;
        c.password = password;
        return c;
    };
    // A third recorder entry under its own id, with the NVR's address and a wrong password.
    constexpr int kWrongNvr = 4711;
    CCVRServerManager::Instance().Add(
        static_cast<unsigned>(site::kCvr),
        std::make_shared<CCVRServer>(config(site::kCvr, tessel::Device::CVRServer, site.Description(site::kCvr).password),
                                     std::vector<CCVRServer::NetInfo>{}));
    CNVRServerManager::Instance().Add(
        static_cast<unsigned>(site::kNvr),
        std::make_shared<CNVRServer>(config(site::kNvr, tessel::Device::NVRServer, site.Description(site::kNvr).password),
                                     std::vector<CNVRServer::NetInfo>{}));
    ServerConfigStruct wrong = config(site::kNvr, tessel::Device::NVRServer, "wrong");
    wrong.base.serverId = kWrongNvr;
    CNVRServerManager::Instance().Add(static_cast<unsigned>(kWrongNvr),
                                      std::make_shared<CNVRServer>(wrong, std::vector<CNVRServer::NetInfo>{}));

    struct Case {
        const char* what;
        int id;
        int category;
        // A handle of 1 accepts any handle of 0 or more; -1 demands exactly -1.
        int handle; // 1: any valid handle
        int module;
        int code;
    };
    const std::vector<Case> cases = {
        {"a CVR", site::kCvr, tessel::Device::CVRServer, 1, 0, 0},
        {"an NVR", site::kNvr, tessel::Device::NVRServer, 1, 0, 0},
        {"an NVR with a wrong password", kWrongNvr, tessel::Device::NVRServer, -1, 1, VNS_ERR_PASSWORD},
        {"an unknown CVR", 999, tessel::Device::CVRServer, -1, 0, 0},
        {"an unknown NVR", 999, tessel::Device::NVRServer, -1, 0, 0},
    };
    // Every case runs twice, so the second CVR log-in finds the first session still open.
    for (const bool withDialog : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (withDialog ? " behind the dialog" : " without dialog"));
            Request request{c.id, c.category, 0, 0};
            CDeviceLoginWaitEx wait;
            int handle = -1;
            if (withDialog) {
                ScriptDialogUntilDone();
                handle = wait.LoginWithWaitDialog(request, dialog);
            } else {
                handle = wait.LoginNoWait(request);
            }
            if (c.handle == -1)
                EXPECT_EQ(handle, -1);
            else
                EXPECT_GE(handle, 0);
            EXPECT_EQ(request.errorModule, c.module);
            EXPECT_EQ(request.errorCode, c.code);
        }
    }
    EXPECT_EQ(site.Devices().SessionCount(site::kCvr), 1) << "the second log-in found it logged in";
    // Once the site settles, clearing the managers logs both recorders out, and their session
    // counts drop to 0.
    site.Settle();
    CCVRServerManager::Instance().Clear();
    CNVRServerManager::Instance().Clear();
    EXPECT_EQ(site.Devices().SessionCount(site::kCvr), 0);
    EXPECT_EQ(site.Devices().SessionCount(site::kNvr), 0);
}

TEST_F(DeviceLoginWaitTest, SeveralLoginsAreWaitedForTogether)
{
    std::shared_ptr<CEncDevice> camera = site.AddEncDevice(site::kCamera);
    AddWithPassword(site::kEncoder, "wrong");
    std::shared_ptr<CEncDevice> shared = site.AddEncDevice(site::kSharedA);
    int module = 0, code = 0;
    // Logged in beforehand, so the manager must hand back this existing handle without starting a
    // wait.
    const int sharedHandle = shared->SynchLogin(module, code);
    ASSERT_GE(sharedHandle, 0);

    CDeviceLoginWaitManager manager;
    // Lists of unequal length, or empty ones, are refused before anything starts.
    EXPECT_FALSE(manager.MultiNoWaitLogin({1, 2}, {tessel::Device::EncodeDevice}));
    EXPECT_FALSE(manager.MultiNoWaitLogin({}, {}));

    // Five ids: a camera that logs in, an encoder with a wrong password, an unknown id, a device
    // already logged in, and id 9 asked for as an NVR that this test never registers.
    const QList<unsigned> ids{site::kCamera, site::kEncoder, 4242, site::kSharedA, 9};
    const QList<int> categories{tessel::Device::EncodeDevice, tessel::Device::EncodeDevice,
                                tessel::Device::EncodeDevice, tessel::Device::EncodeDevice, tessel::Device::NVRServer};
    ASSERT_TRUE(manager.MultiNoWaitLogin(qMakePair(ids, categories)));
    // Only the camera and the encoder start asynchronous log-ins. The other three are answered at
    // once.
    EXPECT_EQ(manager.GetWaitCount(), 2);
    // While the two waits are open, a second batch is refused.
    EXPECT_FALSE(manager.MultiNoWaitLogin(ids, categories)) << "a wait is still open";

    manager.WaitAll();
    EXPECT_EQ(manager.GetWaitCount(), 0);
    QList<Result> results;
    manager.GetResults(results);
    ASSERT_EQ(results.size(), 5);
    // Returns a default Result when no result carries the id.
    auto find = [&](int id) {
        for (const Result& r : results) {
            if (r.id == id)
                return r;
        }
        return Result{};
    };
    EXPECT_EQ(find(site::kCamera).loginHandle, camera->GetLoginHandle());
    EXPECT_GE(find(site::kCamera).loginHandle, 0);
    EXPECT_EQ(find(site::kEncoder).loginHandle, -1);
    EXPECT_EQ(find(site::kEncoder).errorModule, 1);
    EXPECT_EQ(find(site::kEncoder).errorCode, VNS_ERR_PASSWORD);
    // An unknown encoding device reports error code 106, while the unknown NVR id 9 below leaves
    // the code at 0.
    EXPECT_EQ(find(4242).errorCode, 106);
    EXPECT_EQ(find(site::kSharedA).loginHandle, sharedHandle) << "logged in already: no wait";
    EXPECT_EQ(find(9).loginHandle, -1);
    EXPECT_EQ(find(9).errorCode, 0);
    // Every id gets a result, including the three answered without a wait.
    EXPECT_EQ(manager.GetResultCount(), 5);
}

TEST_F(DeviceLoginWaitTest, CancellingEndsOpenWaits)
{
    // The 500 ms delay keeps the wait open while CancelWait runs.
    site.Devices().SetFault(site::kCamera, sitesim::DeviceFault::Make(sitesim::DeviceFault::Kind::Delay,
                                                                      std::chrono::milliseconds(500)));
    site.AddEncDevice(site::kCamera);
    CDeviceLoginWaitManager manager;
    ASSERT_TRUE(manager.MultiNoWaitLogin({site::kCamera}, {tessel::Device::EncodeDevice}));
    EXPECT_EQ(manager.GetWaitCount(), 1);
    // Cancelling ends the open wait at once. Its result gets module 0 and code 51, and
    // GetFirstHandle returns -1 without blocking.
    manager.CancelWait();
    EXPECT_EQ(manager.GetWaitCount(), 0);
    EXPECT_EQ(manager.GetFirstHandle(), -1) << "returns at once";
    QList<Result> results;
    manager.GetResults(results);
    ASSERT_EQ(results.size(), 1);
    EXPECT_EQ(results[0].errorModule, 0);
    EXPECT_EQ(results[0].errorCode, 51);

    // The log-in that was let go still ends, and no longer counts.
    ASSERT_TRUE(site.Settle());
    EXPECT_EQ(manager.GetResultCount(), 1);
    site.Devices().ClearFaults();
}

// The quit while a log-in waits for a device that answers late (the hook
// the console's quit calls): the wait ends at once as a cancelled one, the
// device's later answer changes nothing, and nothing is started afterwards.
// A process of its own: the quit is for good.
class DeviceLoginWaitQuitTest : public DeviceLoginWaitTest {};

TEST_F(DeviceLoginWaitQuitTest, TheQuitEndsTheOpenWaits)
{
    site.Devices().SetFault(site::kCamera, sitesim::DeviceFault::Make(sitesim::DeviceFault::Kind::Delay,
                                                                      std::chrono::milliseconds(500)));
    site.AddEncDevice(site::kCamera);
    site.AddEncDevice(site::kEncoder);
    CDeviceLoginWaitManager manager;
    ASSERT_TRUE(manager.MultiNoWaitLogin({site::kCamera}, {tessel::Device::EncodeDevice}));
    // Called on the class, not on the manager, yet it ends this manager's open wait in the same
    // way a cancel does, with code 51.
    CDeviceLoginWaitManager::AbandonWaits();
    EXPECT_EQ(manager.GetWaitCount(), 0);
    EXPECT_EQ(manager.GetFirstHandle(), -1);
    QList<Result> results;
    manager.GetResults(results);
    ASSERT_EQ(results.size(), 1);
    EXPECT_EQ(results[0].errorCode, 51);

    // The device answers; the log-in it ends no longer counts.
    ASSERT_TRUE(site.Settle());
    EXPECT_EQ(manager.GetResultCount(), 1);
    // After the abandon, a new batch is refused even for a device with no delay, and no result is
    // added.
    EXPECT_FALSE(manager.MultiNoWaitLogin({site::kEncoder}, {tessel::Device::EncodeDevice}));
    EXPECT_EQ(manager.GetResultCount(), 1);
    site.Devices().ClearFaults();
}

} // namespace
