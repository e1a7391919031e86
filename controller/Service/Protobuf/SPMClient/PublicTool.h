#pragma once

#include <Plinth/Singleton.h>

#include <map>
#include <string>

namespace rpc_protobuf {

// Helpers of the protocol client; one process-wide instance.
class CPublicTool : public Plinth::CSingleton<CPublicTool> {
    friend class Plinth::CSingleton<CPublicTool>;
    CPublicTool() = default;

public:
    // Lower-cased header name to lower-cased value.
    using HeaderMap = std::map<std::string, std::string>;

    // Splits a raw HTTP message. `first` and `second` get the first two
    // blank-separated words of the first line, `headers` the header lines;
    // the body is appended to `body`, cut to Content-Length when that is
    // shorter, and the bytes after the cut are appended to `rest`.
    // `headLength` gets the length of the head with its empty line (0 when
    // there is none). 0 on success; -1 for an empty packet, a first line that
    // is not HTTP, or a header line without a name and colon.
    int ParseHttpPacket(const std::string& packet, std::string& first, std::string& second, HeaderMap& headers,
                        std::string& body, int* headLength = nullptr, std::string* rest = nullptr) const;
};

} // namespace rpc_protobuf
