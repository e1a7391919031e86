// Device, camera and server status, with the record states asked for per recorder.

#include "ConverterFixture.h"

#include "vuzi_interface.pb.h"

#include <climits>
#include <cstdint>
#include <limits>
#include <utility>

namespace {

namespace vi = QUILLON_VUZI_INTERFACE;
namespace vm = QUILLON_VUZI_MESSAGE;
using namespace rpc_protobuf;

// Disk sizes arrive as 64-bit values but are stored in a narrower field; only the low bits remain.
TEST_F(ConverterTest, DeviceWorkStatusKeepsTheLowBitsOfDiskSpace)
{
    vi::GetDeviceStatusRsp reply;
    vm::DeviceStatusInfo* info = reply.add_infos_array();
    info->set_device_id(31);
    info->set_network_status(1);
    info->set_exception_no(4);
    vm::DiskStatus* disk = info->add_disk_status();
    disk->set_no_disk(2);
    // The total is 2^32 + 500, so keeping the low 32 bits leaves 500, which is what the
    // expectation checks.
    disk->set_total_space((std::int64_t(1) << 32) + 500);
    disk->set_free_space(123);
    disk->set_disk_status(3);
    // An element with nothing set still yields a list entry, whose device id reads -1 instead of
    // 0.
    reply.add_infos_array(); // no device id sent

    SPMEncodeDeviceStatusList list;
    Convert(reply, list);

    ASSERT_EQ(2u, list.m_vecData.size());
    const SPMEncodeDeviceStatus& status = list.m_vecData[0];
    EXPECT_EQ(31, status.m_nDeviceId);
    EXPECT_EQ(1, status.m_nNetworkStatus);
    EXPECT_EQ(4, status.m_nExceptionNo);
    ASSERT_EQ(1u, status.m_vecDisks.size());
    EXPECT_EQ(2, status.m_vecDisks[0].m_nDiskNo);
    EXPECT_EQ(500, status.m_vecDisks[0].m_nTotalSpace);
    EXPECT_EQ(123, status.m_vecDisks[0].m_nFreeSpace);
    EXPECT_EQ(3, status.m_vecDisks[0].m_nDiskStatus);
    EXPECT_EQ(-1, list.m_vecData[1].m_nDeviceId);
    // A successful conversion leaves the list's error code at 0.
    EXPECT_EQ(0, list.m_nErrorCode);
}

// A device reported with connect status 1 forces every camera under it to status 1 and exception
// 1, whatever the cameras themselves reported, while cameras of a device with status 0 keep their
// sent values.
TEST_F(ConverterTest, OfflineDeviceMarksEveryCameraOffline)
{
    vi::QueryAllDeviceConnectStatusRsp reply;
    // Device 10 has connect status 0 and exception 0; device 11 has connect status 1 and exception
    // 7. Each gets one camera (100 or 101) that reports status 0 and exception 0.
    for (int nConnect : {0, 1}) {
        vm::DeviceConnectStatusInfo* device = reply.add_infos_array();
        device->set_device_id(10 + nConnect);
        device->set_connect_status(nConnect);
        device->set_exception_no(nConnect ? 7 : 0);
        vm::CameraConnectStatus* camera = device->add_camera_status_array();
        camera->set_id(100 + nConnect);
        camera->set_status(0);
        camera->set_exception_no(0);
    }

    SPMEncodeDeviceNetworkStatusList list;
    Convert(reply, list);

    ASSERT_EQ(2u, list.m_vecData.size());
    const SPMEncodeDeviceNetworkStatus& online = list.m_vecData[0];
    EXPECT_EQ(10, online.m_nDeviceId);
    ASSERT_EQ(1u, online.m_vecCameras.size());
    EXPECT_EQ(100, online.m_vecCameras[0].m_nCameraId);
    EXPECT_EQ(0, online.m_vecCameras[0].m_nStatus);
    EXPECT_EQ(0, online.m_vecCameras[0].m_nExceptionNo);
    const SPMEncodeDeviceNetworkStatus& offline = list.m_vecData[1];
    // The device's own status and exception number are copied as sent; only the cameras are
    // overridden.
    EXPECT_EQ(1, offline.m_nConnectStatus);
    EXPECT_EQ(7, offline.m_nExceptionNo);
    ASSERT_EQ(1u, offline.m_vecCameras.size());
    EXPECT_EQ(1, offline.m_vecCameras[0].m_nStatus);
    EXPECT_EQ(1, offline.m_vecCameras[0].m_nExceptionNo);
}

// A camera state carries its own list of record states, one per storage medium, which must come
// through as a nested vector.
TEST_F(ConverterTest, CameraStateWithRecordStates)
{
    vi::QueryCamerasStateRsp reply;
    vm::CameraStateInfo* info = reply.add_infos_array();
    info->set_camera_id(5);
    info->set_connect_number(2);
    // The schema field signal_static lands in m_nSignalState.
    info->set_signal_static(1);
    info->set_channel_online_status(1);
    info->set_exception_no(99);
    vm::RecordStatus* state = info->add_record_status_array();
    state->set_storage_type(4);
    state->set_storage_medium_name("NVR Nord");
    state->set_record_status(1);
    // carmera_id is spelled as the schema declares it.
    state->set_carmera_id(5);

    SPMCameraStatusList list;
    Convert(reply, list);

    ASSERT_EQ(1u, list.m_vecData.size());
    const SPMCameraStatus& status = list.m_vecData[0];
    EXPECT_EQ(5, status.m_nCameraId);
    EXPECT_EQ(2, status.m_nConnectNumber);
    EXPECT_EQ(1, status.m_nSignalState);
    EXPECT_EQ(1, status.m_nChannelOnlineStatus);
    ASSERT_EQ(1u, status.m_vecRecordStates.size());
    EXPECT_EQ(4, status.m_vecRecordStates[0].m_nStorageType);
    EXPECT_EQ("NVR Nord", status.m_vecRecordStates[0].m_strStorageMediumName);
    EXPECT_EQ(1, status.m_vecRecordStates[0].m_nRecordStatus);
}

// Plays the web client's QueryRecordStatusByStorageType: one canned camera per
// recorder through the real conversion, or a failure for recorder 13.
struct FakeRecordStatus {
    // Every hook call, in call order, as a pair of storage type and storage id.
    std::vector<std::pair<int, int>> requests; // storage type, storage id
    // Size of the list under conversion at the moment of each hook call; this is recorded only
    // while pList is set.
    std::vector<std::size_t> listSizesAtCall;
    // The list currently being converted; the test points it at each target before calling
    // Convert.
    const SPMStatusList<SPMRecorderServerStatus>* pList = nullptr;

    // Returns hooks whose lambda captures this, so the fake must outlive any use of the installed
    // hooks; the lambda fills the states and returns 0, or returns -1 for recorder 13 and leaves
    // the states untouched.
    CProtoBuf2Local::WebClientHooks Hooks()
    {
        CProtoBuf2Local::WebClientHooks hooks;
        hooks.queryRecordStatusByStorageType = [this](const vi::QueryRecordStatusBySTypeReq& request,
                                                      SPMRecordStatusList& states) {
            requests.emplace_back(request.storagetype(), request.storageid());
            if (pList)
                listSizesAtCall.push_back(pList->m_vecData.size());
            if (request.storageid() == 13)
                return -1;
            vi::QueryRecordStatusBySTypeRsp reply;
            vm::RecordStatusInfo* info = reply.add_infos_array();
            // The canned camera id is the storage id times ten, so recorder 6 yields camera 60.
            info->set_cameraid(request.storageid() * 10);
            info->set_recordstatus(1);
            info->set_storagemediumname("medium");
            info->set_storagemediumtype(request.storagetype());
            // The canned reply goes through the CProtoBuf2Local singleton's real conversion, so
            // the record states the test checks are shaped exactly as a real reply would shape
            // them.
            Plinth::CSingleton<CProtoBuf2Local>::Instance().ProtobufData2SPMData(reply, states);
            return 0;
        };
        return hooks;
    }
};

// A template so the same setters fill the CVR, NVR, storage-server and PES info types alike;
// recorder 13 also gets exception 5, and every recorder gets index code "rec-" plus its id.
template <class TInfo>
void FillRecorder(TInfo* info, int nId, double dCpu, std::int64_t llUse, std::int64_t llTotal)
{
    info->set_server_id(nId);
    info->set_server_status(1);
    info->set_exception_no(nId == 13 ? 5 : 0);
    info->set_camera_record_status(2);
    info->set_cpu_useage(dCpu);
    info->set_memory_use(llUse);
    info->set_memory_total(llTotal);
    info->set_index_code("rec-" + std::to_string(nId));
}

// Each recorder entry triggers one nested record-status query, and a failed query still keeps the
// entry but with no record states.
TEST_F(ConverterTest, RecorderStatusAsksForRecordStatesOfEachServer)
{
    FakeRecordStatus fake;
    // Installs the fake before any Convert, so the recorder conversions reach it instead of a web
    // client.
    Converter().SetWebClientHooks(fake.Hooks());

    vi::QueryCvrStatusRsp cvrs;
    FillRecorder(cvrs.add_infos_array(), 6, 57.9, 512, 2048);
    // Memory total 0 checks the zero-divisor case, and id 13 makes the nested query fail.
    FillRecorder(cvrs.add_infos_array(), 13, 0.0, 100, 0); // the nested call fails
    SPMCVRServerStatusList cvrList;
    fake.pList = &cvrList;
    Convert(cvrs, cvrList);

    ASSERT_EQ(2u, cvrList.m_vecData.size());
    const SPMRecorderServerStatus& cvr = cvrList.m_vecData[0];
    EXPECT_EQ(6, cvr.m_nServerId);
    EXPECT_EQ(1, cvr.m_nServerStatus);
    // The CPU load of 57.9 is truncated to 57, not rounded.
    EXPECT_EQ(57, cvr.m_nCpuUse);
    // Memory use is use * 100 / total: 512 * 100 / 2048 = 25.
    EXPECT_EQ(25, cvr.m_nMemoryUse);
    EXPECT_EQ(2, cvr.m_nCameraRecordStatus);
    ASSERT_EQ(1u, cvr.m_vecRecordStates.size());
    EXPECT_EQ(60, cvr.m_vecRecordStates[0].m_nCameraId);
    EXPECT_EQ(1, cvr.m_vecRecordStates[0].m_nRecordStatus);
    EXPECT_EQ("medium", cvr.m_vecRecordStates[0].m_strStorageMediumName);
    const SPMRecorderServerStatus& failed = cvrList.m_vecData[1];
    EXPECT_EQ(13, failed.m_nServerId);
    EXPECT_EQ(5, failed.m_nExceptionNo);
    // Total 0 gives 0 instead of a division by zero.
    EXPECT_EQ(0, failed.m_nMemoryUse);
    EXPECT_TRUE(failed.m_vecRecordStates.empty());
    // Each element joins the list only after its record states came.
    EXPECT_EQ((std::vector<std::size_t>{0, 1}), fake.listSizesAtCall);

    vi::QueryNvrStatusRsp nvrs;
    FillRecorder(nvrs.add_infos_array(), 4, 1.0, 1, 1);
    SPMNVRServerStatusList nvrList;
    fake.pList = &nvrList;
    Convert(nvrs, nvrList);
    vi::QuerySSStatusRsp sss;
    FillRecorder(sss.add_infos_array(), 2, 1.0, 1, 1);
    SPMStorageServerStatusList ssList;
    fake.pList = &ssList;
    Convert(sss, ssList);

    // CVR lists query storage type 3, NVR lists type 4 and storage-server lists type 2, each time
    // with the server id as the storage id; recorder 13 is still queried even though it fails.
    const std::vector<std::pair<int, int>> expected{{3, 6}, {3, 13}, {4, 4}, {2, 2}};
    EXPECT_EQ(expected, fake.requests);
    // 1 * 100 / 1 gives 100.
    EXPECT_EQ(100, nvrList.m_vecData.at(0).m_nMemoryUse);
    EXPECT_EQ(1u, ssList.m_vecData.at(0).m_vecRecordStates.size());
    // A failed nested query raises no fixture assertion.
    EXPECT_TRUE(m_asserts.empty());
}

// Whatever the server sends for CPU and memory, the stored ints must be defined: truncated, pinned
// to the int range, and 0 when there is nothing to measure.
TEST_F(ConverterTest, ServerLoadFiguresStayDefinedForAnyServerInput)
{
    struct Case {
        double dCpu;
        std::int64_t llUse;
        std::int64_t llTotal;
        int nCpu;
        int nMemory;
    };
    const double dNaN = std::numeric_limits<double>::quiet_NaN();
    const std::int64_t llMax = std::numeric_limits<std::int64_t>::max();
    // Worked rows: 57.9 truncates to 57 and 3 * 100 / 4 = 75; -0.5 truncates to 0 and total 0
    // gives 0; NaN gives 0 and max/max gives 100; 1e12 and max/1 pin to INT_MAX; their negatives
    // pin to INT_MIN.
    const Case cases[] = {
        {57.9, 3, 4, 57, 75},
        {-0.5, 0, 0, 0, 0},
        {dNaN, llMax, llMax, 0, 100},           // no overflow in use * 100
        {1e12, llMax, 1, INT_MAX, INT_MAX},     // pinned to the int range
        {-1e12, -llMax, 1, INT_MIN, INT_MIN},
    };
    for (const Case& c : cases) {
        // The CPU value labels the failing row; for the NaN row the label prints as nan.
        SCOPED_TRACE(c.dCpu);
        vi::QueryPESStatusRsp reply;
        vm::PESStatusInfo* info = reply.add_infos_array();
        info->set_server_id(8);
        info->set_cpu_useage(c.dCpu);
        info->set_memory_use(c.llUse);
        info->set_memory_total(c.llTotal);
        // A fresh list for each row, so every row is checked on a single converted element.
        SPMPESServerStatusList list;
        Convert(reply, list);
        ASSERT_EQ(1u, list.m_vecData.size());
        EXPECT_EQ(c.nCpu, list.m_vecData[0].m_nCpuUse);
        EXPECT_EQ(c.nMemory, list.m_vecData[0].m_nMemoryUse);
    }
}

TEST_F(ConverterTest, StreamServerStatusAndDashboard)
{
    vi::QueryStreamServerStatusRsp streams;
    vm::StreamServerStatusInfo* stream = streams.add_infos_array();
    stream->set_server_id(12);
    stream->set_server_status(1);
    // Client and session counts get different values so a swap between them would show.
    stream->set_client_count(3);
    stream->set_session_count(9);
    stream->set_exception_no(2);
    SPMStreamServerStatusList streamList;
    Convert(streams, streamList);
    ASSERT_EQ(1u, streamList.m_vecData.size());
    EXPECT_EQ(12, streamList.m_vecData[0].m_nServerId);
    EXPECT_EQ(3, streamList.m_vecData[0].m_nClientCount);
    EXPECT_EQ(9, streamList.m_vecData[0].m_nSessionCount);
    EXPECT_EQ(2, streamList.m_vecData[0].m_nExceptionNo);

    // Each counter gets a distinct value so a swapped pair shows.
    vi::GetDashBoardRsp reply;
    vm::DashBoardOverview* board = reply.mutable_dash_board_overview();
    board->set_spm_status(1);
    board->set_sms_normal_count(2);
    board->set_sms_exception_count(3);
    board->set_sms_warning_count(4);
    board->set_ss_normal_count(5);
    board->set_ss_exception_count(6);
    board->set_ss_warning_count(7);
    board->set_cvr_normal_count(8);
    board->set_cvr_exception_count(9);
    board->set_cvr_warning_count(10);
    board->set_nvr_server_normal_count(11);
    board->set_nvr_server_exception_count(12);
    board->set_nvr_server_warning_count(13);
    board->set_pes_normal_count(14);
    board->set_pes_exception_count(15);
    board->set_pes_warning_count(16);
    board->set_online_encode_devices(17);
    board->set_offline_encode_devices(18);
    board->set_online_cameras(19);
    board->set_offline_cameras(20);
    board->set_normal_videos(21);
    board->set_abnormal_videos(22);
    // The schema's no_video_programs and video_programs map to m_nChannelsWithoutVideo and
    // m_nChannelsWithVideo, whose names differ from the wire names.
    board->set_no_video_programs(23);
    board->set_video_programs(24);
    SPMDashBoardOverview overview;
    Convert(reply, overview);
    // The array lists the fields in the same order as the setters above, so slot i must hold i +
    // 1.
    const int counters[] = {overview.m_nSpmStatus,          overview.m_nSmsNormalCount,
                            overview.m_nSmsExceptionCount,  overview.m_nSmsWarningCount,
                            overview.m_nSsNormalCount,      overview.m_nSsExceptionCount,
                            overview.m_nSsWarningCount,     overview.m_nCvrNormalCount,
                            overview.m_nCvrExceptionCount,  overview.m_nCvrWarningCount,
                            overview.m_nNvrNormalCount,     overview.m_nNvrExceptionCount,
                            overview.m_nNvrWarningCount,    overview.m_nPesNormalCount,
                            overview.m_nPesExceptionCount,  overview.m_nPesWarningCount,
                            overview.m_nOnlineEncodeDevices, overview.m_nOfflineEncodeDevices,
                            overview.m_nOnlineCameras,      overview.m_nOfflineCameras,
                            overview.m_nNormalVideos,       overview.m_nAbnormalVideos,
                            overview.m_nChannelsWithoutVideo, overview.m_nChannelsWithVideo};
    for (int i = 0; i < 24; ++i)
        EXPECT_EQ(i + 1, counters[i]) << "counter " << i;
    // Filling the overview leaves its error code at 0.
    EXPECT_EQ(0, overview.m_nErrorCode);
}

} // namespace
