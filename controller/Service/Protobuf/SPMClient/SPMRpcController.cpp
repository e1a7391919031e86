/*
 * Records how one call went as a flag and a text that SetFailed sets together. The text "OK"
 * clears the flag and any other text sets it to -1, so the channel's SetFailed("OK") marks
 * success. Reset returns to the constructed state, and the cancellation members throw
 * std::logic_error.
 */
#include "controller/Service/Protobuf/SPMClient/SPMRpcController.h"

#include <stdexcept>

namespace rpc_protobuf {

namespace {
const char* const kOk = "OK";
const char* const kNotImplemented = "The method or operation is not implemented.";
} // namespace

CSPMRpcController::CSPMRpcController() : m_errorText(kOk) {}

CSPMRpcController::~CSPMRpcController() = default;

void CSPMRpcController::Reset()
{
    m_failed = 0;
    m_errorText = kOk;
}

bool CSPMRpcController::Failed() const
{
    return m_failed != 0;
}

std::string CSPMRpcController::ErrorText() const
{
    return m_errorText;
}

void CSPMRpcController::StartCancel()
{
    throw std::logic_error(kNotImplemented);
}

void CSPMRpcController::SetFailed(const std::string& reason)
{
    m_failed = reason == kOk ? 0 : -1;
    m_errorText = reason;
}

bool CSPMRpcController::IsCanceled() const
{
    return true;
}

void CSPMRpcController::NotifyOnCancel(google::protobuf::Closure* /*callback*/)
{
    throw std::logic_error(kNotImplemented);
}

} // namespace rpc_protobuf
