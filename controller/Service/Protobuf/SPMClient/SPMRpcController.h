#pragma once

#include <google/protobuf/service.h>

#include <string>

namespace rpc_protobuf {

// How one call went: "OK", or the reason it failed ("SPM_COMM_ERR" from the
// channel). Calls cannot be cancelled.
class CSPMRpcController : public google::protobuf::RpcController {
public:
    CSPMRpcController();
    ~CSPMRpcController() override;

    void Reset() override;
    bool Failed() const override;
    std::string ErrorText() const override;
    void StartCancel() override;               // throws std::logic_error
    void SetFailed(const std::string& reason) override; // "OK" clears the failure
    bool IsCanceled() const override;          // always true
    void NotifyOnCancel(google::protobuf::Closure* callback) override; // throws std::logic_error

private:
    int m_failed = 0;
    std::string m_errorText;
};

} // namespace rpc_protobuf
