// Log-in, log-out, verification codes, heartbeat, protocol version, users
// and rights.
#include "RpcSupport.h"

#include "controller/Service/Protobuf/SPMClient/Digest.h"
#include "controller/Service/Protobuf/SPMClient/SymmetricCipher.h"

#include <QByteArray>

#include <cctype>
#include <cstdio>
#include <random>

namespace sitesim {

namespace {

// Sent as the net zone of every successful log-in, whichever user logs in.
constexpr int kNetZoneId = 1;

// The password as the console sends it for the log-in mode: the digest of
// the digest and the reversed user name for a normal log-in, the Base64 of
// the cipher for a domain-account log-in.
bool PasswordMatches(const pi::LoginReq& request, const std::string& password)
{
    switch (request.mode()) {
    case pi::LoginReq::Normal: {
        // For the name "abc", the console must send Md5UpperHex(Md5UpperHex(stored password) +
        // "cba"). Both digests are computed here from the plain stored password.
        const std::string reversed(request.name().rbegin(), request.name().rend());
        return request.password() == Md5UpperHex(Md5UpperHex(password) + reversed);
    }
    case pi::LoginReq::AdOtherUser: {
        std::string enciphered;
        // A non-zero return from the cipher counts as a mismatch, just like different text.
        return CSymmetricCipher().EncryptToBase64(password, enciphered) == 0 && request.password() == enciphered;
    }
    // LogIn rejects other modes before calling this, so this branch only keeps the switch total.
    default: return false;
    }
}

void LogIn(RpcContext& context, const pi::LoginReq& request, pi::LoginRsp& response)
{
    // An unknown name fails at once, and no try is counted against anyone.
    const auto user = context.site.FindUser(request.name());
    if (!user) {
        SetResponseError(response, pi::CMS_USERNAME_ERROR);
        return;
    }
    // Checked before the password, so a locked user gets CMS_USER_LOCKED (with 0) even with the
    // right password, and no further failure is counted.
    if (context.site.RemainingTries(user->name) <= 0) {
        SetResponseError(response, pi::CMS_USER_LOCKED, 0);
        return;
    }
    if (request.mode() != pi::LoginReq::Normal && request.mode() != pi::LoginReq::AdOtherUser) {
        SetResponseError(response, pi::CMS_ADUSER_CONFIG_NULL);
        return;
    }
    if (!PasswordMatches(request, user->password)) {
        const int left = context.site.CountFailedLogin(user->name);
        // CountFailedLogin reports the tries left. For example, 2 left gives CMS_PWD_ERROR with 2,
        // while 0 gives CMS_USER_LOCKED.
        SetResponseError(response, left > 0 ? pi::CMS_PWD_ERROR : pi::CMS_USER_LOCKED, left);
        return;
    }
    // A success restores the full try count before the session is opened.
    context.site.ResetTries(user->name);
    Succeed(response);
    pm::LoginRspInfo* info = response.mutable_login_info();
    info->set_netzone_id(kNetZoneId);
    info->set_ptz_priority(user->ptzPriority);
    // This id is what the later handlers look for through HasSession, in the brnSessionID header
    // and in request bodies.
    info->set_session_id(context.site.OpenSession(user->id));
    info->set_user_id(user->id);
    context.site.LogSession(user->id, true);
}

void Login(RpcContext& context, const pi::LoginReq& request, pi::LoginRsp& response)
{
    // While the site requires a code, plain Login always fails, and clients must go through
    // LoginWithVerifyCode.
    if (context.site.Index()->Site().requireVerifyCode) {
        SetResponseError(response, pi::CMS_NEED_VERIFY_CODE);
        return;
    }
    LogIn(context, request, response);
}

bool SameCode(const std::string& a, const std::string& b)
{
    // Case-insensitive comparison, so "a1B" matches "A1b". The size check comes first, because
    // std::equal reads as many characters from b as a has.
    return a.size() == b.size()
        && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
           });
}

void LoginWithVerifyCode(RpcContext& context, const pi::LoginWithVerifyCodeReq& request, pi::LoginRsp& response)
{
    // With no code sent and none required, the code step is skipped. A code that is sent is
    // checked even when the site does not require one.
    if (!request.verify_code().empty() || context.site.Index()->Site().requireVerifyCode) {
        // A code is good for one try.
        const auto issued = context.site.TakeVerifyCode(request.mac_address());
        if (!issued) {
            // With no code held for this MAC, an empty entry is told a code is needed; a non-empty
            // one is told its code has expired.
            SetResponseError(response, request.verify_code().empty() ? pi::CMS_NEED_VERIFY_CODE : pi::CMS_CODE_EXPIRED);
            return;
        }
        if (!SameCode(*issued, request.verify_code())) {
            SetResponseError(response, pi::CMS_CODE_VERIFY_FAIL);
            return;
        }
    }
    // The embedded LoginReq goes through every LogIn check, including the lock-out count.
    LogIn(context, request.request_info(), response);
}

void Logout(RpcContext& context, const pi::LogoutReq& request, pi::LogoutRsp& response)
{
    // The header may already carry the next user's session (a user switch).
    if (!CheckSessions(context, request.session_id(), response))
        return;
    // The user is read before the session is closed, so the log-out record can still name it.
    const std::optional<int> user = context.site.SessionUser(request.session_id());
    context.site.CloseSession(request.session_id());
    if (user)
        context.site.LogSession(*user, false);
    Succeed(response);
}

void GetVerifyCode(RpcContext& context, const pi::GetVerifyCodeReq& request, pi::GetVerifyCodeRsp& response)
{
    // One generator per thread, seeded once, so threads never share an engine's state.
    static thread_local std::mt19937_64 random(std::random_device{}());
    // The code is held per MAC address, where LoginWithVerifyCode later takes it.
    const std::string code = context.site.IssueVerifyCode(request.mac_address(), request.verify_size());
    char uuid[40];
    // Two 64-bit values of 16 hex digits each make 32 characters, which fit the 40-byte buffer.
    std::snprintf(uuid, sizeof(uuid), "%016llx%016llx", static_cast<unsigned long long>(random()),
                  static_cast<unsigned long long>(random()));
    Succeed(response);
    response.set_uuid(uuid);
    // The picture travels as Base64 text (the field is a text field).
    const std::string picture = VerifyPicture(code, request.width(), request.height());
    response.set_verification_image(
        QByteArray(picture.data(), static_cast<int>(picture.size())).toBase64().toStdString());
}

void OnlineHeartbeat(RpcContext& context, const pi::OnlineHeartbeatReq& request, pi::OnlineHeartbeatRsp& response)
{
    // On failure, CheckSessions has already filled in the error.
    if (CheckSessions(context, request.session_id(), response))
        Succeed(response);
}

void GetProtocolVersion(RpcContext& context, const pi::GetProtocolVersionReq&, pi::GetProtocolVersionRsp& response)
{
    // No session check, so this answers before any log-in.
    Succeed(response);
    response.set_data(context.site.ProtocolVersion());
}

void GetUsersByPage(RpcContext& context, const pi::GetUsersReq& request, pi::GetUsersRsp& response)
{
    if (!CheckSessions(context, request.session_id(), response))
        return;
    const auto index = context.site.Index();
    // The reference into index->Site() is used only while index is in scope.
    const auto& users = index->Site().users;
    std::size_t first = 0;
    std::size_t end = 0;
    // Page 2 of size 10 among 25 users gives entries 10 to 19. Page 3 gives 20 to 24. Page 4
    // succeeds with an empty list. Page 0 fails with CMS_PARAM_ERROR.
    if (!PageOf(request.page(), request.page_size(), users.size(), first, end, response))
        return;
    Succeed(response);
    for (std::size_t i = first; i < end; ++i) {
        pm::UserInfo* info = response.add_info_array();
        info->set_id(users[i].id);
        // An empty email is left unset rather than sent as empty text.
        if (!users[i].email.empty())
            info->set_email(users[i].email);
        info->set_name(users[i].name);
    }
}

void GetUserPermission(RpcContext& context, const pi::GetUserPermissionReq& request,
                       pi::GetUserPermissionRsp& response)
{
    // Only the header session is checked; this request carries no session in its body.
    if (!CheckSession(context, response))
        return;
    const auto index = context.site.Index();
    const SiteUser* user = index->UserById(request.user_id());
    if (!user) {
        SetResponseError(response, pi::CMS_ID_NOT_EXIST);
        return;
    }
    Succeed(response);
    pm::PermissionInfo* info = response.mutable_permission_info();
    info->set_user_id(user->id);
    // Set through reflection so that any role number from the site goes out as it stands.
    SetEnum(*info, "role_type", user->role);
    for (const SitePermission& permission : user->permissions) {
        pm::PermissionElem* elem = info->add_permission_elem_array();
        elem->set_permission_type(permission.type);
        elem->set_source_type(permission.sourceType);
        for (int id : permission.ids)
            elem->add_source_id(id);
        for (const std::string& indexCode : permission.indexCodes)
            elem->add_index_code(indexCode);
    }
}

} // namespace

void RegisterSessionRpcs(CRpcRegistry& registry)
{
    // Each name is the ClientService RPC that the handler after it answers.
    registry.Add("Login", &Login);
    registry.Add("LoginWithVerifyCode", &LoginWithVerifyCode);
    registry.Add("Logout", &Logout);
    registry.Add("GetVerifyCode", &GetVerifyCode);
    registry.Add("OnlineHeartbeat", &OnlineHeartbeat);
    registry.Add("GetProtocolVersion", &GetProtocolVersion);
    registry.Add("GetUsersByPage", &GetUsersByPage);
    registry.Add("GetUserPermission", &GetUserPermission);
}

} // namespace sitesim
