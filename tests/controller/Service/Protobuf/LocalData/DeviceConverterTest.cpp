// Encoding devices, cameras, alarm inputs and areas.

#include "ConverterFixture.h"

#include "vuzi_interface.pb.h"

namespace {

namespace vi = QUILLON_VUZI_INTERFACE;
namespace vm = QUILLON_VUZI_MESSAGE;
using namespace rpc_protobuf;

// Fills one device with distinct values for every field the tests check, so each expectation shows
// which input it came from. Only the register type varies between callers.
vm::EncodeDeviceInfo* AddDevice(vi::GetEncodeDevicesRsp& reply, vm::EncodeDeviceInfo::RegisterType type)
{
    vm::EncodeDeviceInfo* info = reply.add_devices_array();
    info->set_device_id(31);
    info->set_index_code("dev-31");
    info->set_name("Einfahrt Süd");
    info->set_serial_no("SN0031");
    info->set_company_type(vm::EncodeDeviceInfo::Brn);
    info->set_id_company(7);
    info->set_register_type(type);
    info->set_port(8000);
    info->set_address("10.0.0.31");
    info->set_device_code("relay-name-31");
    info->set_user_name("bediener");
    info->set_user_pwd("pw:31");
    info->set_analog_camera_count(4);
    info->set_ip_camera_count(8);
    info->set_analog_start_channel(1);
    info->set_digital_start_channel(33);
    info->set_analog_talk_channel_count(2);
    info->set_analog_alarm_in_count(16);
    info->set_ip_alarm_in_count(3);
    return info;
}

// Uses two devices. The second differs only in company type and zero-camera count, which shows
// that each entry is read on its own and that an unset zero-camera count gives 0 for the first.
TEST_F(ConverterTest, EncodingDeviceCopiesItsFields)
{
    vi::GetEncodeDevicesRsp reply;
    AddDevice(reply, vm::EncodeDeviceInfo::IP);
    vm::EncodeDeviceInfo* other = AddDevice(reply, vm::EncodeDeviceInfo::IP);
    other->set_company_type(vm::EncodeDeviceInfo::Axis);
    other->set_zero_camera_count(1);

    SPMDataList<SPMEncodeDevice> list(nullptr);
    Convert(reply, list);

    ASSERT_EQ(2u, list.m_vecData.size());
    const SPMEncodeDevice& device = list.m_vecData[0];
    EXPECT_EQ(31, device.m_nId);
    EXPECT_EQ("dev-31", device.m_strIndexCode);
    EXPECT_EQ("Einfahrt Süd", device.m_strName);
    EXPECT_EQ("SN0031", device.m_strSerialNo);
    // Company type Brn is expected to come out as 1, and Axis, on the second device, as 999.
    EXPECT_EQ(1, device.m_nCompany);
    EXPECT_EQ(7, device.m_nCompanyId);
    EXPECT_EQ("10.0.0.31", device.m_stLoginParam.address);
    EXPECT_EQ("bediener", device.m_stLoginParam.userName);
    EXPECT_EQ("pw:31", device.m_stLoginParam.password);
    EXPECT_EQ(4, device.m_nAnalogCameraCount);
    EXPECT_EQ(8, device.m_nIPCameraCount);
    EXPECT_EQ(0, device.m_nZeroCameraCount);
    EXPECT_EQ(1, device.m_nAnalogStartChannel);
    EXPECT_EQ(33, device.m_nDigitalStartChannel);
    // Both digital start channel fields are expected to take the single wire value 33.
    EXPECT_EQ(33, device.m_nDigitalStartChannel2);
    EXPECT_EQ(2, device.m_nAnalogTalkChannelCount);
    EXPECT_EQ("relay-name-31", device.m_strDeviceCode);
    // No start status is sent on the wire; 1 is the record's fresh default checked in
    // LocalRecordsTest.
    EXPECT_EQ(1, device.m_nStartStatus);
    EXPECT_EQ(16, device.m_nAnalogAlarmInCount);
    EXPECT_EQ(3, device.m_nIPAlarmInCount);

    EXPECT_EQ(999, list.m_vecData[1].m_nCompany);
    EXPECT_EQ(1, list.m_vecData[1].m_nZeroCameraCount);
    // A complete IP device converts without any assertion report.
    EXPECT_TRUE(m_asserts.empty());
}

// Each register type selects a login mode and port, and RELAYDNS also turns the device code into
// the resolve name. IPServer converts but still reports one assertion. DDNS and TETHER report one
// and leave the LoginParam defaults untouched. The address is copied in every case.
TEST_F(ConverterTest, EncodingDeviceLoginModeFollowsRegisterType)
{
    struct Case {
        vm::EncodeDeviceInfo::RegisterType type;
        int nMode;
        int nPort;
        const char* szResolveName;
        std::size_t nAsserts;
    };
    const tessel::LoginParam defaults;
    const Case cases[] = {
        {vm::EncodeDeviceInfo::IP, 0, 8000, "", 0},
        {vm::EncodeDeviceInfo::IPServer, 2, 80, "", 1},
        {vm::EncodeDeviceInfo::RELAYDNS, 3, 80, "relay-name-31", 0},
        // No way to reach these: reported, and the log-in keeps its defaults.
        {vm::EncodeDeviceInfo::DDNS, defaults.loginMode, defaults.port, "", 1},
        {vm::EncodeDeviceInfo::TETHER, defaults.loginMode, defaults.port, "", 1},
    };
    for (const Case& c : cases) {
        // Tags failures with the type value, since all cases run inside one test.
        SCOPED_TRACE(c.type);
        // Cleared per case so each count covers a single conversion.
        m_asserts.clear();
        vi::GetEncodeDevicesRsp reply;
        AddDevice(reply, c.type);
        SPMDataList<SPMEncodeDevice> list(nullptr);
        Convert(reply, list);

        ASSERT_EQ(1u, list.m_vecData.size());
        const tessel::LoginParam& login = list.m_vecData[0].m_stLoginParam;
        EXPECT_EQ(c.nMode, login.loginMode);
        EXPECT_EQ(c.nPort, login.port);
        EXPECT_EQ(c.szResolveName, login.resolveName);
        EXPECT_EQ("10.0.0.31", login.address);
        ASSERT_EQ(c.nAsserts, m_asserts.size());
        // The reported expression is expected to be the text "0".
        if (c.nAsserts)
            EXPECT_EQ("0", m_asserts[0]);
    }
}

TEST_F(ConverterTest, EncodingDeviceWithoutAddressKeepsTheDefaultAddress)
{
    vi::GetEncodeDevicesRsp reply;
    // Clearing the wire address must leave the LoginParam's own default address in place.
    AddDevice(reply, vm::EncodeDeviceInfo::IP)->clear_address();
    SPMDataList<SPMEncodeDevice> list(nullptr);
    Convert(reply, list);
    ASSERT_EQ(1u, list.m_vecData.size());
    EXPECT_EQ(tessel::LoginParam().address, list.m_vecData[0].m_stLoginParam.address);
}

// The ZERO camera's channel 4097 is expected to become 1, while the DIGIT camera keeps 4097, so
// the channel mapping depends on the channel type. OVER_HTTP and Stream4 are expected as 5 and 3.
TEST_F(ConverterTest, CameraChannelStorageAndTypes)
{
    vi::GetCameraRsp reply;
    vm::CameraInfo* zero = reply.add_info_array();
    zero->set_id(5);
    zero->set_device_id(31);
    zero->set_storage_server_id(2);
    zero->set_channel_type(vm::CameraInfo::ZERO);
    zero->set_channel_no(4097);
    zero->set_name("Kamera 5");
    zero->set_index_code("cam-5");
    zero->set_connect_type(vm::CameraInfo::OVER_HTTP);
    zero->set_stream_type(vm::CameraInfo::Stream4);
    vm::StorageMedium* medium = zero->add_storage_medium();
    medium->set_id(9);
    medium->set_type(vm::StorageMedium::NVRServer);
    medium->set_guid("nvr-guid");
    medium = zero->add_storage_medium();
    medium->set_id(1);
    medium->set_type(vm::StorageMedium::Device);
    medium->set_guid("dev-guid");

    vm::CameraInfo* digital = reply.add_info_array();
    digital->set_id(6);
    digital->set_channel_type(vm::CameraInfo::DIGIT);
    digital->set_channel_no(4097);

    SPMDataList<SPMCamera> list(nullptr);
    Convert(reply, list);

    ASSERT_EQ(2u, list.m_vecData.size());
    const SPMCamera& camera = list.m_vecData[0];
    EXPECT_EQ(5, camera.m_nId);
    EXPECT_EQ(31, camera.m_nDeviceId);
    EXPECT_EQ(2, camera.m_nStorageServerId);
    EXPECT_EQ(1, camera.m_nChannelNo);
    EXPECT_EQ("Kamera 5", camera.m_strName);
    EXPECT_EQ("cam-5", camera.m_strIndexCode);
    EXPECT_EQ(5, camera.m_nConnectType);
    EXPECT_EQ(3, camera.m_nStreamType);
    // Storage media keep their wire order. NVRServer is expected as 4 and Device as 1.
    ASSERT_EQ(2u, camera.m_vecStorageMedia.size());
    EXPECT_EQ(9, camera.m_vecStorageMedia[0].m_nId);
    EXPECT_EQ(4, camera.m_vecStorageMedia[0].m_nType);
    EXPECT_EQ("nvr-guid", camera.m_vecStorageMedia[0].m_strGuid);
    EXPECT_EQ(1, camera.m_vecStorageMedia[1].m_nType);
    EXPECT_EQ(4097, list.m_vecData[1].m_nChannelNo);
    EXPECT_TRUE(m_asserts.empty());
}

// The alarm input is expected with kind 0 and every other field copied. The second area sets only
// its id, which shows the values an area without an SMS server gets.
TEST_F(ConverterTest, AlarmInputsAndAreas)
{
    vi::GetAlarmInputsRsp inputs;
    vm::AlarmInputInfo* input = inputs.add_info_array();
    input->set_id(70);
    input->set_indexcode("io-70");
    input->set_device_id(31);
    input->set_channel_no(2);
    input->set_channel_type(1);
    input->set_name("Schranke offen");
    SPMDataList<SPMIO> ios(nullptr);
    Convert(inputs, ios);
    ASSERT_EQ(1u, ios.m_vecData.size());
    EXPECT_EQ(70, ios.m_vecData[0].m_nId);
    EXPECT_EQ("io-70", ios.m_vecData[0].m_strIndexCode);
    EXPECT_EQ(31, ios.m_vecData[0].m_nDeviceId);
    EXPECT_EQ(0, ios.m_vecData[0].m_nKind);
    EXPECT_EQ(2, ios.m_vecData[0].m_nChannelNo);
    EXPECT_EQ("Schranke offen", ios.m_vecData[0].m_strName);

    vi::GetGroupsByPageRsp groups;
    vm::GroupInfo* withServer = groups.add_info_array();
    withServer->set_id(3);
    withServer->set_indexcode("area-3");
    withServer->set_name("Ebene 1");
    withServer->set_sms_id(12);
    withServer->set_sms_index_code("sms-12");
    withServer->add_camera_ids(5);
    withServer->add_camera_ids(2);
    withServer->add_camera_index_codes("cam-5");
    vm::GroupInfo* withoutServer = groups.add_info_array();
    withoutServer->set_id(4);
    SPMDataList<SPMGroup> areas(nullptr);
    Convert(groups, areas);
    ASSERT_EQ(2u, areas.m_vecData.size());
    EXPECT_EQ(12, areas.m_vecData[0].m_nSmsId);
    EXPECT_EQ("sms-12", areas.m_vecData[0].m_strSmsIndexCode);
    EXPECT_EQ("area-3", areas.m_vecData[0].m_strIndexCode);
    EXPECT_EQ("Ebene 1", areas.m_vecData[0].m_strName);
    // Camera ids keep their wire order, 5 then 2.
    EXPECT_EQ((std::vector<int>{5, 2}), areas.m_vecData[0].m_vecCameraIds);
    // With no SMS server set, the id comes out as -1 and the index code stays empty.
    EXPECT_EQ(-1, areas.m_vecData[1].m_nSmsId);
    EXPECT_EQ("", areas.m_vecData[1].m_strSmsIndexCode);
}

} // namespace
