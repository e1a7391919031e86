#pragma once

// One protobuf message per frame. Header-only, so libraries that carry no
// protobuf do not see it; users link protobuf themselves.

#include "StandinNet/FrameConnection.h"

#include <google/protobuf/message_lite.h>

#include <string>

namespace StandinNet {

// Error when the message cannot be serialised (required fields missing).
inline EResult SendMessage(CFrameConnection& connection, const google::protobuf::MessageLite& message)
{
    std::string payload;
    if (!message.SerializeToString(&payload))
        return EResult::Error;
    return connection.SendFrame(payload);
}

// Error when the frame does not parse as the message; the connection stays
// open then, since the next frame still starts at a known place.
inline EResult ReceiveMessage(CFrameConnection& connection, google::protobuf::MessageLite& message, int timeoutMs)
{
    std::string payload;
    const EResult result = connection.ReceiveFrame(payload, timeoutMs);
    if (result != EResult::Ok)
        return result;
    return message.ParseFromString(payload) ? EResult::Ok : EResult::Error;
}

} // namespace StandinNet
