// The device SDK's exception relay: a simulated device dropping its session
// makes the console log that device out through the real SDK stand-in; the
// other codes are only logged or ignored.

#include "AssertRecorder.h"
#include "DeviceTestSite.h"
#include "LogCapture.h"

#include "logical/PhysicalResource/EncDevice.h"
#include "logical/PhysicalResource/EncDeviceManager.h"
#include "logical/PhysicalResource/Linkmoor/DeviceSDKComm.h"
#include "logical/Remote/SDKException.h"

#include <Plinth/MessageLoop.h>
#include <TestSupport/EventLoops.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace ParkingLot;
using namespace lwtest;

class SDKExceptionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Plinth::CMessageLoopForNetSDK::Instance().Start();
        camera = site.AddEncDevice(site::kCamera);
        encoder = site.AddEncDevice(site::kEncoder);
        int module = 0, code = 0;
        ASSERT_NE(camera->SynchLogin(module, code), -1);
        ASSERT_NE(encoder->SynchLogin(module, code), -1);
        CSDKException::Instance().SetExceptionCallBack();
    }

    void TearDown() override
    {
        CSDKException::Instance().ResetExceptionCallBack();
        Settle();
        Plinth::CMessageLoopForNetSDK::Instance().Stop();
    }

    void Settle()
    {
        Plinth::CMessageLoopForNetSDK::Instance().WaitForIdle();
        site.Settle();
    }

    void Call(unsigned long type, long userId, long handle)
    {
        CSDKException::SDKExceptionCallBack(type, userId, handle, &CSDKException::Instance());
        Settle();
    }

    CDeviceTestSite site;
    std::shared_ptr<CEncDevice> camera;
    std::shared_ptr<CEncDevice> encoder;
};

TEST_F(SDKExceptionTest, ADroppedSessionLogsItsDeviceOut)
{
    CRootLogCapture log;
    const int handle = camera->GetLoginHandle();
    ASSERT_EQ(site.Devices().DropSessions(site::kCamera), 1);
    // The SDK's thread posts the log-out before it writes its line: the line
    // is waited for as well, not read as soon as the device is out.
    EXPECT_TRUE(WaitUntil([&] { return !camera->IsLoggedIn(); })) << "reported by the SDK's own thread";
    const std::string reported = "SDKExceptionCallBack EXCEPTION_EXCHANGE, use id: " + std::to_string(handle);
    EXPECT_TRUE(WaitUntil([&] { return log.Contains(reported); })) << reported;
    Settle();
    EXPECT_TRUE(encoder->IsLoggedIn());
    EXPECT_EQ(site.Devices().SessionCount(site::kEncoder), 1);
}

TEST_F(SDKExceptionTest, CodesAndHandles)
{
    const int cameraHandle = camera->GetLoginHandle();
    const int encoderHandle = encoder->GetLoginHandle();
    struct Case {
        const char* name;
        unsigned long type;
        long userId;
        long handle;
        std::vector<std::string> logged; // texts that must appear
        bool cameraLoggedIn;
    };
    const std::vector<Case> cases = {
        {"a handle no device holds", 0x8000, 9999, -1, {"EXCEPTION_EXCHANGE, use id: 9999"}, true},
        {"0x8001 is ignored", 0x8001, cameraHandle, 7, {}, true},
        {"0x8009 is ignored", 0x8009, cameraHandle, 7, {}, true},
        {"0x8010 is logged with the handle", 0x8010, cameraHandle, 4321, {"EXCEPTION_PLAYBACK, Handle id: 4321"}, true},
        {"0x8002 is logged with the handle", 0x8002, cameraHandle, 4322, {"EXCEPTION_PLAYBACK, Handle id: 4322"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CRootLogCapture log;
        Call(c.type, c.userId, c.handle);
        std::size_t relayed = 0;
        for (const std::string& message : log.Messages())
            relayed += message.find("SDKExceptionCallBack") != std::string::npos ? 1 : 0;
        EXPECT_EQ(relayed, c.logged.size());
        for (const std::string& text : c.logged)
            EXPECT_TRUE(log.Contains(text)) << text;
        EXPECT_EQ(camera->IsLoggedIn(), c.cameraLoggedIn);
        EXPECT_EQ(encoder->GetLoginHandle(), encoderHandle);
    }
}

TEST_F(SDKExceptionTest, TwoDevicesWithOneHandleAssertAndTheFirstIsLoggedOut)
{
    const int handle = camera->GetLoginHandle();
    DeviceLoginData same;
    same.loginHandle = handle;
    encoder->Logout(false);
    encoder->OnLoginResult(same, true);
    ASSERT_EQ(encoder->GetLoginHandle(), handle);

    AssertRecorder asserts;
    Call(0x8000, handle, -1);
    EXPECT_EQ(asserts.Texts(), std::vector<std::string>{"mapData.size() == 1"});
    EXPECT_FALSE(camera->IsLoggedIn()) << "the first in key order";
    EXPECT_EQ(encoder->GetLoginHandle(), handle);
    encoder->Logout(false); // its handle was the camera's, already ended
}

TEST_F(SDKExceptionTest, NoUserDataIsReported)
{
    AssertRecorder asserts;
    CSDKException::SDKExceptionCallBack(0x8001, 1, 1, nullptr);
    EXPECT_EQ(asserts.Texts(), std::vector<std::string>{"pUser != NULL"});
}

} // namespace
