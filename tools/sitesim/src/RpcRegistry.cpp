/*
 * Keeps one handler per ClientService RPC, keyed by method name, behind a single mutex so that
 * adding, finding and removing can run on different threads. Before a handler is stored, its name
 * and its request and response message types are checked against the generated service descriptor.
 */
#include "sitesim/RpcRegistry.h"

#include "vuzi_interface.pb.h"

#include <stdexcept>

namespace sitesim {

void CRpcRegistry::AddChecked(const std::string& method, const google::protobuf::Descriptor* request,
                              const google::protobuf::Descriptor* response, Handler handler)
{
    const google::protobuf::MethodDescriptor* rpc =
        QUILLON_VUZI_INTERFACE::ClientService::descriptor()->FindMethodByName(method);
    if (!rpc)
        throw std::logic_error("no RPC " + method + " in ClientService");
    // Both sides are descriptor pointers, so a handler registered for the wrong message pair
    // throws here before anything is stored.
    if (rpc->input_type() != request || rpc->output_type() != response)
        throw std::logic_error("handler types do not match RPC " + method);
    std::lock_guard<std::mutex> guard(m_lock);
    // Assignment replaces any handler already registered under the same name.
    m_handlers[method] = std::move(handler);
}

CRpcRegistry::Handler CRpcRegistry::Find(const std::string& method) const
{
    std::lock_guard<std::mutex> guard(m_lock);
    const auto it = m_handlers.find(method);
    // Returns a copy, so the caller can run the handler after the lock is released; an empty
    // Handler means no such method.
    return it == m_handlers.end() ? Handler() : it->second;
}

void CRpcRegistry::Remove(const std::string& method)
{
    std::lock_guard<std::mutex> guard(m_lock);
    // Erasing a name that is not registered does nothing.
    m_handlers.erase(method);
}

} // namespace sitesim
