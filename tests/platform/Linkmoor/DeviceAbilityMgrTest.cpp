/*
 * Checks the device-ability singleton's classification by device type. Each row gives a type and
 * whether it counts as an encoding device and as a CVR server; NVR and decoder are neither, and
 * the values 0 and 0xFFFF fall to neither.
 */
#include <Linkmoor/DeviceAbilityMgr.h>

#include <gtest/gtest.h>

namespace {

TEST(DeviceAbilityMgrTest, KindsByDeviceType)
{
    const linkmoor::CDeviceAbilityMgr& kinds = Plinth::CSingleton<linkmoor::CDeviceAbilityMgr>::Instance();
    struct Case {
        unsigned short type;
        bool encode;
        bool cvr;
    };
    const Case cases[] = {
        {linkmoor::kDeviceDVR, true, false},       {linkmoor::kDeviceIPCamera, true, false},
        {linkmoor::kDeviceLaneCamera, true, false}, {linkmoor::kDeviceHybridDVR, true, false},
        {linkmoor::kDeviceNVR, false, false},       {linkmoor::kDeviceCVR, false, true},
        {linkmoor::kDeviceDecoder, false, false},   {0, false, false},
        {0xFFFF, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(kinds.IsEncodeDevice(c.type), c.encode);
        EXPECT_EQ(kinds.IsCVRServer(c.type), c.cvr);
    }
}

} // namespace
