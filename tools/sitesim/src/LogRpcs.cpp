// Alarm, parking-alarm, operation and system logs, passage records, plate
// recognitions, and the two saves (operation log, plate correction).
// Searches answer 30001 when nothing at all matches; a page past the end of
// a non-empty result is empty.
#include "RpcSupport.h"

#include <algorithm>

namespace sitesim {

namespace {

// An empty part matches any text, so a filter string left unset passes every row; otherwise it is
// a plain case-sensitive substring search.
bool Contains(const std::string& text, const std::string& part)
{
    return part.empty() || text.find(part) != std::string::npos;
}

bool InTime(std::int64_t time, std::uint64_t start, std::uint64_t end)
{
    // Both bounds zero means no time filter at all. A zero end alone leaves the range open above,
    // so start 100, end 0 rejects time 50 and accepts 150.
    if (end == 0 && start == 0)
        return true;
    // The unsigned bounds are cast to signed before comparing with the signed time. With start 0
    // and a nonzero end, the check still requires time >= 0, so negative times are excluded.
    return time >= static_cast<std::int64_t>(start) && (end == 0 || time <= static_cast<std::int64_t>(end));
}

// Used with repeated request fields: an empty list puts no restriction on the value, otherwise a
// linear search needs an element equal to the value. Callers cast the value to the list's element
// type first.
template <class TList, class TValue>
bool AnyOrListed(const TList& list, const TValue& value)
{
    return list.empty() || std::find(list.begin(), list.end(), value) != list.end();
}

// Serves the page of `matches` with its total; fills each through `fill`.
template <class TResponse, class TItem, class TFill>
void ServeSearch(long long page, long long size, const std::vector<const TItem*>& matches, TResponse& response,
                 TFill fill)
{
    std::size_t first = 0;
    std::size_t end = 0;
    // When PageOf refuses the page numbers, the search returns at once and leaves the response as
    // PageOf left it.
    if (!PageOf(page, size, matches.size(), first, end, response))
        return;
    // This check comes after PageOf, so bad page numbers are reported before anything else. Only a
    // valid page over zero matches yields CMS_SELECT_NONE.
    if (matches.empty()) {
        SetResponseError(response, pi::CMS_SELECT_NONE, 0);
        return;
    }
    Succeed(response);
    // The total counts every match, not just the rows on this page.
    response.mutable_response_info()->set_total(static_cast<int>(matches.size()));
    // Rows come out in the order they were collected from the site's lists.
    for (std::size_t i = first; i < end; ++i)
        fill(*matches[i]);
}

void QueryAlarmLogByPage(RpcContext& context, const pi::QueryAlarmLogByPageReq& request,
                         pi::QueryAlarmLogByPageRsp& response)
{
    // The session is checked against the id carried in the request.
    if (!CheckSessions(context, request.sessionid(), response))
        return;
    // The index is held in a local because matches point into its site lists, and the fill lambda
    // looks cameras up through it. It must outlive ServeSearch.
    const auto index = context.site.Index();
    const pi::LogParam& param = request.logparam();
    std::vector<const SiteAlarmLog*> matches;
    for (const SiteAlarmLog& alarm : index->Site().alarmLogs) {
        // Here confirmstatus is a string: unset, empty or "-1" means any status. An alarm level of
        // zero or below means any level.
        if (InTime(alarm.triggerTime, param.start_time(), param.end_time())
            && AnyOrListed(param.minor_type(), static_cast<unsigned>(alarm.minorType))
            && AnyOrListed(request.sourceid(), alarm.sourceId) && Contains(alarm.name, request.alarmname())
            && (request.alarmlevel() <= 0 || alarm.level == request.alarmlevel())
            && (!request.has_confirmstatus() || request.confirmstatus().empty() || request.confirmstatus() == "-1"
                || request.confirmstatus() == alarm.confirmStatus))
            matches.push_back(&alarm);
    }
    ServeSearch(request.page(), request.page_size(), matches, response, [&](const SiteAlarmLog& alarm) {
        pm::AlarmLogInfo* info = response.add_logs_info_array();
        // A source with no known camera gets an empty resource name rather than failing the row.
        const SiteCamera* camera = index->Camera(alarm.sourceId);
        info->set_alarm_type(alarm.alarmType);
        info->set_event_id(alarm.eventId);
        pm::ResourceInfoQueryLogInfo* resource = info->mutable_resource_info();
        resource->set_id(alarm.sourceId);
        resource->set_type(pm::ELEM_CAMERA);
        resource->set_name(camera ? camera->name : std::string());
        info->set_alarm_log_id(alarm.id);
        info->set_main_type(alarm.mainType);
        info->set_minor_type(alarm.minorType);
        info->set_trigger_time(alarm.triggerTime);
        info->set_end_time(alarm.endTime);
        info->set_alarm_name(alarm.name);
        info->set_process_level(alarm.processLevel);
        // Optional fields are set only when non-empty, so clients see them as absent rather than
        // as empty strings.
        if (!alarm.plate.empty())
            info->set_plate_number(alarm.plate);
        if (!alarm.vehicleImageUrl.empty())
            info->set_vehicle_image_url(alarm.vehicleImageUrl);
        if (!alarm.remark.empty())
            info->set_log_remark(alarm.remark);
        info->set_alarm_level(alarm.level);
        if (!alarm.color.empty())
            info->set_color(alarm.color);
        info->set_confirmstatus(alarm.confirmStatus);
        if (!alarm.vehicleListName.empty())
            info->set_vehiclelist_info_name(alarm.vehicleListName);
    });
}

void QueryParkingAlarmLogByPage(RpcContext& context, const pi::QueryParkingAlarmLogByPageReq& request,
                                pi::QueryParkingAlarmLogByPageRsp& response)
{
    if (!CheckSessions(context, request.sessionid(), response))
        return;
    const auto index = context.site.Index();
    const pi::LogParam& param = request.logparam();
    std::vector<const SiteParkingAlarmLog*> matches;
    for (const SiteParkingAlarmLog& alarm : index->Site().parkingAlarmLogs) {
        // Source ids are matched against the alarm's parking lot. Unlike the camera alarms,
        // confirmstatus is numeric here and any negative value means any status. An unset or empty
        // event id matches all.
        if (InTime(alarm.triggerTime, param.start_time(), param.end_time())
            && AnyOrListed(param.minor_type(), static_cast<unsigned>(alarm.minorType))
            && AnyOrListed(request.sourceid(), alarm.parkingLot) && Contains(alarm.name, request.alarmname())
            && (request.alarmlevel() <= 0 || alarm.level == request.alarmlevel())
            && (request.confirmstatus() < 0 || alarm.confirmStatus == request.confirmstatus())
            && (!request.has_eventid() || request.eventid().empty() || request.eventid() == alarm.eventId))
            matches.push_back(&alarm);
    }
    ServeSearch(request.page(), request.page_size(), matches, response, [&](const SiteParkingAlarmLog& alarm) {
        pm::ParkingLotAlarmLogInfo* info = response.add_logs_info_array();
        // An unknown lot yields an empty parking lot name.
        const SiteParkingLot* lot = index->ParkingLot(alarm.parkingLot);
        info->set_id(alarm.id);
        info->set_confirmstatus(alarm.confirmStatus);
        info->set_parkinglot_index_code(alarm.parkingLot);
        info->set_passageid(alarm.passageId);
        SetEnum(*info, "pass_type", alarm.passType);
        info->set_plate_license(alarm.plate);
        info->set_owner_name(alarm.ownerName);
        SetEnum(*info, "country_type", alarm.country);
        SetEnum(*info, "parkingType", alarm.parkingType);
        info->set_eventid(alarm.eventId);
        info->set_triggertime(alarm.triggerTime);
        info->set_main_type(alarm.mainType);
        info->set_minor_type(alarm.minorType);
        info->set_parking_lot_name(lot ? lot->name : std::string());
        info->set_alarmname(alarm.name);
        info->set_process_level(alarm.processLevel);
        if (!alarm.vehicleImageUrl.empty())
            info->set_vehicle_image_url(alarm.vehicleImageUrl);
        if (!alarm.plateImageUrl.empty())
            info->set_plate_image_url(alarm.plateImageUrl);
        if (!alarm.text.empty())
            info->set_text(alarm.text);
        info->set_alarmlevel(alarm.level);
        // The source id is the parking lot, matching how the sourceid filter above compares it.
        info->set_sourceid(alarm.parkingLot);
        if (!alarm.color.empty())
            info->set_color(alarm.color);
        if (!alarm.vehicleListName.empty())
            info->set_vehiclelist_info_name(alarm.vehicleListName);
    });
}

void QueryOperationLogByPage(RpcContext& context, const pi::QueryOperationLogByPageReq& request,
                             pi::QueryOperationLogByPageRsp& response)
{
    if (!CheckSessions(context, request.sessionid(), response))
        return;
    // The description's logs are read in place: a large site's are not copied per page.
    const auto index = context.site.Index();
    // The saved logs are copied into this local so the pointers in matches stay valid until
    // ServeSearch returns. They are scanned after the description's logs, so they appear later in
    // the results.
    const std::vector<SiteOperationLog> saved = context.site.SavedOperationLogs();
    const pi::SystemLogParam& param = request.logparam();
    std::vector<const SiteOperationLog*> matches;
    for (const auto* logs : {&index->Site().operationLogs, &saved}) {
        for (const SiteOperationLog& log : *logs) {
            // The main type must match exactly; unlike the other filters it has no wildcard value,
            // so main_type 0 matches only logs whose mainType is 0.
            if (log.mainType == param.main_type() && InTime(log.triggerTime, param.start_time(), param.end_time())
                && AnyOrListed(param.minor_type(), static_cast<unsigned>(log.minorType))
                && AnyOrListed(request.userid(), log.userId) && AnyOrListed(request.elementid(), log.elementId))
                matches.push_back(&log);
        }
    }
    ServeSearch(request.page(), request.page_size(), matches, response, [&](const SiteOperationLog& log) {
        pm::OperationLogInfo* info = response.add_logs_info_array();
        info->set_operation_log_id(log.id);
        pm::ElementInfoQueryLogInfo* element = info->mutable_element_info();
        element->set_id(log.elementId);
        element->set_type(log.elementType);
        element->set_name(log.elementName);
        info->set_log_txt(log.text);
        info->set_main_type(log.mainType);
        info->set_minor_type(log.minorType);
        info->set_user_id(log.userId);
        info->set_trigger_time(log.triggerTime);
        if (!log.address.empty())
            info->set_operation_ip(log.address);
    });
}

void SaveOperationLog(RpcContext& context, const pi::SaveOperationLogReq& request, pi::SaveOperationLogRsp& response)
{
    // Unlike the queries, this checks the session without a request-supplied session id.
    if (!CheckSession(context, response))
        return;
    const pm::OperationLogInfo& info = request.info();
    SiteOperationLog log;
    // Every field, the id included, is copied from the request unchanged.
    log.id = info.operation_log_id();
    log.elementId = info.element_info().id();
    log.elementType = info.element_info().type();
    log.elementName = info.element_info().name();
    log.text = info.log_txt();
    log.mainType = info.main_type();
    log.minorType = info.minor_type();
    log.userId = info.user_id();
    log.triggerTime = info.trigger_time();
    log.address = info.operation_ip();
    // Once saved, the log is returned by later QueryOperationLogByPage calls through
    // SavedOperationLogs.
    context.site.SaveOperationLog(std::move(log));
    Succeed(response);
}

void GetVehicleRecordsByPage(RpcContext& context, const pi::GetVehicleRecordsByPageReq& request,
                             pi::GetVehicleRecordsByPageRsp& response)
{
    if (!CheckSession(context, response))
        return;
    const auto index = context.site.Index();
    const pm::ParkingVehicleRecordParam& param = request.vehicle_record();
    std::vector<const SitePassageRecord*> matches;
    for (const SitePassageRecord& record : index->Site().passageRecords) {
        // VehicleType_NA, PT_NA and releaseRule act as "any" for their filters, as do unset or
        // empty passage and gateway ids. Negative time bounds are clamped to 0 and so behave as
        // unset: start -5, end 0 becomes 0, 0 and lets every time through.
        if (AnyOrListed(param.parking_lot_id(), record.parkingLot)
            && (!param.has_passage_id() || param.passage_id().empty() || param.passage_id() == record.passageId)
            && (!param.has_gateway_id() || param.gateway_id().empty() || param.gateway_id() == record.gatewayId)
            && Contains(record.plate, param.plate_license()) && Contains(record.ownerName, param.owner_name())
            && (!param.has_vehicle_type() || param.vehicle_type() == pm::VehicleType_NA
                || param.vehicle_type() == record.vehicleType)
            && (!param.has_passage_type() || param.passage_type() == pm::PT_NA
                || param.passage_type() == record.passageType)
            && (!param.has_release_rule() || param.release_rule() == pm::releaseRule
                || param.release_rule() == record.releaseRule)
            && InTime(record.passTime, static_cast<std::uint64_t>(std::max<std::int64_t>(0, param.start_time())),
                      static_cast<std::uint64_t>(std::max<std::int64_t>(0, param.end_time()))))
            matches.push_back(&record);
    }
    ServeSearch(request.page(), request.page_size(), matches, response, [&](const SitePassageRecord& record) {
        pm::ParkingVehicleRecord* info = response.add_info_array();
        info->set_id(record.id);
        info->set_platelicense(record.plate);
        SetEnum(*info, "vehicle_type", record.vehicleType);
        if (!record.ownerName.empty())
            info->set_owner_name(record.ownerName);
        SetEnum(*info, "gender", record.gender);
        if (!record.department.empty())
            info->set_department(record.department);
        if (!record.contact.empty())
            info->set_contact(record.contact);
        SetEnum(*info, "color", record.color);
        SetEnum(*info, "country", record.country);
        SetEnum(*info, "releaseRule", record.releaseRule);
        SetEnum(*info, "passageType", record.passageType);
        if (!record.vehicleImageUrl.empty())
            info->set_vehicleimageurl(record.vehicleImageUrl);
        if (!record.plateImageUrl.empty())
            info->set_platelicenseimageurl(record.plateImageUrl);
        info->set_charge(record.charge);
        info->set_passtime(record.passTime);
        info->set_parkinglotid(record.parkingLot);
        info->set_passageid(record.passageId);
        info->set_gatewayid(record.gatewayId);
        info->set_stay_time(record.stayTime);
        if (!record.vehicleListName.empty())
            info->set_vehiclelistname(record.vehicleListName);
    });
}

void QueryVehicleRecognitionData(RpcContext& context, const pi::QueryVehicleRecognitionDataReq& request,
                                 pi::QueryVehicleRecognitionDataRsp& response)
{
    if (!CheckSessions(context, request.sessionid(), response))
        return;
    const auto index = context.site.Index();
    // Corrections saved through SaveModifyPlateLicense are keyed by recognition id.
    const auto corrections = context.site.PlateCorrections();
    const pm::VehicleRecognitionParam& param = request.vehiclerecognitionparam();
    // The recognitions are copied so that corrected plates can replace the originals without
    // changing the site. Because of this, the plate filter and the response both see the corrected
    // plate.
    std::vector<SiteRecognition> rows = index->Site().recognitions;
    for (SiteRecognition& row : rows) {
        const auto it = corrections.find(row.id);
        if (it != corrections.end())
            row.plate = it->second;
    }
    std::vector<const SiteRecognition*> matches;
    for (const SiteRecognition& row : rows) {
        // Time bounds are clamped the same way as for passage records, and any negative enum
        // filter means any value.
        if (InTime(row.triggerTime, static_cast<std::uint64_t>(std::max<std::int64_t>(0, param.starttime())),
                   static_cast<std::uint64_t>(std::max<std::int64_t>(0, param.endtime())))
            && AnyOrListed(param.listcameraid(), static_cast<std::int64_t>(row.cameraId))
            && Contains(row.plate, param.platelicense())
            && (!param.has_vehicletype() || param.vehicletype() < 0 || param.vehicletype() == row.vehicleType)
            && (!param.has_vehiclecolor() || param.vehiclecolor() < 0 || param.vehiclecolor() == row.vehicleColor)
            && (!param.has_vehiclelogo() || param.vehiclelogo() < 0 || param.vehiclelogo() == row.vehicleLogo)
            && (!param.has_platecolor() || param.platecolor() < 0 || param.platecolor() == row.plateColor))
            matches.push_back(&row);
    }
    ServeSearch(request.page(), request.pagesize(), matches, response, [&](const SiteRecognition& row) {
        pm::QueryVehicleLogDTO* info = response.add_vehiclelog_array();
        const SiteCamera* camera = index->Camera(row.cameraId);
        info->set_platelicense(row.plate);
        info->set_vehicletype(row.vehicleType);
        info->set_vehiclecolor(row.vehicleColor);
        info->set_vehiclelogo(row.vehicleLogo);
        info->set_vehicleimageurl(row.imageUrl);
        // The image save result is reported as 1 for every row.
        info->set_imagesaveresult(1);
        info->set_triggertime(row.triggerTime);
        info->set_cameraname(camera ? camera->name : std::string());
        info->set_cameraid(row.cameraId);
        info->set_platecolor(row.plateColor);
        info->set_vehicle_string_id(row.id);
        if (!row.vehicleListName.empty())
            info->set_vehiclelistname(row.vehicleListName);
    });
}

void SaveModifyPlateLicense(RpcContext& context, const pi::SaveModifyPlateLicenseReq& request,
                            pi::SaveModifyPlateLicenseRsp& response)
{
    if (!CheckSession(context, response))
        return;
    const pm::ModifiedVehicleInfo4LPR& info = request.modified_vehicle_info_4_lpr();
    // An id that CorrectPlate rejects is answered with CMS_ID_NOT_EXIST and nothing is stored.
    if (!context.site.CorrectPlate(info.vehicle_string_id(), info.vehicle_plate_license())) {
        SetResponseError(response, pi::CMS_ID_NOT_EXIST);
        return;
    }
    Succeed(response);
}

} // namespace

// Each handler is registered under the RPC method name that clients call.
void RegisterLogRpcs(CRpcRegistry& registry)
{
    registry.Add("QueryAlarmLogByPage", &QueryAlarmLogByPage);
    registry.Add("QueryParkingAlarmLogByPage", &QueryParkingAlarmLogByPage);
    registry.Add("QueryOperationLogByPage", &QueryOperationLogByPage);
    registry.Add("SaveOperationLog", &SaveOperationLog);
    registry.Add("GetVehicleRecordsByPage", &GetVehicleRecordsByPage);
    registry.Add("QueryVehicleRecognitionData", &QueryVehicleRecognitionData);
    registry.Add("SaveModifyPlateLicense", &SaveModifyPlateLicense);
}

} // namespace sitesim
