// The health of devices, cameras and servers, and the dashboard.
// Status codes: 0 online or normal, 1 offline or exception. Record status of
// a camera on a medium: 0 recording, 1 not; a recorder's camera record
// status: 0 when every camera it records records, 1 when the per-camera
// states follow.
#include "RpcSupport.h"

namespace sitesim {

namespace {

// Default size of each synthetic disk that GetDeviceStatus reports for a device with no explicit
// disk list.
constexpr std::int64_t kDiskTotalMb = 2000000;
// Default free space of each synthetic disk; every such disk reports the same numbers.
constexpr std::int64_t kDiskFreeMb = 500000;

// Maps a true flag to status 0 and a false flag to 1. It is used for both online flags and
// recording flags, so a recording camera reports record status 0.
int Offline(bool online)
{
    return online ? 0 : 1;
}

// The cameras a camera-state request asks for: those of one area (search
// type 1) or all.
std::vector<std::size_t> CamerasAskedFor(const CSiteIndex& index, const pi::QueryCamerasStateReq& request)
{
    // Search type 1 takes the cameras the index files under the given area. Any other value takes
    // every camera.
    if (request.search_type() == 1)
        return index.CamerasInArea(request.resource_id());
    // Lists the site's camera indices in site order, 0 to n-1. Five cameras give {0,1,2,3,4}.
    std::vector<std::size_t> all(index.Site().cameras.size());
    for (std::size_t i = 0; i < all.size(); ++i)
        all[i] = i;
    return all;
}

// Linear search that returns the first server with the id, or nullptr when none matches. The
// pointer points into the caller's vector.
const SiteServer* Server(const std::vector<SiteServer>& servers, int id)
{
    for (const SiteServer& server : servers) {
        if (server.id == id)
            return &server;
    }
    return nullptr;
}

void QueryCameraState(RpcContext& context, const pi::QueryCamerasStateReq& request,
                      pi::QueryCamerasStateRsp& response)
{
    // A failed session check returns at once and adds no infos.
    if (!CheckSession(context, response))
        return;
    // The index is held in a local for the whole handler, and every site and camera reference
    // below is taken from it.
    const auto index = context.site.Index();
    const SiteDescription& site = index->Site();
    // Paging counts the selected cameras, not the whole site. With 25 cameras, a page size of 10
    // and the third page, PageOf is asked for positions 20 to 24.
    const std::vector<std::size_t> cameras = CamerasAskedFor(*index, request);
    std::size_t first = 0;
    std::size_t end = 0;
    // When PageOf refuses the page, the handler returns before Succeed, so the response carries no
    // infos.
    if (!PageOf(request.page(), request.page_size(), cameras.size(), first, end, response))
        return;
    Succeed(response);
    for (std::size_t i = first; i < end; ++i) {
        const SiteCamera& camera = site.cameras[cameras[i]];
        // A camera whose device id the index does not know still gets an entry, with an empty
        // device index code.
        const SiteEncodeDevice* device = index->Device(camera.deviceId);
        pm::CameraStateInfo* info = response.add_infos_array();
        info->set_camera_id(camera.id);
        info->set_camera_index_code(camera.indexCode);
        info->set_channel_online_status(Offline(camera.online));
        // One connection while online and none while offline.
        info->set_connect_number(camera.online ? 1 : 0);
        info->set_device_id(camera.deviceId);
        info->set_device_index_code(device ? device->indexCode : std::string());
        info->set_exception_no(Offline(camera.online));
        info->set_name(camera.name);
        // Only the first storage medium's guid is reported here. A camera with no media gets an
        // empty string.
        info->set_record_storage(camera.storage.empty() ? std::string() : camera.storage.front().guid);
        info->set_signal_static(camera.signal);
        // One record status per medium. All of them carry the camera's single recording flag, so a
        // camera never records on one medium and not on another.
        for (const SiteStorageMedium& medium : camera.storage) {
            pm::RecordStatus* state = info->add_record_status_array();
            state->set_carmera_id(camera.id);
            state->set_carmera_index_code(camera.indexCode);
            state->set_record_status(Offline(camera.recording));
            state->set_storage_medium_name(medium.guid);
            state->set_storage_type(medium.type);
        }
    }
}

void GetDeviceStatus(RpcContext& context, const pi::GetDeviceStatusReq& request, pi::GetDeviceStatusRsp& response)
{
    if (!CheckSession(context, response))
        return;
    const auto index = context.site.Index();
    std::vector<const SiteEncodeDevice*> devices;
    for (const SiteEncodeDevice& device : index->Site().encodeDevices) {
        // Search type 0 takes every encode device. Any other type takes only the device whose id
        // equals the resource id, which is none when that id is unknown.
        if (request.search_type() == 0 || device.id == request.resource_id())
            devices.push_back(&device);
    }
    std::size_t first = 0;
    std::size_t end = 0;
    if (!PageOf(request.page(), request.page_size(), devices.size(), first, end, response))
        return;
    Succeed(response);
    for (std::size_t i = first; i < end; ++i) {
        const SiteEncodeDevice& device = *devices[i];
        pm::DeviceStatusInfo* info = response.add_infos_array();
        info->set_device_id(device.id);
        info->set_device_index_code(device.indexCode);
        info->set_exception_no(device.exceptionNo);
        info->set_name(device.name);
        info->set_network_status(static_cast<unsigned>(Offline(device.online)));
        // An explicit disk list wins and is reported as given. The continue skips the synthetic
        // disks below.
        if (!device.diskList.empty()) {
            for (const SiteDisk& disk : device.diskList) {
                pm::DiskStatus* status = info->add_disk_status();
                status->set_no_disk(static_cast<unsigned>(disk.no));
                status->set_total_space(disk.totalMb);
                status->set_free_space(disk.freeMb);
                status->set_disk_status(disk.status);
            }
            continue;
        }
        // With no disk list, the device reports disks 1 to disks, all normal with the default
        // sizes. Three disks give numbers 1, 2 and 3, each with 2000000 MB total and 500000 MB
        // free. A count of zero or less gives no disks.
        for (int disk = 1; disk <= device.disks; ++disk) {
            pm::DiskStatus* status = info->add_disk_status();
            status->set_no_disk(static_cast<unsigned>(disk));
            status->set_total_space(kDiskTotalMb);
            status->set_free_space(kDiskFreeMb);
            status->set_disk_status(0);
        }
    }
}

// Takes no paging or filter: every encode device is listed, each with the cameras the index places
// on it.
void QueryDeviceConnectStatus(RpcContext& context, const pi::QueryAllDeviceConnectStatusReq&,
                              pi::QueryAllDeviceConnectStatusRsp& response)
{
    if (!CheckSession(context, response))
        return;
    const auto index = context.site.Index();
    const SiteDescription& site = index->Site();
    Succeed(response);
    for (const SiteEncodeDevice& device : site.encodeDevices) {
        pm::DeviceConnectStatusInfo* info = response.add_infos_array();
        info->set_connect_status(Offline(device.online));
        info->set_device_id(device.id);
        info->set_device_index_code(device.indexCode);
        info->set_exception_no(device.exceptionNo);
        for (std::size_t i : index->CamerasOnDevice(device.id)) {
            const SiteCamera& camera = site.cameras[i];
            pm::CameraConnectStatus* status = info->add_camera_status_array();
            status->set_id(camera.id);
            status->set_camera_index_code(camera.indexCode);
            status->set_status(Offline(camera.online));
            // The camera's exception number mirrors its online state, 1 when offline.
            status->set_exception_no(Offline(camera.online));
        }
    }
}

// The servers a status request asks for: all (search type 0) or one.
std::vector<const SiteServer*> ServersAskedFor(const std::vector<SiteServer>& servers,
                                               const pi::ServerStatusReqParam& param)
{
    std::vector<const SiteServer*> asked;
    for (const SiteServer& server : servers) {
        // A request without a resource id takes every server, whatever its search type. With an id
        // that matches no server, the list is empty.
        if (param.search_type() == 0 || !param.has_resource_id() || server.id == param.resource_id())
            asked.push_back(&server);
    }
    return asked;
}

// Shared by the recorder, stream-server and park-event-server infos. Any TInfo must offer all
// seven setters.
template <class TInfo>
void FillLoad(TInfo* info, const SiteServer& server)
{
    info->set_exception_no(server.exceptionNo);
    info->set_server_id(server.id);
    info->set_server_status(server.status);
    info->set_memory_total(server.memoryTotal);
    info->set_memory_use(server.memoryUse);
    info->set_cpu_useage(server.cpu);
    info->set_index_code(server.indexCode);
}

// CVRs, NVRs and storage servers: record status 0 when every camera they
// record records, 1 when some do not (the per-camera states tell which).
template <class TRequest, class TResponse>
void QueryRecorderStatus(RpcContext& context, const TRequest& request, TResponse& response,
                         const std::vector<SiteServer> SiteDescription::*servers, int storageType)
{
    if (!CheckSession(context, response))
        return;
    const auto index = context.site.Index();
    const SiteDescription& site = index->Site();
    Succeed(response);
    for (const SiteServer* server : ServersAskedFor(site.*servers, request.serverstatusreqparam())) {
        auto* info = response.add_infos_array();
        // A server that records no cameras keeps allRecording true and so reports 0.
        bool allRecording = true;
        for (std::size_t i : index->CamerasRecordedOn(storageType, server->id))
            allRecording = allRecording && site.cameras[i].recording;
        // A server's own recordStatus of 0 or more overrides the derived value. With recordStatus
        // -1 and two cameras, one recording and one not, the result is 1.
        info->set_camera_record_status(server->recordStatus >= 0 ? server->recordStatus : allRecording ? 0 : 1);
        FillLoad(info, *server);
    }
}

void QueryCvrStatus(RpcContext& context, const pi::QueryCvrStatusReq& request, pi::QueryCvrStatusRsp& response)
{
    // Storage type 3 pairs with the CVR list here and in QueryRecordStatusByStorageType.
    QueryRecorderStatus(context, request, response, &SiteDescription::cvrs, 3);
}

void QueryNvrStatus(RpcContext& context, const pi::QueryNvrStatusReq& request, pi::QueryNvrStatusRsp& response)
{
    // Storage type 4 pairs with the NVR list.
    QueryRecorderStatus(context, request, response, &SiteDescription::nvrs, 4);
}

void QuerySSStatus(RpcContext& context, const pi::QuerySSStatusReq& request, pi::QuerySSStatusRsp& response)
{
    // Storage type 2 pairs with the storage-server list.
    QueryRecorderStatus(context, request, response, &SiteDescription::storageServers, 2);
}

void QueryStreamServerStatus(RpcContext& context, const pi::QueryStreamServerStatusReq& request,
                             pi::QueryStreamServerStatusRsp& response)
{
    // Unlike the recorder queries, stream servers report client and session counts and no camera
    // record status.
    if (!CheckSession(context, response))
        return;
    const auto index = context.site.Index();
    Succeed(response);
    for (const SiteServer* server :
         ServersAskedFor(index->Site().streamMediaServers, request.serverstatusreqparam())) {
        pm::StreamServerStatusInfo* info = response.add_infos_array();
        info->set_client_count(server->clients);
        info->set_session_count(server->sessions);
        FillLoad(info, *server);
    }
}

void QueryPESStatus(RpcContext& context, const pi::QueryPESStatusReq& request, pi::QueryPESStatusRsp& response)
{
    if (!CheckSession(context, response))
        return;
    const auto index = context.site.Index();
    Succeed(response);
    // Park event servers report only the shared load fields.
    for (const SiteServer* server : ServersAskedFor(index->Site().parkEventServers, request.serverstatusreqparam()))
        FillLoad(response.add_infos_array(), *server);
}

void QueryRecordStatusByStorageType(RpcContext& context, const pi::QueryRecordStatusBySTypeReq& request,
                                    pi::QueryRecordStatusBySTypeRsp& response)
{
    if (!CheckSession(context, response))
        return;
    const auto index = context.site.Index();
    const SiteDescription& site = index->Site();
    const SiteServer* server = nullptr;
    // Only types 2, 3 and 4 are searched. Any other type leaves server null and yields
    // CMS_ID_NOT_EXIST, as an unknown storage id does.
    switch (request.storagetype()) {
    case 2: server = Server(site.storageServers, request.storageid()); break;
    case 3: server = Server(site.cvrs, request.storageid()); break;
    case 4: server = Server(site.nvrs, request.storageid()); break;
    default: break;
    }
    if (!server) {
        SetResponseError(response, pi::CMS_ID_NOT_EXIST);
        return;
    }
    Succeed(response);
    // Explicit per-camera states on the server win over the cameras' recording flags, and the
    // return skips the derived list below.
    if (!server->recordStates.empty()) {
        for (const SiteRecordState& state : server->recordStates) {
            pm::RecordStatusInfo* info = response.add_infos_array();
            info->set_storagemediumtype(request.storagetype());
            info->set_storagemediumname(server->name);
            info->set_recordstatus(state.status);
            info->set_cameraid(state.cameraId);
        }
        return;
    }
    // Without explicit states, each camera recorded on this storage is listed with 0 when
    // recording and 1 when not. The medium name is the server's name, not a medium guid.
    for (std::size_t i : index->CamerasRecordedOn(request.storagetype(), request.storageid())) {
        pm::RecordStatusInfo* info = response.add_infos_array();
        info->set_storagemediumtype(request.storagetype());
        info->set_storagemediumname(server->name);
        info->set_recordstatus(Offline(site.cameras[i].recording));
        info->set_cameraid(site.cameras[i].id);
    }
}

struct Health {
    int normal = 0;
    int exception = 0;
    int warning = 0;
};

// Status 0 counts as normal and 2 as warning. Every other value, 1 included, counts as exception,
// so the three counts always add up to the list's size.
Health Count(const std::vector<SiteServer>& servers)
{
    Health health;
    for (const SiteServer& server : servers) {
        if (server.status == 0)
            ++health.normal;
        else if (server.status == 2)
            ++health.warning;
        else
            ++health.exception;
    }
    return health;
}

void GetDashBoard(RpcContext& context, const pi::GetDashBoardReq&, pi::GetDashBoardRsp& response)
{
    if (!CheckSession(context, response))
        return;
    const auto index = context.site.Index();
    const SiteDescription& site = index->Site();
    Succeed(response);
    pm::DashBoardOverview* board = response.mutable_dash_board_overview();
    // The platform's own status is always reported as normal.
    board->set_spm_status(0);
    const Health sms = Count(site.streamMediaServers);
    board->set_sms_normal_count(sms.normal);
    board->set_sms_exception_count(sms.exception);
    board->set_sms_warning_count(sms.warning);
    const Health ss = Count(site.storageServers);
    board->set_ss_normal_count(ss.normal);
    board->set_ss_exception_count(ss.exception);
    board->set_ss_warning_count(ss.warning);
    const Health pes = Count(site.parkEventServers);
    board->set_pes_normal_count(pes.normal);
    board->set_pes_exception_count(pes.exception);
    board->set_pes_warning_count(pes.warning);
    const Health cvr = Count(site.cvrs);
    board->set_cvr_normal_count(cvr.normal);
    board->set_cvr_exception_count(cvr.exception);
    board->set_cvr_warning_count(cvr.warning);
    const Health nvr = Count(site.nvrs);
    board->set_nvr_server_normal_count(nvr.normal);
    board->set_nvr_server_exception_count(nvr.exception);
    board->set_nvr_server_warning_count(nvr.warning);
    int online = 0;
    for (const SiteEncodeDevice& device : site.encodeDevices)
        online += device.online ? 1 : 0;
    board->set_online_encode_devices(online);
    // Offline devices are derived as total minus online, so the two counts always cover every
    // encode device.
    board->set_offline_encode_devices(static_cast<int>(site.encodeDevices.size()) - online);
    // The recordings are those of the cameras with a record schedule (the
    // recording ones): normal while the camera is online with a video
    // signal, abnormal otherwise; so normal + abnormal + unscheduled counts
    // every camera once.
    int onlineCameras = 0;
    int normalVideos = 0;
    int recording = 0;
    for (const SiteCamera& camera : site.cameras) {
        onlineCameras += camera.online ? 1 : 0;
        normalVideos += camera.recording && camera.online && camera.signal == 0 ? 1 : 0;
        recording += camera.recording ? 1 : 0;
    }
    const int cameras = static_cast<int>(site.cameras.size());
    board->set_online_cameras(onlineCameras);
    board->set_offline_cameras(cameras - onlineCameras);
    board->set_normal_videos(normalVideos);
    board->set_abnormal_videos(recording - normalVideos);
    board->set_no_video_programs(cameras - recording);
    board->set_video_programs(recording);
}

} // namespace

// The handlers live in an unnamed namespace, so these names are the only way a caller reaches
// them. Each name maps to one handler.
void RegisterStatusRpcs(CRpcRegistry& registry)
{
    registry.Add("QueryCameraState", &QueryCameraState);
    registry.Add("GetDeviceStatus", &GetDeviceStatus);
    registry.Add("QueryDeviceConnectStatus", &QueryDeviceConnectStatus);
    registry.Add("QueryCvrStatus", &QueryCvrStatus);
    registry.Add("QueryNvrStatus", &QueryNvrStatus);
    registry.Add("QuerySSStatus", &QuerySSStatus);
    registry.Add("QueryStreamServerStatus", &QueryStreamServerStatus);
    registry.Add("GetDashBoard", &GetDashBoard);
    registry.Add("QueryPESStatus", &QueryPESStatus);
    registry.Add("QueryRecordStatusByStorageType", &QueryRecordStatusByStorageType);
}

} // namespace sitesim
