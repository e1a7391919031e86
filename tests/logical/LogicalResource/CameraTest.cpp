// Cameras and alarm inputs over their physical elements: the notifications
// they pass on, leaving their element, their records and adapters, and
// elements without an area.

#include "DeviceTestSite.h"

#include "logical/Delegate/Resource/CameraDelegate.h"
#include "logical/LogicalResource/AlarmInput.h"
#include "logical/LogicalResource/AlarmInputManager.h"
#include "logical/LogicalResource/Area.h"
#include "logical/LogicalResource/Camera.h"
#include "logical/LogicalResource/CameraManager.h"
#include "logical/PhysicalResource/Channel.h"
#include "logical/PhysicalResource/PhysiAlarmInput.h"

#include <TestSupport/EventLoops.h>

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <vector>

namespace {

using namespace lwtest;
using namespace ParkingLot;

// The channel and input ids are the element ids that recorded events carry, and kChannelCmsId is
// the central-server id the direct notifications below put in their params.
constexpr unsigned kChannelId = 501;
constexpr unsigned kInputId = 601;
constexpr int kChannelCmsId = 3;

// Records each notification it gets as a camera or an alarm input observer as one three-int entry,
// so a test can compare the whole sequence with a single EXPECT_EQ. Every member takes the same
// lock, so entries added while the notification loop runs and reads made by the test see a whole
// list.
class Recorder : public tessel::ICameraObserver, public tessel::IAlarmInputObserver {
public:
    void OnCameraNotify(const tessel::ICameraObserver::Param& param) override
    {
        std::lock_guard<std::mutex> guard(m_lock);
        // Camera entries keep the cms id from the param, which lets the tests tell direct channel
        // notifications (id 3) from ones posted through the device.
        m_events.push_back({param.cmsId, param.cameraId, param.kind});
    }
    void OnAlarmInputNotify(const tessel::IAlarmInputObserver::Param& param) override
    {
        std::lock_guard<std::mutex> guard(m_lock);
        // An alarm input param has no central-server id, so -1 fills that slot to keep every entry
        // three ints long.
        m_events.push_back({-1, param.alarmInputId, param.kind});
    }
    // {central-server id (-1 for alarm inputs), element id, kind} per call.
    std::vector<std::vector<int>> Events()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        // Returning the member by value hands the caller a copy taken under the lock, which it can
        // compare after the lock is released.
        return m_events;
    }
    void Reset()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_events.clear();
    }

private:
    std::mutex m_lock;
    std::vector<std::vector<int>> m_events;
};

class CameraTest : public ::testing::Test {
protected:
    // The site adds an encoder device, and the channel and physical alarm input are built on it.
    // Each test wraps these in its own logical elements, so the fixture itself attaches nothing.
    CameraTest()
    {
        device = site.AddEncDevice(site::kEncoder);
        // The single storage medium is what GetRecordStorageGuid(3) finds later, and "Gate cam",
        // channel number 2 and "IDX-501" are what the camera record reports.
        channel = std::make_shared<CChannel>(kChannelId, "Gate cam", 0, 2, 1, 4,
                                             std::vector<tessel::StorageMediumStruct>{{7, 3, "cvr-a"}}, "IDX-501",
                                             12, device);
        // ValueRecordsAndTheCamerasOwnAdapter expects input number 3, a first value of 1, online,
        // status 1 and a last value of -1 from this input.
        input = std::make_shared<CPhysiAlarmInput>(kInputId, 1, "Loop detector", 3, true, 1, -1, device);
        // Area 5 with parent -1, stream media server 12 and central server 3, the same argument
        // order AreaTest checks.
        area = std::make_shared<CArea>(5, "North gate", -1, 12, kChannelCmsId);
    }
    ~CameraTest() override
    {
        // Posted notifications are drained while the recorder and elements still exist, because
        // members are destroyed only after this body. The singleton managers are then emptied so
        // the next test starts with none of this test's elements.
        DrainNotifyLoop();
        CCameraManager::Instance().Clear();
        CAlarmInputManager::Instance().Clear();
    }

    // The channel's own observer list, as its posted notifications reach it.
    void ChannelNotifies(int kind)
    {
        tessel::IChannelObserver::Param param;
        param.cmsId = kChannelCmsId;
        param.channelId = static_cast<int>(kChannelId);
        param.kind = kind;
        channel->NotifyObservers(&tessel::IChannelObserver::OnChannelNotify, param);
    }
    void InputNotifies(int kind)
    {
        tessel::IPhysiAlarmInputObserver::Param param;
        param.alarmInputId = static_cast<int>(kInputId);
        param.kind = kind;
        input->NotifyObservers(&tessel::IPhysiAlarmInputObserver::OnPhysiAlarmInputNotify, param);
    }

    CDeviceTestSite site;
    Recorder recorder;
    std::shared_ptr<CEncDevice> device;
    std::shared_ptr<CChannel> channel;
    std::shared_ptr<CPhysiAlarmInput> input;
    std::shared_ptr<CArea> area;
};

TEST_F(CameraTest, ElementsPassOnTheirElementsNotifications)
{
    auto camera = std::make_shared<CCamera>(channel, area);
    auto alarmInput = std::make_shared<CAlarmInput>(input, area);
    ASSERT_TRUE(camera->AddObserver(&recorder));
    ASSERT_TRUE(alarmInput->AddObserver(&recorder));

    // Each kind is sent to both physical elements. A camera passes 0 to 5 on unchanged, turns 7
    // into 8 and drops 6 and 9. An alarm input passes only 0 to 3.
    struct Case {
        int kind;
        int cameraKind; // -1: dropped
        int inputKind;
    };
    const Case cases[] = {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {3, 3, 3}, {4, 4, -1},
                          {5, 5, -1}, {6, -1, -1}, {7, 8, -1}, {9, -1, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        recorder.Reset();
        ChannelNotifies(c.kind);
        InputNotifies(c.kind);
        std::vector<std::vector<int>> expected;
        // The camera's entry is expected first because ChannelNotifies runs before InputNotifies.
        if (c.cameraKind != -1)
            expected.push_back({kChannelCmsId, static_cast<int>(kChannelId), c.cameraKind});
        if (c.inputKind != -1)
            expected.push_back({-1, static_cast<int>(kInputId), c.inputKind});
        EXPECT_EQ(recorder.Events(), expected);
    }

    // The whole road: the channel posts to the notification loop.
    recorder.Reset();
    // Each SetOffline call makes the channel post a notification to the loop, so nothing reaches
    // the recorder until the drain. The result is kinds 0 then 1, and a status value of 1.
    camera->SetOffline(false);
    camera->SetOffline(true);
    ASSERT_TRUE(DrainNotifyLoop());
    EXPECT_EQ(camera->GetStatusValue(), 1);
    // Posted notifications carry the device's cms id, not the fixed 3 that ChannelNotifies uses.
    const int cmsId = device->GetCmsId();
    EXPECT_EQ(recorder.Events(), (std::vector<std::vector<int>>{{cmsId, static_cast<int>(kChannelId), 0},
                                                                {cmsId, static_cast<int>(kChannelId), 1}}));
    camera->RemoveObserver(&recorder);
    alarmInput->RemoveObserver(&recorder);
}

TEST_F(CameraTest, DetachLeavesTheElementsList)
{
    // A null area is accepted; the element then answers the area defaults checked in
    // ElementsWithoutAreaAnswerDefaults.
    auto camera = std::make_shared<CCamera>(channel, nullptr);
    auto alarmInput = std::make_shared<CAlarmInput>(input, nullptr);
    camera->AddObserver(&recorder);
    alarmInput->AddObserver(&recorder);

    // Detach returns true both here and on the repeat below. The alarm input's result is not
    // checked.
    EXPECT_TRUE(camera->Detach());
    alarmInput->Detach();
    ChannelNotifies(0);
    InputNotifies(0);
    EXPECT_TRUE(recorder.Events().empty());
    EXPECT_TRUE(camera->Detach()) << "a second Detach changes nothing";
}

// The managers leave the elements' lists before they drop the elements,
// whether they are cleared or remove one. The elements are held alive past
// their removal here, so only the manager's own detach (not the element's
// destructor) can keep the notifications from reaching them.
TEST_F(CameraTest, ManagersDetachWhatTheyDrop)
{
    // A second channel on the same device, with no storage media, so that Clear has a camera to
    // drop that Remove did not already take.
    auto secondChannel = std::make_shared<CChannel>(502, "Exit cam", 0, 3, 0, 0,
                                                    std::vector<tessel::StorageMediumStruct>{}, "IDX-502", -1, device);
    auto removed = std::make_shared<CCamera>(channel, area);
    auto cleared = std::make_shared<CCamera>(secondChannel, area);
    auto removedInput = std::make_shared<CAlarmInput>(input, area);
    for (CCamera* camera : {removed.get(), cleared.get()})
        ASSERT_TRUE(camera->AddObserver(&recorder));
    ASSERT_TRUE(removedInput->AddObserver(&recorder));
    // Each camera is registered under its channel id, the same key that Remove and
    // GetCameraDelegate rely on.
    ASSERT_TRUE(CCameraManager::Instance().Add(kChannelId, removed));
    ASSERT_TRUE(CCameraManager::Instance().Add(502, cleared));
    ASSERT_TRUE(CAlarmInputManager::Instance().Add(kInputId, removedInput));

    // Attached, they pass their elements' notifications on.
    const auto notifyAll = [&](int kind) {
        ChannelNotifies(kind);
        tessel::IChannelObserver::Param param;
        param.cmsId = kChannelCmsId;
        param.channelId = 502;
        param.kind = kind;
        secondChannel->NotifyObservers(&tessel::IChannelObserver::OnChannelNotify, param);
        InputNotifies(kind);
    };
    notifyAll(0);
    EXPECT_EQ(recorder.Events().size(), 3u);

    EXPECT_TRUE(CCameraManager::Instance().Remove(kChannelId));
    // The id is no longer held, so a second Remove returns false.
    EXPECT_FALSE(CCameraManager::Instance().Remove(kChannelId));
    EXPECT_TRUE(CAlarmInputManager::Instance().Remove(kInputId));
    recorder.Reset();
    notifyAll(0);
    EXPECT_EQ(recorder.Events(), (std::vector<std::vector<int>>{{kChannelCmsId, 502, 0}})) << "only the camera still held";

    // Kind 7 is normally passed on as 8, so an empty list after both kinds shows the cameras were
    // detached, not that the kinds were filtered.
    CCameraManager::Instance().Clear();
    recorder.Reset();
    for (int kind : {0, 7})
        notifyAll(kind);
    EXPECT_TRUE(recorder.Events().empty());

    for (CCamera* camera : {removed.get(), cleared.get()})
        camera->RemoveObserver(&recorder);
    removedInput->RemoveObserver(&recorder);
}

TEST_F(CameraTest, ValueRecordsAndTheCamerasOwnAdapter)
{
    auto camera = std::make_shared<CCamera>(channel, area);
    // Even with area 5 given, the record's area part keeps id -1 and an empty name, while the
    // channel and device parts are filled from the channel.
    const tessel::CameraStruct record = camera->GetCameraStruct();
    EXPECT_EQ(record.area.id, -1) << "the area part stays empty";
    EXPECT_EQ(record.area.name, "");
    EXPECT_EQ(record.cameraId, static_cast<int>(kChannelId));
    EXPECT_EQ(record.cameraName, "Gate cam");
    EXPECT_EQ(record.channel.channelNo, 2);
    EXPECT_EQ(record.channel.indexCode, "IDX-501");
    EXPECT_EQ(record.channel.device.deviceId, site::kEncoder);
    // The lookup matches the medium's second field (3); no medium has 2, so the answer is an empty
    // string.
    EXPECT_EQ(camera->GetRecordStorageGuid(3), "cvr-a");
    EXPECT_EQ(camera->GetRecordStorageGuid(2), "");
    EXPECT_EQ(camera->GetDeviceId(), site::kEncoder) << "the device element part";

    // The adapter appears only after the camera is added to the manager, and later calls return
    // the same pointer. A use count of 2 is the local pointer plus the manager's copy.
    EXPECT_EQ(camera->GetCameraDelegate(), nullptr) << "not in the manager";
    ASSERT_TRUE(CCameraManager::Instance().Add(kChannelId, camera));
    CCameraDelegate* adapter = camera->GetCameraDelegate();
    ASSERT_NE(adapter, nullptr);
    EXPECT_EQ(camera->GetCameraDelegate(), adapter);
    EXPECT_EQ(adapter->GetCameraName(), "Gate cam");
    EXPECT_EQ(adapter->GetCameraSMSId(), 12);
    EXPECT_EQ(camera.use_count(), 2) << "the adapter does not keep its camera alive";

    auto alarmInput = std::make_shared<CAlarmInput>(input, area);
    const tessel::AlarmInputStruct inputRecord = alarmInput->GetAlarmInputStruct();
    EXPECT_EQ(inputRecord.area.id, -1);
    EXPECT_EQ(inputRecord.alarmInputId, static_cast<int>(kInputId));
    EXPECT_EQ(inputRecord.name, "Loop detector");
    EXPECT_EQ(inputRecord.physi.inputNo, 3);
    EXPECT_EQ(inputRecord.physi.device.deviceId, site::kEncoder);
    EXPECT_EQ(alarmInput->GetChannelNo(), 3);
    // The bool from IsOnline becomes 1 in the int vector, so four values are checked in one
    // comparison.
    EXPECT_EQ((std::vector<int>{alarmInput->GetFirstValue(), alarmInput->IsOnline(), alarmInput->GetStatusValue(),
                                alarmInput->GetLastValue()}),
              (std::vector<int>{1, 1, 1, -1}));
}

TEST_F(CameraTest, ElementsWithoutAreaAnswerDefaults)
{
    CCamera camera(channel, nullptr);
    CAlarmInput alarmInput(input, nullptr);
    // Both elements are seen through the CAreaElement base, so the same four defaults are checked
    // for each kind.
    for (const CAreaElement* element : {static_cast<const CAreaElement*>(&camera),
                                        static_cast<const CAreaElement*>(&alarmInput)}) {
        EXPECT_EQ(element->GetAreaId(), -1);
        EXPECT_EQ(element->GetAreaName(), "");
        EXPECT_EQ(element->GetAreaParentId(), -1);
        EXPECT_EQ(element->GetAreaSMSId(), -1);
    }
    // GetSMSId follows the area: -1 with none, and the area's 12 once one is given.
    EXPECT_EQ(camera.GetSMSId(), -1);
    EXPECT_EQ(alarmInput.GetSMSId(), -1);

    CCamera withArea(channel, area);
    EXPECT_EQ(withArea.GetAreaId(), 5);
    EXPECT_EQ(withArea.GetAreaName(), "North gate");
    EXPECT_EQ(withArea.GetAreaSMSId(), 12);
    EXPECT_EQ(withArea.GetSMSId(), 12);
    // The qualified call picks the base version, whose record stays empty (id -1) even though the
    // area getters above answer from area 5.
    EXPECT_EQ(withArea.CAreaElement::GetAreaStruct().id, -1) << "the area record stays empty";
}

TEST(AreaTest, RecordAndCameraIds)
{
    // The constructor takes the stream media server id before the central-server id, while the
    // record's fields are checked the other way round.
    CArea area(5, "North gate", -1, 12, 3);
    const tessel::AreaStruct record = area.GetAreaStruct();
    EXPECT_EQ((std::vector<int>{record.id, record.parentId, record.cmsId, record.smsId}),
              (std::vector<int>{5, -1, 3, 12}))
        << "central server before stream media server";
    EXPECT_EQ(record.name, "North gate");

    // Two calls with {1, 2} leave four ids, so setting adds to the list rather than replacing it.
    // GetCameraIds overwrites the five 9s instead of appending to them.
    area.SetCameraIds({1, 2});
    area.SetCameraIds({1, 2});
    std::vector<int> ids{9, 9, 9, 9, 9};
    area.GetCameraIds(ids);
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 1, 2}));
}

} // namespace
