/*
 * Builds and sends the central server's session requests through the shared web client: log-in
 * with or without a verify code, verify-code fetch, logout, heartbeat and protocol version. Both
 * log-ins fill their LoginReq through BuildLoginReq, which takes the password field from
 * PasswordField and the service URL from the central-server manager. The MAC address sent with the
 * verify-code requests comes from a replaceable source held in a function-local static and guarded
 * by its own mutex. Each request reports success as the web client returning 0.
 */
#include "logical/User/WebserviceComm/SPMUserSession.h"

#include "controller/Service/Protobuf/LocalData/SPMLocalData.h"
#include "controller/Service/Protobuf/SPMClient/Digest.h"
#include "controller/Service/Protobuf/SPMClient/SPMWebClient.h"
#include "controller/Service/Protobuf/SPMClient/SymmetricCipher.h"
#include "logical/SPM/SPMManager.h"
#include "logical/User/WebserviceComm/SPMLoginParam.h"

#include "vuzi_interface.pb.h"

#include <Plinth/Assert.h>
#include <Plinth/Log.h>
#include <Plinth/NetDriveUtil.h>

#include <mutex>

namespace rpc_protobuf {

namespace {

namespace pi = QUILLON_VUZI_INTERFACE;

const char kSPMUserSessionLogger[] = "CommLayer";
const char kNoMacAddress[] = "abcdefg";

CSPMWebClient& SessionWebClient()
{
    return Plinth::CSingleton<CSPMWebClient>::Instance();
}

// Function-local statics are built on first use, so the lock and the source exist before any
// caller reaches them.
std::mutex& MacSourceLock()
{
    static std::mutex s_lock;
    return s_lock;
}

SPMUserSession::MacAddressSource& MacSource()
{
    static SPMUserSession::MacAddressSource s_source;
    return s_source;
}

// False for a mode the protocol's log-in does not take from us.
bool ToLoginMode(int nMode, pi::LoginReq::LoginMode& mode)
{
    // On false, mode keeps whatever the caller put in it.
    switch (nMode) {
    case 0: mode = pi::LoginReq::ADCurrentUser; return true;
    case 1: mode = pi::LoginReq::AdOtherUser; return true;
    case 2: mode = pi::LoginReq::Normal; return true;
    default: return false;
    }
}

void BuildLoginReq(const SPMLoginParam& param, pi::LoginReq& request)
{
    request.set_name(param.m_strUserName);
    request.set_password(SPMUserSession::PasswordField(param));
    request.set_port(param.m_nClientPort);
    // An unknown mode trips the assertion, and the request goes out with this default.
    pi::LoginReq::LoginMode mode = pi::LoginReq::ADCurrentUser;
    if (!ToLoginMode(param.m_nLoginMode, mode))
        (void)PLINTH_ASSERT(0);
    request.set_mode(mode);
    request.set_address(param.m_strClientAddress);
    std::string strUrl;
    // The URL is the manager's service URL, not one built from the parameters.
    ParkingLot::CSPMManager::Instance().GetServiceUrl(strUrl);
    request.set_url(strUrl);
}

} // namespace

std::string SPMUserSession::PasswordField(const SPMLoginParam& param)
{
    switch (param.m_nLoginMode) {
    case 2: {
        // Mode 2 example: the name "admin" gives "nimda", so the field is MD5(MD5(password) +
        // "nimda"), with both digests in upper-case hex.
        const std::string reversed(param.m_strUserName.rbegin(), param.m_strUserName.rend());
        return Md5UpperHex(Md5UpperHex(param.m_strPassword) + reversed);
    }
    case 1: {
        std::string text;
        // A cipher failure sends an empty password rather than partial text.
        if (CSymmetricCipher().EncryptToBase64(param.m_strPassword, text) != 0)
            text.clear();
        return text;
    }
    // Mode 0 and any unknown mode send no password.
    default: return std::string();
    }
}

std::string SPMUserSession::MacAddress()
{
    // The source is copied under the lock and called after it, so a slow source does not hold the
    // lock and a concurrent replacement cannot destroy it mid-call.
    MacAddressSource source;
    {
        std::lock_guard<std::mutex> guard(MacSourceLock());
        source = MacSource();
    }
    const std::vector<std::string> addresses =
        source ? source() : Plinth::NetDriveUtil::GetLocalMacAddr();
    return addresses.empty() ? std::string(kNoMacAddress) : addresses.front();
}

void SPMUserSession::SetMacAddressSource(MacAddressSource source)
{
    std::lock_guard<std::mutex> guard(MacSourceLock());
    MacSource() = std::move(source);
}

bool SPMUserSession::OnlineHeartbeat(int& nErrorCode)
{
    // The heartbeat needs an open session; an empty id trips the assertion but is still sent.
    const std::string strSessionId = SessionWebClient().GetSessionId();
    (void)PLINTH_ASSERT(!strSessionId.empty());
    pi::OnlineHeartbeatReq request;
    request.set_session_id(strSessionId);
    return SessionWebClient().OnlineHeartbeat(request, nErrorCode) == 0;
}

bool SPMUserSession::GetProtocolVersion(SPMVerifyCode& version)
{
    const pi::GetProtocolVersionReq request;
    return SessionWebClient().GetProtocolVersion(request, version) == 0;
}

bool SPMUserLogin::LoginSPMWithVerifyCode(SPMUserLogin& result, const SPMLoginParam& param)
{
    // Name and password are copied into the result before sending, so the caller has them whatever
    // the answer.
    result.m_strUserName = param.m_strUserName;
    result.m_strPassword = param.m_strPassword;
    const std::string strMac = SPMUserSession::MacAddress();
    pi::LoginWithVerifyCodeReq request;
    // The verify-code log-in wraps the same LoginReq as a plain log-in, adding the code and the
    // MAC address.
    BuildLoginReq(param, *request.mutable_request_info());
    request.set_verify_code(param.m_strVerifyCode);
    request.set_mac_address(strMac);
    return SessionWebClient().LoginWithVerifyCode(request, result) == 0;
}

bool SPMUserLogin::LoginSPM(SPMUserLogin& result, const SPMLoginParam& param)
{
    result.m_strUserName = param.m_strUserName;
    result.m_strPassword = param.m_strPassword;
    pi::LoginReq request;
    BuildLoginReq(param, request);
    return SessionWebClient().Login(request, result) == 0;
}

bool SPMVerifyCode::GetVerifyCode(SPMVerifyCode& out, const std::string& strServerAddress,
                                  std::uint16_t nServerPort, const int& nVerifySize, const int& nHeight,
                                  const int& nWidth)
{
    pi::GetVerifyCodeReq request;
    request.set_mac_address(SPMUserSession::MacAddress());
    request.set_width(nWidth);
    request.set_height(nHeight);
    request.set_verify_size(nVerifySize);
    const std::string strUrl =
        "http://" + strServerAddress + ":" + std::to_string(nServerPort) + "/vuzi/Service4ClientServlet/Service";
    if (SessionWebClient().GetVerifyCode(request, out, strUrl) != 0) {
        PLINTH_LOG_INFO(kSPMUserSessionLogger, "[CUserManager::GetVerifyCode] fail, [err: %d]", out.m_nErrorCode);
        return false;
    }
    return true;
}

bool SPMUserLogout::LogoutSPM(SPMUserLogout& out, const std::string& strSessionId, bool bSwitchUser)
{
    pi::LogoutReq request;
    request.set_session_id(strSessionId);
    // bSwitchUser goes to the web client by address; the logout of a switch passes true.
    if (SessionWebClient().Logout(request, out, &bSwitchUser) != 0) {
        PLINTH_LOG_INFO(kSPMUserSessionLogger, "[SPMUserLogout::LogoutSPM] fail, [err: %d]", out.m_nErrorCode);
        return false;
    }
    PLINTH_LOG_INFO(kSPMUserSessionLogger, "[SPMUserLogout::LogoutSPM] success");
    return true;
}

} // namespace rpc_protobuf
