// The device SDK's network mode through the SDK stand-in.

#include "AssertRecorder.h"

#include "logical/Remote/RemoteUtil.h"

#include <Plinth/Error.h>
#include <StandinProbe/StandinProbe.h>
#include <VexaNetSDK/VexaNetSDK.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ParkingLot::RemoteUtil::SetNetworkMode;

TEST(RemoteUtilTest, SetNetworkModeTable)
{
    struct Case {
        const char* name;
        int mode;
        std::string failure; // injected into the SDK
        bool result;
        std::vector<std::string> calls;
        std::vector<std::string> asserts;
        Plinth::Error::ErrorCode error;
    };
    const std::vector<Case> cases = {
        {"mode 0", 0, "", true,
         {"VexaNetSDK::VNS_SetConnectTime(3000, 0)", "VexaNetSDK::VNS_SetNetworkEnvironment(0)"}, {}, {0, 0}},
        {"mode 1", 1, "", true,
         {"VexaNetSDK::VNS_SetConnectTime(15000, 0)", "VexaNetSDK::VNS_SetNetworkEnvironment(0)"}, {}, {0, 0}},
        {"mode 2", 2, "", true,
         {"VexaNetSDK::VNS_SetConnectTime(30000, 0)", "VexaNetSDK::VNS_SetNetworkEnvironment(1)"}, {}, {0, 0}},
        {"mode 3", 3, "", false, {}, {"0"}, {0, 0}},
        {"the SDK refuses the time", 1, "VexaNetSDK::VNS_SetConnectTime", false,
         {"VexaNetSDK::VNS_SetConnectTime(15000, 0)"}, {}, {1, VNS_ERR_PARAMETER}},
        {"the SDK refuses the environment", 2, "VexaNetSDK::VNS_SetNetworkEnvironment", false,
         {"VexaNetSDK::VNS_SetConnectTime(30000, 0)", "VexaNetSDK::VNS_SetNetworkEnvironment(1)"}, {},
         {1, VNS_ERR_PARAMETER}},
    };
    ASSERT_TRUE(VNS_Init());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StandinProbe::ScopedProbe probe;
        if (!c.failure.empty())
            StandinProbe::InjectFailure(c.failure);
        AssertRecorder asserts;
        Plinth::Error::ClearLastError();
        EXPECT_EQ(SetNetworkMode(c.mode), c.result);
        EXPECT_EQ(StandinProbe::Entries(), c.calls);
        EXPECT_EQ(asserts.Texts(), c.asserts);
        EXPECT_EQ(Plinth::Error::GetLastError(), c.error);
    }
    VNS_Cleanup();
}

} // namespace
