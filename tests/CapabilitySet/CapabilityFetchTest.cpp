// The three fetches against the simulated devices of a generated site, each
// device logged in through the device SDK on loopback: the documents as
// records, the growing buffer, the failure reports and the SDK's codes.

#include "CapabilitySet/BasicCapability.h"
#include "CapabilitySet/FishEyeAbility.h"
#include "CapabilitySet/RecordAbility.h"

#include "CapabilityTestSupport.h"

#include <VexaNetSDK/VexaNetSDK.h>
#include <sitesim/SiteDescription.h>
#include <sitesim/devices/DeviceSimulator.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace CapabilitySet;
using sitesim::AbilityFault;

// These offsets keep NVR and CVR simulator ids apart from the encoding devices' ids. For example,
// NVR 3 becomes 1003 and CVR 3 becomes 2003.
constexpr int kNvrIds = 1000; // simulator ids of NVRs and CVRs, apart from the encoding devices'
constexpr int kCvrIds = 2000;
// Set as the SDK connect time in SetUp; the time-out row below delays the answer by this plus 400
// ms.
constexpr unsigned kConnectTimeMs = 800;

// Builds one simulated device from its documents. Name and serial number come from the id, e.g.
// 1003 gives "Device 1003" and "SN1003"; userName is left at the description's default.
sitesim::DeviceDescription Device(int id, const std::string& password, const std::string& basic,
                                  const std::string& record)
{
    sitesim::DeviceDescription device;
    device.id = id;
    device.name = "Device " + std::to_string(id);
    device.serialNo = "SN" + std::to_string(id);
    device.password = password;
    device.basicCapability = basic;
    device.recordAbility = record;
    return device;
}

// Every encoding device, NVR and CVR of the site with its documents, and the
// fish-eye documents of the cameras on their devices' channels.
std::vector<sitesim::DeviceDescription> DevicesOf(const sitesim::SiteDescription& site)
{
    std::vector<sitesim::DeviceDescription> devices;
    for (const sitesim::SiteEncodeDevice& d : site.encodeDevices) {
        devices.push_back(Device(d.id, d.password, d.basicCapability, d.recordAbility));
        for (const sitesim::SiteCamera& camera : site.cameras) {
            // Cameras with an empty fish-eye document are skipped, so their channels answer
            // without a document. Documents are keyed by channel number on the device just pushed.
            if (camera.deviceId == d.id && !camera.fishEyeAbility.empty())
                devices.back().fishEyeAbilities[static_cast<std::uint32_t>(camera.channelNo)] = camera.fishEyeAbility;
        }
    }
    for (const sitesim::SiteServer& s : site.nvrs)
        devices.push_back(Device(kNvrIds + s.id, s.password, s.basicCapability, s.recordAbility));
    for (const sitesim::SiteServer& s : site.cvrs)
        devices.push_back(Device(kCvrIds + s.id, s.password, s.basicCapability, s.recordAbility));
    return devices;
}

// Two encoding devices and sixteen cameras; the NVR and CVR counts stay at SiteSize's defaults.
sitesim::SiteDescription SmallSite()
{
    sitesim::SiteSize size;
    size.encodeDevices = 2;
    size.cameras = 16;
    return sitesim::GenerateSite(size);
}

class CapabilityFetch : public ::testing::Test {
protected:
    // site is declared before devices, so it is built first and DevicesOf can read it. Swapping
    // the two declarations would pass an unbuilt site.
    CapabilityFetch() : site(SmallSite()), devices(DevicesOf(site)) {}

    // The simulator is started before the SDK is initialised. Any failed ASSERT here stops the
    // test before its body runs.
    void SetUp() override
    {
        ASSERT_TRUE(devices.Start());
        ASSERT_TRUE(VNS_Init());
        ASSERT_TRUE(VNS_SetConnectTime(kConnectTimeMs, 1));
    }
    // The SDK is cleaned up after each test, so each test starts with a fresh Init.
    void TearDown() override { VNS_Cleanup(); }

    // Finds the device by id and logs in over loopback on that device's port, using its user name
    // and password.
    int Login(int id)
    {
        for (const sitesim::DeviceDescription& d : devices.Devices()) {
            if (d.id != id)
                continue;
            VNS_DEVICE_INFO info;
            // The info structure is zeroed before the SDK fills it.
            std::memset(&info, 0, sizeof info);
            const int handle = VNS_Login("127.0.0.1", devices.PortOf(id), d.userName.c_str(), d.password.c_str(), &info);
            // EXPECT rather than ASSERT, so the handle is returned even when negative and the
            // caller's own check decides. The SDK's last error is printed with the failure.
            EXPECT_GE(handle, 0) << "device " << id << " error " << VNS_GetLastError();
            return handle;
        }
        // An id absent from the simulator is recorded as a failure, and -1 is rejected by the
        // callers' handle >= 0 checks.
        ADD_FAILURE() << "no device " << id;
        return -1;
    }

    // The buffer size of each ability request the simulator recorded, in the order received.
    std::vector<std::uint32_t> BufferSizesSeen() const
    {
        std::vector<std::uint32_t> sizes;
        for (const sitesim::DeviceAbilityRequest& request : devices.AbilityRequests())
            sizes.push_back(request.bufferSize);
        return sizes;
    }

    sitesim::SiteDescription site;
    sitesim::CDeviceSimulator devices;
};

// Fetches the basic and record documents of every device and compares them with records parsed
// locally from the same texts, then checks that the documents differ between devices.
TEST_F(CapabilityFetch, DevicesOfTheSiteAnswerTheirDocumentsAsRecords)
{
    std::set<std::vector<unsigned>> distinct;
    for (const sitesim::DeviceDescription& d : devices.Devices()) {
        SCOPED_TRACE("device " + std::to_string(d.id));
        const int handle = Login(d.id);
        ASSERT_GE(handle, 0);
        // Reference records parsed from the document texts the simulator serves, so the fetched
        // records must match them field for field.
        const BasicCapability expectedBasic(d.basicCapability);
        const RecordAbility expectedRecord(d.recordAbility);

        BasicCapability basic;
        // 99 is a sentinel: a success must overwrite the code with 0.
        unsigned int code = 99;
        ASSERT_TRUE(BasicCapability::GetBasicCapability(basic, code, handle));
        EXPECT_EQ(code, 0u);
        const auto& hw = basic.HardwareCapability;
        const auto& sw = basic.SoftwareCapability;
        EXPECT_TRUE(basic.supported && hw.RS485.supported && hw.ZoneNum.supported && hw.TriggerNum.supported &&
                    hw.Sensor.supported && hw.sirenNo.supported && sw.LocalVout.supported && sw.NeedReboot.supported)
            << "the generated document uses every part";
        EXPECT_EQ(hw.HardwareVersion, expectedBasic.HardwareCapability.HardwareVersion);
        EXPECT_EQ(hw.IPChannelNum, expectedBasic.HardwareCapability.IPChannelNum);
        EXPECT_EQ(hw.Sensor.expandSensorNo.max, expectedBasic.HardwareCapability.Sensor.expandSensorNo.max);
        EXPECT_EQ(sw.SmartSearchSupport, expectedBasic.SoftwareCapability.SmartSearchSupport);
        EXPECT_EQ(sw.LocalVout.mainVoutType.opt, expectedBasic.SoftwareCapability.LocalVout.mainVoutType.opt);
        EXPECT_EQ(sw.SNMPVersion, expectedBasic.SoftwareCapability.SNMPVersion);

        RecordAbility record;
        code = 99;
        ASSERT_TRUE(RecordAbility::GetRecordAbility(record, code, handle));
        EXPECT_EQ(code, 0u);
        const PlayBackOfRA& pb = record.PlayBack;
        EXPECT_TRUE(record.supported && pb.supported && pb.TraversingVirtualPlane.supported);
        EXPECT_EQ(record.Label, expectedRecord.Label);
        EXPECT_EQ(pb.PlayConvert.supported, expectedRecord.PlayBack.PlayConvert.supported);
        EXPECT_EQ(pb.PlayConvert.VideoResolutionList.size(),
                  expectedRecord.PlayBack.PlayConvert.VideoResolutionList.size());
        EXPECT_EQ(pb.TraversingVirtualPlane.AlertLine.size(),
                  expectedRecord.PlayBack.TraversingVirtualPlane.AlertLine.size());
        EXPECT_EQ(pb.TraversingVirtualPlane.alarmHandleType,
                  expectedRecord.PlayBack.TraversingVirtualPlane.alarmHandleType);
        EXPECT_EQ(pb.FieldDetection.supported, expectedRecord.PlayBack.FieldDetection.supported);

        // Five values per device go into a set. Since duplicates collapse, the size check below
        // passes only if no two devices gave the same five values.
        distinct.insert({hw.HardwareVersion, hw.AlarmInPortNum, sw.MaxLoginNum, unsigned(record.Label),
                         unsigned(pb.TraversingVirtualPlane.AlertLine.size())});
        EXPECT_TRUE(VNS_Logout(handle));
    }
    EXPECT_EQ(distinct.size(), devices.Devices().size()) << "values vary per device";
}

// Every camera's channel is fetched. Cameras with a document must yield it as a supported record;
// the others must fail with code 23 and an unsupported record.
TEST_F(CapabilityFetch, FishEyeCamerasAnswerTheirChannelsDocumentAndOthersAreNotSupported)
{
    int fishEye = 0;
    int plain = 0;
    std::map<int, int> handles;
    for (const sitesim::SiteCamera& camera : site.cameras) {
        SCOPED_TRACE("camera " + std::to_string(camera.id));
        // One login per device is cached in the map and shared by all cameras on that device.
        if (!handles.count(camera.deviceId))
            handles[camera.deviceId] = Login(camera.deviceId);
        FishEyeAbility ability;
        unsigned int code = 99;
        // The empty last argument adds no extra element to the request, as the request-text test
        // shows.
        const bool ok = FishEyeAbility::GetFishEyeAbility(ability, code, handles[camera.deviceId],
                                                          static_cast<unsigned>(camera.channelNo), "");
        if (camera.fishEyeAbility.empty()) {
            ++plain;
            EXPECT_FALSE(ok);
            EXPECT_EQ(code, 23u);
            EXPECT_FALSE(ability.IsSupported());
            continue;
        }
        ++fishEye;
        // Reference record parsed from the camera's own document text.
        const FishEyeAbility expected(camera.fishEyeAbility);
        ASSERT_TRUE(ok);
        EXPECT_EQ(code, 0u);
        EXPECT_TRUE(ability.IsSupported() && ability.ChipCorrect.supported && ability.MotionDetectTrack.supported);
        // The channel number read back from the document equals the camera's channel.
        EXPECT_EQ(ability.channelNO, static_cast<unsigned>(camera.channelNo));
        EXPECT_EQ(ability.correctMode.opt, expected.correctMode.opt);
        EXPECT_EQ(ability.ChipCorrect.DisplayMode.DisplayModeEntry.size(),
                  expected.ChipCorrect.DisplayMode.DisplayModeEntry.size());
        EXPECT_EQ(ability.ChipCorrect.DisplayMode.DisplayModeEntry.at(0).mode.opt,
                  expected.ChipCorrect.DisplayMode.DisplayModeEntry.at(0).mode.opt);
    }
    // Both branches must have run, so the generated site must hold cameras both with and without a
    // fish-eye document.
    EXPECT_GT(fishEye, 0);
    EXPECT_GT(plain, 0);
}

// Issues each fetch once, plus a second fish-eye fetch with an extra element, then checks the four
// requests exactly as the simulator recorded them.
TEST_F(CapabilityFetch, RequestTextsAsTheDeviceReceivedThem)
{
    const int handle = Login(1);
    unsigned int code = 0;
    BasicCapability basic;
    RecordAbility record;
    FishEyeAbility fishEye;
    // Return values are ignored here; only the requests that reached the device are checked.
    BasicCapability::GetBasicCapability(basic, code, handle);
    RecordAbility::GetRecordAbility(record, code, handle);
    FishEyeAbility::GetFishEyeAbility(fishEye, code, handle, 7, "");
    FishEyeAbility::GetFishEyeAbility(fishEye, code, handle, 7, "PTZ");

    const std::vector<sitesim::DeviceAbilityRequest> requests = devices.AbilityRequests();
    ASSERT_EQ(requests.size(), 4u);
    struct Row {
        std::uint32_t type;
        const char* input;
        std::uint32_t bufferSize;
    };
    // In call order, the basic fetch sends no input with an 8192-byte buffer, and the record fetch
    // sends a bare RecordAbility root. The fish-eye fetches send the channel number and turn a
    // non-empty last argument into an empty element, e.g. PTZ gives <PTZ/>; both start at 16384
    // bytes.
    const Row expected[] = {
        {1, "", 8192},
        {17, "<RecordAbility version=\"2.0\"></RecordAbility>", 8192},
        {1792, "<FishEyeIPCAbility version=\"2.0\"><channelNO>7</channelNO></FishEyeIPCAbility>", 16384},
        {1792, "<FishEyeIPCAbility version=\"2.0\"><channelNO>7</channelNO><PTZ/></FishEyeIPCAbility>", 16384},
    };
    for (std::size_t i = 0; i < requests.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(requests[i].deviceId, 1);
        EXPECT_EQ(requests[i].abilityType, expected[i].type);
        EXPECT_EQ(requests[i].input, expected[i].input);
        EXPECT_EQ(requests[i].bufferSize, expected[i].bufferSize);
    }
}

// The device refuses fish-eye buffers below 40000 bytes. The fetch retries, growing the buffer by
// 16384 each time, until one is accepted.
TEST_F(CapabilityFetch, TooSmallGrowsTheBufferByItsStep)
{
    const int handle = Login(1);
    // The first channel with a fish-eye document on the simulator's first device, so the fetch
    // reaches a real document once the buffer is large enough.
    const std::uint32_t channel = devices.Devices()[0].fishEyeAbilities.begin()->first;
    // Both 43 and 1001 are answered as too small, and the same growth must follow from either.
    for (std::uint32_t tooSmall : {43u, 1001u}) {
        SCOPED_TRACE(tooSmall);
        AbilityFault fault = AbilityFault::Make(AbilityFault::Kind::TooSmallBelow, 1792);
        fault.tooSmallCode = tooSmall;
        // 16384 and 32768 are refused as below 40000, and 49152 is the first size accepted, giving
        // exactly three requests.
        fault.minBufferSize = 40000;
        devices.SetAbilityFault(1, fault);
        // Cleared per row so that BufferSizesSeen holds only this row's requests.
        devices.ClearAbilityRequests();
        FishEyeAbility ability;
        unsigned int code = 99;
        ASSERT_TRUE(FishEyeAbility::GetFishEyeAbility(ability, code, handle, channel, ""));
        EXPECT_EQ(code, 0u);
        EXPECT_TRUE(ability.IsSupported());
        EXPECT_EQ(BufferSizesSeen(), (std::vector<std::uint32_t>{16384, 32768, 49152}));
    }
}

// Each failing fetch must return false, pass the SDK's code out, and report once as a debug trace
// and once at Error level with the same text.
TEST_F(CapabilityFetch, FailuresAreReportedOnBothOutputs)
{
    const int handle = Login(2);
    struct Row {
        const char* what;
        AbilityFault fault;
        std::function<bool(unsigned int&)> fetch;
        unsigned int code;
        std::string debug;
        std::string log;
    };
    // The userID in the expected messages is the login handle.
    const std::string id = std::to_string(handle);
    // In the fish-eye row, the expected Error-level text begins with "Failure" while the trace
    // begins with "failure"; the test pins both forms.
    const Row rows[] = {
        {"record ability not supported", AbilityFault::Make(AbilityFault::Kind::NotSupported, 17),
         [&](unsigned int& code) {
             RecordAbility r;
             return RecordAbility::GetRecordAbility(r, code, handle);
         },
         23, "failure to CCapabilityApp::GetRecordAbility, userID = [" + id + "], error code = [23]",
         "failure to CCapabilityApp::GetRecordAbility, userID = [" + id + "], error code = [23]"},
        {"fish-eye channel without document", AbilityFault(),
         [&](unsigned int& code) {
             FishEyeAbility r;
             return FishEyeAbility::GetFishEyeAbility(r, code, handle, 999, "");
         },
         23, "failure to CCapabilityApp::GetFishEyeAbility, userID = [" + id + "], error code = [23]",
         "Failure to CCapabilityApp::GetFishEyeAbility, userID = [" + id + "], error code = [23]"},
        {"basic capability past the connect time",
         [] {
             // A delay of 1200 ms is beyond the 800 ms connect time, so the SDK gives up with
             // VNS_ERR_TIMEOUT.
             AbilityFault f = AbilityFault::Make(AbilityFault::Kind::Delay, 1);
             f.delay = std::chrono::milliseconds(kConnectTimeMs + 400);
             return f;
         }(),
         [&](unsigned int& code) {
             BasicCapability r;
             return BasicCapability::GetBasicCapability(r, code, handle);
         },
         VNS_ERR_TIMEOUT, "failure to CCapabilityApp::GetBasicCapability, userID = [" + id + "], error code = [9]",
         "failure to CCapabilityApp::GetBasicCapability, userID = [" + id + "], error code = [9]"},
        {"handle not logged in", AbilityFault(),
         [&](unsigned int& code) {
             BasicCapability r;
             // A handle 100 above the real one, which no login in this test returned.
             return BasicCapability::GetBasicCapability(r, code, handle + 100);
         },
         VNS_ERR_USER_ID,
         "failure to CCapabilityApp::GetBasicCapability, userID = [" + std::to_string(handle + 100) +
             "], error code = [12]",
         "failure to CCapabilityApp::GetBasicCapability, userID = [" + std::to_string(handle + 100) +
             "], error code = [12]"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Cleared first because rows with a default AbilityFault rely on no fault being left over
        // on device 2 from the previous row.
        devices.ClearFaults();
        devices.SetAbilityFault(2, row.fault);
        lwtest::CRootLogCapture log;
        unsigned int code = 0;
        const bool ok = row.fetch(code);
        EXPECT_FALSE(ok);
        EXPECT_EQ(code, row.code);
        // Once as a debug trace, once at Error level.
        EXPECT_EQ(log.Traces(), std::vector<std::string>{row.debug});
        EXPECT_EQ(log.Messages(), std::vector<std::string>{row.log});
    }

    // The session outlives a time-out: the late answer is passed over.
    devices.ClearFaults();
    // Without faults, the same handle fetches again successfully, so the earlier time-out did not
    // end the login.
    BasicCapability basic;
    unsigned int code = 99;
    EXPECT_TRUE(BasicCapability::GetBasicCapability(basic, code, handle));
    EXPECT_TRUE(basic.supported);
}

// When the device answers with text that is no valid document, each of the three fetches still
// succeeds, but the record stays unsupported and one parse message is logged.
TEST_F(CapabilityFetch, RepliesThatAreNoDocumentGiveADefaultRecord)
{
    const int handle = Login(1);
    const std::uint32_t channel = devices.Devices()[0].fishEyeAbilities.begin()->first;
    for (AbilityFault::Kind kind : {AbilityFault::Kind::NotXml, AbilityFault::Kind::OtherRoot}) {
        const bool notXml = kind == AbilityFault::Kind::NotXml;
        SCOPED_TRACE(notXml ? "not XML" : "another root");
        // Make is given only the kind here, and all three fetches below receive the faulty reply,
        // as the count of three messages requires.
        devices.SetAbilityFault(1, AbilityFault::Make(kind));
        lwtest::CRootLogCapture log;
        unsigned int code = 99;
        BasicCapability basic;
        // A reply that is no document still counts as a successful fetch: it returns true with
        // code 0, while the parse failure is only logged.
        EXPECT_TRUE(BasicCapability::GetBasicCapability(basic, code, handle));
        EXPECT_EQ(code, 0u);
        EXPECT_FALSE(basic.supported);
        RecordAbility record;
        EXPECT_TRUE(RecordAbility::GetRecordAbility(record, code, handle));
        EXPECT_FALSE(record.supported);
        FishEyeAbility fishEye;
        EXPECT_TRUE(FishEyeAbility::GetFishEyeAbility(fishEye, code, handle, channel, ""));
        EXPECT_FALSE(fishEye.IsSupported());
        const std::vector<std::string> messages = log.Messages();
        ASSERT_EQ(messages.size(), 3u);
        // Each fetch logs one message: the parser's prefix for text that is not XML, or the exact
        // root-mismatch text otherwise.
        for (const std::string& message : messages) {
            if (notXml)
                EXPECT_EQ(message.rfind("Cann't parse the XML, The error is at line[1], the error message is [", 0), 0u)
                    << message;
            else
                EXPECT_EQ(message, "The root element is mismatched with the XML.");
        }
    }
}

// Runs without the fixture, with its own simulator and SDK setup. It shows that the basic fetch
// stops at its maximum buffer size and resets the record on failure.
TEST(CapabilityFetchLimits, BasicDocumentBeyondItsMaximumFailsAfterTenAttempts)
{
    // A basic capability of 90,000 bytes: the device answers "too small" to
    // every buffer up to the maximum of 81,920.
    const std::string big = "<BasicCapability><HardwareCapability><USBNum>1</USBNum></HardwareCapability><!--" +
                            std::string(90000, 'x') + "--></BasicCapability>";
    // A single device with id 5; its record document is empty and not used here.
    sitesim::CDeviceSimulator devices({Device(5, "Pass-5", big, "")});
    ASSERT_TRUE(devices.Start());
    ASSERT_TRUE(VNS_Init());
    VNS_DEVICE_INFO info;
    // Logs in as admin with the password from the description.
    const int handle = VNS_Login("127.0.0.1", devices.PortOf(5), "admin", "Pass-5", &info);
    ASSERT_GE(handle, 0);

    lwtest::CRootLogCapture log;
    BasicCapability basic;
    // Set true beforehand, so the check below shows the failed fetch resets the record, unlike
    // Parse, which leaves it alone.
    basic.supported = true;
    unsigned int code = 0;
    EXPECT_FALSE(BasicCapability::GetBasicCapability(basic, code, handle));
    // The fetch fails with code 43 after the last size is refused.
    EXPECT_EQ(code, 43u);
    EXPECT_FALSE(basic.supported) << "the record is left in its default state";
    std::vector<std::uint32_t> sizes;
    for (const sitesim::DeviceAbilityRequest& request : devices.AbilityRequests())
        sizes.push_back(request.bufferSize);
    // Ten attempts, starting at 8192 and growing by 8192 each time: 8192 × 10 = 81920, the
    // maximum. None reaches the 90,000-plus bytes of the document, and no eleventh request is
    // made.
    EXPECT_EQ(sizes, (std::vector<std::uint32_t>{8192, 16384, 24576, 32768, 40960, 49152, 57344, 65536, 73728, 81920}));
    const std::string message =
        "failure to CCapabilityApp::GetBasicCapability, userID = [" + std::to_string(handle) + "], error code = [43]";
    EXPECT_EQ(log.Traces(), std::vector<std::string>{message});
    EXPECT_EQ(log.Messages(), std::vector<std::string>{message});
    VNS_Cleanup();
}

// Calls the SDK directly. The document and its terminator are written only when both fit; on every
// failure the output buffer is untouched and the last error names the cause.
TEST(CapabilityFetchLimits, SdkWritesTheDocumentAndItsTerminatorOrNothing)
{
    const std::string document = "<BasicCapability><HardwareCapability><USBNum>1</USBNum></HardwareCapability>"
                                 "</BasicCapability>";
    sitesim::CDeviceSimulator devices({Device(6, "Pass-6", document, "")});
    ASSERT_TRUE(devices.Start());
    ASSERT_TRUE(VNS_Init());
    ASSERT_TRUE(VNS_SetConnectTime(kConnectTimeMs, 1));
    VNS_DEVICE_INFO info;
    const int handle = VNS_Login("127.0.0.1", devices.PortOf(6), "admin", "Pass-6", &info);
    ASSERT_GE(handle, 0);

    // One byte more than the document, filled with 'z', so reading back a string equal to the
    // document shows that a terminator was written right after it.
    std::vector<char> buffer(document.size() + 1, 'z');
    ASSERT_TRUE(VNS_GetDeviceAbility(handle, 1, nullptr, 0, buffer.data(), static_cast<unsigned>(buffer.size())));
    EXPECT_EQ(std::string(buffer.data()), document);

    struct Row {
        const char* what;
        AbilityFault::Kind fault;
        unsigned bufferSize;
        unsigned error;
    };
    // The first row's buffer is exactly the document's size: the text would fit but the terminator
    // would not, and the SDK fails with 43 rather than writing part of it.
    const Row rows[] = {
        {"no room for the terminator", AbilityFault::Kind::None, static_cast<unsigned>(document.size()), 43},
        {"device sends what does not fit", AbilityFault::Kind::IgnoreBufferSize, 16, 43},
        {"second too-small form", AbilityFault::Kind::AlwaysTooSmall, 64, 1001},
        {"not supported", AbilityFault::Kind::NotSupported, 256, 1000},
        {"dropped connection", AbilityFault::Kind::DropConnection, 256, VNS_ERR_RECEIVE},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        AbilityFault fault = AbilityFault::Make(row.fault);
        // 1001 is set on every row, but only the AlwaysTooSmall row expects it; the first two rows
        // expect 43 regardless.
        fault.tooSmallCode = 1001;
        devices.SetAbilityFault(6, fault);
        std::vector<char> out(row.bufferSize, 'z');
        EXPECT_FALSE(VNS_GetDeviceAbility(handle, 1, nullptr, 0, out.data(), row.bufferSize));
        EXPECT_EQ(VNS_GetLastError(), row.error);
        // The whole output buffer must still be all 'z', so no failure writes anything.
        EXPECT_EQ(std::string(out.begin(), out.end()), std::string(row.bufferSize, 'z')) << "the buffer is left alone";
    }
    // A null output buffer with a non-zero size is rejected with VNS_ERR_PARAMETER.
    EXPECT_FALSE(VNS_GetDeviceAbility(handle, 1, "x", 0, nullptr, 16));
    EXPECT_EQ(VNS_GetLastError(), static_cast<unsigned>(VNS_ERR_PARAMETER));
    VNS_Cleanup();
}

} // namespace
