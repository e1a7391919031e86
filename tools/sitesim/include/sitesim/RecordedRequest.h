#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace google {
namespace protobuf {
class Message;
}
} // namespace google

namespace sitesim {

// One request as the central server received it.
struct RecordedRequest {
    std::string method;                   // the brnMethodName header
    std::string requestLine;              // "POST /vuzi/... HTTP/1.1"
    std::vector<std::string> headerLines; // in order, as received, without line ends
    // The request parsed as the RPC's request type; null when it did not parse
    // or the method is unknown.
    std::shared_ptr<const google::protobuf::Message> message;
    // When the whole request had been read (the steady clock of this process).
    std::chrono::steady_clock::time_point received{};

    // Value of the first header line of that name (compared without case),
    // without the blanks after the colon; nullopt when there is none.
    std::optional<std::string> Header(const std::string& name) const;
};

} // namespace sitesim
