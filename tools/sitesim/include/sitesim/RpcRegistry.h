#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>

namespace google {
namespace protobuf {
class Descriptor;
class Message;
} // namespace protobuf
} // namespace google

namespace sitesim {

class CCentralSite;
struct RecordedRequest;

// What an RPC handler gets besides its request and response.
struct RpcContext {
    CCentralSite& site;
    const RecordedRequest& request; // header lines included
};

// RPC name -> handler. A handler fills the whole response, response_info
// included; RPCs without one are answered CMS_FAILED.
class CRpcRegistry {
public:
    using Handler = std::function<void(RpcContext&, const google::protobuf::Message&, google::protobuf::Message&)>;

    // Registers `fn` for the ClientService RPC `method`; throws
    // std::logic_error when there is no such RPC or its types differ.
    template <class Req, class Rsp>
    void Add(const std::string& method, void (*fn)(RpcContext&, const Req&, Rsp&))
    {
        AddChecked(method, Req::descriptor(), Rsp::descriptor(),
                   [fn](RpcContext& context, const google::protobuf::Message& request,
                        google::protobuf::Message& response) {
                       fn(context, static_cast<const Req&>(request), static_cast<Rsp&>(response));
                   });
    }

    // A copy of the handler; empty when the RPC has none.
    Handler Find(const std::string& method) const;
    void Remove(const std::string& method);

private:
    void AddChecked(const std::string& method, const google::protobuf::Descriptor* request,
                    const google::protobuf::Descriptor* response, Handler handler);

    mutable std::mutex m_lock;
    std::map<std::string, Handler> m_handlers;
};

} // namespace sitesim
