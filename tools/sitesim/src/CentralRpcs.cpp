#include "sitesim/CentralRpcs.h"

#include "RpcSupport.h"

namespace sitesim {

// Every RPC the console calls; the others have no handler and are answered
// CMS_FAILED by the server.
void RegisterCentralRpcs(CRpcRegistry& registry)
{
    RegisterSessionRpcs(registry);
    RegisterResourceRpcs(registry);
    RegisterStatusRpcs(registry);
    RegisterLogRpcs(registry);
}

} // namespace sitesim
