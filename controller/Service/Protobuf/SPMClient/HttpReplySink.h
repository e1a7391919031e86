#pragma once

#include <cstddef>
#include <string>

namespace rpc_protobuf {

// Collects one transfer's reply (header lines and body, as the HTTP library
// hands them over) behind whatever the target already holds. A new status
// line starts the reply again (an interim "100 Continue" comes first); a
// reply that would grow past the limit is refused.
class CHttpReplySink {
public:
    CHttpReplySink(std::string& target, std::size_t maxBytes);

    // False when the bytes would pass the limit: the transfer must stop.
    bool AppendHeader(const char* data, std::size_t bytes);
    bool AppendBody(const char* data, std::size_t bytes);

    // This transfer's bytes so far.
    std::size_t Size() const { return m_target.size() - m_start; }

private:
    std::string& m_target;
    const std::size_t m_start; // where this transfer's bytes begin
    const std::size_t m_maxBytes;
};

} // namespace rpc_protobuf
