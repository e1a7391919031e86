/*
 * Performs a device-SDK log-in from a LoginParam and turns the outcome into a device or a server
 * log-in record. LoginByMode resolves a host name when the address is not a numeric one, picks the
 * address and port by log-in mode (direct or through a resolve server), calls VNS_Login and
 * records the error pair on failure. RequestLoginData also rejects devices that are neither
 * encoding devices nor CVR servers and logs them out again; RequestLoginServerData skips that
 * check.
 */
#include "logical/PhysicalResource/Linkmoor/DeviceSDKComm.h"

#include <Linkmoor/DeviceAbilityMgr.h>
#include <Plinth/Log.h>
#include <Plinth/NetDriveUtil.h>
#include <VexaNetSDK/VexaNetSDK.h>
#include <zrt/Net.h>

#include <cstring>
#include <vector>

// Compilation stops if the SDK header's record size differs from the one this code expects.
static_assert(sizeof(VNS_DEVICE_INFO) == 80, "the device-information record is 80 bytes");

namespace ParkingLot {
namespace {

const char kDeviceSDKCommLogger[] = "DeviceSDK";

// Errors found by this code carry module 0. Errors from the SDK carry module 1, with the code
// taken from VNS_GetLastError.
constexpr int kModuleConsole = 0;
constexpr int kModuleSDK = 1;
constexpr int kErrorDNS = 119;
constexpr int kErrorDeviceType = 109;

// What both log-ins share: the address, the resolve-server look-up and the
// SDK log-in. Fills the address and port used and, on failure, the error.
struct Attempt {
    // Stays -1 until VNS_Login succeeds; info starts zeroed.
    int handle = -1;
    VNS_DEVICE_INFO info{};
    std::string addressUsed;
    std::uint16_t portUsed = 0;
    int errorModule = 0;
    int errorCode = 0;
};

bool Resolve(const std::string& serverAddress, std::uint16_t serverPort, const std::string& name,
             const std::string& serialNo, Attempt& attempt)
{
    char deviceAddress[VNS_RESOLVE_ADDRESS_LEN] = {};
    unsigned int devicePort = 0;
    const auto* pName = reinterpret_cast<const unsigned char*>(name.c_str());
    const auto* pSerial = reinterpret_cast<const unsigned char*>(serialNo.c_str());
    if (!VNS_GetDeviceIPByResolveSvr(serverAddress.c_str(), serverPort, pName,
                                     static_cast<unsigned short>(name.size()), pSerial,
                                     static_cast<unsigned short>(serialNo.size()), deviceAddress, &devicePort))
        return false;
    // A terminator is forced into the last byte, so the copy into a std::string stops inside the
    // buffer even if the SDK filled it completely.
    deviceAddress[VNS_RESOLVE_ADDRESS_LEN - 1] = '\0';
    attempt.addressUsed = deviceAddress;
    // Only the low 16 bits are kept; for example, 0x12345 becomes 0x2345.
    attempt.portUsed = static_cast<std::uint16_t>(devicePort & 0xFFFF);
    return true;
}

// False with the error set when no log-in could be made.
bool LoginByMode(const tessel::LoginParam& param, Attempt& attempt)
{
    std::string address = param.address;
    // -1 from ZRT_InetPton is taken to mean the text is not a numeric address. The name is then
    // looked up and its first address is used; an empty result fails with (console, DNS error).
    if (ZRT_InetPton(address.c_str(), nullptr) == -1) {
        const std::vector<std::string> found = Plinth::NetDriveUtil::GetAddressByName(address);
        if (found.empty()) {
            attempt.errorModule = kModuleConsole;
            attempt.errorCode = kErrorDNS;
            return false;
        }
        address = found.front();
    }

    switch (param.loginMode) {
    // Mode 0 logs in directly at the configured address and port.
    case 0:
        attempt.addressUsed = address;
        attempt.portUsed = param.port;
        break;
    case 2:
    case 3: {
        const std::string none;
        // Both modes ask the resolve server at the configured address and port. Mode 2 first tries
        // resolveName as a serial number and falls back to it as a name; mode 3 only tries it as a
        // name. On success, Resolve has filled the address and port used.
        const bool found = (param.loginMode == 2 && Resolve(address, param.port, none, param.resolveName, attempt)) ||
                           Resolve(address, param.port, param.resolveName, none, attempt);
        if (!found) {
            attempt.errorModule = kModuleSDK;
            attempt.errorCode = static_cast<int>(VNS_GetLastError());
            return false;
        }
        break;
    }
    default:
        // No SDK call: the handle stays -1 and the SDK's last error stands.
        break;
    }

    // Only modes 0, 2 and 3 call VNS_Login. Any other mode leaves the handle at -1 and so fails
    // below.
    if (param.loginMode == 0 || param.loginMode == 2 || param.loginMode == 3)
        attempt.handle = VNS_Login(attempt.addressUsed.c_str(), attempt.portUsed, param.userName.c_str(),
                                   param.password.c_str(), &attempt.info);
    if (attempt.handle == -1) {
        attempt.errorModule = kModuleSDK;
        attempt.errorCode = static_cast<int>(VNS_GetLastError());
        // The log shows the configured address, not the resolved one.
        PLINTH_LOG_WARN(kDeviceSDKCommLogger, "Failed to VNS_Login, error code: %d, address: %s", attempt.errorCode,
                        param.address.c_str());
        return false;
    }
    return true;
}

std::string SerialNumber(const VNS_DEVICE_INFO& info)
{
    const char* text = reinterpret_cast<const char*>(info.sSerialNumber);
    // strnlen is bounded, so a serial that fills all VNS_SERIALNO_LEN bytes without a terminator
    // still yields at most that many characters.
    return std::string(text, strnlen(text, VNS_SERIALNO_LEN));
}

template <class Record>
void CopyOutcome(const Attempt& attempt, Record& out)
{
    // Shared by both record types: any record with these four fields works.
    out.addressUsed = attempt.addressUsed;
    out.portUsed = attempt.portUsed;
    out.errorModule = attempt.errorModule;
    out.errorCode = attempt.errorCode;
}

} // namespace

bool DeviceLoginData::RequestLoginData(DeviceLoginData& out, const tessel::LoginParam& param)
{
    // Cleared on every call, before any outcome is known.
    out.startFlag = false;
    Attempt attempt;
    const bool loggedIn = LoginByMode(param, attempt);
    if (!loggedIn) {
        // On failure only the address, port and error pair are written; the handle and device
        // fields of out keep their previous values.
        CopyOutcome(attempt, out);
        return false;
    }

    const unsigned short deviceType = attempt.info.wDeviceType;
    const linkmoor::CDeviceAbilityMgr& kinds = Plinth::CSingleton<linkmoor::CDeviceAbilityMgr>::Instance();
    // A device that is neither kind gets error (console, device-type error) and is logged out at
    // once. Its handle is not copied into out.
    if (!kinds.IsEncodeDevice(deviceType) && !kinds.IsCVRServer(deviceType)) {
        attempt.errorModule = kModuleConsole;
        attempt.errorCode = kErrorDeviceType;
        VNS_Logout(attempt.handle);
        PLINTH_LOG_WARN(kDeviceSDKCommLogger, "Failed to login, do not encode device, device type: %d, address: %s",
                        static_cast<int>(deviceType), param.address.c_str());
        CopyOutcome(attempt, out);
        return false;
    }

    // After a success the copied error pair is (0, 0), because the Attempt never had it set.
    CopyOutcome(attempt, out);
    const VNS_DEVICE_INFO& info = attempt.info;
    out.loginHandle = attempt.handle;
    out.serialNo = SerialNumber(info);
    out.deviceType = deviceType;
    out.alarmInputCount = info.byAlarmInCount;
    out.analogChannelCount = info.byAnalogChanCount;
    out.analogStartChannel = info.byAnalogStartChan;
    out.audioChannelCount = info.byAudioChanCount;
    out.ipChannelCount = info.byIPChanCount;
    out.zeroChannelCount = info.byZeroChanCount;
    out.support1 = info.bySupport1;
    out.support2 = info.bySupport2;
    out.support3 = info.bySupport3;
    out.multiStreamByte = info.byMultiStreamCap;
    out.digitalStartChannel = info.byDigitalStartChan;
    out.digitalTalkStartChannel = info.byDigitalTalkStartChan;
    return true;
}

bool ServerLoginData::RequestLoginServerData(ServerLoginData& out, const tessel::LoginParam& param)
{
    out.startFlag = false;
    Attempt attempt;
    const bool loggedIn = LoginByMode(param, attempt);
    // Unlike RequestLoginData, the outcome is copied before the check and no device-type check is
    // made.
    CopyOutcome(attempt, out);
    if (!loggedIn)
        return false;
    out.loginHandle = attempt.handle;
    out.serialNo = SerialNumber(attempt.info);
    out.deviceType = attempt.info.wDeviceType;
    return true;
}

} // namespace ParkingLot
