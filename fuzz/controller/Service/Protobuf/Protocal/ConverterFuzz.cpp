// Every reply the converters read, as the channel hands it over: the first
// byte picks the reply type, the rest is its wire encoding. Replies that do
// not parse are dropped as the channel drops them; parsed ones go through
// their conversion, with the nested requests (charging rules, record states)
// answered from the input too.
#include "controller/Service/Protobuf/Protocal/ProtoBuf2Local.h"

#include "vuzi_interface.pb.h"

#include <log4cxx/basicconfigurator.h>
#include <log4cxx/logger.h>

#include <Plinth/Assert.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace vi = QUILLON_VUZI_INTERFACE;
using namespace rpc_protobuf;

// The byte that answers the nested requests: odd bytes succeed.
std::uint8_t g_nestedAnswer = 0;

// Parses the body into a fresh reply and converts it only if parsing succeeds. The record is taken
// by value, so each call converts into its own target. The reply and record types together pick
// which ProtobufData2SPMData overload runs.
template <class TReply, class TRecord>
void Convert(const std::string& body, TRecord record)
{
    TReply reply;
    // A body that fails to parse ends the case with no conversion, the same way the channel drops
    // such a reply.
    if (!reply.ParseFromString(body))
        return;
    // This is the same singleton that LLVMFuzzerInitialize gave the hooks to, so nested requests
    // made during this conversion reach those hooks.
    Plinth::CSingleton<CProtoBuf2Local>::Instance().ProtobufData2SPMData(reply, record);
}

// Covers the replies whose target is a list of T. The list is built from nullptr, as in the
// permission entry.
template <class TReply, class T>
void ConvertList(const std::string& body)
{
    Convert<TReply>(body, SPMDataList<T>(nullptr));
}

using Converter = std::function<void(const std::string&)>;

// The table is built once, on the first call. data[0] modulo its size picks an entry, so the order
// of the entries fixes which byte reaches which reply. With the 37 entries here, byte 40 gives 40
// % 37 = 3, the permission entry. Adding or removing an entry moves this mapping for every stored
// input.
const std::vector<Converter>& Converters()
{
    static const std::vector<Converter> converters = {
        [](const std::string& b) { Convert<vi::LoginRsp>(b, SPMUserLogin()); },
        [](const std::string& b) { Convert<vi::GetVerifyCodeRsp>(b, SPMVerifyCode()); },
        [](const std::string& b) { ConvertList<vi::GetUsersRsp, SPMUserInfo>(b); },
        [](const std::string& b) {
            // The permission list gets one default element before conversion, so the converter
            // sees it non-empty, as the wrapper passes it.
            SPMDataList<SPMPermission> rights(nullptr);
            rights.m_vecData.emplace_back(); // as the wrapper hands it over
            Convert<vi::GetUserPermissionRsp>(b, std::move(rights));
        },
        [](const std::string& b) { ConvertList<vi::GetEncodeDevicesRsp, SPMEncodeDevice>(b); },
        [](const std::string& b) { ConvertList<vi::GetCameraRsp, SPMCamera>(b); },
        [](const std::string& b) { ConvertList<vi::GetAlarmInputsRsp, SPMIO>(b); },
        [](const std::string& b) { ConvertList<vi::GetGroupsByPageRsp, SPMGroup>(b); },
        [](const std::string& b) { ConvertList<vi::GetAllParkingLotsRsp, SPMParkingLotInfo>(b); },
        [](const std::string& b) { ConvertList<vi::FetchChargingRuleRsp, SPMParkingLotInfo>(b); },
        [](const std::string& b) { Convert<vi::QueryCamerasStateRsp>(b, SPMCameraStatusList()); },
        [](const std::string& b) { Convert<vi::GetDeviceStatusRsp>(b, SPMEncodeDeviceStatusList()); },
        [](const std::string& b) {
            Convert<vi::QueryAllDeviceConnectStatusRsp>(b, SPMEncodeDeviceNetworkStatusList());
        },
        [](const std::string& b) { Convert<vi::QueryCvrStatusRsp>(b, SPMCVRServerStatusList()); },
        [](const std::string& b) { Convert<vi::QueryNvrStatusRsp>(b, SPMNVRServerStatusList()); },
        [](const std::string& b) { Convert<vi::QuerySSStatusRsp>(b, SPMStorageServerStatusList()); },
        [](const std::string& b) { Convert<vi::QueryRecordStatusBySTypeRsp>(b, SPMRecordStatusList()); },
        [](const std::string& b) { Convert<vi::QueryStreamServerStatusRsp>(b, SPMStreamServerStatusList()); },
        [](const std::string& b) { Convert<vi::QueryPESStatusRsp>(b, SPMPESServerStatusList()); },
        [](const std::string& b) { Convert<vi::GetDashBoardRsp>(b, SPMDashBoardOverview()); },
        [](const std::string& b) { ConvertList<vi::CVRServerResp, SPMCVRServer>(b); },
        [](const std::string& b) { ConvertList<vi::NVRServerResp, SPMNVRServer>(b); },
        [](const std::string& b) { ConvertList<vi::SSServerResp, SPMStorageServer>(b); },
        [](const std::string& b) { ConvertList<vi::EventServerResp, SPMEventServer>(b); },
        [](const std::string& b) { ConvertList<vi::StreamMediaServerResp, SPMStreamMediaServer>(b); },
        [](const std::string& b) { ConvertList<vi::ParkingEventServerResp, SPMPESServer>(b); },
        [](const std::string& b) { ConvertList<vi::GetEventsRsp, SPMEvent>(b); },
        [](const std::string& b) { ConvertList<vi::GetParkingEventsByPageRsp, SPMEvent>(b); },
        [](const std::string& b) { Convert<vi::GetProtocolVersionRsp>(b, std::string()); },
        [](const std::string& b) { ConvertList<vi::GetCMSCurrentTimeRsp, tessel::SPMCurrentTime>(b); },
        [](const std::string& b) { ConvertList<vi::GetSystemConfigRsp, tessel::SPMSystemConfig>(b); },
        [](const std::string& b) { ConvertList<vi::FetchVehicleListRsp, tessel::SPMLprVehicleList>(b); },
        [](const std::string& b) {
            // The alarm log and the parking alarm log replies both fill the same page list type.
            Convert<vi::QueryAlarmLogByPageRsp>(b, SPMPageList<ParkingLot::ParkingLotAlarmLogStruct>());
        },
        [](const std::string& b) {
            Convert<vi::QueryParkingAlarmLogByPageRsp>(b, SPMPageList<ParkingLot::ParkingLotAlarmLogStruct>());
        },
        [](const std::string& b) {
            Convert<vi::QueryOperationLogByPageRsp>(b, SPMPageList<tessel::ParkingLotOperationStruct>());
        },
        [](const std::string& b) { Convert<vi::GetVehicleRecordsByPageRsp>(b, ParkingLot::VehicleRecordList()); },
        [](const std::string& b) {
            Convert<vi::QueryVehicleRecognitionDataRsp>(b, SPMPageList<ParkingLot::VehicleRecognitionData>());
        },
    };
    // The reference stays valid for the whole run because the vector is a function-local static.
    return converters;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The root logger is configured first and then switched off, so the conversions' logging costs
    // nothing during runs.
    log4cxx::BasicConfigurator::configure();
    log4cxx::Logger::getRootLogger()->setLevel(log4cxx::Level::getOff());
    // Unknown enumeration values are reported and skipped; that is expected here.
    Plinth::AssertEx::SetReportHook([](const char*, const char*, int) {});
    // These hooks take the place of the web client calls the converter makes for nested requests.
    // Their answers come from g_nestedAnswer, not from the network.
    CProtoBuf2Local::WebClientHooks hooks;
    hooks.getSessionId = [] { return std::string("fuzz-session"); };
    // An odd answer byte gives error code 0 and returns 0. An even one gives 30003 and returns -1.
    // For example, data[1] = 4 takes the failing path.
    hooks.fetchChargingRule = [](const vi::FetchChargingRuleReq&, SPMDataList<SPMParkingLotInfo>& lots) {
        lots.m_nErrorCode = (g_nestedAnswer & 1) ? 0 : 30003;
        return (g_nestedAnswer & 1) ? 0 : -1;
    };
    // An odd byte appends one default state and returns 0. An even byte leaves the list untouched
    // and returns -1.
    hooks.queryRecordStatusByStorageType = [](const vi::QueryRecordStatusBySTypeReq&, SPMRecordStatusList& states) {
        if (g_nestedAnswer & 1)
            states.emplace_back();
        return (g_nestedAnswer & 1) ? 0 : -1;
    };
    // This must run before any input, because Convert reaches these hooks through the same
    // singleton instance.
    Plinth::CSingleton<CProtoBuf2Local>::Instance().SetWebClientHooks(std::move(hooks));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // At least two bytes are needed, one for the selector and one for the nested answer. Shorter
    // inputs are skipped.
    if (size < 2)
        return 0;
    const std::vector<Converter>& converters = Converters();
    // This is set before the conversion runs, because the hooks read it during the call.
    g_nestedAnswer = data[1];
    // The body is the bytes from offset 2 on. A two-byte input passes an empty body, which still
    // goes through ParseFromString.
    converters[data[0] % converters.size()](std::string(reinterpret_cast<const char*>(data) + 2, size - 2));
    return 0;
}
