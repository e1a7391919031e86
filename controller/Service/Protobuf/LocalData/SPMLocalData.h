#pragma once

// The console's own records of what the central server sends: plain values
// the rest of the program keeps, filled from the protocol replies by
// rpc_protobuf::CProtoBuf2Local. Nothing here knows the protocol messages.
//
// Texts are 8-bit strings. Names and display texts are in the local code page
// (the converters pass them through CorvelGUIToolkit::ConvertUtf8ToAnsi); ids,
// index codes, addresses and URLs hold the bytes the server sent.

#include <tessel/Types.h>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace rpc_protobuf {

// The resource download's shared context; the protocol layer only carries it.
struct DownResourceUserData;

// ---------------------------------------------------------------------------
// Containers

// The result of one resource request. Converters append and never clear, so
// the pages of one walk accumulate in order.
template <class T>
struct SPMDataList {
    explicit SPMDataList(std::shared_ptr<DownResourceUserData> spUserData)
        : m_spUserData(std::move(spUserData))
    {
    }

    std::vector<T> m_vecData;
    std::shared_ptr<DownResourceUserData> m_spUserData;
    int m_nErrorCode = 0;  // 10051 (no exchange) or the server's ErrorCode
    int m_nSpareCount = 0; // for the resource download; the protocol layer leaves it
};

// The status lists: elements followed by the error code, no user data.
template <class T>
struct SPMStatusList {
    std::vector<T> m_vecData;
    int m_nErrorCode = 0;
};

// One page of a log or record search: the records, the server's total, the
// page asked for and the error code.
template <class T>
struct SPMPageList {
    std::vector<T> m_vecData;
    int m_nTotal = 0;
    int m_nPage = 0;
    int m_nErrorCode = 0;
};

// ---------------------------------------------------------------------------
// Session
//
// The session requests that fill these records are defined with the logical
// layer's session code (logical/User/WebserviceComm), which links the web
// client and the central-server manager.

struct SPMLoginParam;
struct SPMUserLogin {
    int m_nUserId = -1;
    int m_nSpareId = -1;
    std::string m_strUserName;
    std::string m_strPassword;
    std::string m_strSessionId;
    int m_nPtzPriority = 0;
    int m_nSpare = 0;
    int m_nRemainingTries = 5; // the server's total on a failed log-in
    int m_nNetZoneId = 0;
    int m_nErrorCode = 0;

    // True when the server accepted the log-in; the web client then holds
    // the new session id.
    static bool LoginSPMWithVerifyCode(SPMUserLogin& result, const SPMLoginParam& param);
    static bool LoginSPM(SPMUserLogin& result, const SPMLoginParam& param);
};

struct SPMVerifyCode {
    std::string m_strPicture; // the verification picture; the protocol version text for GetProtocolVersion
    std::string m_strUuid;
    int m_nErrorCode = 0;

    // Asks the server at that address for a picture; true when one arrived.
    static bool GetVerifyCode(SPMVerifyCode& out, const std::string& strServerAddress, std::uint16_t nServerPort,
                              const int& nVerifySize, const int& nHeight, const int& nWidth);
};

struct SPMUserLogout {
    int m_nErrorCode = 0;

    // True when the server ended the session.
    static bool LogoutSPM(SPMUserLogout& out, const std::string& strSessionId, bool bSwitchUser);
};

// ---------------------------------------------------------------------------
// Users and rights

struct SPMUserInfo {
    int m_nId = -1;
    std::string m_strName;
    std::string m_strEmail;
};

struct SPMPermission {
    bool m_bCustomer = false;
    // Permission type -> resource ids (decimal) and index codes; {"-1"} grants every resource.
    std::map<int, std::set<std::string>> m_mapRights;
};

// ---------------------------------------------------------------------------
// Devices and logical resources

struct SPMEncodeDevice {
    int m_nId = -1;
    std::string m_strIndexCode;
    std::string m_strName;
    std::string m_strSerialNo;
    int m_nCompany = 1; // 1 the maker's own, 999 any other
    int m_nCompanyId = 1;
    tessel::LoginParam m_stLoginParam;
    int m_nAnalogCameraCount = 0;
    int m_nIPCameraCount = 0;
    int m_nZeroCameraCount = 0;
    int m_nAnalogStartChannel = -1;
    int m_nDigitalStartChannel = -1;
    int m_nAnalogTalkChannelCount = 0;
    int m_nDigitalStartChannel2 = -1;
    std::string m_strDeviceCode;
    int m_nStartStatus = 1; // handed to the encoding device the download creates
    int m_nAnalogAlarmInCount = 0;
    int m_nIPAlarmInCount = 0;
};

struct SPMStorageMedium {
    int m_nId = -1;
    int m_nType = 1; // 1 device, 2 storage server, 3 CVR, 4 NVR server
    std::string m_strGuid;
};

struct SPMCamera {
    int m_nId = -1;
    int m_nDeviceId = -1;
    int m_nStorageServerId = -1;
    int m_nChannelNo = -1;
    int m_nSpare = 0;
    std::string m_strName;
    std::string m_strIndexCode;
    int m_nConnectType = 0; // 0 TCP .. 5 over HTTP
    int m_nStreamType = 0;  // 0 main .. 3 fourth stream
    std::string m_strSpare;
    std::vector<SPMStorageMedium> m_vecStorageMedia;
};

// An alarm input.
struct SPMIO {
    int m_nId = -1;
    std::string m_strIndexCode;
    int m_nDeviceId = -1;
    int m_nKind = -1; // 0 alarm input
    int m_nChannelNo = -1;
    std::string m_strName;
    int m_nSpare = 0;
};

// An area.
struct SPMGroup {
    int m_nId = -1;
    std::string m_strIndexCode;
    int m_nSmsId = -1;
    std::string m_strSmsIndexCode;
    std::string m_strName;
    std::vector<int> m_vecCameraIds;
};

// ---------------------------------------------------------------------------
// Car parks

struct SPMParkingLotVehicleList {
    std::string m_strIndexCode;
    std::string m_strName;
    std::string m_strColor;
    std::string m_strParkingLotId;
    std::string m_strParkingLotId2;
};

struct SPMLedScreen {
    bool m_bEnabled = false;
    int m_nSpare1 = 0;
    int m_nCommMode = 1; // 0 network, 1 serial
    int m_nControlPort = 0;
    std::string m_strDefaultContent;
    std::string m_strDisplayContent;
    int m_nFontColor = 0;
    std::string m_strIpAddress;
    int m_nSpare2 = 0;
    std::string m_strName;
    int m_nSpare3 = 0;
    int m_nRollingMode = 0;
    int m_nSerialPort = 0;
    int m_nRollingSpeed = 0;
    int m_nFirmType = 0;
};

struct SPMBarrierSetting {
    int m_nBaudRate = 0;
    int m_nRelayNo = 0;
    int m_nSerialPort = 0;
};

struct SPMBarrier {
    bool m_bEnabled = false;
    std::string m_strName;
    int m_nBarrierType = 3; // 1 control terminal, 2 TPE, 3 IPC
    SPMBarrierSetting m_stOpen;
    SPMBarrierSetting m_stClose;
};

// One lane of a gateway.
struct SPMEntrance {
    std::string m_strParkingLotIndexCode;
    std::string m_strGatewayId;
    std::string m_strGatewayName;
    std::string m_strPassageId;
    int m_nCameraSign = -1;
    SPMLedScreen m_stLedScreen;
    SPMBarrier m_stBarrier;
};

struct SPMChargingPeriodDetail {
    double m_dCharge = 0;
    std::string m_strStartTime; // the server's text
    std::string m_strEndTime;
};

struct SPMChargingRule {
    std::string m_strIndexCode;
    std::string m_strParkingLotId; // filled only by the park event server's change notices
    int m_nVehicleType = 0;
    int m_nFeeType = 0; // 0 by duration, 1 by period, 2 free, 3 exception
    double m_dExceptionCharge = 0;
    std::int64_t m_llExceptionStart = 0;
    std::int64_t m_llExceptionEnd = 0;
    double m_dDurationDailyCeiling = 0;
    int m_nDurationDailyCeilingType = 0;
    double m_dDurationFirstPeriodCharge = 0;
    int m_nDurationFirstPeriodLength = 0;
    int m_nDurationFreeLength = 0;
    double m_dDurationIntervalCharge = 0;
    int m_nDurationIntervalLength = 0;
    double m_dPeriodDailyCeiling = 0;
    int m_nPeriodDailyCeilingType = 0;
    std::vector<SPMChargingPeriodDetail> m_vecPeriodDetails;
};

struct SPMParkingLotInfo {
    std::string m_strIndexCode;
    std::string m_strName;
    int m_nReleaseRule = 0;
    int m_nTotalSpaces = 0;
    int m_nFreeSpaces = 0;
    std::string m_strPesIndexCode;
    std::vector<SPMChargingRule> m_vecChargingRules;
    // One pair per gateway: the entry lane first, the exit lane second.
    std::vector<std::pair<SPMEntrance, SPMEntrance>> m_vecGateways;
    std::vector<SPMParkingLotVehicleList> m_vecVehicleLists;
};

// ---------------------------------------------------------------------------
// Servers: id and name, their own fields, then one net record per address.

struct SPMServerNet {
    int m_nNetZoneId = -1;
    std::string m_strIp;
    bool m_bInstallSite = false;
};

struct SPMCVRServerNet : SPMServerNet {
    int m_nPort = 0;
};

struct SPMCVRServer {
    int m_nId = -1;
    std::string m_strName;
    std::string m_strUserName;
    std::string m_strPassword;
    std::string m_strIndexCode;
    std::vector<SPMCVRServerNet> m_vecNets;
};

struct SPMNVRServerNet : SPMServerNet {
    int m_nPort = 0;
    int m_nControlPort = 0;
};

struct SPMNVRServer {
    int m_nId = -1;
    std::string m_strName;
    std::string m_strUserName;
    std::string m_strPassword;
    std::string m_strIndexCode;
    std::vector<SPMNVRServerNet> m_vecNets;
};

struct SPMStreamMediaServerNet : SPMServerNet {
    int m_nConfigPort = 0;
    int m_nRtspPort = 0;
    int m_nSnmpAgentPort = 0;
};

struct SPMStreamMediaServer {
    int m_nId = -1;
    std::string m_strName;
    std::string m_strUserName; // not sent by the server
    std::string m_strPassword; // not sent by the server
    std::string m_strIndexCode;
    std::vector<SPMStreamMediaServerNet> m_vecNets;
};

struct SPMStorageServerNet : SPMServerNet {
    int m_nControlPort = 0;
    int m_nRtspPort = 0;
    int m_nSnmpPort = 0;
    int m_nHttpPort = 0;
};

struct SPMStorageServer {
    int m_nId = -1;
    std::string m_strName;
    std::string m_strSpare;
    std::string m_strIndexCode;
    std::vector<SPMStorageServerNet> m_vecNets;
};

struct SPMEventServerNet : SPMServerNet {
    int m_nHttpPort = 0;
    int m_nSnmpPort = 0;
    int m_nDataPort = 0;
};

struct SPMEventServer {
    int m_nId = -1;
    std::string m_strName;
    std::string m_strIndexCode;
    std::vector<SPMEventServerNet> m_vecNets;
};

struct SPMPESServerNet : SPMServerNet {
    int m_nControlPort = 0;
    int m_nCommandPort = 0;
};

struct SPMPESServer {
    int m_nId = -1;
    std::string m_strName;
    std::string m_strIndexCode;
    std::string m_strIndexCode2;
    std::vector<SPMPESServerNet> m_vecNets;
};

// ---------------------------------------------------------------------------
// Events

// An event or a parking event.
struct SPMEvent {
    std::string m_strId;
    std::string m_strName;
    std::string m_strSource;
    bool m_bSpare = false;
    std::string m_strSoundText;
    bool m_bImagePopupOff = false;
    int m_nEventType = -1;
    int m_nLevel = 0;
    bool m_bNeedsProcessing = false;
};

// ---------------------------------------------------------------------------
// Status

struct SPMDiskStatus {
    int m_nDiskNo = -1;
    int m_nTotalSpace = 0; // low 32 bits of the server's value
    int m_nFreeSpace = 0;  // low 32 bits of the server's value
    int m_nDiskStatus = 0;
};

struct SPMEncodeDeviceStatus {
    int m_nDeviceId = -1;
    int m_nNetworkStatus = 0;
    int m_nExceptionNo = 0;
    std::vector<SPMDiskStatus> m_vecDisks;
    int m_nSpare = 0;
};

struct SPMEncodeDeviceStatusList : SPMStatusList<SPMEncodeDeviceStatus> {
    // The work status of every encoding device (GetDeviceStatus, all pages).
    static bool GetAllSPMEncodeDeviceStatusList(SPMEncodeDeviceStatusList& list, const std::string& strUnused1,
                                                const std::string& strUnused2);
};

struct SPMCameraNetworkStatus {
    int m_nCameraId = -1;
    int m_nStatus = 0;
    int m_nExceptionNo = 0;
};

struct SPMEncodeDeviceNetworkStatus {
    int m_nDeviceId = -1;
    int m_nConnectStatus = 0;
    int m_nExceptionNo = 0;
    std::vector<SPMCameraNetworkStatus> m_vecCameras;
};

struct SPMEncodeDeviceNetworkStatusList : SPMStatusList<SPMEncodeDeviceNetworkStatus> {
    // The online status of every encoding device and its cameras.
    static bool GetSPMEncodeDeviceNetworkStatusList(SPMEncodeDeviceNetworkStatusList& list,
                                                    const std::string& strUnused1, const std::string& strUnused2);
};

struct SPMCameraRecordState {
    int m_nStorageType = 1;
    std::string m_strStorageMediumName;
    int m_nRecordStatus = 0;
};

struct SPMCameraStatus {
    int m_nCameraId = -1;
    int m_nConnectNumber = 0;
    int m_nSignalState = 0;
    std::vector<SPMCameraRecordState> m_vecRecordStates;
    int m_nChannelOnlineStatus = 0;
    bool m_bSpare = false;
    int m_nSpare = 0;
};

struct SPMCameraStatusList : SPMStatusList<SPMCameraStatus> {
    // kind 0: the cameras of area id; kind 2: every camera.
    static bool GetSPMCameraStatusListByAreaId(SPMCameraStatusList& list, int id, int kind,
                                               const std::string& strUnused1, const std::string& strUnused2);
};

// One camera's recording on a recorder (QueryRecordStatusByStorageType).
struct SPMRecordStatus {
    int m_nCameraId = -1;
    int m_nRecordStatus = 0;
    std::string m_strStorageMediumName;
};

// Bare list: QueryRecordStatusByStorageType writes no error code.
using SPMRecordStatusList = std::vector<SPMRecordStatus>;

struct SPMServerStatus {
    int m_nServerId = -1;
    int m_nServerStatus = 0;
    int m_nCpuUse = 0;    // per cent
    int m_nMemoryUse = 0; // per cent
    int m_nExceptionNo = 0;
};

// A CVR, NVR or storage server.
struct SPMRecorderServerStatus : SPMServerStatus {
    SPMRecordStatusList m_vecRecordStates;
    int m_nCameraRecordStatus = 0;
    int m_nSpare = 0;
};

struct SPMStreamServerStatus : SPMServerStatus {
    int m_nClientCount = 0;
    int m_nSessionCount = 0;
    int m_nSpare = 0;
};

struct SPMPESServerStatus : SPMServerStatus {
    int m_nSpare = 0;
};

using SPMCVRServerStatusList = SPMStatusList<SPMRecorderServerStatus>;
using SPMNVRServerStatusList = SPMStatusList<SPMRecorderServerStatus>;
using SPMStorageServerStatusList = SPMStatusList<SPMRecorderServerStatus>;
using SPMStreamServerStatusList = SPMStatusList<SPMStreamServerStatus>;
using SPMPESServerStatusList = SPMStatusList<SPMPESServerStatus>;

struct SPMDashBoardOverview {
    int m_nSpmStatus = 0;
    int m_nSmsNormalCount = 0;
    int m_nSmsExceptionCount = 0;
    int m_nSmsWarningCount = 0;
    int m_nSsNormalCount = 0;
    int m_nSsExceptionCount = 0;
    int m_nSsWarningCount = 0;
    int m_nCvrNormalCount = 0;
    int m_nCvrExceptionCount = 0;
    int m_nCvrWarningCount = 0;
    int m_nNvrNormalCount = 0;
    int m_nNvrExceptionCount = 0;
    int m_nNvrWarningCount = 0;
    int m_nPesNormalCount = 0;
    int m_nPesExceptionCount = 0;
    int m_nPesWarningCount = 0;
    int m_nOnlineEncodeDevices = 0;
    int m_nOfflineEncodeDevices = 0;
    int m_nOnlineCameras = 0;
    int m_nOfflineCameras = 0;
    int m_nNormalVideos = 0;
    int m_nAbnormalVideos = 0;
    int m_nChannelsWithoutVideo = 0;
    int m_nChannelsWithVideo = 0;
    int m_nErrorCode = 0;

    static bool GetSPMDashBoardOverview(SPMDashBoardOverview& overview, const std::string& strUnused1,
                                        const std::string& strUnused2);
};

} // namespace rpc_protobuf

// ---------------------------------------------------------------------------
// Log and record search records

namespace ParkingLot {

// One alarm of the alarm-log or the parking-alarm-log search.
struct ParkingLotAlarmLogStruct {
    int m_nProcessed = 0; // 1 when the server's process level is 0
    std::string m_strAlarmId;
    std::string m_strEventId;
    int m_nCountry = 0;
    int m_nMainType = 0;
    int m_nMinorType = 0;
    std::string m_strOwnerName;
    int m_nVehicleKind = 0;
    int m_nPassType = 0;
    std::string m_strText;
    std::int64_t m_llTriggerTime = 0;
    // 0 while the alarm goes on; -1 not known (the car parks' log keeps no end).
    std::int64_t m_llEndTime = -1;
    std::string m_strAlarmName;
    int m_nConfirmState = 2; // 1 confirmed, 2 not confirmed, 3 other
    int m_nAlarmLevel = 3;
    std::string m_strParkingLotIndexCode;
    std::string m_strPassageName;
    std::string m_strPlate;
    std::string m_strPlateImageUrl;
    std::string m_strVehicleImageUrl;
    int m_nSpare1 = 0;
    int m_nSpare2 = -1;
    std::string m_strSourceName;
    std::string m_strColor;
    int m_nParkingLotLimit = -1;
    std::string m_strVehicleListName;
    std::string m_strParkingLotName;
};

// One passage record of GetVehicleRecordsByPage.
struct VehicleRecordData {
    std::string m_strRecordId;
    std::string m_strParkingLotId;
    std::string m_strGatewayId;
    int m_nSpare = 0;
    std::string m_strCharge;
    std::string m_strContact;
    std::string m_strDepartment;
    int m_nCountry = 0;
    std::string m_strOwnerName;
    int m_nVehicleType = 0;
    std::int64_t m_llPassTime = 0;
    int m_nPassageType = 0;
    std::string m_strPlate;
    std::string m_strPlateImageUrl;
    int m_nReleaseRule = 0;
    int m_nGender = 2; // 0 male, 1 female, 2 other
    int m_nColor = 0;
    std::string m_strSpare;
    std::string m_strVehicleImageUrl;
    std::int64_t m_llStayTime = 0;
    std::string m_strVehicleListName;
};

using VehicleRecordList = rpc_protobuf::SPMPageList<VehicleRecordData>;

// One row of QueryVehicleRecognitionData.
struct VehicleRecognitionData {
    std::string m_strVehicleId;
    std::string m_strSpare1;
    std::string m_strSpare2;
    std::string m_strSpare3;
    int m_nSpare1 = 0;
    int m_nSpare2 = 0;
    std::int64_t m_llTriggerTime = 0;
    std::string m_strPlate;
    std::string m_strSpare4;
    std::string m_strVehicleImageUrl;
    int m_nVehicleColor = -1;
    int m_nVehicleType = -2;
    int m_nVehicleLogo = -1;
    int m_nPlateColor = -1;
    int m_nCameraId = -1;
    std::string m_strCameraName;
    std::string m_strSpare5;
    std::string m_strVehicleListName;
};

} // namespace ParkingLot
