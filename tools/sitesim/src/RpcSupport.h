#pragma once

// What the central server's RPC handlers share: result codes, the session
// checks, paging, and enumeration values taken from the site as they stand.

#include "sitesim/CentralSite.h"
#include "sitesim/RecordedRequest.h"
#include "sitesim/ResponseUtil.h"
#include "sitesim/RpcRegistry.h"

#include "vuzi_interface.pb.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <algorithm>
#include <string>

namespace sitesim {

namespace pi = QUILLON_VUZI_INTERFACE;
namespace pm = QUILLON_VUZI_MESSAGE;

template <class TResponse>
void Succeed(TResponse& response)
{
    response.mutable_response_info()->set_error_code(pi::CMS_SUCCESSED);
}

// False (with the response failed with 10010) unless the header line carries
// a live session.
template <class TResponse>
bool CheckSession(RpcContext& context, TResponse& response)
{
    const auto session = context.request.Header("brnSessionID");
    if (session && !session->empty() && context.site.HasSession(*session))
        return true;
    SetResponseError(response, pi::CMS_USERSESSION_NOT_EXIST);
    return false;
}

// The same, and the session field of the request's body must be live too.
template <class TResponse>
bool CheckSessions(RpcContext& context, const std::string& bodySession, TResponse& response)
{
    if (!CheckSession(context, response))
        return false;
    if (context.site.HasSession(bodySession))
        return true;
    SetResponseError(response, pi::CMS_USERSESSION_NOT_EXIST);
    return false;
}

// [first, end) of page `page` of `size` records among `count`; false (the
// response failed with CMS_PARAM_ERROR) for a page or size below 1.
template <class TResponse>
bool PageOf(long long page, long long size, std::size_t count, std::size_t& first, std::size_t& end,
            TResponse& response)
{
    if (page < 1 || size < 1) {
        SetResponseError(response, pi::CMS_PARAM_ERROR);
        return false;
    }
    const unsigned long long start = static_cast<unsigned long long>(page - 1) * static_cast<unsigned long long>(size);
    first = static_cast<std::size_t>(std::min<unsigned long long>(start, count));
    end = static_cast<std::size_t>(std::min<unsigned long long>(start + static_cast<unsigned long long>(size), count));
    return true;
}

// Sets an enumeration field to the site's number as it is: a number the
// schema does not list lands among the unknown fields, as a newer server's
// value would.
inline void SetEnum(google::protobuf::Message& message, const char* field, int value)
{
    const google::protobuf::FieldDescriptor* descriptor = message.GetDescriptor()->FindFieldByName(field);
    if (descriptor && descriptor->cpp_type() == google::protobuf::FieldDescriptor::CPPTYPE_ENUM)
        message.GetReflection()->SetEnumValue(&message, descriptor, value);
}

inline void SetNet(pm::ServerNetInfo* net, const SiteServer& server)
{
    net->set_net_zone_id(server.netZoneId);
    net->set_ip(server.address);
    net->set_install_site(false);
}

// The server's current time as "YYYY-MM-DD HH:MM:SS", local time.
std::string CurrentTimeText(int offsetSeconds);

// A picture (BMP) of the code, `width` by `height` pixels.
std::string VerifyPicture(const std::string& code, int width, int height);

void RegisterSessionRpcs(CRpcRegistry& registry);
void RegisterResourceRpcs(CRpcRegistry& registry);
void RegisterStatusRpcs(CRpcRegistry& registry);
void RegisterLogRpcs(CRpcRegistry& registry);

} // namespace sitesim
