#include "sitesim/CentralRpcs.h"

#include "sitesim/CentralSite.h"
#include "sitesim/RecordedRequest.h"
#include "sitesim/ResponseUtil.h"
#include "sitesim/RpcRegistry.h"

#include "controller/Service/Protobuf/SPMClient/Digest.h"
#include "controller/Service/Protobuf/SPMClient/SymmetricCipher.h"

#include "vuzi_interface.pb.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace sitesim {

namespace pi = QUILLON_VUZI_INTERFACE;
namespace pm = QUILLON_VUZI_MESSAGE;

namespace {

constexpr int kCamerasPerDevice = 16;

template <class Rsp>
void Succeed(Rsp& response)
{
    response.mutable_response_info()->set_error_code(pi::CMS_SUCCESSED);
}

// False (with the response failed) unless the request carries a live session.
template <class Rsp>
bool CheckSession(RpcContext& context, Rsp& response)
{
    const auto session = context.request.Header("brnSessionID");
    if (session && !session->empty() && context.site.HasSession(*session))
        return true;
    SetResponseError(response, pi::CMS_USERSESSION_NOT_EXIST);
    return false;
}

// The password as the console sends it for the log-in mode.
bool PasswordMatches(const pi::LoginReq& request, const std::string& password)
{
    switch (request.mode()) {
    case pi::LoginReq::Normal: {
        std::string reversed(request.name().rbegin(), request.name().rend());
        return request.password() == Md5UpperHex(Md5UpperHex(password) + reversed);
    }
    case pi::LoginReq::AdOtherUser: {
        std::string enciphered;
        return CSymmetricCipher().EncryptToBase64(password, enciphered) == 0 && request.password() == enciphered;
    }
    default: return false;
    }
}

pm::CameraInfo MakeCamera(int index)
{
    char text[64];
    pm::CameraInfo camera;
    const int device = index / kCamerasPerDevice + 1;
    camera.set_id(index + 1);
    camera.set_channel_no(index % kCamerasPerDevice + 1);
    camera.set_channel_type(pm::CameraInfo::DIGIT);
    camera.set_connect_type(pm::CameraInfo::TCP);
    camera.set_device_id(device);
    std::snprintf(text, sizeof(text), "CAM%06d", index + 1);
    camera.set_index_code(text);
    std::snprintf(text, sizeof(text), "ENC%04d", device);
    camera.set_device_indexcode(text);
    camera.set_multi_stream_pro(1);
    std::snprintf(text, sizeof(text), "Lane %d camera %d", device, index % kCamerasPerDevice + 1);
    camera.set_name(text);
    pm::StorageMedium* medium = camera.add_storage_medium();
    std::snprintf(text, sizeof(text), "{5A1E0000-0000-4000-8000-%012d}", device);
    medium->set_guid(text);
    medium->set_id(device);
    medium->set_type(pm::StorageMedium::Device);
    camera.add_storage_medium_id(device);
    camera.add_guid(text);
    camera.set_stream_type(pm::CameraInfo::MainStream);
    camera.set_storage_server_id(0);
    camera.set_is_enabled(1);
    camera.set_is_arming(index % 2 == 0);
    return camera;
}

void Login(RpcContext& context, const pi::LoginReq& request, pi::LoginRsp& response)
{
    const auto user = context.site.FindUser(request.name());
    if (!user) {
        SetResponseError(response, pi::CMS_USERNAME_ERROR);
        return;
    }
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
        SetResponseError(response, left > 0 ? pi::CMS_PWD_ERROR : pi::CMS_USER_LOCKED, left);
        return;
    }
    context.site.ResetTries(user->name);
    Succeed(response);
    pm::LoginRspInfo* info = response.mutable_login_info();
    info->set_netzone_id(1);
    info->set_ptz_priority(50);
    info->set_session_id(context.site.OpenSession(user->id));
    info->set_user_id(user->id);
}

void GetProtocolVersion(RpcContext& context, const pi::GetProtocolVersionReq&, pi::GetProtocolVersionRsp& response)
{
    Succeed(response);
    response.set_data(context.site.ProtocolVersion());
}

void GetCamerasByPage(RpcContext& context, const pi::GetCamerasReq& request, pi::GetCameraRsp& response)
{
    if (!CheckSession(context, response))
        return;
    if (request.page() < 1 || request.page_size() < 1) {
        SetResponseError(response, pi::CMS_PARAM_ERROR);
        return;
    }
    const long long count = context.site.CameraCount();
    const long long first = static_cast<long long>(request.page() - 1) * request.page_size();
    const long long end = std::min(count, first + request.page_size());
    Succeed(response);
    for (long long i = first; i < end; ++i)
        *response.add_info_array() = MakeCamera(static_cast<int>(i));
}

} // namespace

void RegisterCentralRpcs(CRpcRegistry& registry)
{
    registry.Add("Login", &Login);
    registry.Add("GetProtocolVersion", &GetProtocolVersion);
    registry.Add("GetCamerasByPage", &GetCamerasByPage);
}

} // namespace sitesim
