/*
 * Converts server reply messages into the console's local records, with one explicit
 * specialization of ProtobufData2SPMData for each reply and record pair. Most specializations
 * append to the record's list and reserve room by doubling, so the pages of a walk can accumulate
 * in one list. Names and texts shown to users go through Ansi, while index codes, URLs and
 * addresses are copied as received. Some conversions call back out through hooks set with
 * SetWebClientHooks or SetLookupHooks: recorder statuses query their record states, car parks
 * request their charging rules, and alarm and operation logs look up passage and user names. The
 * hooks are copied under a mutex, so each conversion works from a snapshot. Paged replies store
 * the reply's error code, with the nothing-selected code folded into 0, and the total.
 */
#include "controller/Service/Protobuf/Protocal/ProtoBuf2Local.h"

#include "vuzi_interface.pb.h"
#include "vuzi_message.pb.h"

#include <CorvelGUIToolkit/TextConvert.h>
#include <Plinth/Assert.h>
#include <Plinth/Log.h>

#include <QString>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>

namespace vi = QUILLON_VUZI_INTERFACE;
namespace vm = QUILLON_VUZI_MESSAGE;

namespace rpc_protobuf {

namespace {

constexpr int kSelectNone = 30001; // CMS_SELECT_NONE: nothing selected, not a failure

// Converts UTF-8 text from the server to the local ANSI code page. It is used for names and free
// texts; fields that skip it keep the server's bytes unchanged.
std::string Ansi(const std::string& strUtf8)
{
    return CorvelGUIToolkit::ConvertUtf8ToAnsi(strUtf8);
}

// Base-10 text of an int, so -42 gives "-42". It is used where a local record keeps a numeric
// server id as a string, such as event ids and permission resources.
std::string Decimal(int nValue)
{
    return QString::number(nValue, 10).toStdString();
}

// A decimal integer as Qt reads one (blanks around it allowed); anything else
// counts as 0.
int ReadDecimal(const std::string& strText)
{
    // Blanks on both ends are trimmed first, so " 12 " reads as 12 and "   " becomes an empty
    // range, which gives 0 below.
    std::size_t nBegin = 0;
    std::size_t nEnd = strText.size();
    while (nBegin < nEnd && std::isspace(static_cast<unsigned char>(strText[nBegin])))
        ++nBegin;
    while (nEnd > nBegin && std::isspace(static_cast<unsigned char>(strText[nEnd - 1])))
        --nEnd;
    const char* pFirst = strText.data() + nBegin;
    const char* pLast = strText.data() + nEnd;
    // std::from_chars does not accept a leading '+', so one is skipped here by hand and "+7" reads
    // as 7.
    if (pFirst != pLast && *pFirst == '+')
        ++pFirst;
    int nValue = 0;
    const auto result = std::from_chars(pFirst, pLast, nValue, 10);
    // Empty text, a value outside int's range (from_chars reports result_out_of_range) and
    // trailing characters such as "12a" all give 0.
    if (pFirst == pLast || result.ec != std::errc() || result.ptr != pLast)
        return 0;
    return nValue;
}

// Keeps the low 32 bits of the 64-bit value and reads them as a signed int. For example, 5 000 000
// 000 becomes 705 032 704, and 2 147 483 648 becomes INT_MIN.
int LowBits(std::int64_t llValue)
{
    return static_cast<int>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(llValue)));
}

// The server's CPU figure cut towards zero; figures an int cannot hold are
// pinned to its range rather than left undefined.
int CpuPercent(double dValue)
{
    // NaN fails every comparison below, so it needs its own test; it gives 0.
    if (std::isnan(dValue))
        return 0;
    if (dValue >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (dValue <= static_cast<double>(INT_MIN))
        return INT_MIN;
    // Truncation towards zero: 37.9 gives 37 and -0.5 gives 0.
    return static_cast<int>(dValue);
}

// use * 100 / total in 64-bit integers, 0 for an empty total; computed wide so
// that no server figure overflows.
int MemoryPercent(std::int64_t llUse, std::int64_t llTotal)
{
    if (llTotal == 0)
        return 0;
    // __int128 holds use * 100 for any 64-bit use without overflow. For example, use 3 000 and
    // total 8 000 give 300 000 / 8 000 = 37. Negative figures give a negative result, which the
    // bounds below pin to int.
    __int128 nPercent = static_cast<__int128>(llUse) * 100 / llTotal;
    if (nPercent > INT_MAX)
        return INT_MAX;
    if (nPercent < INT_MIN)
        return INT_MIN;
    return static_cast<int>(nPercent);
}

// Room for `count` more elements. Pages of a walk append to one list, so it
// grows by doubling: reserving the exact size page after page would copy the
// whole list again for every page.
template <class T>
void ReserveMore(std::vector<T>& list, int count)
{
    // A negative count adds nothing. For example, with size 100, capacity 128 and count 50, needed
    // is 150 > 128, so it reserves max(150, 256) = 256.
    const std::size_t needed = list.size() + static_cast<std::size_t>(count > 0 ? count : 0);
    if (needed > list.capacity())
        list.reserve(std::max(needed, list.capacity() * 2));
}

// A paged reply's error code, with the nothing-selected code folded into 0 so an empty page is
// stored as success. Any other code passes through unchanged.
int PageErrorCode(const vi::ResponseInfo& info)
{
    const int nCode = info.error_code();
    return nCode == kSelectNone ? 0 : nCode;
}

// Fills the fields shared by the stream, PES and recorder status elements. These reply types
// differ but use the same accessor names, so one template serves them all. CPU and memory figures
// are pinned to int by CpuPercent and MemoryPercent.
template <class TServerStatus, class TReplyElement>
void FillServerStatus(TServerStatus& status, const TReplyElement& element)
{
    status.m_nServerId = element.server_id();
    status.m_nServerStatus = element.server_status();
    status.m_nCpuUse = CpuPercent(element.cpu_useage());
    status.m_nMemoryUse = MemoryPercent(element.memory_use(), element.memory_total());
    status.m_nExceptionNo = element.exception_no();
}

// Copies the net zone, IP and install-site flag shared by every server net entry. Each caller then
// adds the ports of its own server kind.
template <class TNet>
void FillServerNet(TNet& net, const vm::ServerNetInfo& info)
{
    net.m_nNetZoneId = info.net_zone_id();
    net.m_strIp = info.ip();
    net.m_bInstallSite = info.install_site();
}

// The record states of one recorder, asked of the server on this thread.
void FillRecordStates(CProtoBuf2Local& converter, SPMRecorderServerStatus& status, int nStorageType)
{
    // GetWebClientHooks returns a copy taken under the lock, so the query below runs with the lock
    // released, and a concurrent SetWebClientHooks does not affect this call.
    const auto query = converter.GetWebClientHooks().queryRecordStatusByStorageType;
    // When the query hook is unset, this asserts and returns, and the status keeps an empty list
    // of record states.
    if (!PLINTH_ASSERT(query))
        return;
    vi::QueryRecordStatusBySTypeReq request;
    request.set_storagetype(nStorageType);
    // The storage id is the server id that FillServerStatus has already copied, so this query must
    // run after it.
    request.set_storageid(status.m_nServerId);
    // A failure leaves the states empty; the status itself still counts.
    query(request, status.m_vecRecordStates);
}

// Shared by the CVR, NVR and storage server status replies; the caller's storage type is passed
// through to every record-state query.
template <class TReply>
void ConvertRecorderStatus(CProtoBuf2Local& converter, const TReply& reply,
                           SPMStatusList<SPMRecorderServerStatus>& list, int nStorageType)
{
    // Reserves room for the whole reply before any element is converted, because the queries
    // inside the loop can take time.
    ReserveMore(list.m_vecData, reply.infos_array_size());
    for (const auto& element : reply.infos_array()) {
        SPMRecorderServerStatus status;
        FillServerStatus(status, element);
        status.m_nCameraRecordStatus = element.camera_record_status();
        // One query per element, so a reply listing n servers makes n further requests, one after
        // another, before this conversion returns.
        FillRecordStates(converter, status, nStorageType);
        list.m_vecData.push_back(std::move(status));
    }
}

// Trigger and processing rules shared by events and parking events.
template <class TEventInfo>
void FillEventTrigger(SPMEvent& event, const TEventInfo& info)
{
    // The sound text and popup flag change only when the server sends them, so otherwise the event
    // keeps its defaults. A popup value of 0 sets the off flag; any other value clears it.
    if (info.has_trigger_client()) {
        const vm::EventTriggerClient& trigger = info.trigger_client();
        if (trigger.has_sound_text())
            event.m_strSoundText = Ansi(trigger.sound_text());
        if (trigger.has_trigger_image_popup())
            event.m_bImagePopupOff = trigger.trigger_image_popup() == 0;
    }
    // Only process level 1 marks the event as needing processing; 0, 2 or any other level clears
    // the flag.
    event.m_bNeedsProcessing = info.process_level() == 1;
}

// Maps the server's confirm status to the local one: 1 gives 2, 0 gives 1, and any other value
// gives 3. Text that ReadDecimal cannot read arrives here as 0 and so gives 1.
int ConfirmState(int nConfirmStatus)
{
    switch (nConfirmStatus) {
    case 1:
        return 2;
    case 0:
        return 1;
    default:
        return 3;
    }
}

// Fills one lane from a gateway's passage. Barrier and LED screen details are read only when the
// passage enables them; otherwise only the enabled flags are set, and every other field keeps its
// default.
void FillLane(SPMEntrance& lane, const std::string& strParkingLotIndexCode, const vm::GatewayInfo& gateway,
              const vm::PassageInfo& passage)
{
    lane.m_strParkingLotIndexCode = strParkingLotIndexCode;
    lane.m_strGatewayId = gateway.gateway_id();
    lane.m_strGatewayName = Ansi(gateway.gateway_name());
    lane.m_strPassageId = passage.passage_id();
    // A camera sign of 0 is stored as -1; any other sign is kept as sent.
    lane.m_nCameraSign = passage.camera_sign() == 0 ? -1 : passage.camera_sign();
    lane.m_stBarrier.m_bEnabled = passage.enable_barrier();
    lane.m_stLedScreen.m_bEnabled = passage.enable_screen();

    if (passage.enable_barrier()) {
        const vm::BarrierInfo& info = passage.barrier_info();
        SPMBarrier& barrier = lane.m_stBarrier;
        barrier.m_strName = Ansi(info.name());
        // Only the three listed barrier types are stored. Any other type asserts and leaves
        // m_nBarrierType unchanged.
        switch (info.barriertype()) {
        case vm::BarrierInfo::ControlTeminal:
        case vm::BarrierInfo::TPE:
        case vm::BarrierInfo::IPC:
            barrier.m_nBarrierType = info.barriertype();
            break;
        default:
            PLINTH_ASSERT(0);
            break;
        }
        // Each setting goes to the open or close slot according to its type. A repeated type
        // overwrites the earlier values, and an unknown type asserts and is skipped.
        for (const vm::BarrierSetting& setting : info.barriersettings()) {
            SPMBarrierSetting* pTarget = nullptr;
            switch (setting.type()) {
            case vm::BarrierSetting::B_OPEN:
                pTarget = &barrier.m_stOpen;
                break;
            case vm::BarrierSetting::B_CLOSE:
                pTarget = &barrier.m_stClose;
                break;
            default:
                PLINTH_ASSERT(0);
                break;
            }
            if (pTarget) {
                pTarget->m_nBaudRate = setting.baud_rate();
                pTarget->m_nRelayNo = setting.relay_no();
                pTarget->m_nSerialPort = setting.serial_port();
            }
        }
    }

    if (passage.enable_screen()) {
        const vm::ScreenInfo& info = passage.screen_infos();
        SPMLedScreen& screen = lane.m_stLedScreen;
        screen.m_strName = Ansi(info.name());
        // These optional fields are copied only when present, so the screen keeps its defaults
        // when the server omits them.
        if (info.has_ip_addr())
            screen.m_strIpAddress = info.ip_addr();
        if (info.has_serial_port())
            screen.m_nSerialPort = info.serial_port();
        if (info.has_control_port())
            screen.m_nControlPort = info.control_port();
        if (info.has_firm_type())
            screen.m_nFirmType = info.firm_type();
        // Rolling speed and both content strings are copied even when unset, and the content is
        // not passed through Ansi.
        screen.m_nRollingSpeed = info.rolling_speed();
        screen.m_strDefaultContent = info.default_content();
        screen.m_strDisplayContent = info.display_content();
        // NetWork is stored as comm mode 0 and Serial as 1.
        switch (info.modetype()) {
        case vm::ScreenInfo::NetWork:
            screen.m_nCommMode = 0;
            break;
        case vm::ScreenInfo::Serial:
            screen.m_nCommMode = 1;
            break;
        default:
            break; // keeps the mode
        }
        screen.m_nFontColor = info.font_color();
        screen.m_nRollingMode = info.rolling_mode();
    }
}

} // namespace

// Replaces all web-client hooks at once under m_mutexHooks. A conversion already running keeps the
// copy it took before.
void CProtoBuf2Local::SetWebClientHooks(WebClientHooks hooks)
{
    std::lock_guard<std::mutex> guard(m_mutexHooks);
    m_stWebClientHooks = std::move(hooks);
}

// Same as SetWebClientHooks, for the name lookup hooks that the log conversions use.
void CProtoBuf2Local::SetLookupHooks(LookupHooks hooks)
{
    std::lock_guard<std::mutex> guard(m_mutexHooks);
    m_stLookupHooks = std::move(hooks);
}

// Returns a copy so that callers invoke hooks with the lock released; the lock guards only the
// copy itself.
CProtoBuf2Local::WebClientHooks CProtoBuf2Local::GetWebClientHooks() const
{
    std::lock_guard<std::mutex> guard(m_mutexHooks);
    return m_stWebClientHooks;
}

CProtoBuf2Local::LookupHooks CProtoBuf2Local::GetLookupHooks() const
{
    std::lock_guard<std::mutex> guard(m_mutexHooks);
    return m_stLookupHooks;
}

// ---------------------------------------------------------------------------
// Session, users and rights

template <>
void CProtoBuf2Local::ProtobufData2SPMData<vi::LoginRsp, SPMUserLogin>(const vi::LoginRsp& reply,
                                                                       SPMUserLogin& record)
{
    // Reads login_info whether or not the reply has it; a missing info gives the message's default
    // values.
    const vm::LoginRspInfo& info = reply.login_info();
    record.m_nUserId = info.user_id();
    record.m_strSessionId = info.session_id();
    record.m_nPtzPriority = info.ptz_priority();
    record.m_nNetZoneId = info.netzone_id();
}

template <>
void CProtoBuf2Local::ProtobufData2SPMData<vi::GetVerifyCodeRsp, SPMVerifyCode>(const vi::GetVerifyCodeRsp& reply,
                                                                                SPMVerifyCode& record)
{
    // Only the fields the reply carries overwrite the record, so a missing image or uuid leaves
    // what the record held before.
    if (reply.has_verification_image())
        record.m_strPicture = reply.verification_image();
    if (reply.has_uuid())
        record.m_strUuid = reply.uuid();
}

template <>
void CProtoBuf2Local::ProtobufData2SPMData<vi::GetUsersRsp, SPMDataList<SPMUserInfo>>(
    const vi::GetUsersRsp& reply, SPMDataList<SPMUserInfo>& record)
{
    // Appends and never clears, so callers walking pages into the same list get every page's users
    // in order.
    ReserveMore(record.m_vecData, reply.info_array_size());
    for (const vm::UserInfo& info : reply.info_array()) {
        SPMUserInfo user;
        user.m_nId = info.id();
        user.m_strName = Ansi(info.name());
        if (info.has_email())
            user.m_strEmail = info.email();
        record.m_vecData.push_back(std::move(user));
    }
}

template <>
void CProtoBuf2Local::ProtobufData2SPMData<vi::GetUserPermissionRsp, SPMDataList<SPMPermission>>(
    const vi::GetUserPermissionRsp& reply, SPMDataList<SPMPermission>& record)
{
    // The wrapper puts the record to fill first; make one rather than write past the end.
    if (!PLINTH_ASSERT(!record.m_vecData.empty()))
        record.m_vecData.emplace_back();
    // All the rights go into the first record; any further records in the list are left untouched.
    SPMPermission& permission = record.m_vecData.front();

    const vm::PermissionInfo& info = reply.permission_info();
    // Built on the side and swapped in at the end, so the record's rights change only after the
    // whole reply has been read.
    std::map<int, std::set<std::string>> mapRights;
    for (const vm::PermissionElem& elem : info.permission_elem_array()) {
        std::set<std::string> setResources;
        // Source types 5 and 6 are stored as the single entry "-1" instead of their ids. For other
        // types, numeric source ids become decimal text and share one set with the index codes, so
        // duplicates merge.
        if (elem.source_type() == 5 || elem.source_type() == 6) {
            setResources.insert("-1");
        } else {
            for (int nId : elem.source_id())
                setResources.insert(Decimal(nId));
            for (const std::string& strIndexCode : elem.index_code())
                setResources.insert(strIndexCode);
        }
        // A repeated permission type keeps the first set.
        mapRights.emplace(elem.permission_type(), std::move(setResources));
    }

    // Customer sets m_bCustomer, and both administrator and operator roles clear it. An unknown
    // role asserts and leaves the flag as it was.
    switch (info.role_type()) {
    case vm::PermissionInfo::Customer:
        permission.m_bCustomer = true;
        break;
    case vm::PermissionInfo::SystemAdministrator:
    case vm::PermissionInfo::SystemOperator:
        permission.m_bCustomer = false;
        break;
    default:
        PLINTH_ASSERT(0);
        break;
    }

    // The swap replaces any rights the record held before, unlike the list conversions here, which
    // append.
    permission.m_mapRights.swap(mapRights);
    PLINTH_LOG_INFO("CommLayer", "[CmsPermission::GetCmsPermission] success");
}

// ---------------------------------------------------------------------------
// Devices and logical resources

template <>
void CProtoBuf2Local::ProtobufData2SPMData<vi::GetEncodeDevicesRsp, SPMDataList<SPMEncodeDevice>>(
    const vi::GetEncodeDevicesRsp& reply, SPMDataList<SPMEncodeDevice>& record)
{
    ReserveMore(record.m_vecData, reply.devices_array_size());
    for (const vm::EncodeDeviceInfo& info : reply.devices_array()) {
        SPMEncodeDevice device;
        // The device id and the other wider server counts are narrowed to int with static_cast.
        device.m_nId = static_cast<int>(info.device_id());
        device.m_strIndexCode = info.index_code();
        device.m_strName = Ansi(info.name());
        device.m_strSerialNo = info.serial_no();
        // Company type Brn is stored as 1; every other company type is stored as 999.
        device.m_nCompany = info.company_type() == vm::EncodeDeviceInfo::Brn ? 1 : 999;
        device.m_nCompanyId = static_cast<int>(info.id_company());

        tessel::LoginParam& login = device.m_stLoginParam;
        // The register type decides the login mode and port. IP uses the server's port. IPServer
        // (which also asserts) and RELAYDNS use 80, and RELAYDNS resolves by device code. Other
        // types leave the login parameters at their defaults.
        switch (info.register_type()) {
        case vm::EncodeDeviceInfo::IP:
            login.loginMode = 0;
            // The port is narrowed to 16 bits, so 70000 would become 4464.
            login.port = static_cast<std::uint16_t>(info.port());
            break;
        case vm::EncodeDeviceInfo::IPServer:
            PLINTH_ASSERT(0);
            login.loginMode = 2;
            login.port = 80;
            break;
        case vm::EncodeDeviceInfo::RELAYDNS:
            login.loginMode = 3;
            login.port = 80;
            login.resolveName = info.device_code();
            break;
        default:
            // DDNS, tether and anything newer: no way to reach the device.
            PLINTH_ASSERT(0);
            break;
        }
        if (info.has_address())
            login.address = info.address();
        // The user name goes through QString from UTF-8 rather than Ansi, so it stays UTF-8;
        // QString replaces any invalid byte sequence during the round trip.
        login.userName = QString::fromUtf8(info.user_name().data(), static_cast<int>(info.user_name().size()))
                                .toStdString();
        login.password = info.user_pwd();

        device.m_nAnalogCameraCount = static_cast<int>(info.analog_camera_count());
        device.m_nIPCameraCount = static_cast<int>(info.ip_camera_count());
        // zero_camera_count is optional; without it, the record's default count stays.
        if (info.has_zero_camera_count())
            device.m_nZeroCameraCount = static_cast<int>(info.zero_camera_count());
        device.m_nAnalogStartChannel = static_cast<int>(info.analog_start_channel());
        device.m_nDigitalStartChannel = static_cast<int>(info.digital_start_channel());
        device.m_nAnalogTalkChannelCount = static_cast<int>(info.analog_talk_channel_count());
        device.m_nDigitalStartChannel2 = static_cast<int>(info.digital_start_channel());
        device.m_strDeviceCode = info.device_code();
        device.m_nAnalogAlarmInCount = static_cast<int>(info.analog_alarm_in_count());
        device.m_nIPAlarmInCount = static_cast<int>(info.ip_alarm_in_count());
        record.m_vecData.push_back(std::move(device));
    }
}

template <>
void CProtoBuf2Local::ProtobufData2SPMData<vi::GetCameraRsp, SPMDataList<SPMCamera>>(const vi::GetCameraRsp& reply,
                                                                                    SPMDataList<SPMCamera>& record)
{
    ReserveMore(record.m_vecData, reply.info_array_size());
    for (const vm::CameraInfo& info : reply.info_array()) {
        SPMCamera camera;
        camera.m_nId = info.id();
        camera.m_nDeviceId = info.device_id();
        camera.m_nStorageServerId = static_cast<int>(info.storage_server_id());
        // Zero-channel cameras come with their number offset by 4096, so channel 4097 becomes 1.
        // Other channel types keep their number.
        camera.m_nChannelNo = info.channel_type() == vm::CameraInfo::ZERO ? info.channel_no() - 4096
                                                                           : info.channel_no();
        camera.m_strName = Ansi(info.name());
        camera.m_strIndexCode = info.index_code();

        const int nConnectType = info.connect_type();
        // The connect type must lie between TCP and OVER_HTTP in enum order. Outside that range it
        // asserts, and the camera keeps its default.
        if (nConnectType >= vm::CameraInfo::TCP && nConnectType <= vm::CameraInfo::OVER_HTTP)
            camera.m_nConnectType = nConnectType;
        else
            PLINTH_ASSERT(0);

        const int nStreamType = info.stream_type();
        // The stream type must lie from MainStream to Stream4. Otherwise it asserts, and the
        // default stays.
        if (nStreamType >= vm::CameraInfo::MainStream && nStreamType <= vm::CameraInfo::Stream4)
            camera.m_nStreamType = nStreamType;
        else
            PLINTH_ASSERT(0);

        // The media list is a fresh vector for each camera, so an exact reserve is enough here.
        // The page lists use ReserveMore instead.
        camera.m_vecStorageMedia.reserve(info.storage_medium_size());
        for (const vm::StorageMedium& medium : info.storage_medium()) {
            SPMStorageMedium storage;
            storage.m_nId = medium.id();
            const int nType = medium.type();
            // A medium type outside Device to NVRServer asserts, but the medium is still added
            // with its default type.
            if (nType >= vm::StorageMedium::Device && nType <= vm::StorageMedium::NVRServer)
                storage.m_nType = nType;
            else
                PLINTH_ASSERT(0);
            storage.m_strGuid = medium.guid();
            camera.m_vecStorageMedia.push_back(std::move(storage));
        }
        record.m_vecData.push_back(std::move(camera));
    }
}

template <>
void CProtoBuf2Local::ProtobufData2SPMData<vi::GetAlarmInputsRsp, SPMDataList<SPMIO>>(
    const vi::GetAlarmInputsRsp& reply, SPMDataList<SPMIO>& record)
{
    ReserveMore(record.m_vecData, reply.info_array_size());
    for (const vm::AlarmInputInfo& info : reply.info_array()) {
        SPMIO io;
        io.m_nId = info.id();
        io.m_strIndexCode = info.indexcode();
        io.m_nDeviceId = info.device_id();
        // Every alarm input is stored with kind 0.
        io.m_nKind = 0;
        io.m_nChannelNo = info.channel_no();
        io.m_strName = Ansi(info.name());
        record.m_vecData.push_back(std::move(io));
    }
}

template <>
void CProtoBuf2Local::ProtobufData2SPMData<vi::GetGroupsByPageRsp, SPMDataList<SPMGroup>>(
    const vi::GetGroupsByPageRsp& reply, SPMDataList<SPMGroup>& record)
{
    ReserveMore(record.m_vecData, reply.info_array_size());
    for (const vm::GroupInfo& info : reply.info_array()) {
        SPMGroup group;
        group.m_nId = info.id();
        group.m_strIndexCode = info.indexcode();
        if (info.has_sms_id())
            group.m_nSmsId = info.sms_id();
        if (info.has_sms_index_code())
            group.m_strSmsIndexCode = info.sms_index_code();
        group.m_strName = Ansi(info.name());
        // Camera ids are copied as given, in the same order and with any duplicates.
        group.m_vecCameraIds.assign(info.camera_ids().begin(), info.camera_ids().end());
        record.m_vecData.push_back(std::move(group));
    }
}

// ---------------------------------------------------------------------------
// Car parks and their charging rules

template <>
void CProtoBuf2Local::ProtobufData2SPMData<vi::GetAllParkingLotsRsp, SPMDataList<SPMParkingLotInfo>>(
    const vi::GetAllParkingLotsRsp& reply, SPMDataList<SPMParkingLotInfo>& record)
{
    ReserveMore(record.m_vecData, reply.parking_lots_size());
    for (const vm::ParkingLotInfo& info : reply.parking_lots()) {
        SPMParkingLotInfo lot;
        lot.m_strIndexCode = info.parking_lot_index_code();
        lot.m_strName = Ansi(info.name());
        lot.m_nReleaseRule = info.release_rule();
        lot.m_nTotalSpaces = info.total_num();
        lot.m_nFreeSpaces = info.remaining_num();
        // The PES index code is optional; without it, the string stays empty.
        if (info.has_pes_index_code())
            lot.m_strPesIndexCode = info.pes_index_code();

        lot.m_vecGateways.reserve(info.gateway_infos_size());
        for (const vm::GatewayInfo& gateway : info.gateway_infos()) {
            // Each gateway becomes one pair: first is the PT_IN lane and second the PT_OUT lane.
            // Passages of any other type are ignored, and a second passage of the same type
            // refills the same lane.
            std::pair<SPMEntrance, SPMEntrance> lanes;
            for (const vm::PassageInfo& passage : gateway.passage_infos()) {
                if (passage.passage_type() == vm::PT_IN)
                    FillLane(lanes.first, lot.m_strIndexCode, gateway, passage);
                else if (passage.passage_type() == vm::PT_OUT)
                    FillLane(lanes.second, lot.m_strIndexCode, gateway, passage);
            }
            // A gateway without matching passages still adds a pair of default lanes.
            lot.m_vecGateways.push_back(std::move(lanes));
        }

        lot.m_vecVehicleLists.reserve(info.vehicle_list_infos_size());
        for (const vm::ParkingLotVehicleList& list : info.vehicle_list_infos()) {
            SPMParkingLotVehicleList vehicleList;
            vehicleList.m_strIndexCode = list.indexcode();
            vehicleList.m_strName = list.name();
            vehicleList.m_strColor = list.color();
            vehicleList.m_strParkingLotId = list.parkinglot_id();
            vehicleList.m_strParkingLotId2 = list.parkinglot_id();
            lot.m_vecVehicleLists.push_back(std::move(vehicleList));
        }
        record.m_vecData.push_back(std::move(lot));
    }

    // The rules come in a second request for every car park of the list.
    const WebClientHooks hooks = GetWebClientHooks();
    vi::FetchChargingRuleReq request;
    // An unset session hook gives an empty session id, which asserts but is still sent.
    const std::string strSessionId = hooks.getSessionId ? hooks.getSessionId() : std::string();
    PLINTH_ASSERT(!strSessionId.empty());
    request.set_session_id(strSessionId);
    // The list may already hold car parks from earlier pages, so their index codes go into this
    // request as well.
    for (const SPMParkingLotInfo& lot : record.m_vecData)
        request.add_parkinglotid_array(lot.m_strIndexCode);
    if (PLINTH_ASSERT(hooks.fetchChargingRule))
        hooks.fetchChargingRule(request, record); // a failure leaves the car parks without rules
}

template <>
void CProtoBuf2Local::ProtobufData2SPMData<vi::FetchChargingRuleRsp, SPMDataList<SPMParkingLotInfo>>(
    const vi::FetchChargingRuleRsp& reply, SPMDataList<SPMParkingLotInfo>& record)
{
    // Each rule is built once from its DTO and then copied into every car park whose index code
    // matches.
    for (const vm::ChargingRuleDTO& dto : reply.chargingruledtos()) {
        SPMChargingRule rule;
        rule.m_strIndexCode = dto.index_code();
        rule.m_nVehicleType = dto.vehicle_type();
        switch (dto.feetype()) {
        case vm::ChargingRuleDTO::Duration:
        case vm::ChargingRuleDTO::Period:
        case vm::ChargingRuleDTO::Free:
        case vm::ChargingRuleDTO::Exception:
            // The four listed fee types are stored as their enum value less one. Any other fee
            // type asserts and keeps the rule's default.
            rule.m_nFeeType = dto.feetype() - 1;
            break;
        default:
            PLINTH_ASSERT(0);
            break;
        }
        // Each part of a rule is copied only when present, so a duration-only rule leaves the
        // exception and period fields at their defaults.
        if (dto.has_charging_abnormal()) {
            const vm::ChargingAbnormalDTO& abnormal = dto.charging_abnormal();
            rule.m_dExceptionCharge = abnormal.charges_amount();
            rule.m_llExceptionStart = abnormal.start_time();
            rule.m_llExceptionEnd = abnormal.end_time();
        }
        if (dto.has_charging_duration()) {
            const vm::ChargingDurationDTO& duration = dto.charging_duration();
            rule.m_dDurationDailyCeiling = duration.daily_ceiling();
            rule.m_nDurationDailyCeilingType = duration.daily_ceiling_type();
            rule.m_dDurationFirstPeriodCharge = duration.first_period_charges();
            rule.m_nDurationFirstPeriodLength = duration.first_period_duration();
            rule.m_nDurationFreeLength = duration.free_duration();
            rule.m_dDurationIntervalCharge = duration.interval_charges();
            rule.m_nDurationIntervalLength = duration.interval_duration();
        }
        if (dto.has_charging_period()) {
            const vm::ChargingPeriodDTO& period = dto.charging_period();
            rule.m_dPeriodDailyCeiling = period.daily_ceiling();
            rule.m_nPeriodDailyCeilingType = period.daily_ceiling_type();
            // Period details keep the server's order; start and end times stay as the server's
            // text.
            rule.m_vecPeriodDetails.reserve(period.charging_period_details_size());
            for (const vm::ChargingPeriodDetailDTO& detail : period.charging_period_details()) {
                SPMChargingPeriodDetail item;
                item.m_dCharge = detail.periodcharges();
                item.m_strStartTime = detail.start_time();
                item.m_strEndTime = detail.end_time();
                rule.m_vecPeriodDetails.push_back(std::move(item));
            }
        }
        // Every car park of that index code gets the rule; one of no car park is dropped.
        for (SPMParkingLotInfo& lot : record.m_vecData) {
            if (lot.m_strIndexCode == dto.pakring_lot_id())
                lot.m_vecChargingRules.push_back(rule);
        }
    }
}

// ---------------------------------------------------------------------------
// Status

template <>
void CProtoBuf2Local::ProtobufData2SPMData<vi::QueryCamerasStateRsp, SPMCameraStatusList>(
    const vi::QueryCamerasStateRsp& reply, SPMCameraStatusList& record)
{
    ReserveMore(record.m_vecData, reply.infos_array_size());
    for (const vm::CameraStateInfo& info : reply.infos_array()) {
        SPMCameraStatus status;
        // Without a camera id, the status keeps the record's default id, yet it is still appended.
        if (info.has_camera_id())
            status.m_nCameraId = info.camera_id();
        status.m_nConnectNumber = info.connect_number();
        status.m_nSignalState = info.signal_static();
        status.m_nChannelOnlineStatus = info.channel_online_status();
        status.m_vecRecordStates.reserve(info.record_status_array_size());
        for (const vm::RecordStatus& recordStatus : info.record_status_array()) {
            SPMCameraRecordState state;
            state.m_nStorageType = recordStatus.storage_type();
            state.m_strStorageMediumName = recordStatus.storage_medium_name();
            state.m_nRecordStatus = recordStatus.record_status();
            status.m_vecRecordStates.push_back(std::move(state));
        }
        record.m_vecData.push_back(std::move(status));
    }
}

template <>
void CProtoBuf2Local::ProtobufData2SPMData<vi::GetDeviceStatusRsp, SPMEncodeDeviceStatusList>(
    const vi::GetDeviceStatusRsp& reply, SPMEncodeDeviceStatusList& record)
{
    ReserveMore(record.m_vecData, reply.infos_array_size());
    for (const vm::DeviceStatusInfo& info : reply.infos_array()) {
        SPMEncodeDeviceStatus status;
        if (info.has_device_id())
            status.m_nDeviceId = info.device_id();
        status.m_nNetworkStatus = static_cast<int>(info.network_status());
        status.m_nExceptionNo = info.exception_no();
        status.m_vecDisks.reserve(info.disk_status_size());
        for (const vm::DiskStatus& disk : info.disk_status()) {
            SPMDiskStatus diskStatus;
            diskStatus.m_nDiskNo = static_cast<int>(disk.no_disk());
            // Disk space figures keep only their low 32 bits (see LowBits), so values above
            // INT_MAX wrap around.
            diskStatus.m_nTotalSpace = LowBits(disk.total_space());
            diskStatus.m_nFreeSpace = LowBits(disk.free_space());
            diskStatus.m_nDiskStatus = disk.disk_status();
            status.m_vecDisks.push_back(diskStatus);
        }
        record.m_vecData.push_back(std::move(status));
    }
}

template <>
void CProtoBuf2Local::ProtobufData2SPMData<vi::QueryAllDeviceConnectStatusRsp, SPMEncodeDeviceNetworkStatusList>(
    const vi::QueryAllDeviceConnectStatusRsp& reply, SPMEncodeDeviceNetworkStatusList& record)
{
    ReserveMore(record.m_vecData, reply.infos_array_size());
    for (const vm::DeviceConnectStatusInfo& info : reply.infos_array()) {
        SPMEncodeDeviceNetworkStatus status;
        if (info.has_device_id())
            status.m_nDeviceId = info.device_id();
        // The device's own connect status is stored as sent, and status 1 also decides what its
        // cameras get below.
        status.m_nConnectStatus = info.connect_status();
        status.m_nExceptionNo = info.exception_no();
        // An offline device takes its cameras with it, whatever they report.
        const bool bDeviceOffline = info.connect_status() == 1;
        status.m_vecCameras.reserve(info.camera_status_array_size());
        for (const vm::CameraConnectStatus& camera : info.camera_status_array()) {
            SPMCameraNetworkStatus cameraStatus;
            if (camera.has_id())
                cameraStatus.m_nCameraId = camera.id();
            // With the device at connect status 1, every camera is stored with status 1 and
            // exception 1, whatever the reply says for it.
            cameraStatus.m_nStatus = bDeviceOffline ? 1 : camera.status();
            cameraStatus.m_nExceptionNo = bDeviceOffline ? 1 : camera.exception_no();
            status.m_vecCameras.push_back(cameraStatus);
        }
        record.m_vecData.push_back(std::move(status));
    }
}

template <>
void CProtoBuf2Local::ProtobufData2SPMData<vi::QueryCvrStatusRsp, SPMCVRServerStatusList>(
    const vi::QueryCvrStatusRsp& reply, SPMCVRServerStatusList& record)
{
    // Each CVR record-state query is sent with storage type 3; NVR uses 4 and storage servers use
    // 2.
    ConvertRecorderStatus(*this, reply, record, 3);
}

template <>
void CProtoBuf2Local::ProtobufData2SPMData<vi::QueryNvrStatusRsp, SPMNVRServerStatusList>(
    const vi::QueryNvrStatusRsp& reply, SPMNVRServerStatusList& record)
{
    ConvertRecorderStatus(*this, reply, record, 4);
}

template <>
void CProtoBuf2Local::ProtobufData2SPMData<vi::QuerySSStatusRsp, SPMStorageServerStatusList>(
    const vi::QuerySSStatusRsp& reply, SPMStorageServerStatusList& record)
{
    ConvertRecorderStatus(*this, reply, record, 2);
}

template <>
void CProtoBuf2Local::ProtobufData2SPMData<vi::QueryRecordStatusBySTypeRsp, SPMRecordStatusList>(
    const vi::QueryRecordStatusBySTypeRsp& reply, SPMRecordStatusList& record)
{
    // Here the record is itself the vector rather than a wrapper with m_vecData; ReserveMore still
    // applies the doubling rule.
    ReserveMore(record, reply.infos_array_size());
    for (const vm::RecordStatusInfo& info : reply.infos_array()) {
        SPMRecordStatus status;
        status.m_nCameraId = info.cameraid();
        status.m_nRecordStatus = info.recordstatus();
        status.m_strStorageMediumName = info.storagemediumname();
        record.push_back(std::move(status));
    }
}

template <>
void CProtoBuf2Local::ProtobufData2SPMData<vi::QueryStreamServerStatusRsp, SPMStreamServerStatusList>(
    const vi::QueryStreamServerStatusRsp& reply, SPMStreamServerStatusList& record)
{
    ReserveMore(record.m_vecData, reply.infos_array_size());
    for (const vm::StreamServerStatusInfo& info : reply.infos_array()) {
        SPMStreamServerStatus status;
        // FillServerStatus fills the shared fields, and the client and session counts specific to
        // stream servers follow.
        FillServerStatus(status, info);
        status.m_nClientCount = info.client_count();
        status.m_nSessionCount = info.session_count();
        record.m_vecData.push_back(status);
    }
}

template <>
void CProtoBuf2Local::ProtobufData2SPMData<vi::QueryPESStatusRsp, SPMPESServerStatusList>(
    const vi::QueryPESStatusRsp& reply, SPMPESServerStatusList& record)
{
    ReserveMore(record.m_vecData, reply.infos_array_size());
    for (const vm::PESStatusInfo& info : reply.infos_array()) {
        SPMPESServerStatus status;
        FillServerStatus(status, info);
        record.m_vecData.push_back(status);
    }
}

template <>
void CProtoBuf2Local::ProtobufData2SPMData<vi::GetDashBoardRsp, SPMDashBoardOverview>(const vi::GetDashBoardRsp& reply,
                                                                                      SPMDashBoardOverview& record)
{
    // The counts are copied one for one, with names that differ on each side (for example
    // nvr_server_* to m_nNvr*, and no_video_programs to m_nChannelsWithoutVideo). A reply without
    // the overview copies its default values.
    const vm::DashBoardOverview& board = reply.dash_board_overview();
    record.m_nSpmStatus = board.spm_status();
    record.m_nSmsNormalCount = board.sms_normal_count();
    record.m_nSmsExceptionCount = board.sms_exception_count();
    record.m_nSmsWarningCount = board.sms_warning_count();
    record.m_nSsNormalCount = board.ss_normal_count();
    record.m_nSsExceptionCount = board.ss_exception_count();
    record.m_nSsWarningCount = board.ss_warning_count();
    record.m_nCvrNormalCount = board.cvr_normal_count();
    record.m_nCvrExceptionCount = board.cvr_exception_count();
    record.m_nCvrWarningCount = board.cvr_warning_count();
    record.m_nNvrNormalCount = board.nvr_server_normal_count();
    record.m_nNvrExceptionCount = board.nvr_server_exception_count();
    record.m_nNvrWarningCount = board.nvr_server_warning_count();
    record.m_nPesNormalCount = board.pes_normal_count();
    record.m_nPesExceptionCount = board.pes_exception_count();
    record.m_nPesWarningCount = board.pes_warning_count();
    record.m_nOnlineEncodeDevices = board.online_encode_devices();
    record.m_nOfflineEncodeDevices = board.offline_encode_devices();
    record.m_nOnlineCameras = board.online_cameras();
    record.m_nOfflineCameras = board.offline_cameras();
    record.m_nNormalVideos = board.normal_videos();
    record.m_nAbnormalVideos = board.abnormal_videos();
    record.m_nChannelsWithoutVideo = board.no_video_programs();
    record.m_nChannelsWithVideo = board.video_programs();
}

// ---------------------------------------------------------------------------
// Servers

template <>
void CProtoBuf2Local::ProtobufData2SPMData<vi::CVRServerResp, SPMDataList<SPMCVRServer>>(
    const vi::CVRServerResp& reply, SPMDataList<SPMCVRServer>& record)
{
    ReserveMore(record.m_vecData, reply.cvr_servers_size());
    for (const vm::CVRServerInfo& info : reply.cvr_servers()) {
        SPMCVRServer server;
        server.m_nId = info.cvr_id();
        server.m_strName = Ansi(info.name());
        // The user name and password are copied as raw bytes, without Ansi.
        server.m_strUserName = info.user_name();
        server.m_strPassword = info.password();
        server.m_strIndexCode = info.index_code();
        // Each net entry is appended in reply order; FillServerNet fills the common part, and the
        // CVR port follows.
        for (const vm::CvrServerNetInfo& netInfo : info.cvr_server_net_infos()) {
            SPMCVRServerNet net;
            FillServerNet(net, netInfo.server_net_info());
            net.m_nPort = netInfo.port();
            server.m_vecNets.push_back(std::move(net));
        }
        record.m_vecData.push_back(std::move(server));
    }
}

template <>
void CProtoBuf2Local::ProtobufData2SPMData<vi::NVRServerResp, SPMDataList<SPMNVRServer>>(
    const vi::NVRServerResp& reply, SPMDataList<SPMNVRServer>& record)
{
    ReserveMore(record.m_vecData, reply.nvr_servers_size());
    for (const vm::NVRServerInfo& info : reply.nvr_servers()) {
        SPMNVRServer server;
        server.m_nId = info.nvr_id();
        server.m_strName = Ansi(info.name());
        server.m_strUserName = info.user_name();
        server.m_strPassword = info.password();
        server.m_strIndexCode = info.index_code();
        for (const vm::NvrServerNetInfo& netInfo : info.nvr_server_net_infos()) {
            SPMNVRServerNet net;
            FillServerNet(net, netInfo.server_net_info());
            net.m_nPort = netInfo.port();
            // The control port is optional; without it, the net keeps its default.
            if (netInfo.has_controlport())
                net.m_nControlPort = netInfo.controlport();
            server.m_vecNets.push_back(std::move(net));
        }
        record.m_vecData.push_back(std::move(server));
    }
}

template <>
void CProtoBuf2Local::ProtobufData2SPMData<vi::SSServerResp, SPMDataList<SPMStorageServer>>(
    const vi::SSServerResp& reply, SPMDataList<SPMStorageServer>& record)
{
    ReserveMore(record.m_vecData, reply.ss_servers_size());
    for (const vm::SSServerInfo& info : reply.ss_servers()) {
        SPMStorageServer server;
        server.m_nId = info.ss_id();
        server.m_strName = Ansi(info.name());
        server.m_strIndexCode = info.index_code();
        for (const vm::SSServerNetInfo& netInfo : info.ss_server_net_infos()) {
            SPMStorageServerNet net;
            FillServerNet(net, netInfo.server_net_info());
            // A storage server entry has four ports of its own, all copied whether or not they are
            // set.
            net.m_nControlPort = netInfo.ctrl_port();
            net.m_nRtspPort = netInfo.rtsp_port();
            net.m_nSnmpPort = netInfo.snmp_port();
            net.m_nHttpPort = netInfo.http_port();
            server.m_vecNets.push_back(std::move(net));
        }
        record.m_vecData.push_back(std::move(server));
    }
}

template <>
void CProtoBuf2Local::ProtobufData2SPMData<vi::EventServerResp, SPMDataList<SPMEventServer>>(
    const vi::EventServerResp& reply, SPMDataList<SPMEventServer>& record)
{
    ReserveMore(record.m_vecData, reply.event_server_size());
    for (const vm::EventServerInfo& info : reply.event_server()) {
        SPMEventServer server;
        server.m_nId = info.event_server_id();
        server.m_strName = Ansi(info.name());
        server.m_strIndexCode = info.index_code();
        for (const vm::EventServerNetInfo& netInfo : info.event_server_net_infos()) {
            SPMEventServerNet net;
            FillServerNet(net, netInfo.server_net_info());
            net.m_nHttpPort = netInfo.http_port();
            net.m_nSnmpPort = netInfo.snmp_port();
            net.m_nDataPort = netInfo.data_port();
            server.m_vecNets.push_back(std::move(net));
        }
        record.m_vecData.push_back(std::move(server));
    }
}

template <>
void CProtoBuf2Local::ProtobufData2SPMData<vi::StreamMediaServerResp, SPMDataList<SPMStreamMediaServer>>(
    const vi::StreamMediaServerResp& reply, SPMDataList<SPMStreamMediaServer>& record)
{
    ReserveMore(record.m_vecData, reply.stream_media_servers_size());
    for (const vm::StreamMediaServerInfo& info : reply.stream_media_servers()) {
        SPMStreamMediaServer server;
        server.m_nId = info.stream_media_server_id();
        server.m_strName = Ansi(info.name());
        server.m_strIndexCode = info.index_code();
        for (const vm::StreamMediaServerNetInfo& netInfo : info.stream_media_server_net_infos()) {
            SPMStreamMediaServerNet net;
            FillServerNet(net, netInfo.server_net_info());
            net.m_nConfigPort = netInfo.config_port();
            net.m_nRtspPort = netInfo.rtsp_port();
            net.m_nSnmpAgentPort = netInfo.snmp_agent_port();
            server.m_vecNets.push_back(std::move(net));
        }
        record.m_vecData.push_back(std::move(server));
    }
}

template <>
void CProtoBuf2Local::ProtobufData2SPMData<vi::ParkingEventServerResp, SPMDataList<SPMPESServer>>(
    const vi::ParkingEventServerResp& reply, SPMDataList<SPMPESServer>& record)
{
    ReserveMore(record.m_vecData, reply.parking_event_servers_size());
    for (const vm::ParkingEventServerInfo& info : reply.parking_event_servers()) {
        SPMPESServer server;
        server.m_nId = info.pes_id();
        server.m_strName = Ansi(info.name());
        server.m_strIndexCode = info.index_code();
        // Both index code fields of the PES server get the same value.
        server.m_strIndexCode2 = info.index_code();
        for (const vm::ParkingEventServerNetInfo& netInfo : info.parking_event_server_net_infos()) {
            SPMPESServerNet net;
            FillServerNet(net, netInfo.server_net_info());
            net.m_nControlPort = netInfo.ctrl_port();
            net.m_nCommandPort = netInfo.cmd_port();
            server.m_vecNets.push_back(std::move(net));
        }
        record.m_vecData.push_back(std::move(server));
    }
}

// ---------------------------------------------------------------------------
// Events and the protocol version

template <>
void CProtoBuf2Local::ProtobufData2SPMData<vi::GetEventsRsp, SPMDataList<SPMEvent>>(const vi::GetEventsRsp& reply,
                                                                                   SPMDataList<SPMEvent>& record)
{
    ReserveMore(record.m_vecData, reply.info_array_size());
    for (const vm::EventInfo& info : reply.info_array()) {
        SPMEvent event;
        // The numeric id and source id become decimal text, so plain events and parking events
        // share string ids; parking events use their index code instead.
        event.m_strId = Decimal(info.id());
        event.m_strName = Ansi(info.name());
        event.m_strSource = Decimal(info.source_id());
        event.m_nEventType = info.event_type();
        if (info.has_level())
            event.m_nLevel = info.level();
        FillEventTrigger(event, info);
        record.m_vecData.push_back(std::move(event));
    }
}

template <>
void CProtoBuf2Local::ProtobufData2SPMData<vi::GetParkingEventsByPageRsp, SPMDataList<SPMEvent>>(
    const vi::GetParkingEventsByPageRsp& reply, SPMDataList<SPMEvent>& record)
{
    ReserveMore(record.m_vecData, reply.infos_array_size());
    for (const vm::ParkingEventInfo& info : reply.infos_array()) {
        SPMEvent event;
        event.m_strId = info.indexcode();
        event.m_strName = Ansi(info.event_name());
        // A parking event's source is its car park index code, left as the default when absent.
        if (info.has_parking_index_code())
            event.m_strSource = info.parking_index_code();
        event.m_nEventType = info.event_type();
        if (info.has_event_level())
            event.m_nLevel = info.event_level();
        FillEventTrigger(event, info);
        record.m_vecData.push_back(std::move(event));
    }
}

template <>
void CProtoBuf2Local::ProtobufData2SPMData<vi::GetProtocolVersionRsp, std::string>(
    const vi::GetProtocolVersionRsp& reply, std::string& record)
{
    // Without data, the string keeps whatever the caller passed in.
    if (reply.has_data())
        record = reply.data();
}

// ---------------------------------------------------------------------------
// Server time, system configuration and vehicle lists

template <>
void CProtoBuf2Local::ProtobufData2SPMData<vi::GetCMSCurrentTimeRsp, SPMDataList<tessel::SPMCurrentTime>>(
    const vi::GetCMSCurrentTimeRsp& reply, SPMDataList<tessel::SPMCurrentTime>& record)
{
    // Without data, nothing is appended and the list stays as it was.
    if (!reply.has_data())
        return;
    tessel::SPMCurrentTime time;
    time.time = reply.data();
    record.m_vecData.push_back(std::move(time));
}

template <>
void CProtoBuf2Local::ProtobufData2SPMData<vi::GetSystemConfigRsp, SPMDataList<tessel::SPMSystemConfig>>(
    const vi::GetSystemConfigRsp& reply, SPMDataList<tessel::SPMSystemConfig>& record)
{
    // Without the flag, no config is appended, so callers can tell a missing setting from false.
    if (!reply.has_is_display_country())
        return;
    tessel::SPMSystemConfig config;
    config.showCountry = reply.is_display_country();
    record.m_vecData.push_back(config);
}

template <>
void CProtoBuf2Local::ProtobufData2SPMData<vi::FetchVehicleListRsp, SPMDataList<tessel::SPMLprVehicleList>>(
    const vi::FetchVehicleListRsp& reply, SPMDataList<tessel::SPMLprVehicleList>& record)
{
    // The error code is set on every call, so when pages share one list, the last page's code is
    // the one kept.
    record.m_nErrorCode = PageErrorCode(reply.response_info());
    ReserveMore(record.m_vecData, reply.info_array_size());
    for (const vm::VehicleList& info : reply.info_array()) {
        tessel::SPMLprVehicleList list;
        list.name = Ansi(info.name());
        if (info.has_color())
            list.color = Ansi(info.color());
        list.indexCode = info.indexcode();
        record.m_vecData.push_back(std::move(list));
    }
}

// ---------------------------------------------------------------------------
// Log and record searches

template <>
void CProtoBuf2Local::ProtobufData2SPMData<vi::QueryAlarmLogByPageRsp, SPMPageList<ParkingLot::ParkingLotAlarmLogStruct>>(
    const vi::QueryAlarmLogByPageRsp& reply, SPMPageList<ParkingLot::ParkingLotAlarmLogStruct>& record)
{
    record.m_nErrorCode = PageErrorCode(reply.response_info());
    // The total is stored as the reply gives it, and each page overwrites it together with the
    // error code.
    record.m_nTotal = reply.response_info().total();
    ReserveMore(record.m_vecData, reply.logs_info_array_size());
    for (const vm::AlarmLogInfo& info : reply.logs_info_array()) {
        ParkingLot::ParkingLotAlarmLogStruct alarm;
        // The processed flag is the inverse of the level: process level 0 gives 1, and any other
        // level gives 0.
        alarm.m_nProcessed = info.process_level() == 0 ? 1 : 0;
        alarm.m_strAlarmId = info.alarm_log_id();
        alarm.m_strEventId = Decimal(info.event_id());
        alarm.m_nMainType = info.main_type();
        alarm.m_nMinorType = info.minor_type();
        if (info.has_log_remark())
            alarm.m_strText = Ansi(info.log_remark());
        alarm.m_llTriggerTime = info.trigger_time();
        alarm.m_llEndTime = info.end_time();
        alarm.m_strAlarmName = Ansi(info.alarm_name());
        if (info.has_confirmstatus())
            alarm.m_nConfirmState = ConfirmState(ReadDecimal(info.confirmstatus()));
        if (info.has_alarm_level())
            alarm.m_nAlarmLevel = info.alarm_level();
        if (info.has_plate_number())
            alarm.m_strPlate = Ansi(info.plate_number());
        if (info.has_vehicle_image_url())
            alarm.m_strVehicleImageUrl = info.vehicle_image_url();
        // The resource name is read even when resource_info is absent, in which case it is the
        // message's default name.
        alarm.m_strSourceName = Ansi(info.resource_info().name());
        if (info.has_color())
            alarm.m_strColor = Ansi(info.color());
        if (info.has_vehiclelist_info_name())
            alarm.m_strVehicleListName = Ansi(info.vehiclelist_info_name());
        record.m_vecData.push_back(std::move(alarm));
    }
}

template <>
void CProtoBuf2Local::ProtobufData2SPMData<vi::QueryParkingAlarmLogByPageRsp,
                                           SPMPageList<ParkingLot::ParkingLotAlarmLogStruct>>(
    const vi::QueryParkingAlarmLogByPageRsp& reply, SPMPageList<ParkingLot::ParkingLotAlarmLogStruct>& record)
{
    record.m_nErrorCode = PageErrorCode(reply.response_info());
    record.m_nTotal = reply.response_info().total();
    // The lookup hook is copied once before the loop, so all entries of a page use the same hook.
    const auto findPassageName = GetLookupHooks().findPassageName;
    ReserveMore(record.m_vecData, reply.logs_info_array_size());
    for (const vm::ParkingLotAlarmLogInfo& info : reply.logs_info_array()) {
        ParkingLot::ParkingLotAlarmLogStruct alarm;
        // Same inverse mapping of process level as the plain alarm logs above.
        alarm.m_nProcessed = info.process_level() == 0 ? 1 : 0;
        alarm.m_strAlarmId = info.id();
        alarm.m_strEventId = info.eventid();
        // The country type is stored one lower, so 1 becomes 0 and 0 becomes -1.
        alarm.m_nCountry = info.country_type() - 1;
        alarm.m_nMainType = info.main_type();
        alarm.m_nMinorType = info.minor_type();
        alarm.m_strOwnerName = Ansi(info.owner_name());
        alarm.m_nVehicleKind = info.parkingtype();
        alarm.m_nPassType = info.pass_type();
        if (info.has_text())
            alarm.m_strText = Ansi(info.text());
        alarm.m_llTriggerTime = info.triggertime();
        alarm.m_strAlarmName = Ansi(info.alarmname());
        // Here confirmstatus is already an int and goes straight through ConfirmState.
        alarm.m_nConfirmState = ConfirmState(info.confirmstatus());
        if (info.has_alarmlevel())
            alarm.m_nAlarmLevel = info.alarmlevel();
        alarm.m_strParkingLotIndexCode = info.parkinglot_index_code();
        if (findPassageName) {
            std::string strPassageName;
            // The passage name is set only when the hook exists and returns true. The last
            // argument is true when the pass type is PT_IN.
            if (findPassageName(strPassageName, info.parkinglot_index_code(), info.passageid(),
                                info.pass_type() == vm::PT_IN))
                alarm.m_strPassageName = strPassageName;
        }
        alarm.m_strPlate = Ansi(info.plate_license());
        if (info.has_plate_image_url())
            alarm.m_strPlateImageUrl = info.plate_image_url();
        if (info.has_vehicle_image_url())
            alarm.m_strVehicleImageUrl = info.vehicle_image_url();
        alarm.m_strSourceName = Ansi(info.parking_lot_name());
        if (info.has_color())
            alarm.m_strColor = Ansi(info.color());
        if (info.has_limite_parking_lot())
            alarm.m_nParkingLotLimit = info.limite_parking_lot();
        if (info.has_vehiclelist_info_name())
            alarm.m_strVehicleListName = Ansi(info.vehiclelist_info_name());
        alarm.m_strParkingLotName = Ansi(info.parking_lot_name());
        record.m_vecData.push_back(std::move(alarm));
    }
}

template <>
void CProtoBuf2Local::ProtobufData2SPMData<vi::QueryOperationLogByPageRsp, SPMPageList<tessel::ParkingLotOperationStruct>>(
    const vi::QueryOperationLogByPageRsp& reply, SPMPageList<tessel::ParkingLotOperationStruct>& record)
{
    record.m_nErrorCode = PageErrorCode(reply.response_info());
    record.m_nTotal = reply.response_info().total();
    // Copied once before the loop, like the passage-name hook of the parking alarms.
    const auto findUserName = GetLookupHooks().findUserName;
    ReserveMore(record.m_vecData, reply.logs_info_array_size());
    for (const vm::OperationLogInfo& info : reply.logs_info_array()) {
        tessel::ParkingLotOperationStruct entry;
        const vm::ElementInfoQueryLogInfo& element = info.element_info();
        entry.logId = info.operation_log_id();
        entry.elementId = element.id();
        entry.elementName = Ansi(element.name());
        entry.elementType = element.type();
        entry.logKind = info.main_type();
        entry.minorType = info.minor_type();
        entry.text = Ansi(info.log_txt());
        entry.time = info.trigger_time();
        entry.userId = info.user_id();
        std::string strUserName;
        // Without the hook, or when it returns false, userName keeps its default; the user id is
        // stored in either case.
        if (findUserName && findUserName(info.user_id(), strUserName))
            entry.userName = Ansi(strUserName);
        // displayElementName starts as the same converted element name, while the element id and
        // type come through unconverted.
        entry.displayElementName = Ansi(element.name());
        if (info.has_operation_ip())
            entry.address = info.operation_ip();
        record.m_vecData.push_back(std::move(entry));
    }
}

template <>
void CProtoBuf2Local::ProtobufData2SPMData<vi::GetVehicleRecordsByPageRsp, SPMPageList<ParkingLot::VehicleRecordData>>(
    const vi::GetVehicleRecordsByPageRsp& reply, SPMPageList<ParkingLot::VehicleRecordData>& record)
{
    record.m_nErrorCode = PageErrorCode(reply.response_info());
    record.m_nTotal = reply.response_info().total();
    ReserveMore(record.m_vecData, reply.info_array_size());
    for (const vm::ParkingVehicleRecord& info : reply.info_array()) {
        ParkingLot::VehicleRecordData data;
        data.m_strRecordId = info.id();
        data.m_strParkingLotId = info.parkinglotid();
        data.m_strGatewayId = info.gatewayid();
        data.m_strCharge = info.charge();
        if (info.has_contact())
            data.m_strContact = Ansi(info.contact());
        if (info.has_department())
            data.m_strDepartment = Ansi(info.department());
        // A 0-based index, as the searches send it back less one.
        if (info.has_country())
            data.m_nCountry = info.country() == vm::COUNTRY_NA ? 0 : info.country() - 1;
        if (info.has_owner_name())
            data.m_strOwnerName = Ansi(info.owner_name());
        data.m_nVehicleType = info.vehicle_type();
        data.m_llPassTime = info.passtime();
        data.m_nPassageType = info.passagetype();
        data.m_strPlate = Ansi(info.platelicense());
        if (info.has_platelicenseimageurl())
            data.m_strPlateImageUrl = info.platelicenseimageurl();
        data.m_nReleaseRule = info.releaserule();
        if (info.has_gender()) {
            const int nGender = info.gender();
            // Male and female keep their enum value; any other gender is stored as 2.
            data.m_nGender = (nGender == vm::male || nGender == vm::female) ? nGender : 2;
        }
        if (info.has_color())
            data.m_nColor = info.color();
        if (info.has_vehicleimageurl())
            data.m_strVehicleImageUrl = info.vehicleimageurl();
        if (info.has_stay_time())
            data.m_llStayTime = info.stay_time();
        if (info.has_vehiclelistname())
            data.m_strVehicleListName = Ansi(info.vehiclelistname());
        record.m_vecData.push_back(std::move(data));
    }
}

template <>
void CProtoBuf2Local::ProtobufData2SPMData<vi::QueryVehicleRecognitionDataRsp,
                                           SPMPageList<ParkingLot::VehicleRecognitionData>>(
    const vi::QueryVehicleRecognitionDataRsp& reply, SPMPageList<ParkingLot::VehicleRecognitionData>& record)
{
    record.m_nErrorCode = PageErrorCode(reply.response_info());
    record.m_nTotal = reply.response_info().total();
    ReserveMore(record.m_vecData, reply.vehiclelog_array_size());
    for (const vm::QueryVehicleLogDTO& info : reply.vehiclelog_array()) {
        ParkingLot::VehicleRecognitionData data;
        // The vehicle id is optional; without it, the string keeps its default.
        if (info.has_vehicle_string_id())
            data.m_strVehicleId = info.vehicle_string_id();
        data.m_llTriggerTime = info.triggertime();
        data.m_strPlate = Ansi(info.platelicense());
        // The image URL, the vehicle colour, type and logo, and the camera id are copied whether
        // or not the server set them.
        data.m_strVehicleImageUrl = info.vehicleimageurl();
        data.m_nVehicleColor = info.vehiclecolor();
        data.m_nVehicleType = info.vehicletype();
        data.m_nVehicleLogo = info.vehiclelogo();
        if (info.has_platecolor())
            data.m_nPlateColor = info.platecolor();
        data.m_nCameraId = info.cameraid();
        data.m_strCameraName = Ansi(info.cameraname());
        if (info.has_vehiclelistname())
            data.m_strVehicleListName = Ansi(info.vehiclelistname());
        record.m_vecData.push_back(std::move(data));
    }
}

} // namespace rpc_protobuf
