/*
 * Decodes each protobuf frame a device or resolve server sends into the SDK's C records and error
 * codes. Every decoder first parses the payload. The Reply-based decoders also require the
 * expected body case, and they map any status other than OK through ErrorOf. Before anything is
 * written, every numeric field is range-checked against the width of its C field. Results are
 * built in locals and copied to the caller's output only after all checks pass, so a failed decode
 * leaves the outputs untouched. The ability and work-state decoders also compare the request's
 * sequence number and answer kStaleAnswer for frames that belong to earlier requests; their
 * callers skip those frames.
 */
#include "DeviceAnswer.h"

#include "vexanet_device.pb.h"

#include <arpa/inet.h>

#include <cstddef>
#include <cstring>

namespace vexanet_detail {
namespace {

namespace proto = vexanet::device;

// Bounds on the greeting nonce's length in bytes. A nonce shorter than 8 or longer than 64 bytes
// makes the greeting malformed.
constexpr std::size_t kMinNonce = 8;
constexpr std::size_t kMaxNonce = 64;

// Callers check for STATUS_OK before calling this. Any status without its own case, including
// values this build does not know, becomes VNS_ERR_DATA.
unsigned ErrorOf(proto::Status status)
{
    switch (status) {
    case proto::STATUS_BAD_CREDENTIALS:
        return VNS_ERR_PASSWORD;
    case proto::STATUS_REFUSED:
        return VNS_ERR_REFUSED;
    case proto::STATUS_NOT_FOUND:
        return VNS_ERR_NOT_FOUND;
    default:
        return VNS_ERR_DATA;
    }
}

// A value that must fit the record's byte.
bool Byte(std::uint32_t value, unsigned char& out)
{
    // Values above 255 are refused rather than truncated. A count of 300 fails the whole decode
    // instead of silently becoming 44.
    if (value > 0xFF)
        return false;
    out = static_cast<unsigned char>(value);
    return true;
}

// A payload that parses but carries another body, such as a logout reply where a login reply was
// expected, is rejected too. The ability and work-state decoders then read body_case to spot stale
// answers of the other kind.
bool ParseReply(const std::string& payload, proto::Reply& reply, proto::Reply::BodyCase expected)
{
    return reply.ParseFromString(payload) && reply.body_case() == expected;
}

} // namespace

unsigned DecodeGreeting(const std::string& payload, std::string& nonce)
{
    proto::Greeting greeting;
    if (!greeting.ParseFromString(payload))
        return VNS_ERR_DATA;
    // The nonce is copied out only after its length passes, so `nonce` keeps its old value on
    // failure.
    if (greeting.nonce().size() < kMinNonce || greeting.nonce().size() > kMaxNonce)
        return VNS_ERR_DATA;
    nonce = greeting.nonce();
    return VNS_NOERROR;
}

unsigned DecodeLoginAnswer(const std::string& payload, VNS_DEVICE_INFO& info)
{
    proto::Reply reply;
    if (!ParseReply(payload, reply, proto::Reply::kLogin))
        return VNS_ERR_DATA;
    const proto::LoginReply& login = reply.login();
    // A refusal carries the device's reason; for example, STATUS_BAD_CREDENTIALS becomes
    // VNS_ERR_PASSWORD. An accepted log-in without the info message is treated as malformed.
    if (login.status() != proto::STATUS_OK)
        return ErrorOf(login.status());
    if (!login.has_info())
        return VNS_ERR_DATA;

    const proto::DeviceInfo& in = login.info();
    // Built in a zeroed local so the reserved bytes are zero and `info` stays untouched when any
    // later check fails.
    VNS_DEVICE_INFO out;
    std::memset(&out, 0, sizeof out);
    // A serial of exactly 48 bytes is accepted and fills the array with no terminator; 49 bytes is
    // refused. The device type must fit the 16-bit field.
    if (in.serial_number().size() > VNS_SERIALNO_LEN || in.device_type() > 0xFFFF)
        return VNS_ERR_DATA;
    std::memcpy(out.sSerialNumber, in.serial_number().data(), in.serial_number().size());
    out.wDeviceType = static_cast<unsigned short>(in.device_type());
    // The && chain stops at the first out-of-range value. Fields already written went only into
    // the local copy, which is then discarded.
    const bool fits = Byte(in.alarm_in_count(), out.byAlarmInCount) &&
                      Byte(in.analog_channel_count(), out.byAnalogChanCount) &&
                      Byte(in.analog_start_channel(), out.byAnalogStartChan) &&
                      Byte(in.audio_channel_count(), out.byAudioChanCount) &&
                      Byte(in.ip_channel_count(), out.byIPChanCount) &&
                      Byte(in.zero_channel_count(), out.byZeroChanCount) && Byte(in.support1(), out.bySupport1) &&
                      Byte(in.support2(), out.bySupport2) && Byte(in.support3(), out.bySupport3) &&
                      Byte(in.multi_stream(), out.byMultiStreamCap) &&
                      Byte(in.digital_start_channel(), out.byDigitalStartChan) &&
                      Byte(in.digital_talk_start_channel(), out.byDigitalTalkStartChan);
    if (!fits)
        return VNS_ERR_DATA;
    info = out;
    return VNS_NOERROR;
}

unsigned DecodeLogoutAnswer(const std::string& payload)
{
    proto::Reply reply;
    if (!ParseReply(payload, reply, proto::Reply::kLogout))
        return VNS_ERR_DATA;
    // Only the status of the logout reply is looked at.
    return reply.logout().status() == proto::STATUS_OK ? VNS_NOERROR : ErrorOf(reply.logout().status());
}

unsigned DecodeResolveAnswer(const std::string& payload, char (&address)[VNS_RESOLVE_ADDRESS_LEN], unsigned& port)
{
    proto::Reply reply;
    if (!ParseReply(payload, reply, proto::Reply::kResolve))
        return VNS_ERR_DATA;
    const proto::ResolveReply& resolve = reply.resolve();
    if (resolve.status() != proto::STATUS_OK)
        return ErrorOf(resolve.status());
    const std::string& text = resolve.address();
    // The address must be non-empty and at most 64 characters, leaving room for the terminator in
    // the 65-byte array. It must hold no embedded zero that would cut c_str() short, and must
    // parse as dotted IPv4; a host name is refused.
    in_addr parsed{};
    if (text.empty() || text.size() >= VNS_RESOLVE_ADDRESS_LEN || text.find('\0') != std::string::npos ||
        inet_pton(AF_INET, text.c_str(), &parsed) != 1)
        return VNS_ERR_DATA;
    // Port 0 and values past 65535 are malformed, so a successful decode always yields a port from
    // 1 to 65535.
    if (resolve.port() == 0 || resolve.port() > 0xFFFF)
        return VNS_ERR_DATA;
    // Zeroing the whole array first also terminates the copied text.
    std::memset(address, 0, sizeof address);
    std::memcpy(address, text.data(), text.size());
    port = resolve.port();
    return VNS_NOERROR;
}

unsigned DecodeAbilityAnswer(const std::string& payload, std::uint64_t sequence, char* buffer, unsigned bufferSize)
{
    proto::Reply reply;
    if (!ParseReply(payload, reply, proto::Reply::kAbility))
        return reply.body_case() == proto::Reply::kWorkState ? kStaleAnswer : VNS_ERR_DATA;
    const proto::AbilityReply& ability = reply.ability();
    // Sequence numbers come from one counter shared by both request kinds, so a mismatch means the
    // answer belongs to an abandoned request.
    if (ability.sequence() != sequence)
        return kStaleAnswer;
    switch (ability.outcome()) {
    case proto::AbilityReply::ABILITY_OK:
        break;
    case proto::AbilityReply::ABILITY_BUFFER_TOO_SMALL:
        return VNS_ERR_BUFFER_TOO_SMALL;
    case proto::AbilityReply::ABILITY_RESULT_TOO_LARGE:
        return VNS_ERR_RESULT_TOO_LARGE;
    case proto::AbilityReply::ABILITY_NOT_SUPPORTED:
        return VNS_ERR_NOT_SUPPORTED;
    case proto::AbilityReply::ABILITY_BAD_REQUEST:
        return VNS_ERR_PARAMETER;
    default:
        return VNS_ERR_DATA;
    }
    const std::string& document = ability.document();
    // The device is told the buffer size, but the document is checked again here. It needs its
    // size plus one byte for the terminator, so a 10-byte buffer takes at most 9 characters.
    if (!buffer || bufferSize == 0 || document.size() >= bufferSize)
        return VNS_ERR_BUFFER_TOO_SMALL;
    std::memcpy(buffer, document.data(), document.size());
    buffer[document.size()] = '\0';
    return VNS_NOERROR;
}

unsigned DecodeWorkStateAnswer(const std::string& payload, std::uint64_t sequence, VNS_WORKSTATE& state)
{
    proto::Reply reply;
    if (!ParseReply(payload, reply, proto::Reply::kWorkState))
        return reply.body_case() == proto::Reply::kAbility ? kStaleAnswer : VNS_ERR_DATA;
    const proto::WorkStateReply& answer = reply.work_state();
    if (answer.sequence() != sequence)
        return kStaleAnswer;
    if (!answer.ok())
        return VNS_ERR_NOT_SUPPORTED;
    // Channels the device does not mention stay zero. The record is copied to `state` only when
    // every channel passes.
    VNS_WORKSTATE filled;
    std::memset(&filled, 0, sizeof filled);
    filled.dwDeviceStatic = answer.device_status();
    // Each channel's index picks its slot, 0 to 63. An index that appears twice overwrites the
    // earlier entry.
    for (const proto::ChannelWorkState& channel : answer.channels()) {
        // A channel the record has no room for is the device's mistake.
        if (channel.index() >= VNS_MAX_WORKSTATE_CHANNEL || channel.record() > 0xff || channel.signal() > 0xff ||
            channel.hardware() > 0xff)
            return VNS_ERR_DATA;
        VNS_CHANNELSTATE& out = filled.struChanStatic[channel.index()];
        out.byRecordStatic = static_cast<unsigned char>(channel.record());
        out.bySignalStatic = static_cast<unsigned char>(channel.signal());
        out.byHardwareStatic = static_cast<unsigned char>(channel.hardware());
        out.dwBitRate = channel.bit_rate();
        out.dwLinkNum = channel.links();
        out.dwIPLinkNum = channel.ip_links();
    }
    state = filled;
    return VNS_NOERROR;
}

} // namespace vexanet_detail
