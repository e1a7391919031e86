// The camera, alarm-input and area adapters: what they forward, what they
// do not support, and the camera adapter outliving its camera.

#include "DeviceTestSite.h"

#include "logical/Delegate/Resource/AlarmInputDelegate.h"
#include "logical/Delegate/Resource/AreaDelegate.h"
#include "logical/Delegate/Resource/CameraDelegate.h"
#include "logical/LogicalResource/AlarmInput.h"
#include "logical/LogicalResource/Area.h"
#include "logical/LogicalResource/Camera.h"
#include "logical/PhysicalResource/Channel.h"
#include "logical/PhysicalResource/PhysiAlarmInput.h"
#include "tests/logical/Common/AssertRecorder.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace lwtest;
using namespace ParkingLot;

TEST(ResourceDelegateTest, CameraAdapterAnswersDefaultsOnceItsCameraIsGone)
{
    CDeviceTestSite site;
    std::shared_ptr<CEncDevice> device = site.AddEncDevice(site::kEncoder);
    // Going by the assertions below, 501 is the id, 2 is the channel number, "IDX-501" is the
    // index code and 12 is the SMS id.
    auto channel = std::make_shared<CChannel>(501, "Gate cam", 0, 2, 1, 4, std::vector<tessel::StorageMediumStruct>{},
                                              "IDX-501", 12, device);
    // As the area test below confirms, the area has id 5, parent -1, SMS id 12 and CMS id 3.
    auto camera = std::make_shared<CCamera>(channel, std::make_shared<CArea>(5, "North gate", -1, 12, 3));
    CCameraDelegate adapter(camera);
    EXPECT_EQ(adapter.GetCameraId(), 501);
    EXPECT_EQ(adapter.GetCameraName(), "Gate cam");
    EXPECT_EQ(adapter.GetDeviceId(), site::kEncoder);
    EXPECT_EQ(adapter.GetDeviceName(), "Gate encoder");
    EXPECT_EQ(adapter.GetChannelNo(), 2);
    EXPECT_EQ(adapter.GetCameraIndexCode(), "IDX-501");
    EXPECT_EQ(adapter.GetCameraSMSId(), 12);
    // GetAreaId gives 5, the id of the CArea the camera sits in, while the record's area part
    // still holds -1.
    EXPECT_EQ(adapter.GetAreaId(), 5) << "the area holding the camera, though the record's area part is empty";
    EXPECT_EQ(adapter.GetCameraStruct().area.id, -1);

    // Once the camera is detached and the test's last shared_ptr is dropped, the adapter answers
    // fixed defaults: -1 for ids and channels, an empty name, 10001 for device type, and 1 for
    // login mode and channel state.
    camera->Detach();
    camera.reset();
    AssertRecorder asserts;
    EXPECT_EQ(adapter.GetCameraId(), -1);
    EXPECT_EQ(adapter.GetCameraName(), "");
    EXPECT_EQ(adapter.GetDeviceType(), 10001);
    EXPECT_EQ(adapter.GetLoginMode(), 1);
    EXPECT_EQ(adapter.GetDigitalStartChannel(), -1);
    EXPECT_EQ(adapter.GetChannelStateValue(), 1);
    EXPECT_EQ(adapter.GetCameraSMSId(), -1);
    EXPECT_EQ(adapter.GetAreaId(), -1);
    std::vector<tessel::StorageMediumStruct> storages;
    // Without a camera there are no storages, and the call fails.
    EXPECT_FALSE(adapter.GetRecordStorages(storages));
    EXPECT_TRUE(asserts.Texts().empty()) << "without a report";
}

TEST(ResourceDelegateTest, AlarmInputAndAreaAdapters)
{
    CDeviceTestSite site;
    std::shared_ptr<CEncDevice> device = site.AddEncDevice(site::kCamera);
    auto input = std::make_shared<CPhysiAlarmInput>(601, 1, "Loop detector", 3, true, 1, -1, device);
    auto area = std::make_shared<CArea>(5, "North gate", -1, 12, 3);

    // The alarm-input adapter combines the physical input (id 601, channel 3) with the area, which
    // supplies area id 5 and SMS id 12, and with the device, which supplies the device id.
    CAlarmInputDelegate inputAdapter(std::make_shared<CAlarmInput>(input, area));
    EXPECT_EQ(inputAdapter.GetAlarmInputId(), 601);
    EXPECT_EQ(inputAdapter.GetAlarmInputName(), "Loop detector");
    EXPECT_EQ(inputAdapter.GetAlarmInputChannelNo(), 3);
    EXPECT_EQ(inputAdapter.GetAreaId(), 5);
    EXPECT_EQ(inputAdapter.GetSMSId(), 12);
    EXPECT_EQ(inputAdapter.GetDeviceId(), site::kCamera);
    // Compared with the device's own byte, so the test does not depend on its value.
    EXPECT_EQ(inputAdapter.GetMultiStreamProto(), device->GetMultiStreamByte());

    CAreaDelegate areaAdapter(area);
    EXPECT_EQ(areaAdapter.GetId(), 5);
    EXPECT_EQ(areaAdapter.GetName(), "North gate");
    EXPECT_EQ(areaAdapter.GetParentId(), -1);
    EXPECT_EQ(areaAdapter.GetCmsId(), 3);
    EXPECT_EQ(areaAdapter.GetSMSId(), 12);

    // Three calls raise two reports: GetCmsId and AreaReserved9 report "0", while AreaReserved7
    // stays silent.
    AssertRecorder asserts;
    EXPECT_EQ(inputAdapter.GetCmsId(), -1);
    EXPECT_TRUE(areaAdapter.AreaReserved7(nullptr)) << "does nothing, silently";
    EXPECT_TRUE(areaAdapter.AreaReserved9(nullptr));
    EXPECT_EQ(asserts.Texts(), (std::vector<std::string>{"0", "0"}));
}

} // namespace
