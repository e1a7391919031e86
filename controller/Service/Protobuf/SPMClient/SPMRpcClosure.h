#pragma once

#include <google/protobuf/stubs/callback.h>

namespace rpc_protobuf {

// The channel's calls are synchronous: nothing is left to do when one is done.
class CSPMRpcClosure : public google::protobuf::Closure {
public:
    CSPMRpcClosure();
    ~CSPMRpcClosure() override;

    void Run() override;
};

} // namespace rpc_protobuf
