#pragma once

#include <optional>

namespace google {
namespace protobuf {
class Message;
}
} // namespace google

namespace sitesim {

// Gives every missing required field, in the message and in the messages it
// holds, its type's default (the first value for an enumeration), so that
// the message parses on the other side.
void FillRequired(google::protobuf::Message& message);

// Makes `response` a parseable answer whose response_info carries `code`
// (a number that ErrorCode does not list goes out as it is) and `total`.
void SetResponseError(google::protobuf::Message& response, int code, std::optional<int> total = std::nullopt);

} // namespace sitesim
