#pragma once

#include "StandinNet/Export.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

namespace StandinNet {

// A frame is a 4-byte big-endian payload length followed by the payload.
constexpr std::size_t kFrameHeaderSize = 4;
constexpr std::size_t kDefaultMaxFrameSize = 16u * 1024u * 1024u;

// Splits a byte stream into frames, whatever the chunks it arrives in.
// A frame announced larger than the maximum fails the decoder for good: the
// stream can no longer be trusted, so nothing further is taken from it.
// Memory grows with the bytes actually received, never with an announced
// length.
class STANDINNET_API CFrameDecoder {
public:
    explicit CFrameDecoder(std::size_t maxFrameSize = kDefaultMaxFrameSize);

    // Takes all of the chunk. False once the decoder has failed.
    bool Feed(const void* data, std::size_t size);

    // Moves the oldest complete frame out. False when there is none.
    bool PopFrame(std::string& frame);
    bool HasFrame() const { return !m_frames.empty(); }

    bool Failed() const { return m_failed; }
    // The length that failed the decoder (0 while it has not failed).
    std::uint64_t RejectedLength() const { return m_rejectedLength; }

    // Applies to frames whose header has not been read yet.
    void SetMaxFrameSize(std::size_t maxFrameSize);
    std::size_t MaxFrameSize() const { return m_maxFrameSize; }

    // Back to the start of a stream: drops partial and complete frames.
    void Reset();

    // Writes the header for a payload of `length` bytes.
    static void EncodeHeader(std::uint32_t length, unsigned char header[kFrameHeaderSize]);
    // Header and payload in one string; std::length_error over 4 GiB.
    static std::string Encode(const std::string& payload);

private:
    std::size_t m_maxFrameSize;
    unsigned char m_header[kFrameHeaderSize] = {};
    std::size_t m_headerBytes = 0;
    bool m_inPayload = false;
    std::size_t m_payloadLength = 0;
    std::string m_payload;
    std::deque<std::string> m_frames;
    bool m_failed = false;
    std::uint64_t m_rejectedLength = 0;
};

} // namespace StandinNet
