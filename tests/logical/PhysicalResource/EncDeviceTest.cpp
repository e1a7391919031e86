// Encoding devices and their manager against the simulated devices:
// asynchronous and waiting log-ins, log-out, status, elements, updates, and
// the notifications on the notification loop.

#include "DeviceTestSite.h"

#include "logical/Common/InterfaceSet.h"
#include "logical/DeviceWorkThread.h"
#include "logical/PhysicalResource/Channel.h"
#include "logical/PhysicalResource/EncDeviceManager.h"
#include "logical/PhysicalResource/PhysiAlarmInput.h"
#include "tests/logical/Common/AssertRecorder.h"

#include <Plinth/Error.h>
#include <Plinth/Task.h>
#include <TestSupport/EventLoops.h>
#include <VexaNetSDK/VexaNetSDK.h>

#include <gtest/gtest.h>

#include <future>

namespace {

using namespace lwtest;
using namespace ParkingLot;
using sitesim::DeviceRequest;

// Each test gets a fresh site, so the SDK, threads and manager start and stop per test. recorder
// is declared after site, so it is destroyed first. TearDown runs before member destruction and
// detaches recorder from every device still in the manager while it is alive.
class EncDeviceTest : public ::testing::Test {
protected:
    CDeviceTestSite site;
    CEncDeviceRecorder recorder;

    // Registers the device in the manager through the site, so TearDown later finds it and
    // detaches the recorder.
    std::shared_ptr<CEncDevice> Observed(int deviceId)
    {
        std::shared_ptr<CEncDevice> device = site.AddEncDevice(deviceId);
        device->AddObserver(&recorder);
        return device;
    }
    void TearDown() override
    {
        // Settling first lets queued notifications reach the recorder before it is removed.
        site.Settle();
        std::vector<std::shared_ptr<CEncDevice>> devices;
        CEncDeviceManager::Instance().GetAll(devices);
        for (auto& device : devices)
            device->RemoveObserverAndWait(&recorder);
    }
};

TEST_F(EncDeviceTest, AsynchronousLoginStoresTheAnswerAndNotifiesOnTheNotifyLoop)
{
    std::shared_ptr<CEncDevice> device = Observed(site::kCamera);
    // Login(false) returns before the log-in completes; Settle waits until the result is stored
    // and the notification has been delivered.
    ASSERT_TRUE(device->Login(false));
    ASSERT_TRUE(site.Settle());

    EXPECT_TRUE(device->IsLoggedIn());
    EXPECT_GE(device->GetLoginHandle(), 0);
    EXPECT_EQ(device->GetDeviceType(), 5);
    EXPECT_EQ(device->GetMultiStreamByte(), 7);
    EXPECT_EQ(device->GetDigitalStartChannel(), 33);
    EXPECT_EQ(device->GetLoginAddress(), "127.0.0.1");
    EXPECT_EQ(device->GetLoginPort(), site.Devices().PortOf(site::kCamera));
    EXPECT_EQ(site.Devices().SessionCount(site::kCamera), 1);

    // Exactly one notification, kind 2, the kind these tests see after each successful log-in.
    ASSERT_EQ(recorder.Kinds(), std::vector<int>{2});
    const tessel::IEncDeviceObserver::Param param = recorder.Params()[0];
    EXPECT_EQ(param.cmsId, 0);
    EXPECT_EQ(param.deviceId, site::kCamera);
    EXPECT_EQ(param.value1, -1);
    EXPECT_EQ(param.value4, 0);
    // NoneOn alone would also pass with no notifications; the size check above gives it meaning.
    EXPECT_TRUE(recorder.NoneOn(std::this_thread::get_id())) << "observers run on the notification loop";

    const tessel::EncDeviceStruct record = device->GetEncDeviceStruct();
    EXPECT_EQ(record.deviceCategory, 10001);
    EXPECT_EQ(record.deviceFamily, 1);
    EXPECT_EQ(record.deviceVariant, 0);
    EXPECT_EQ(record.loginHandle, device->GetLoginHandle());
    // The serial number and, below, the alarm input count come from the camera's entry in
    // DefaultDevices.
    EXPECT_EQ(record.serialNo, "LC0101-20240101-0001");
    EXPECT_EQ(record.reservedValue, 1);
    EXPECT_EQ(record.analogAlarmInCount, 2);
}

TEST_F(EncDeviceTest, FailedLoginKeepsWhatWasTriedAndTheError)
{
    tessel::LoginParam param = site.DirectLogin(site::kCamera);
    param.password = "wrong";
    std::shared_ptr<CEncDevice> device = site.AddEncDevice(site::kCamera, param);
    device->AddObserver(&recorder);
    // Login returns true even though this log-in will fail. The failure shows only after Settle,
    // as kind 3 and the stored error pair.
    ASSERT_TRUE(device->Login(true));
    ASSERT_TRUE(site.Settle());

    EXPECT_FALSE(device->IsLoggedIn());
    EXPECT_EQ(device->GetLoginAddress(), "127.0.0.1");
    EXPECT_EQ(device->GetLoginPort(), param.port);
    int module = -1, code = -1;
    device->GetLastLoginError(module, code);
    EXPECT_EQ(module, 1);
    EXPECT_EQ(code, VNS_ERR_PASSWORD);
    EXPECT_EQ(recorder.Kinds(), std::vector<int>{3});
}

TEST_F(EncDeviceTest, WaitingLoginReportsItsErrorPair)
{
    tessel::LoginParam wrong = site.DirectLogin(site::kEncoder);
    wrong.password = "wrong";
    std::shared_ptr<CEncDevice> bad = site.AddEncDevice(site::kEncoder, wrong);
    bad->AddObserver(&recorder);
    int module = 0, code = 0;
    // Cleared first so the check below cannot pass on an error left by earlier code.
    Plinth::Error::ClearLastError();
    // SynchLogin waits for the answer and returns -1 on failure. It fills the caller's pair and
    // also sets that pair as the last error.
    EXPECT_EQ(bad->SynchLogin(module, code), -1);
    EXPECT_EQ(module, 1);
    EXPECT_EQ(code, VNS_ERR_PASSWORD);
    EXPECT_EQ(Plinth::Error::GetLastError(), (Plinth::Error::ErrorCode{1, VNS_ERR_PASSWORD}));

    std::shared_ptr<CEncDevice> good = Observed(site::kCamera);
    // Preset to 5 so the checks after the second call show that the pair was not written.
    module = 5;
    code = 5;
    const int handle = good->SynchLogin(module, code);
    EXPECT_GE(handle, 0);
    // A logged-in device answers at once and leaves the caller's pair alone.
    EXPECT_EQ(good->SynchLogin(module, code), handle);
    EXPECT_EQ(module, 5);
    EXPECT_EQ(code, 5);
    ASSERT_TRUE(site.Settle());
    // Both devices report to the same recorder: kind 3 for the failed log-in, then kind 2.
    EXPECT_EQ(recorder.Kinds(), (std::vector<int>{3, 2}));
}

TEST_F(EncDeviceTest, LoginTaskForALoggedInDeviceIsDroppedWithoutNotice)
{
    std::shared_ptr<CEncDevice> device = Observed(site::kCamera);
    int module = 0, code = 0;
    const int handle = device->SynchLogin(module, code);
    ASSERT_GE(handle, 0);
    ASSERT_TRUE(site.Settle());
    // AssertRecorder collects the assertion texts raised while it lives; this repeated log-in is
    // expected to raise two of them.
    AssertRecorder asserts;
    ASSERT_TRUE(device->Login(false));
    ASSERT_TRUE(site.Settle());

    EXPECT_EQ(asserts.Texts(), (std::vector<std::string>{"0", "0"})) << "the task's and the completion's";
    EXPECT_EQ(recorder.Kinds(), std::vector<int>{2}) << "only the first log-in is told";
    EXPECT_EQ(device->GetLoginHandle(), handle);
    EXPECT_EQ(site.Devices().SessionCount(site::kCamera), 1);
}

TEST_F(EncDeviceTest, OverlappingLoginsLeaveOneSessionOpen)
{
    std::shared_ptr<CEncDevice> device = Observed(site::kCamera);
    // Both tasks run before the first result reaches the GUI thread, so both
    // log in; the replaced log-in must not stay open on the device.
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    // The waiting task occupies the worker thread, so both Login tasks queue behind it and run
    // back to back once released.
    CDeviceWorkThread::Instance().PostTask(Plinth::NewTask([released] { released.wait(); }));
    ASSERT_TRUE(device->Login(false));
    ASSERT_TRUE(device->Login(false));
    // Released only after both log-ins are queued; the task holds its own copy of the shared
    // future.
    release.set_value();
    ASSERT_TRUE(site.Settle());

    // Both log-ins notify, yet the simulator ends with one session, so the replaced log-in has
    // been ended.
    EXPECT_EQ(recorder.Kinds(), (std::vector<int>{2, 2}));
    EXPECT_TRUE(device->IsLoggedIn());
    EXPECT_EQ(site.Devices().SessionCount(site::kCamera), 1);
}

TEST_F(EncDeviceTest, ALoginWhoseResultCannotBeDeliveredIsEnded)
{
    std::shared_ptr<CEncDevice> device = Observed(site::kCamera);
    CInterfaceSet& set = CInterfaceSet::Instance();
    // Saved so it can be restored; with no dispatcher set, the log-in's result has no way to the
    // GUI thread.
    IMainThreadSynch* dispatcher = set.GetMainThreadSynch();
    set.SetMainThreadSynch(nullptr);
    AssertRecorder asserts;
    ASSERT_TRUE(device->Login(false));
    ASSERT_TRUE(site.Settle());
    set.SetMainThreadSynch(dispatcher);

    EXPECT_EQ(asserts.Texts(), std::vector<std::string>{"0"});
    EXPECT_FALSE(device->IsLoggedIn());
    EXPECT_TRUE(recorder.Kinds().empty());
    // The undeliverable log-in is ended on the device: no session remains and no notification was
    // sent.
    EXPECT_EQ(site.Devices().SessionCount(site::kCamera), 0);
}

TEST_F(EncDeviceTest, LogoutEndsTheSessionOnce)
{
    std::shared_ptr<CEncDevice> device = site.AddEncDevice(site::kCamera);
    int module = 0, code = 0;
    ASSERT_GE(device->SynchLogin(module, code), 0);

    // Logout(true) clears the handle at once. The second call must not send another logout
    // request, which the count of Logout entries in the simulator's request log checks.
    device->Logout(true);
    EXPECT_FALSE(device->IsLoggedIn()) << "the handle goes at once";
    device->Logout(true);
    ASSERT_TRUE(site.Settle());
    int logouts = 0;
    for (const DeviceRequest& r : site.Devices().Requests())
        logouts += r.kind == DeviceRequest::Kind::Logout;
    EXPECT_EQ(logouts, 1);
    EXPECT_EQ(site.Devices().SessionCount(site::kCamera), 0);
}

TEST_F(EncDeviceTest, OnlineStatusNotifiesOnlyChanges)
{
    std::shared_ptr<CEncDevice> device = Observed(site::kCamera);
    EXPECT_FALSE(device->IsOnline());
    EXPECT_EQ(device->GetStatusValue(), 1);
    struct Step {
        bool online;
        int value;
        std::vector<int> kinds; // all notifications so far
    };
    // Only a change of the online flag notifies. Going from 5 to 6 while online adds nothing,
    // going offline adds kind 1, and 7 to 8 while offline adds nothing. The value is stored on
    // every call.
    const std::vector<Step> steps = {
        {true, 5, {0}},
        {true, 6, {0}},
        {false, 7, {0, 1}},
        {false, 8, {0, 1}},
    };
    for (const Step& step : steps) {
        device->UpdateOnlineStatus(step.online, step.value);
        // Draining the notification loop suffices here, because these checks need only the
        // notifications to have run.
        ASSERT_TRUE(DrainNotifyLoop());
        EXPECT_EQ(device->IsOnline(), step.online);
        EXPECT_EQ(device->GetStatusValue(), step.value);
        EXPECT_EQ(recorder.Kinds(), step.kinds);
    }
    // The 7 is the first value AddEncDevice passes to the CEncDevice constructor; the log-in
    // notification in the first test carries 0 instead.
    EXPECT_EQ(recorder.Params().back().cmsId, 7);

    // Two disks; the fourth field is the state, read back below as 3 for the second disk. Setting
    // disk status notifies with kind 11.
    std::vector<DiskStatusStruct> disks{{1, 1000, 400, 0}, {2, 1000, 0, 3}};
    EXPECT_TRUE(device->SetDiskStatus(disks));
    ASSERT_TRUE(DrainNotifyLoop());
    EXPECT_EQ(recorder.Kinds().back(), 11);
    std::vector<DiskStatusStruct> out;
    EXPECT_TRUE(device->GetDiskStatus(out));
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[1].diskState, 3);
}

TEST_F(EncDeviceTest, ElementsOfTheSameIdAreUpdatedInPlace)
{
    std::shared_ptr<CEncDevice> device = site.AddEncDevice(site::kEncoder);
    auto first = std::make_shared<CChannel>(501, "Lane cam", 0, 1, 0, 0, std::vector<tessel::StorageMediumStruct>{},
                                            "IDX-501", -1, device);
    auto again = std::make_shared<CChannel>(501, "Lane cam renamed", 0, 2, 1, 0,
                                            std::vector<tessel::StorageMediumStruct>{}, "IDX-501", -1, device);
    EXPECT_TRUE(device->AddChannel(first));
    first->UpdateOnlineStatus(true, 0);
    // A second channel with id 501 is accepted but merged into the first object. Its name and
    // channel number change, while the online status set on the first object just before is kept.
    EXPECT_TRUE(device->AddChannel(again));

    std::vector<std::shared_ptr<CChannel>> channels;
    EXPECT_TRUE(device->GetChannels(channels));
    ASSERT_EQ(channels.size(), 1u);
    EXPECT_EQ(channels[0], first) << "the existing object stays";
    EXPECT_EQ(first->GetName(), "Lane cam renamed");
    EXPECT_EQ(first->GetChannelNo(), 2);
    EXPECT_TRUE(first->IsOnline());
    EXPECT_EQ(device->FindChannel(501), first);
    EXPECT_EQ(device->FindChannel(502), nullptr);

    auto input = std::make_shared<CPhysiAlarmInput>(601, 1, "Loop detector", 1, true, 1, -1, device);
    EXPECT_TRUE(device->AddAlarmInput(input));
    EXPECT_EQ(device->FindAlarmInput(601), input);
}

TEST_F(EncDeviceTest, UpdateEndsTheLoginOnlyWhenTheLoginParametersChange)
{
    std::shared_ptr<CEncDevice> device = site.AddEncDevice(site::kCamera);
    int module = 0, code = 0;
    ASSERT_GE(device->SynchLogin(module, code), 0);

    tessel::LoginParam same = device->GetLoginParam();
    auto renamed = std::make_shared<CEncDevice>(7, site::kCamera, "Renamed lane", same, "LC0101-20240101-0001", 1, 33,
                                                0, 0, 0, 1, 2, 0);
    // Same id and unchanged login parameters: the name is taken over and the session stays open.
    device->Update(renamed);
    EXPECT_EQ(device->GetName(), "Renamed lane");
    EXPECT_TRUE(device->IsLoggedIn());

    tessel::LoginParam other = same;
    other.password = "changed";
    auto changed = std::make_shared<CEncDevice>(7, site::kCamera, "Renamed lane", other, "LC0101-20240101-0001", 1,
                                                33, 0, 0, 0, 1, 2, 0);
    // A changed password ends the log-in before Update returns, so the session count is 0 without
    // settling.
    device->Update(changed);
    EXPECT_FALSE(device->IsLoggedIn());
    EXPECT_EQ(site.Devices().SessionCount(site::kCamera), 0) << "logged out synchronously";
    EXPECT_EQ(device->GetLoginParam().password, "changed");

    auto stranger = std::make_shared<CEncDevice>(7, 999, "Other", same, "X", 1, 33, 0, 0, 0, 1, 2, 0);
    // An update for another id (999) and a null update are both ignored, leaving the name
    // unchanged.
    device->Update(stranger);
    device->Update(nullptr);
    EXPECT_EQ(device->GetName(), "Renamed lane");
}

TEST_F(EncDeviceTest, ManagerRemovesAndClearsWithLogout)
{
    CEncDeviceManager& manager = CEncDeviceManager::Instance();
    std::shared_ptr<CEncDevice> camera = site.AddEncDevice(site::kCamera);
    std::shared_ptr<CEncDevice> encoder = site.AddEncDevice(site::kEncoder);
    camera->AddChannel(std::make_shared<CChannel>(501, "Lane cam", 0, 1, 0, 0,
                                                  std::vector<tessel::StorageMediumStruct>{}, "I", -1, camera));
    int module = 0, code = 0;
    ASSERT_GE(camera->SynchLogin(module, code), 0);
    ASSERT_GE(encoder->SynchLogin(module, code), 0);

    // Unknown ids are not removed, including -1 cast to unsigned.
    EXPECT_FALSE(manager.Remove(static_cast<unsigned>(-1)));
    EXPECT_FALSE(manager.Remove(4242));
    EXPECT_EQ(manager.FindBySerialNo("VE0102"), encoder);
    EXPECT_EQ(manager.FindBySerialNo("none"), nullptr);

    // Remove logs the device out, empties its channels and drops it from the manager in one call.
    EXPECT_TRUE(manager.Remove(site::kCamera));
    EXPECT_FALSE(camera->IsLoggedIn());
    EXPECT_EQ(site.Devices().SessionCount(site::kCamera), 0);
    std::vector<std::shared_ptr<CChannel>> channels;
    camera->GetChannels(channels);
    EXPECT_TRUE(channels.empty());
    EXPECT_EQ(manager.Get(site::kCamera), nullptr);

    // Add takes an empty pointer; Clear skips it with the assertion.
    EXPECT_TRUE(manager.Add(4243, nullptr));
    AssertRecorder asserts;
    // Clear raises one assertion for the null entry, logs the encoder out and leaves the manager
    // empty.
    manager.Clear();
    EXPECT_EQ(asserts.Texts(), std::vector<std::string>{"entry.second"});
    EXPECT_FALSE(encoder->IsLoggedIn());
    EXPECT_EQ(site.Devices().SessionCount(site::kEncoder), 0);
    std::vector<std::shared_ptr<CEncDevice>> all;
    // GetAll returns false when the manager holds nothing, so TearDown then detaches from no
    // device.
    EXPECT_FALSE(manager.GetAll(all));
}

TEST_F(EncDeviceTest, LoginOfADeviceTheManagerDoesNotHoldFails)
{
    auto loose = std::make_shared<CEncDevice>(7, 777, "Loose", site.DirectLogin(site::kCamera), "S", 1, 33, 0, 0, 0,
                                              1, 0, 0);
    AssertRecorder asserts;
    Plinth::Error::ClearLastError();
    // A device the manager does not hold (id 777 was never added) fails to log in at once. It sets
    // last error {0, 2} and raises the assertion m_srDevice.
    EXPECT_FALSE(loose->Login(false));
    EXPECT_EQ(Plinth::Error::GetLastError(), (Plinth::Error::ErrorCode{0, 2}));
    EXPECT_EQ(asserts.Texts(), std::vector<std::string>{"m_srDevice"});
}

} // namespace
