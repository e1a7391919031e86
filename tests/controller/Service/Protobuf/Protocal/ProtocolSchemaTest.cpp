// Wire contract of the central server protocol: the schema must stay byte-compatible
// with the server and the other clients, quirks included.

#include "vuzi_interface.pb.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/service.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace pb = google::protobuf;
namespace vi = QUILLON_VUZI_INTERFACE;
namespace vm = QUILLON_VUZI_MESSAGE;

// Renders bytes as space-separated uppercase hex pairs, for example "\x08\x0A" becomes "08 0A", so
// a failed comparison prints readable bytes; empty input gives an empty string.
std::string Hex(const std::string& bytes)
{
    static const char kDigits[] = "0123456789ABCDEF";
    std::string out;
    // Iterating as unsigned char keeps bytes of 0x80 and above from going negative, so the shift
    // and mask always index 0 to 15.
    for (unsigned char c : bytes) {
        if (!out.empty())
            out += ' ';
        out += kDigits[c >> 4];
        out += kDigits[c & 0x0F];
    }
    return out;
}

// Builds a byte string from int literals, each narrowed to char, so tests can write 0xFF and
// embedded zeros directly.
std::string Bytes(std::initializer_list<int> values)
{
    std::string out;
    for (int v : values)
        out += static_cast<char>(v);
    return out;
}

// The interface file is reached through the service it declares, and the message file through one
// of its record types.
const pb::FileDescriptor* InterfaceFile() { return vi::ClientService::descriptor()->file(); }
const pb::FileDescriptor* MessageFile() { return vm::CameraInfo::descriptor()->file(); }

// Counts enums declared directly inside top-level messages; enums inside more deeply nested
// messages are not counted.
int NestedEnumCount(const pb::FileDescriptor* file)
{
    int count = 0;
    for (int i = 0; i < file->message_type_count(); ++i)
        count += file->message_type(i)->enum_type_count();
    return count;
}

TEST(ProtocolSchema, FilesPackagesAndOptions)
{
    const pb::FileDescriptor* iface = InterfaceFile();
    const pb::FileDescriptor* msg = MessageFile();

    EXPECT_EQ(iface->name(), "vuzi_interface.proto");
    EXPECT_EQ(msg->name(), "vuzi_message.proto");
    EXPECT_EQ(iface->package(), "QUILLON_VUZI_INTERFACE");
    EXPECT_EQ(msg->package(), "QUILLON_VUZI_MESSAGE");
    // The interface file imports exactly the message file, and the message file imports nothing.
    ASSERT_EQ(iface->dependency_count(), 1);
    EXPECT_EQ(iface->dependency(0), msg);
    EXPECT_EQ(msg->dependency_count(), 0);

    for (const pb::FileDescriptor* file : {iface, msg}) {
        SCOPED_TRACE(file->name());
        // Proto2 syntax is what gives the required fields and declared-first enum defaults that
        // the wire tests below rely on.
        EXPECT_EQ(file->syntax(), pb::FileDescriptor::SYNTAX_PROTO2);
        EXPECT_EQ(file->options().optimize_for(), pb::FileOptions::SPEED);
        // Generic services must stay on because the stub test uses the generated
        // ClientService_Stub over a plain RpcChannel.
        EXPECT_TRUE(file->options().cc_generic_services());
        EXPECT_TRUE(file->options().java_generic_services());
    }
    EXPECT_EQ(iface->options().java_outer_classname(), "VuziInterface");
    EXPECT_EQ(msg->options().java_outer_classname(), "VuziMessage");

    // The schema's own inventory: requests, responses and parameters in one file,
    // records and shared enums in the other.
    EXPECT_EQ(iface->message_type_count(), 124);
    EXPECT_EQ(iface->enum_type_count(), 1);
    EXPECT_EQ(NestedEnumCount(iface), 4);
    EXPECT_EQ(iface->service_count(), 1);
    EXPECT_EQ(msg->message_type_count(), 90);
    EXPECT_EQ(msg->enum_type_count(), 11);
    EXPECT_EQ(NestedEnumCount(msg), 21);
    EXPECT_EQ(msg->service_count(), 0);
}

// One service method, as the method name plus the short names of its request and response types;
// the test adds the interface package prefix.
struct RpcRow {
    const char* name;
    const char* request;
    const char* response;
};

// Index = position in the table; the channel sends the name as the method header.
const RpcRow kRpcs[] = {
    {"Login", "LoginReq", "LoginRsp"},
    {"LoginWithVerifyCode", "LoginWithVerifyCodeReq", "LoginRsp"},
    {"Logout", "LogoutReq", "LogoutRsp"},
    {"GetVerifyCode", "GetVerifyCodeReq", "GetVerifyCodeRsp"},
    {"OnlineHeartbeat", "OnlineHeartbeatReq", "OnlineHeartbeatRsp"},
    {"GetUsersByPage", "GetUsersReq", "GetUsersRsp"},
    {"GetUserPermission", "GetUserPermissionReq", "GetUserPermissionRsp"},
    {"GetOnlineUsersByPage", "GetOnlineUsersReq", "GetOnlineUsersRsp"},
    {"GetEncodeDevicesByPage", "GetEncodeDevicesReq", "GetEncodeDevicesRsp"},
    {"GetCamerasByPage", "GetCamerasReq", "GetCameraRsp"},
    {"GetAlarmInputsPage", "GetAlarmInputsReq", "GetAlarmInputsRsp"},
    {"GetAlarmOutputsByPage", "GetAlarmOutputsReq", "GetAlarmOutputsRsp"},
    {"GetVehicleListByPage", "GetVehicleListByPageReq", "GetVehicleListByPageRsp"},
    {"GetGroupsByPage", "GetGroupsByPageReq", "GetGroupsByPageRsp"},
    {"GetVehicleListSimpleInfo", "GetVehicleListSimpleInfoReq", "GetVehicleListSimpleInfoRsp"},
    {"FetchVehicleListByPage", "FetchVehicleListReq", "FetchVehicleListRsp"},
    {"GetAllParkingLots", "GetAllParkingLotsReq", "GetAllParkingLotsRsp"},
    {"FetchChargingRule", "FetchChargingRuleReq", "FetchChargingRuleRsp"},
    {"GetParkingVehicleListByPage", "GetParkingVehicleListByPageReq", "GetParkingVehicleListByPageRsp"},
    {"GetParkingLotVehicleListByPage", "GetParkingLotVehicleListReq", "GetParkingLotVehicleListRsp"},
    {"QueryParkingAlarmLogByPage", "QueryParkingAlarmLogByPageReq", "QueryParkingAlarmLogByPageRsp"},
    {"QueryAlarmLogByPage", "QueryAlarmLogByPageReq", "QueryAlarmLogByPageRsp"},
    {"QueryOperationLogByPage", "QueryOperationLogByPageReq", "QueryOperationLogByPageRsp"},
    {"SaveOperationLog", "SaveOperationLogReq", "SaveOperationLogRsp"},
    {"GetVehicleRecordsByPage", "GetVehicleRecordsByPageReq", "GetVehicleRecordsByPageRsp"},
    {"QueryVehicleRecognitionData", "QueryVehicleRecognitionDataReq", "QueryVehicleRecognitionDataRsp"},
    {"SaveModifyPlateLicense", "SaveModifyPlateLicenseReq", "SaveModifyPlateLicenseRsp"},
    {"QueryCameraState", "QueryCamerasStateReq", "QueryCamerasStateRsp"},
    {"GetDeviceStatus", "GetDeviceStatusReq", "GetDeviceStatusRsp"},
    {"QueryDeviceConnectStatus", "QueryAllDeviceConnectStatusReq", "QueryAllDeviceConnectStatusRsp"},
    {"QueryCvrStatus", "QueryCvrStatusReq", "QueryCvrStatusRsp"},
    {"QueryNvrStatus", "QueryNvrStatusReq", "QueryNvrStatusRsp"},
    {"QuerySSStatus", "QuerySSStatusReq", "QuerySSStatusRsp"},
    {"QueryStreamServerStatus", "QueryStreamServerStatusReq", "QueryStreamServerStatusRsp"},
    {"GetDashBoard", "GetDashBoardReq", "GetDashBoardRsp"},
    {"QueryPESStatus", "QueryPESStatusReq", "QueryPESStatusRsp"},
    {"QueryRecordStatusByStorageType", "QueryRecordStatusBySTypeReq", "QueryRecordStatusBySTypeRsp"},
    {"GetAllCVRs", "ServerReq", "CVRServerResp"},
    {"GetAllNVRs", "ServerReq", "NVRServerResp"},
    {"GetAllSSs", "ServerReq", "SSServerResp"},
    {"GetEventServer", "ServerReq", "EventServerResp"},
    {"GetVAGServer", "ServerReq", "VAGServerResp"},
    {"GetVRMServer", "ServerReq", "VRMServerResp"},
    {"GetAllStreamMediaServers", "ServerReq", "StreamMediaServerResp"},
    {"GetAllParkingEventServer", "ServerReq", "ParkingEventServerResp"},
    {"GetCmsEsStartBaseInfo", "GetCmsEsStartBaseInfoReq", "GetCmsEsStartBaseInfoResp"},
    {"GetEventsByPage", "GetEventsReq", "GetEventsRsp"},
    {"GetParkingEventsByPage", "GetParkingEventsByPageReq", "GetParkingEventsByPageRsp"},
    {"GetAllEventEmailTemplates", "GetEventEmailTemplateReq", "GetEventEmailTemplateRsp"},
    {"GetAllEventScheduleTemplates", "GetAllEventScheduleTemplatesReq", "GetAllEventScheduleTemplatesRsp"},
    {"GetEventType", "GetEventTypeReq", "GetEventTypeRsp"},
    {"GetAllCompanyTypes", "GetAllCompanyTypesReq", "GetAllCompanyTypesRsp"},
    {"GetCMSCurrentTime", "GetCMSCurrentTimeReq", "GetCMSCurrentTimeRsp"},
    {"GetProtocolVersion", "GetProtocolVersionReq", "GetProtocolVersionRsp"},
    {"GetSystemEmailConfig", "GetSystemEmailConfigReq", "GetSystemEmailConfigRsp"},
    {"GetSystemConfig", "GetSystemConfigReq", "GetSystemConfigRsp"},
    {"GetMatchingRule", "GetMatchingRuleReq", "GetMatchingRuleRsp"},
};

// The service's methods must match kRpcs one by one, in order, and every response must begin with
// a required ResponseInfo in field 1.
TEST(ProtocolSchema, ServiceMethodsInOrderAndEveryResponseStartsWithResponseInfo)
{
    const pb::ServiceDescriptor* service = vi::ClientService::descriptor();
    EXPECT_EQ(service->full_name(), "QUILLON_VUZI_INTERFACE.ClientService");
    // The count is asserted first, so an added or removed method stops the test before the loop
    // reads past the table.
    ASSERT_EQ(service->method_count(), static_cast<int>(std::size(kRpcs)));

    for (int i = 0; i < service->method_count(); ++i) {
        const pb::MethodDescriptor* method = service->method(i);
        SCOPED_TRACE(kRpcs[i].name);
        EXPECT_EQ(method->name(), kRpcs[i].name);
        // The full name including the interface package means that a request or response type
        // moved into the message file would fail here.
        EXPECT_EQ(method->input_type()->full_name(), std::string("QUILLON_VUZI_INTERFACE.") + kRpcs[i].request);
        EXPECT_EQ(method->output_type()->full_name(), std::string("QUILLON_VUZI_INTERFACE.") + kRpcs[i].response);

        // The channel reads the result code from here before anything else.
        const pb::FieldDescriptor* info = method->output_type()->field(0);
        EXPECT_EQ(info->name(), "response_info");
        EXPECT_EQ(info->number(), 1);
        // Being required, a reply without response_info fails a normal parse, as
        // MissingRequiredFieldsFailTheParse shows.
        EXPECT_TRUE(info->is_required());
        EXPECT_EQ(info->message_type(), vi::ResponseInfo::descriptor());
    }
}

// A channel that records the last call's method, request and response without touching the
// messages, and runs the callback at once if one is given.
class RecordingChannel : public pb::RpcChannel {
public:
    void CallMethod(const pb::MethodDescriptor* method, pb::RpcController*, const pb::Message* request,
                    pb::Message* response, pb::Closure* done) override
    {
        m_method = method;
        m_request = request;
        m_response = response;
        // The stub test passes no callback, so done may be null.
        if (done)
            done->Run();
    }

    // The pointers are borrowed and stay valid only while the caller's messages exist.
    const pb::MethodDescriptor* m_method = nullptr;
    const pb::Message* m_request = nullptr;
    const pb::Message* m_response = nullptr;
};

TEST(ProtocolSchema, StubPassesCallsToTheChannelByMethodIndex)
{
    RecordingChannel channel;
    vi::ClientService_Stub stub(&channel);
    vi::GetMatchingRuleReq request;
    vi::GetMatchingRuleRsp response;

    // Null controller and null callback are enough, because the recording channel uses neither.
    stub.GetMatchingRule(nullptr, &request, &response, nullptr);

    ASSERT_NE(channel.m_method, nullptr);
    // GetMatchingRule is the 57th and last row of kRpcs, so its zero-based index is 56.
    EXPECT_EQ(channel.m_method->index(), 56);
    EXPECT_EQ(channel.m_request, &request);
    EXPECT_EQ(channel.m_response, &response);
    // The stub's response prototype for that method must be of the matching response type.
    EXPECT_EQ(stub.GetResponsePrototype(channel.m_method).GetDescriptor(), vi::GetMatchingRuleRsp::descriptor());
}

TEST(ProtocolSchema, ErrorCodeValues)
{
    struct Row {
        vi::ErrorCode code;
        const char* name;
        int number;
    };
    // Spot checks of names and numbers that peers compare against, including the negative first
    // value and the out-of-order 514.
    const Row rows[] = {
        {vi::CMS_SESSION_NONE, "CMS_SESSION_NONE", -1},
        {vi::CMS_SUCCESSED, "CMS_SUCCESSED", 0},
        {vi::CMS_FAILED, "CMS_FAILED", 10000},
        {vi::CMS_USERSESSION_NOT_EXIST, "CMS_USERSESSION_NOT_EXIST", 10010},
        {vi::CMS_NEED_VERIFY_CODE, "CMS_NEED_VERIFY_CODE", 10020},
        {vi::CMS_ADUSER_DISABLE, "CMS_ADUSER_DISABLE", 514},
        {vi::CMS_SELECT_NONE, "CMS_SELECT_NONE", 30001},
        {vi::CMS_DEVICE_OFFLINE, "CMS_DEVICE_OFFLINE", 50001},
        {vi::CMS_NO_SAVE_OBJECT, "CMS_NO_SAVE_OBJECT", 130004},
        {vi::CMS_NO_NETZONE_INFO, "CMS_NO_NETZONE_INFO", 111007},
        {vi::ERROR_CODE_END, "ERROR_CODE_END", 999999},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(static_cast<int>(row.code), row.number);
        EXPECT_EQ(vi::ErrorCode_Name(row.code), row.name);
    }
    // The enum has 120 values in all; the rows above cover only some of them.
    EXPECT_EQ(vi::ErrorCode_descriptor()->value_count(), 120);
    // The console's own communication-failure code is deliberately not a server code.
    EXPECT_FALSE(vi::ErrorCode_IsValid(10051));
    // An unset code reads as the first declared value, not as success.
    EXPECT_EQ(vi::ResponseInfo().error_code(), vi::CMS_SESSION_NONE);
}

// Wire quirks that peers rely on: misspelled names and out-of-order numbers.
TEST(ProtocolSchema, QuirkyFieldsKeepTheirNamesAndNumbers)
{
    // A message full name, one of its field names, and the field number and wire type that field
    // must keep.
    struct Row {
        const char* message;
        const char* field;
        int number;
        pb::FieldDescriptor::Type type;
    };
    const Row rows[] = {
        {"QUILLON_VUZI_MESSAGE.ChargingRuleDTO", "pakring_lot_id", 1, pb::FieldDescriptor::TYPE_STRING},
        {"QUILLON_VUZI_MESSAGE.ParkingVehicleInfo", "pakring_lot_id", 2, pb::FieldDescriptor::TYPE_INT32},
        {"QUILLON_VUZI_MESSAGE.RecordStatus", "carmera_id", 1, pb::FieldDescriptor::TYPE_INT32},
        {"QUILLON_VUZI_MESSAGE.VehicleRecord", "plate_lcense_image_url", 16, pb::FieldDescriptor::TYPE_STRING},
        {"QUILLON_VUZI_MESSAGE.EncodeDeviceInfo", "id_company", 31, pb::FieldDescriptor::TYPE_UINT32},
        {"QUILLON_VUZI_MESSAGE.CameraInfo", "guid", 19, pb::FieldDescriptor::TYPE_STRING},
        {"QUILLON_VUZI_MESSAGE.ParkingLotInfo", "pes_id", 11, pb::FieldDescriptor::TYPE_INT32},
        {"QUILLON_VUZI_MESSAGE.ParkingLotAlarmLogInfo", "process_level", 37, pb::FieldDescriptor::TYPE_INT32},
        {"QUILLON_VUZI_MESSAGE.DashBoardOverview", "spm_status", 28, pb::FieldDescriptor::TYPE_INT32},
        {"QUILLON_VUZI_MESSAGE.EmailConfigInfo", "proto_type", 9, pb::FieldDescriptor::TYPE_ENUM},
        {"QUILLON_VUZI_MESSAGE.EventInfo", "trigger_email_array", 90, pb::FieldDescriptor::TYPE_MESSAGE},
        {"QUILLON_VUZI_MESSAGE.ParkingEventInfo", "trigger_email_array", 91, pb::FieldDescriptor::TYPE_MESSAGE},
        {"QUILLON_VUZI_MESSAGE.EventTriggerPopUpVideo", "camera_id", 1, pb::FieldDescriptor::TYPE_SINT32},
        {"QUILLON_VUZI_INTERFACE.GetUserPermissionReq", "user_id", 1, pb::FieldDescriptor::TYPE_SINT32},
        {"QUILLON_VUZI_INTERFACE.QueryVehicleRecognitionDataReq", "pageSize", 3, pb::FieldDescriptor::TYPE_INT32},
    };
    // The generated pool holds both files, so full-name lookups find types from either package.
    const pb::DescriptorPool* pool = pb::DescriptorPool::generated_pool();
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.message) + "." + row.field);
        const pb::Descriptor* message = pool->FindMessageTypeByName(row.message);
        // Asserting stops the row before dereferencing a message or field that was renamed away.
        ASSERT_NE(message, nullptr);
        const pb::FieldDescriptor* field = message->FindFieldByName(row.field);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->number(), row.number);
        EXPECT_EQ(field->type(), row.type);
    }
    // The request carries the record file's filter, not the interface file's namesake.
    EXPECT_EQ(vi::QueryVehicleRecognitionDataReq::descriptor()->FindFieldByName("vehicleRecognitionParam")->message_type(),
              vm::VehicleRecognitionParam::descriptor());
}

TEST(ProtocolWire, GoldenEncodings)
{
    struct Row {
        const char* what;
        // Built lazily inside the loop, so each row serializes a fresh message.
        std::function<std::string()> encode;
        std::string expected;
    };
    const std::vector<Row> rows = {
        {"negative enum is a ten-byte varint",
         [] {
             vi::ResponseInfo info;
             info.set_error_code(vi::CMS_SESSION_NONE);
             // Proto2 enums are encoded as int32 varints, and a negative int32 is sign-extended to
             // 64 bits, which takes ten varint bytes.
             return info.SerializeAsString();
         },
         Bytes({0x08, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01})},
        {"select-none code with a total",
         [] {
             vi::ResponseInfo info;
             info.set_error_code(vi::CMS_SELECT_NONE);
             // Serialization writes fields in field-number order, so error_code comes before
             // total.
             info.set_total(3);
             return info.SerializeAsString();
         },
         Bytes({0x08, 0xB1, 0xEA, 0x01, 0x10, 0x03})},
        {"sint32 user 5 is zigzag 10",
         [] {
             vi::GetUserPermissionReq req;
             req.set_user_id(5);
             // sint32 uses zigzag encoding: a non-negative n becomes 2n, so 5 is sent as 10.
             return req.SerializeAsString();
         },
         Bytes({0x08, 0x0A})},
        {"sint32 user -1 is zigzag 1",
         [] {
             vi::GetUserPermissionReq req;
             // A negative n becomes -2n - 1, so -1 is sent as 1.
             req.set_user_id(-1);
             return req.SerializeAsString();
         },
         Bytes({0x08, 0x01})},
        {"login request without domain name",
         [] {
             vi::LoginReq req;
             req.set_name("a");
             req.set_password("b");
             req.set_address("c");
             req.set_port(80);
             req.set_url("u");
             // The domain name is left unset, and an unset optional field writes nothing to the
             // wire.
             req.set_mode(vi::LoginReq::Normal);
             return req.SerializeAsString();
         },
         Bytes({0x0A, 0x01, 'a', 0x12, 0x01, 'b', 0x1A, 0x01, 'c', 0x20, 0x50, 0x2A, 0x01, 'u', 0x38, 0x02})},
        {"repeated scalars are not packed",
         [] {
             vm::PermissionElem elem;
             elem.set_permission_type(1);
             elem.set_source_type(2);
             // Proto2 repeated scalars are unpacked by default, so the key is written again before
             // each id.
             elem.add_source_id(7);
             elem.add_source_id(8);
             return elem.SerializeAsString();
         },
         Bytes({0x08, 0x01, 0x10, 0x02, 0x18, 0x07, 0x18, 0x08})},
        {"empty server request",
         [] { return vi::ServerReq().SerializeAsString(); },
         std::string()},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Both sides are compared as hex so that a mismatch prints the two byte strings side by
        // side.
        EXPECT_EQ(Hex(row.encode()), Hex(row.expected));
    }
}

TEST(ProtocolWire, NegativeEnumAndSint32RoundTrip)
{
    vi::ResponseInfo info;
    // The ten-byte negative form must parse back to the same enum value.
    ASSERT_TRUE(info.ParseFromString(Bytes({0x08, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01})));
    EXPECT_EQ(info.error_code(), vi::CMS_SESSION_NONE);
    // total was not on the wire, so has_total is false and the getter returns the default 0.
    EXPECT_FALSE(info.has_total());
    EXPECT_EQ(info.total(), 0);

    vm::EventTriggerPopUpVideo popup;
    ASSERT_TRUE(popup.ParseFromString(Bytes({0x08, 0x03})));
    // Zigzag 3 decodes as -(3 + 1) / 2 = -2.
    EXPECT_EQ(popup.camera_id(), -2);
}

TEST(ProtocolWire, MissingRequiredFieldsFailTheParse)
{
    struct Row {
        const char* what;
        pb::Message* message;
        std::string bytes;
    };
    // Each row gets its own message object, so the rows do not depend on one another.
    vi::LoginRsp loginRsp;
    vi::LoginRsp loginRspNoCode;
    vi::GetDashBoardRsp dashboard;
    vi::LoginWithVerifyCodeReq verifyReq;
    const Row rows[] = {
        {"response without response_info", &loginRsp, std::string()},
        // response_info holding only total = 5
        {"response_info without error_code", &loginRspNoCode, Bytes({0x0A, 0x02, 0x10, 0x05})},
        // success code but no dash_board_overview
        {"required record missing", &dashboard, Bytes({0x0A, 0x02, 0x08, 0x00})},
        // inner LoginReq with only name "a"
        {"nested request missing fields", &verifyReq,
         Bytes({0x0A, 0x03, 0x0A, 0x01, 'a', 0x12, 0x01, '1', 0x1A, 0x01, 'm'})},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // A normal parse rejects bytes that leave a required field unset.
        EXPECT_FALSE(row.message->ParseFromString(row.bytes));
        // The partial parse accepts the same bytes, showing that the failure comes only from the
        // required-field check.
        EXPECT_TRUE(row.message->ParsePartialFromString(row.bytes));
        EXPECT_FALSE(row.message->IsInitialized());
    }

    vi::LoginRsp sessionOnly;
    // error_code alone satisfies LoginRsp, because login_info is not required.
    ASSERT_TRUE(sessionOnly.ParseFromString(Bytes({0x0A, 0x02, 0x08, 0x00})));
    EXPECT_EQ(sessionOnly.response_info().error_code(), vi::CMS_SUCCESSED);
    EXPECT_FALSE(sessionOnly.has_login_info());
    // The absent submessage reads as its default instance, so session_id is an empty string rather
    // than a failure.
    EXPECT_EQ(sessionOnly.login_info().session_id(), "");
}

TEST(ProtocolWire, UnknownEnumNumberInRequiredFieldFailsTheParse)
{
    // 10051 is not an ErrorCode: the required field counts as missing.
    vi::LoginRsp rsp;
    EXPECT_FALSE(rsp.ParseFromString(Bytes({0x0A, 0x03, 0x08, 0xC3, 0x4E})));

    // A nested required enum out of range fails the whole list reply.
    vm::BarrierSetting setting;
    setting.set_relay_no(1);
    setting.set_type(vm::BarrierSetting::B_OPEN);
    std::string bytes = setting.SerializeAsString();
    // The last byte is pinned to 0x01 so that overwriting it changes only the type value and
    // leaves the framing intact.
    ASSERT_EQ(bytes.back(), 0x01);
    bytes.back() = 0x03;
    vm::BarrierSetting bad;
    // The required type no longer holds a known value, so the whole message fails to parse.
    EXPECT_FALSE(bad.ParseFromString(bytes));
}

TEST(ProtocolWire, UnknownEnumNumberInOptionalFieldIsKeptAsUnknown)
{
    // VehicleInfo with its three required strings empty and country = 56, a gap in CountryType.
    const std::string bytes = Bytes({0x0A, 0x00, 0x12, 0x00, 0x1A, 0x00, 0x30, 0x38});
    vm::VehicleInfo info;
    // Parsing succeeds even though country holds an unknown number, because the field is optional.
    ASSERT_TRUE(info.ParseFromString(bytes));
    // The unknown number does not set the field, so country reads as its default.
    EXPECT_FALSE(info.has_country());
    EXPECT_EQ(info.country(), vm::COUNTRY_NA);
    EXPECT_EQ(info.owner_gender(), vm::male);
    EXPECT_EQ(info.vehicle_model(), vm::modelNA);
    // The unknown value is kept in the unknown-field set as a single entry instead of being
    // dropped.
    EXPECT_EQ(info.GetReflection()->GetUnknownFields(info).field_count(), 1);
    // Nothing is lost when the record is passed on.
    EXPECT_EQ(Hex(info.SerializeAsString()), Hex(bytes));
}

} // namespace
