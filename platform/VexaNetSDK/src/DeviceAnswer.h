#pragma once

// Turning the peers' answers into what the SDK hands its callers. Each
// decoder takes one frame's payload and answers VNS_NOERROR or the SDK error
// the caller reports; outputs are written only on VNS_NOERROR.

#include <VexaNetSDK/VexaNetSDK.h>

#include <cstdint>
#include <string>

namespace vexanet_detail {

// The device's first frame: the nonce the log-in digest is made over.
unsigned DecodeGreeting(const std::string& payload, std::string& nonce);

// The device's answer to a log-in; on success `info` is the record the
// device described (every field checked against its width).
unsigned DecodeLoginAnswer(const std::string& payload, VNS_DEVICE_INFO& info);

// The device's answer to a log-out.
unsigned DecodeLogoutAnswer(const std::string& payload);

// The resolve server's answer: a numeric IPv4 address, terminated, and a
// port from 1 to 65535.
unsigned DecodeResolveAnswer(const std::string& payload, char (&address)[VNS_RESOLVE_ADDRESS_LEN], unsigned& port);

// Not an error: an ability answer to an earlier request (one that timed
// out); the caller waits for the next frame.
constexpr unsigned kStaleAnswer = ~0u;

// The device's answer to the ability request `sequence`. On VNS_NOERROR the
// document and a terminating zero are in `buffer` (`bufferSize` bytes);
// otherwise the buffer is left alone. A document that does not fit is
// VNS_ERR_BUFFER_TOO_SMALL.
unsigned DecodeAbilityAnswer(const std::string& payload, std::uint64_t sequence, char* buffer, unsigned bufferSize);

// The device's answer to the work-state request `sequence`; answers to
// earlier requests (of either kind) are stale.
unsigned DecodeWorkStateAnswer(const std::string& payload, std::uint64_t sequence, VNS_WORKSTATE& state);

} // namespace vexanet_detail
