/*
 * Run does nothing, since CallMethod has already filled the response by the time it runs the
 * closure.
 */
#include "controller/Service/Protobuf/SPMClient/SPMRpcClosure.h"

namespace rpc_protobuf {

CSPMRpcClosure::CSPMRpcClosure() = default;

CSPMRpcClosure::~CSPMRpcClosure() = default;

void CSPMRpcClosure::Run() {}

} // namespace rpc_protobuf
