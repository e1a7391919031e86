/*
 * Writes one transfer's bytes after whatever the target held before, counted from m_start. A new
 * status line cuts the target back to m_start, and no append lets this transfer's share pass
 * m_maxBytes.
 */
#include "controller/Service/Protobuf/SPMClient/HttpReplySink.h"

#include <cstring>

namespace rpc_protobuf {

CHttpReplySink::CHttpReplySink(std::string& target, std::size_t maxBytes)
    : m_target(target), m_start(target.size()), m_maxBytes(maxBytes)
{
}

bool CHttpReplySink::AppendHeader(const char* data, std::size_t bytes)
{
    if (bytes >= 5 && std::memcmp(data, "HTTP/", 5) == 0)
        m_target.resize(m_start);
    return AppendBody(data, bytes);
}

bool CHttpReplySink::AppendBody(const char* data, std::size_t bytes)
{
    // Size() never exceeds m_maxBytes, so the subtraction cannot wrap. A chunk exactly as large as
    // the room left still fits.
    if (bytes > m_maxBytes - Size())
        return false;
    m_target.append(data, bytes);
    return true;
}

} // namespace rpc_protobuf
