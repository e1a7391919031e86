// The site's resources: devices, cameras, alarm inputs, areas, vehicle
// lists, car parks and their rules, servers, events, time and configuration.
#include "RpcSupport.h"

namespace sitesim {

namespace {

// Added to channelNo for cameras whose channelType is 2, so such a camera on channel 3 is reported
// as channel 4099.
constexpr int kZeroChannelBase = 4096;

// Fills one page of `items` through `fill`; the page and its size come from
// the request.
template <class TRequest, class TResponse, class TItem, class TFill>
void ServePage(const TRequest& request, TResponse& response, const std::vector<TItem>& items, TFill fill)
{
    std::size_t first = 0;
    std::size_t end = 0;
    // PageOf yields the half-open range [first, end) of items for the requested page and size;
    // when it returns false the handler stops with whatever PageOf left in the response, adding no
    // items.
    if (!PageOf(request.page(), request.page_size(), items.size(), first, end, response))
        return;
    // Success is marked before any item is filled, so a page that turns out empty still reports
    // success.
    Succeed(response);
    // fill is called once per item in order and appends to the response itself, so items keep
    // their order from the site description.
    for (std::size_t i = first; i < end; ++i)
        fill(items[i]);
}

// Returns one page of encode devices; the alarm-out counts, digital talk channel start and arming
// flag are fixed, and id_company is always 1.
void GetEncodeDevicesByPage(RpcContext& context, const pi::GetEncodeDevicesReq& request,
                            pi::GetEncodeDevicesRsp& response)
{
    // A failed session check returns before the index is fetched, leaving the response as
    // CheckSession left it.
    if (!CheckSession(context, response))
        return;
    const auto index = context.site.Index();
    ServePage(request, response, index->Site().encodeDevices, [&](const SiteEncodeDevice& device) {
        pm::EncodeDeviceInfo* info = response.add_devices_array();
        // The address is left unset when empty rather than sent as an empty string.
        if (!device.address.empty())
            info->set_address(device.address);
        info->set_analog_alarm_in_count(static_cast<unsigned>(device.alarmInputs));
        info->set_analog_alarm_out_count(0);
        info->set_analog_camera_count(static_cast<unsigned>(device.analogChannels));
        info->set_analog_start_channel(static_cast<unsigned>(device.analogStartChannel));
        info->set_analog_talk_channel_count(static_cast<unsigned>(device.talkChannels));
        SetEnum(*info, "company_type", device.company);
        info->set_device_code(device.deviceCode);
        info->set_device_id(static_cast<unsigned>(device.id));
        info->set_device_type_code(static_cast<unsigned>(device.deviceType));
        info->set_digital_start_channel(static_cast<unsigned>(device.digitalStartChannel));
        info->set_digital_talk_channel_start(0);
        info->set_index_code(device.indexCode);
        info->set_ip_alarm_in_count(static_cast<unsigned>(device.ipAlarmInputs));
        info->set_ip_alarm_out_count(0);
        info->set_ip_camera_count(static_cast<unsigned>(device.ipChannels));
        info->set_name(device.name);
        info->set_port(static_cast<unsigned>(device.port));
        SetEnum(*info, "register_type", device.registerType);
        info->set_serial_no(device.serialNo);
        info->set_user_name(device.userName);
        info->set_user_pwd(device.password);
        info->set_id_company(1);
        // zero_camera_count is only present for devices with at least one zero channel.
        if (device.zeroChannels > 0)
            info->set_zero_camera_count(static_cast<unsigned>(device.zeroChannels));
        info->set_is_arming(false);
    });
}

// Returns one page of cameras, each with its owning device's index code and its storage media.
void GetCamerasByPage(RpcContext& context, const pi::GetCamerasReq& request, pi::GetCameraRsp& response)
{
    if (!CheckSession(context, response))
        return;
    // Kept in a local because the lambda captures it by reference to look up each camera's device.
    const auto index = context.site.Index();
    ServePage(request, response, index->Site().cameras, [&](const SiteCamera& camera) {
        pm::CameraInfo* info = response.add_info_array();
        // Null when no device has camera.deviceId; device_indexcode is then sent empty.
        const SiteEncodeDevice* device = index->Device(camera.deviceId);
        info->set_id(camera.id);
        // Channel type 2 is shifted by kZeroChannelBase; every other type keeps channelNo as it
        // is.
        info->set_channel_no(camera.channelType == 2 ? camera.channelNo + kZeroChannelBase : camera.channelNo);
        SetEnum(*info, "channel_type", camera.channelType);
        SetEnum(*info, "connect_type", camera.connectType);
        info->set_device_id(camera.deviceId);
        info->set_index_code(camera.indexCode);
        info->set_device_indexcode(device ? device->indexCode : std::string());
        info->set_multi_stream_pro(1);
        info->set_name(camera.name);
        unsigned storageServerId = 0;
        // Each medium is written three times in step, as a StorageMedium entry, into
        // storage_medium_id and into guid, so the three repeated fields line up by position.
        for (const SiteStorageMedium& medium : camera.storage) {
            pm::StorageMedium* storage = info->add_storage_medium();
            storage->set_guid(medium.guid);
            storage->set_id(medium.id);
            SetEnum(*storage, "type", medium.type);
            info->add_storage_medium_id(medium.id);
            info->add_guid(medium.guid);
            // storage_server_id is the id of the first medium of type 2; media of types 1, 2, 2
            // with ids 5, 7, 9 give 7, and no type-2 medium gives 0.
            if (medium.type == 2 && storageServerId == 0)
                storageServerId = static_cast<unsigned>(medium.id);
        }
        SetEnum(*info, "stream_type", camera.streamType);
        info->set_storage_server_id(storageServerId);
        // is_enabled is always 1, is_arming always false and multi_stream_pro always 1, whatever
        // the description holds.
        info->set_is_enabled(1);
        info->set_is_arming(false);
    });
}

// Returns one page of alarm inputs; channel_type is always 0 and device_indexcode is empty when
// the input's device is unknown.
void GetAlarmInputsPage(RpcContext& context, const pi::GetAlarmInputsReq& request, pi::GetAlarmInputsRsp& response)
{
    if (!CheckSession(context, response))
        return;
    const auto index = context.site.Index();
    ServePage(request, response, index->Site().alarmInputs, [&](const SiteAlarmInput& input) {
        pm::AlarmInputInfo* info = response.add_info_array();
        const SiteEncodeDevice* device = index->Device(input.deviceId);
        info->set_channel_no(input.channelNo);
        info->set_channel_type(0);
        info->set_device_id(input.deviceId);
        info->set_device_indexcode(device ? device->indexCode : std::string());
        info->set_indexcode(input.indexCode);
        info->set_id(input.id);
        info->set_name(input.name);
    });
}

// Returns one page of areas with their stream media server and the cameras in each.
void GetGroupsByPage(RpcContext& context, const pi::GetGroupsByPageReq& request, pi::GetGroupsByPageRsp& response)
{
    // Unlike most handlers here, the session is checked through CheckSessions with the session id
    // taken from the request.
    if (!CheckSessions(context, request.session_id(), response))
        return;
    const auto index = context.site.Index();
    const SiteDescription& site = index->Site();
    ServePage(request, response, site.areas, [&](const SiteArea& area) {
        pm::GroupInfo* info = response.add_info_array();
        info->set_indexcode(area.indexCode);
        info->set_name(area.name);
        // Scans every stream media server; an smsId of 0 never matches, and if several servers
        // share the id the last one's values remain.
        for (const SiteServer& sms : site.streamMediaServers) {
            if (area.smsId != 0 && sms.id == area.smsId) {
                info->set_sms_id(sms.id);
                info->set_sms_index_code(sms.indexCode);
            }
        }
        // CamerasInArea yields positions in site.cameras, not camera ids, so both the index code
        // and id are read from that vector and the two repeated fields stay parallel.
        for (std::size_t camera : index->CamerasInArea(area.id)) {
            info->add_camera_index_codes(site.cameras[camera].indexCode);
            info->add_camera_ids(site.cameras[camera].id);
        }
        info->set_id(area.id);
    });
}

// Returns one page of vehicle lists with index code, name and colour.
void FetchVehicleListByPage(RpcContext& context, const pi::FetchVehicleListReq& request,
                            pi::FetchVehicleListRsp& response)
{
    if (!CheckSession(context, response))
        return;
    const auto index = context.site.Index();
    ServePage(request, response, index->Site().vehicleLists, [&](const SiteVehicleList& list) {
        pm::VehicleList* info = response.add_info_array();
        info->set_indexcode(list.indexCode);
        info->set_name(list.name);
        info->set_color(list.color);
    });
}

// Copies a passage screen into ScreenInfo; the IP address and control port are left unset when
// empty or zero, while every other field is always written.
void FillScreen(pm::ScreenInfo* info, const SiteScreen& screen)
{
    info->set_name(screen.name);
    SetEnum(*info, "modeType", screen.mode);
    if (!screen.address.empty())
        info->set_ip_addr(screen.address);
    info->set_serial_port(screen.serialPort);
    if (screen.controlPort != 0)
        info->set_control_port(screen.controlPort);
    SetEnum(*info, "font_color", screen.fontColor);
    SetEnum(*info, "rolling_mode", screen.rollingMode);
    info->set_rolling_speed(screen.rollingSpeed);
    info->set_default_content(screen.defaultContent);
    info->set_display_content(screen.displayContent);
    info->set_firm_type(screen.firmType);
}

// Writes the barrier's name and type plus two BarrierSetting entries, open first and close second.
void FillBarrier(pm::BarrierInfo* info, const SiteBarrier& barrier)
{
    info->set_name(barrier.name);
    SetEnum(*info, "barrierType", barrier.type);
    // Both entries share the barrier's serial port and baud rate and differ only in type and relay
    // number.
    const struct {
        int type;
        int relay;
    } settings[] = {{pm::BarrierSetting::B_OPEN, barrier.openRelay}, {pm::BarrierSetting::B_CLOSE, barrier.closeRelay}};
    for (const auto& s : settings) {
        pm::BarrierSetting* setting = info->add_barriersettings();
        setting->set_serial_port(barrier.serialPort);
        setting->set_baud_rate(barrier.baudRate);
        setting->set_relay_no(s.relay);
        SetEnum(*setting, "type", s.type);
    }
}

// Returns every parking lot without paging, each with its gateways, passages and vehicle lists.
void GetAllParkingLots(RpcContext& context, const pi::GetAllParkingLotsReq& request,
                       pi::GetAllParkingLotsRsp& response)
{
    if (!CheckSessions(context, request.session_id(), response))
        return;
    const auto index = context.site.Index();
    const SiteDescription& site = index->Site();
    // Succeed is called before any lot is added, so a site with no lots gives a successful, empty
    // list.
    Succeed(response);
    for (const SiteParkingLot& lot : site.parkingLots) {
        pm::ParkingLotInfo* info = response.add_parking_lots();
        info->set_parking_lot_index_code(lot.indexCode);
        info->set_id(lot.id);
        info->set_name(lot.name);
        SetEnum(*info, "release_rule", lot.releaseRule);
        info->set_total_num(lot.totalSpaces);
        info->set_remaining_num(lot.freeSpaces);
        info->set_residence_time(0);
        // pes_index_code is sent whenever the lot names one, but pes_id only when a park event
        // server with that index code exists; with several matches the last one's id is kept.
        if (!lot.pesIndexCode.empty()) {
            info->set_pes_index_code(lot.pesIndexCode);
            for (const SiteServer& pes : site.parkEventServers) {
                if (pes.indexCode == lot.pesIndexCode)
                    info->set_pes_id(pes.id);
            }
        }
        for (const SiteGateway& gateway : lot.gateways) {
            pm::GatewayInfo* gate = info->add_gateway_infos();
            gate->set_gateway_id(gateway.id);
            gate->set_gateway_name(gateway.name);
            for (const SitePassage& passage : gateway.passages) {
                pm::PassageInfo* lane = gate->add_passage_infos();
                lane->set_passage_id(passage.id);
                SetEnum(*lane, "passage_type", passage.type);
                lane->set_enable_screen(passage.screen.enabled);
                lane->set_enable_barrier(passage.barrier.enabled);
                lane->set_camera_sign(passage.cameraId);
                // passage.cameraId serves both as the camera sign and as the key for finding the
                // device; an unknown camera gives device_sign 0.
                const SiteCamera* camera = index->Camera(passage.cameraId);
                lane->set_device_sign(camera ? camera->deviceId : 0);
                // Screen and barrier details are attached only when enabled, while both enable
                // flags are always sent.
                if (passage.screen.enabled)
                    FillScreen(lane->mutable_screen_infos(), passage.screen);
                if (passage.barrier.enabled)
                    FillBarrier(lane->mutable_barrier_info(), passage.barrier);
            }
        }
        // The lot names its vehicle lists by index code; codes with no matching list are skipped
        // without error.
        for (const std::string& code : lot.vehicleLists) {
            const SiteVehicleList* list = index->VehicleList(code);
            if (!list)
                continue;
            pm::ParkingLotVehicleList* entry = info->add_vehicle_list_infos();
            entry->set_indexcode(list->indexCode);
            entry->set_name(list->name);
            entry->set_color(list->color);
            entry->set_parkinglot_indexcode(lot.indexCode);
            // parkinglot_id carries the lot's index code as well, not lot.id.
            entry->set_parkinglot_id(lot.indexCode);
        }
    }
}

// Returns the charging rules of each parking lot index code named in the request.
void FetchChargingRule(RpcContext& context, const pi::FetchChargingRuleReq& request,
                       pi::FetchChargingRuleRsp& response)
{
    if (!CheckSessions(context, request.session_id(), response))
        return;
    const auto index = context.site.Index();
    Succeed(response);
    // The outer loop follows request order, so rules come grouped by requested lot; a lot named
    // twice gets its rules twice and an unknown lot adds nothing.
    for (const std::string& lot : request.parkinglotid_array()) {
        for (const SiteChargingRule& rule : index->Site().chargingRules) {
            if (rule.parkingLot != lot)
                continue;
            pm::ChargingRuleDTO* dto = response.add_chargingruledtos();
            dto->set_pakring_lot_id(rule.parkingLot);
            SetEnum(*dto, "vehicle_type", rule.vehicleType);
            SetEnum(*dto, "feeType", rule.feeType);
            dto->set_index_code(rule.indexCode);
            // Only the sub-message matching the fee type is filled; a fee type other than
            // Duration, Period or Exception carries just the common fields.
            if (rule.feeType == pm::ChargingRuleDTO::Duration) {
                pm::ChargingDurationDTO* duration = dto->mutable_charging_duration();
                duration->set_free_duration(rule.freeMinutes);
                duration->set_first_period_duration(rule.firstPeriodMinutes);
                duration->set_first_period_charges(rule.firstPeriodCharge);
                duration->set_interval_duration(rule.intervalMinutes);
                duration->set_interval_charges(rule.intervalCharge);
                duration->set_daily_ceiling_type(rule.dailyCeilingType);
                duration->set_daily_ceiling(rule.dailyCeiling);
            } else if (rule.feeType == pm::ChargingRuleDTO::Period) {
                pm::ChargingPeriodDTO* period = dto->mutable_charging_period();
                // One detail per period in the rule's order; the daily ceiling fields are written
                // after the list.
                for (const SitePeriod& p : rule.periods) {
                    pm::ChargingPeriodDetailDTO* detail = period->add_charging_period_details();
                    detail->set_start_time(p.start);
                    detail->set_end_time(p.end);
                    detail->set_periodcharges(p.charge);
                }
                period->set_daily_ceiling_type(rule.dailyCeilingType);
                period->set_daily_ceiling(rule.dailyCeiling);
            } else if (rule.feeType == pm::ChargingRuleDTO::Exception) {
                pm::ChargingAbnormalDTO* abnormal = dto->mutable_charging_abnormal();
                abnormal->set_start_time(rule.exceptionStart);
                abnormal->set_end_time(rule.exceptionEnd);
                abnormal->set_charges_amount(rule.exceptionCharge);
            }
        }
    }
}

// ---------------------------------------------------------------------------
// Servers

void GetAllCVRs(RpcContext& context, const pi::ServerReq&, pi::CVRServerResp& response)
{
    if (!CheckSession(context, response))
        return;
    // The request is unnamed because nothing in it is read; every CVR server is listed without
    // paging.
    Succeed(response);
    const auto held = context.site.Index(); // the description may be replaced meanwhile
    // Each server gets exactly one net info entry, whose address part comes from SetNet and whose
    // port is the server's port.
    for (const SiteServer& server : held->Site().cvrs) {
        pm::CVRServerInfo* info = response.add_cvr_servers();
        info->set_name(server.name);
        info->set_cvr_id(server.id);
        info->set_index_code(server.indexCode);
        info->set_user_name(server.userName);
        info->set_password(server.password);
        pm::CvrServerNetInfo* net = info->add_cvr_server_net_infos();
        SetNet(net->mutable_server_net_info(), server);
        net->set_port(server.port);
    }
}

// Same shape as GetAllCVRs for NVR servers, except the control port is added to the net info when
// it is non-zero.
void GetAllNVRs(RpcContext& context, const pi::ServerReq&, pi::NVRServerResp& response)
{
    if (!CheckSession(context, response))
        return;
    Succeed(response);
    const auto held = context.site.Index(); // the description may be replaced meanwhile
    for (const SiteServer& server : held->Site().nvrs) {
        pm::NVRServerInfo* info = response.add_nvr_servers();
        info->set_name(server.name);
        info->set_nvr_id(server.id);
        info->set_index_code(server.indexCode);
        info->set_user_name(server.userName);
        info->set_password(server.password);
        pm::NvrServerNetInfo* net = info->add_nvr_server_net_infos();
        SetNet(net->mutable_server_net_info(), server);
        net->set_port(server.port);
        if (server.controlPort != 0)
            net->set_controlport(server.controlPort);
    }
}

// Lists storage servers with no user name or password; all four ports are always written, zeros
// included.
void GetAllSSs(RpcContext& context, const pi::ServerReq&, pi::SSServerResp& response)
{
    if (!CheckSession(context, response))
        return;
    Succeed(response);
    const auto held = context.site.Index(); // the description may be replaced meanwhile
    for (const SiteServer& server : held->Site().storageServers) {
        pm::SSServerInfo* info = response.add_ss_servers();
        info->set_name(server.name);
        info->set_ss_id(server.id);
        info->set_index_code(server.indexCode);
        pm::SSServerNetInfo* net = info->add_ss_server_net_infos();
        SetNet(net->mutable_server_net_info(), server);
        net->set_ctrl_port(server.controlPort);
        net->set_rtsp_port(server.rtspPort);
        net->set_snmp_port(server.snmpPort);
        net->set_http_port(server.httpPort);
    }
}

// Lists event servers, each with HTTP, SNMP and data ports in a single net info entry.
void GetEventServer(RpcContext& context, const pi::ServerReq&, pi::EventServerResp& response)
{
    if (!CheckSession(context, response))
        return;
    Succeed(response);
    const auto held = context.site.Index(); // the description may be replaced meanwhile
    for (const SiteServer& server : held->Site().eventServers) {
        pm::EventServerInfo* info = response.add_event_server();
        info->set_event_server_id(server.id);
        info->set_index_code(server.indexCode);
        info->set_name(server.name);
        pm::EventServerNetInfo* net = info->add_event_server_net_infos();
        SetNet(net->mutable_server_net_info(), server);
        net->set_http_port(server.httpPort);
        net->set_snmp_port(server.snmpPort);
        net->set_data_port(server.dataPort);
    }
}

// Lists stream media servers with config, RTSP and SNMP agent ports in a single net info entry.
void GetAllStreamMediaServers(RpcContext& context, const pi::ServerReq&, pi::StreamMediaServerResp& response)
{
    if (!CheckSession(context, response))
        return;
    Succeed(response);
    const auto held = context.site.Index(); // the description may be replaced meanwhile
    for (const SiteServer& server : held->Site().streamMediaServers) {
        pm::StreamMediaServerInfo* info = response.add_stream_media_servers();
        info->set_stream_media_server_id(server.id);
        info->set_index_code(server.indexCode);
        info->set_name(server.name);
        pm::StreamMediaServerNetInfo* net = info->add_stream_media_server_net_infos();
        SetNet(net->mutable_server_net_info(), server);
        net->set_config_port(server.configPort);
        net->set_rtsp_port(server.rtspPort);
        net->set_snmp_agent_port(server.snmpPort);
    }
}

// Lists park event servers; unlike the other server lists, each also carries the server's guid as
// pes_guid.
void GetAllParkingEventServer(RpcContext& context, const pi::ServerReq&, pi::ParkingEventServerResp& response)
{
    if (!CheckSession(context, response))
        return;
    Succeed(response);
    const auto held = context.site.Index(); // the description may be replaced meanwhile
    for (const SiteServer& server : held->Site().parkEventServers) {
        pm::ParkingEventServerInfo* info = response.add_parking_event_servers();
        info->set_pes_guid(server.guid);
        info->set_pes_id(server.id);
        info->set_index_code(server.indexCode);
        info->set_name(server.name);
        pm::ParkingEventServerNetInfo* net = info->add_parking_event_server_net_infos();
        SetNet(net->mutable_server_net_info(), server);
        net->set_ctrl_port(server.controlPort);
        net->set_cmd_port(server.commandPort);
        net->set_snmp_port(server.snmpPort);
    }
}

// ---------------------------------------------------------------------------
// Events, time and configuration

void GetEventsByPage(RpcContext& context, const pi::GetEventsReq& request, pi::GetEventsRsp& response)
{
    if (!CheckSession(context, response))
        return;
    const auto index = context.site.Index();
    ServePage(request, response, index->Site().events, [&](const SiteEvent& event) {
        pm::EventInfo* info = response.add_info_array();
        info->set_id(event.id);
        info->set_name(event.name);
        info->set_event_type(event.eventType);
        info->set_source_id(event.sourceId);
        info->set_process_level(event.processLevel);
        info->set_indexcode(event.indexCode);
        info->set_level(event.level);
        // mutable_trigger_client creates the sub-message, so every event carries one even when
        // only the image popup flag is set; sound_text is omitted when empty.
        pm::EventTriggerClient* trigger = info->mutable_trigger_client();
        if (!event.soundText.empty())
            trigger->set_sound_text(event.soundText);
        trigger->set_trigger_image_popup(event.imagePopup);
    });
}

// Returns one page of parking events, resolving each event's parking lot index code to the lot's
// numeric id.
void GetParkingEventsByPage(RpcContext& context, const pi::GetParkingEventsByPageReq& request,
                            pi::GetParkingEventsByPageRsp& response)
{
    if (!CheckSession(context, response))
        return;
    const auto index = context.site.Index();
    ServePage(request, response, index->Site().parkingEvents, [&](const SiteParkingEvent& event) {
        pm::ParkingEventInfo* info = response.add_infos_array();
        const SiteParkingLot* lot = index->ParkingLot(event.parkingLot);
        info->set_event_id(event.id);
        info->set_event_name(event.name);
        info->set_event_type(event.eventType);
        // An index code with no matching lot gives event_source_id 0, while parking_index_code
        // still carries the code.
        info->set_event_source_id(lot ? lot->id : 0);
        info->set_process_level(event.processLevel);
        info->set_indexcode(event.indexCode);
        info->set_event_level(event.level);
        pm::EventTriggerClient* trigger = info->mutable_trigger_client();
        if (!event.soundText.empty())
            trigger->set_sound_text(event.soundText);
        trigger->set_trigger_image_popup(event.imagePopup);
        info->set_parking_index_code(event.parkingLot);
    });
}

// Returns the time text from CurrentTimeText, given the clockOffsetSeconds of the site description
// current at the call.
void GetCMSCurrentTime(RpcContext& context, const pi::GetCMSCurrentTimeReq&, pi::GetCMSCurrentTimeRsp& response)
{
    if (!CheckSession(context, response))
        return;
    Succeed(response);
    response.set_data(CurrentTimeText(context.site.Index()->Site().clockOffsetSeconds));
}

// index_code is the constant CFG001 for every site; only is_display_country comes from the
// description.
void GetSystemConfig(RpcContext& context, const pi::GetSystemConfigReq&, pi::GetSystemConfigRsp& response)
{
    if (!CheckSession(context, response))
        return;
    Succeed(response);
    response.set_index_code("CFG001");
    response.set_is_display_country(context.site.Index()->Site().showCountry);
}

} // namespace

// Binds the 17 handlers of this file under names equal to their function names; the handlers sit
// in an anonymous namespace, so this is the only way they are reached from outside.
void RegisterResourceRpcs(CRpcRegistry& registry)
{
    registry.Add("GetEncodeDevicesByPage", &GetEncodeDevicesByPage);
    registry.Add("GetCamerasByPage", &GetCamerasByPage);
    registry.Add("GetAlarmInputsPage", &GetAlarmInputsPage);
    registry.Add("GetGroupsByPage", &GetGroupsByPage);
    registry.Add("FetchVehicleListByPage", &FetchVehicleListByPage);
    registry.Add("GetAllParkingLots", &GetAllParkingLots);
    registry.Add("FetchChargingRule", &FetchChargingRule);
    registry.Add("GetAllCVRs", &GetAllCVRs);
    registry.Add("GetAllNVRs", &GetAllNVRs);
    registry.Add("GetAllSSs", &GetAllSSs);
    registry.Add("GetEventServer", &GetEventServer);
    registry.Add("GetAllStreamMediaServers", &GetAllStreamMediaServers);
    registry.Add("GetAllParkingEventServer", &GetAllParkingEventServer);
    registry.Add("GetEventsByPage", &GetEventsByPage);
    registry.Add("GetParkingEventsByPage", &GetParkingEventsByPage);
    registry.Add("GetCMSCurrentTime", &GetCMSCurrentTime);
    registry.Add("GetSystemConfig", &GetSystemConfig);
}

} // namespace sitesim
