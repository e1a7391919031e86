#pragma once

#include "sitesim/AnswerHold.h"

#include <chrono>
#include <memory>
#include <optional>

namespace sitesim {

// A fault the central server injects into its answers to one RPC.
struct Fault {
    enum class Kind {
        None,            // answer normally (a delay or a hold may still apply)
        ErrorCode,       // a parseable response whose response_info carries `errorCode`
        HttpStatus,      // status `httpStatus` with the enciphered response as body
        Http10StatusLine,// "HTTP/1.0 200 OK" with the enciphered response
        EmptyBody,       // "HTTP/1.1 200 OK" without a body
        GarbageBody,     // "HTTP/1.1 200 OK" with bytes that are no cipher text
        CutBody,         // Content-Length of the whole body, half of it sent, then closed
        WrongKey,        // the response enciphered with another key
        DropConnection,  // the request read, the connection closed without a byte
        IgnorePage,      // answered as if page 1 had been asked, whatever the page
    };

    Kind kind = Kind::None;
    int errorCode = 0;             // ErrorCode; any number, listed in ErrorCode or not
    std::optional<int> total;      // ErrorCode: response_info.total
    int httpStatus = 500;          // HttpStatus
    std::chrono::milliseconds delay{0}; // before answering, whatever the kind
    std::shared_ptr<CAnswerHold> hold;  // before answering (after the delay), whatever the kind
    int page = 0;   // > 0: only requests for this page (their `page` field) count
    int skip = 0;   // calls of the RPC answered normally before the fault applies
    int times = -1; // calls it then applies to; -1 for every call

    static Fault Make(Kind kind)
    {
        Fault fault;
        fault.kind = kind;
        return fault;
    }
};

} // namespace sitesim
