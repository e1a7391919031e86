// Channels and physical alarm inputs: their defined start state, settings,
// status notifications, updates and the device questions they answer.

#include "DeviceTestSite.h"

#include "logical/PhysicalResource/Channel.h"
#include "logical/PhysicalResource/PhysiAlarmInput.h"
#include "tests/logical/Common/AssertRecorder.h"

#include <Plinth/Error.h>
#include <TestSupport/EventLoops.h>

#include <gtest/gtest.h>

namespace {

using namespace lwtest;
using namespace ParkingLot;

// Records notifications from both channels and alarm inputs. The kinds go into one shared list in
// arrival order, while cms ids are taken only from channel notifications. The mutex guards the
// lists, because callbacks may run on the notify loop while the test thread reads.
class ChannelRecorder : public tessel::IChannelObserver, public tessel::IPhysiAlarmInputObserver {
public:
    void OnChannelNotify(const tessel::IChannelObserver::Param& param) override
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_kinds.push_back(param.kind);
        // Only channel notifications carry a cmsId, so CmsIds can be shorter than Kinds.
        m_cmsIds.push_back(param.cmsId);
    }
    void OnPhysiAlarmInputNotify(const tessel::IPhysiAlarmInputObserver::Param& param) override
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_kinds.push_back(param.kind);
    }
    // Returns a copy taken under the lock, so callers compare it without holding the mutex.
    std::vector<int> Kinds()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_kinds;
    }
    std::vector<int> CmsIds()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_cmsIds;
    }

private:
    std::mutex m_lock;
    std::vector<int> m_kinds;
    std::vector<int> m_cmsIds;
};

class ChannelTest : public ::testing::Test {
protected:
    ChannelTest()
    {
        device = site.AddEncDevice(site::kEncoder);
        // The second value of each storage is its type, so there is one type-1 storage and two
        // type-3 storages, with cvr-a listed before cvr-b.
        const std::vector<tessel::StorageMediumStruct> storages{{1, 1, "dev"}, {7, 3, "cvr-a"}, {8, 3, "cvr-b"}};
        // The channel is 501, with channel number 2, stream type 1, connect type 4, index code
        // IDX-501 and storage server 12. The alarm input is 601, with input number 3, and is
        // created online.
        channel = std::make_shared<CChannel>(501, "Gate cam", 0, 2, 1, 4, storages, "IDX-501", 12, device);
        input = std::make_shared<CPhysiAlarmInput>(601, 1, "Loop detector", 3, true, 1, -1, device);
        device->AddChannel(channel);
        device->AddAlarmInput(input);
        channel->AddObserver(&recorder);
        input->AddObserver(&recorder);
    }
    // Pending notifications are drained first, and each observer removal waits. This way no
    // callback reaches recorder once the members are torn down.
    ~ChannelTest() override
    {
        DrainNotifyLoop();
        channel->RemoveObserverAndWait(&recorder);
        input->RemoveObserverAndWait(&recorder);
    }

    CDeviceTestSite site;
    ChannelRecorder recorder;
    std::shared_ptr<CEncDevice> device;
    std::shared_ptr<CChannel> channel;
    std::shared_ptr<CPhysiAlarmInput> input;
};

TEST_F(ChannelTest, StartsOfflineWithDefinedValues)
{
    EXPECT_FALSE(channel->IsOnline());
    // A new channel is offline with status value 1 and last value -1. Its device part is filled
    // from the encoder, which is not logged in yet, hence login handle -1.
    EXPECT_EQ(channel->GetStatusValue(), 1);
    const tessel::ChannelStruct record = channel->GetChannelStruct();
    EXPECT_EQ(record.online, 0);
    EXPECT_EQ(record.statusValue, 1);
    EXPECT_EQ(record.lastValue, -1);
    EXPECT_EQ(record.channelId, 501);
    EXPECT_EQ(record.channelNo, 2);
    EXPECT_EQ(record.streamType, 1);
    EXPECT_EQ(record.connectType, 4);
    EXPECT_EQ(record.indexCode, "IDX-501");
    EXPECT_EQ(record.storageServerId, 12);
    EXPECT_EQ(record.recordStorages.size(), 3u);
    // The device part as the channel's device answers it.
    EXPECT_EQ(record.device.deviceId, site::kEncoder);
    EXPECT_EQ(record.device.deviceName, "Gate encoder");
    EXPECT_EQ(record.device.deviceCategory, 10001);
    EXPECT_EQ(record.device.deviceFamily, 1);
    EXPECT_EQ(record.device.deviceVariant, 0);
    EXPECT_EQ(record.device.loginHandle, -1);
    EXPECT_EQ(record.device.ipTalkAbility, 0);
    EXPECT_EQ(record.device.reservedValue, 1);

    EXPECT_TRUE(input->IsOnline());
    EXPECT_EQ(input->GetStatusValue(), 1);
    EXPECT_EQ(input->GetLastValue(), -1);
    const tessel::PhysiAlarmInputStruct inputRecord = input->GetPhysiAlarmInputStruct();
    EXPECT_EQ(inputRecord.inputNo, 3);
    EXPECT_EQ(inputRecord.device.deviceId, site::kEncoder);
}

TEST_F(ChannelTest, StreamTypeMustBeZeroToThree)
{
    struct Case {
        int type;
        bool ok;
        int stored;
    };
    // Traces: 3 is stored. 4 and -1 are rejected, keep the 3 and set the error {0, 3}. 0 is
    // stored. The last error is cleared before each case, so an accepted value must leave the
    // default error.
    for (const Case c : {Case{3, true, 3}, Case{4, false, 3}, Case{-1, false, 3}, Case{0, true, 0}}) {
        SCOPED_TRACE(c.type);
        Plinth::Error::ClearLastError();
        EXPECT_EQ(channel->SetStreamType(c.type), c.ok);
        EXPECT_EQ(channel->GetStreamType(), c.stored);
        const Plinth::Error::ErrorCode expected = c.ok ? Plinth::Error::ErrorCode() : Plinth::Error::ErrorCode{0, 3};
        EXPECT_EQ(Plinth::Error::GetLastError(), expected);
    }
}

TEST_F(ChannelTest, StatusNotifiesOnlyChangesAndCameraStatusWithoutServerNotifiesNobody)
{
    // The channel is already offline, so only the value changes to 9 and no notification is sent.
    // The next two calls flip the flag and send kinds 0 and 1. The input was created online, so
    // only its second call notifies, with kind 1.
    channel->UpdateOnlineStatus(false, 9); // flag unchanged: value only
    EXPECT_EQ(channel->GetStatusValue(), 9);
    channel->UpdateOnlineStatus(true, 0);
    channel->UpdateOnlineStatus(false, 0);
    input->UpdateOnlineStatus(true, 4); // created online: no change
    input->UpdateOnlineStatus(false, 4);

    CameraStatusStruct status;
    status.signalValue = 1;
    status.recordStatus.push_back({3, 0, "cvr-a"});
    // The stored camera status is returned unchanged and, with no server attached, adds no
    // notification.
    EXPECT_TRUE(channel->SetCameraStatus(status));
    CameraStatusStruct out;
    EXPECT_TRUE(channel->GetCameraStatus(out));
    EXPECT_EQ(out.signalValue, 1);
    ASSERT_EQ(out.recordStatus.size(), 1u);

    // Notifications are delivered through the loop, so it is drained before the recorder is read.
    // Kinds 0, 1, 1 and cms ids 7, 7 follow from the traced calls.
    ASSERT_TRUE(DrainNotifyLoop());
    EXPECT_EQ(recorder.Kinds(), (std::vector<int>{0, 1, 1}));
    EXPECT_EQ(recorder.CmsIds(), (std::vector<int>{7, 7})) << "the device's central server";
}

TEST_F(ChannelTest, UpdateRenamesButKeepsStateAndObservers)
{
    channel->UpdateOnlineStatus(true, 0);
    auto newer = std::make_shared<CChannel>(501, "Gate cam (new)", 0, 5, 2, 0,
                                            std::vector<tessel::StorageMediumStruct>{{9, 4, "nvr"}}, "IDX-501N", 13,
                                            device);
    // Update takes the name, channel number, index code and storages from newer, but keeps the
    // current online flag and the observer list. Because of that, the later offline change still
    // reaches recorder, giving kinds 0 and 1.
    EXPECT_TRUE(channel->Update(newer));
    EXPECT_EQ(channel->GetName(), "Gate cam (new)");
    EXPECT_EQ(channel->GetChannelNo(), 5);
    EXPECT_EQ(channel->GetIndexCode(), "IDX-501N");
    EXPECT_TRUE(channel->IsOnline());
    EXPECT_EQ(channel->GetRecordStorageGuid(4), "nvr");
    channel->UpdateOnlineStatus(false, 0);
    ASSERT_TRUE(DrainNotifyLoop());
    EXPECT_EQ(recorder.Kinds(), (std::vector<int>{0, 1}));

    // The input update renames the input and takes input number 4, yet the input stays online even
    // though renamedInput was created offline.
    auto renamedInput = std::make_shared<CPhysiAlarmInput>(601, 2, "Loop 2", 4, false, 0, 0, device);
    EXPECT_TRUE(input->Update(renamedInput));
    EXPECT_EQ(input->GetName(), "Loop 2");
    EXPECT_EQ(input->GetChannelNo(), 4);
    EXPECT_TRUE(input->IsOnline());
}

TEST_F(ChannelTest, RecordStorageGuidIsTheFirstOfItsType)
{
    // Type 3 matches both cvr-a and cvr-b, and the first in list order wins. No storage has type
    // 2, so the answer is the empty string.
    EXPECT_EQ(channel->GetRecordStorageGuid(3), "cvr-a");
    EXPECT_EQ(channel->GetRecordStorageGuid(2), "");
    std::vector<tessel::StorageMediumStruct> storages;
    EXPECT_TRUE(channel->GetRecordStorages(storages));
    EXPECT_EQ(storages.size(), 3u);
}

TEST_F(ChannelTest, ElementAnswersForItsDevice)
{
    int module = 0, code = 0;
    // The channel and input answer log-in state, handle, device type, serial, port and cms id from
    // their device. Once the device logs in, the channel reports the same handle.
    ASSERT_GE(device->SynchLogin(module, code), 0);
    EXPECT_TRUE(channel->IsLoggedIn());
    EXPECT_EQ(channel->GetLoginHandle(), device->GetLoginHandle());
    EXPECT_EQ(channel->GetDeviceType(), 2);
    EXPECT_EQ(channel->GetSerialNo(), "VE0102");
    EXPECT_EQ(channel->GetLoginPort(), site.Devices().PortOf(site::kEncoder));
    EXPECT_EQ(input->GetCmsId(), 7);
    EXPECT_EQ(channel->GetChannelStruct().device.loginAddress, "127.0.0.1");

    AssertRecorder asserts;
    // Each spare getter returns 0 or an empty string and records one assertion, giving four texts
    // in all.
    EXPECT_EQ(channel->GetSpareValue1(), 0);
    EXPECT_EQ(channel->GetSpareValue2(), 0);
    EXPECT_EQ(channel->GetSpareText1(), "");
    EXPECT_EQ(channel->GetSpareText2(), "");
    EXPECT_EQ(asserts.Texts().size(), 4u);

    // A true login result notifies kind 2 and a false one kind 3.
    channel->NotifyLoginResult(true);
    input->NotifyLoginResult(false);
    ASSERT_TRUE(DrainNotifyLoop());
    EXPECT_EQ(recorder.Kinds(), (std::vector<int>{2, 3}));
}

} // namespace
