// The value records cross the interfaces by value: readers rely on the empty
// record meaning "none" and on copies being independent.

#include <tessel/ICVRServer.h>
#include <tessel/IEventServer.h>
#include <tessel/INVRServer.h>
#include <tessel/IParkEventServer.h>
#include <tessel/IStorageServer.h>
#include <tessel/IStreamMediaServer.h>
#include <tessel/Types.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using namespace tessel;

// Each lambda changes exactly one of the six fields of base. The loop copies base, applies one
// change, and requires inequality through both != and ==, so an equality operator that skips any
// field fails on that field's lambda.
TEST(TesselRecords, LoginParamsDifferWhenAnyOfTheSixFieldsDiffers)
{
    const LoginParam base{2, "cam.example", 8000, "admin", "secret", "lane-1"};
    const std::function<void(LoginParam&)> changes[] = {
        [](LoginParam& p) { p.loginMode = 3; },
        [](LoginParam& p) { p.address = "cam2.example"; },
        [](LoginParam& p) { p.port = 8001; },
        [](LoginParam& p) { p.userName = "operator"; },
        [](LoginParam& p) { p.password = "other"; },
        [](LoginParam& p) { p.resolveName = "lane-2"; },
    };
    // A copy must compare equal to its source; every inequality below is measured against this
    // baseline.
    EXPECT_EQ(base, LoginParam(base));
    for (const auto& change : changes) {
        LoginParam changed = base;
        change(changed);
        EXPECT_NE(base, changed);
        EXPECT_FALSE(base == changed);
    }
    // A default-built LoginParam equals one with zero mode and port and every string empty. The
    // extra parentheses keep the braced list's commas from being read as separate macro arguments.
    EXPECT_EQ(LoginParam{}, (LoginParam{0, "", 0, "", "", ""}));
}

// Ids and handles default to -1, not 0, so a reader can tell an unset record from one naming id 0.
// The checks reach into the nested area, channel and device records because each of them carries
// its own default.
TEST(TesselRecords, EmptyRecordsNameNothing)
{
    const CameraStruct camera;
    EXPECT_EQ(camera.cameraId, -1);
    EXPECT_TRUE(camera.cameraName.empty());
    EXPECT_EQ(camera.area.id, -1);
    EXPECT_EQ(camera.area.cmsId, -1);
    EXPECT_EQ(camera.area.smsId, -1);
    EXPECT_EQ(camera.channel.channelId, -1);
    EXPECT_EQ(camera.channel.storageServerId, -1);
    EXPECT_TRUE(camera.channel.recordStorages.empty());
    EXPECT_EQ(camera.channel.device.deviceId, -1);
    EXPECT_EQ(camera.channel.device.loginHandle, -1);

    const AlarmInputStruct input;
    EXPECT_EQ(input.alarmInputId, -1);
    EXPECT_EQ(input.area.id, -1);
    EXPECT_EQ(input.physi.alarmInputId, -1);
    EXPECT_EQ(input.physi.device.deviceId, -1);

    EXPECT_EQ(CmsStruct{}.id, -1);
    EXPECT_EQ(UserStruct{}.id, -1);
    EXPECT_EQ(EncDeviceStruct{}.deviceId, -1);
    EXPECT_EQ(EncDeviceStruct{}.loginHandle, -1);

    const ServerNetZoneIds ids;
    EXPECT_EQ(ids.curNetZoneId, -1);
    EXPECT_TRUE(ids.otherNetZoneIds.empty());
}

// A server record as the resource download creates it is online with status 0.
TEST(TesselRecords, NewServerRecordsAreOnline)
{
    const NVRServerStruct nvr;
    EXPECT_TRUE(nvr.online);
    EXPECT_EQ(nvr.statusValue, 0);
    EXPECT_EQ(nvr.serverId, -1);
    // Ports default to 0, while the id defaults to -1.
    EXPECT_EQ(nvr.port, 0);
    EXPECT_EQ(nvr.controlPort, 0);
}

// The fixture is empty. It exists so the typed suite below can run the same test once for each of
// the six observer NetInfo types.
template <typename NetInfo>
class TesselNetInfo : public testing::Test {};

using NetInfoKinds =
    testing::Types<ICVRServerObserver::NetInfo, IEventServerObserver::NetInfo,
                   INVRServerObserver::NetInfo, IParkEventServerObserver::NetInfo,
                   IStorageServerObserver::NetInfo, IStreamMediaServerObserver::NetInfo>;
TYPED_TEST_SUITE(TesselNetInfo, NetInfoKinds);

// A caller that default-builds an entry and gets no match keeps zone -1 and
// an empty address.
TYPED_TEST(TesselNetInfo, DefaultEntryIsInNoZone)
{
    const TypeParam info;
    EXPECT_FALSE(info.installSite);
    EXPECT_TRUE(info.address.empty());
    EXPECT_EQ(info.netZoneId, -1);
}

// The copy's nested login password, an element of its storage vector and the vector's length are
// all changed afterwards. A copy that shared any nested part would show up as a changed original.
TEST(TesselRecords, CopiesAreIndependent)
{
    CameraStruct original;
    original.cameraId = 7;
    original.cameraName = "Lane 1 entrance";
    original.channel.device.loginParam.password = "secret";
    original.channel.recordStorages.push_back({3, 4, "guid-3"});

    CameraStruct copy = original;
    copy.cameraName = "changed";
    copy.channel.device.loginParam.password = "changed";
    copy.channel.recordStorages[0].guid = "changed";
    copy.channel.recordStorages.push_back({5, 2, "guid-5"});

    EXPECT_EQ(original.cameraId, 7);
    EXPECT_EQ(original.cameraName, "Lane 1 entrance");
    EXPECT_EQ(original.channel.device.loginParam.password, "secret");
    ASSERT_EQ(original.channel.recordStorages.size(), 1u);
    EXPECT_EQ(original.channel.recordStorages[0].guid, "guid-3");

    // Copy assignment into an already built record is checked separately from the copy
    // construction above.
    CameraStruct assigned;
    assigned = original;
    EXPECT_EQ(assigned.channel.recordStorages[0].guid, "guid-3");
    EXPECT_EQ(assigned.channel.device.loginParam, original.channel.device.loginParam);
}

} // namespace
