/*
 * Parses a byte stream, in any split, into frames each prefixed with a 32-bit big-endian length.
 * Header bytes collect in m_header until it is complete. Payload bytes then collect in m_payload
 * up to the announced length, and finished frames queue in m_frames for PopFrame in the order they
 * completed. An announced length over the limit puts the decoder in a failed state that stops all
 * parsing until Reset. EncodeHeader and Encode write the same layout for the sending side.
 */
#include "StandinNet/FrameDecoder.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace StandinNet {

CFrameDecoder::CFrameDecoder(std::size_t maxFrameSize)
{
    SetMaxFrameSize(maxFrameSize);
}

void CFrameDecoder::SetMaxFrameSize(std::size_t maxFrameSize)
{
    // The header cannot announce more than 32 bits.
    m_maxFrameSize = std::min<std::size_t>(maxFrameSize, std::numeric_limits<std::uint32_t>::max());
}

void CFrameDecoder::Reset()
{
    m_headerBytes = 0;
    m_inPayload = false;
    m_payloadLength = 0;
    m_payload.clear();
    m_frames.clear();
    m_failed = false;
    m_rejectedLength = 0;
}

bool CFrameDecoder::Feed(const void* data, std::size_t size)
{
    const auto* bytes = static_cast<const unsigned char*>(data);
    while (!m_failed && size > 0) {
        if (!m_inPayload) {
            // Takes only what the header still lacks; a chunk that ends inside the header leaves
            // it partly filled for the next Feed.
            const std::size_t take = std::min(size, kFrameHeaderSize - m_headerBytes);
            std::copy(bytes, bytes + take, m_header + m_headerBytes);
            m_headerBytes += take;
            bytes += take;
            size -= take;
            if (m_headerBytes < kFrameHeaderSize)
                break;
            // For example, the bytes 00 00 01 02 give a length of 258.
            const std::uint32_t length = (std::uint32_t(m_header[0]) << 24) | (std::uint32_t(m_header[1]) << 16)
                | (std::uint32_t(m_header[2]) << 8) | std::uint32_t(m_header[3]);
            m_headerBytes = 0;
            // The rest of this chunk is dropped, but frames completed earlier in the same call
            // stay queued.
            if (length > m_maxFrameSize) {
                m_failed = true;
                m_rejectedLength = length;
                break;
            }
            m_payloadLength = length;
            m_payload.clear();
            m_inPayload = true;
        }
        // A zero length takes nothing and queues an empty frame at once, even when the header used
        // up the whole chunk.
        const std::size_t take = std::min(size, m_payloadLength - m_payload.size());
        m_payload.append(reinterpret_cast<const char*>(bytes), take);
        bytes += take;
        size -= take;
        if (m_payload.size() == m_payloadLength) {
            m_frames.push_back(std::move(m_payload));
            // The moved-from string is reset so that the next frame starts from a known empty
            // buffer.
            m_payload = std::string();
            m_inPayload = false;
        }
    }
    // Stays false on every later call until Reset, even when nothing is parsed.
    return !m_failed;
}

bool CFrameDecoder::PopFrame(std::string& frame)
{
    if (m_frames.empty())
        return false;
    frame = std::move(m_frames.front());
    m_frames.pop_front();
    return true;
}

void CFrameDecoder::EncodeHeader(std::uint32_t length, unsigned char header[kFrameHeaderSize])
{
    header[0] = static_cast<unsigned char>(length >> 24);
    header[1] = static_cast<unsigned char>(length >> 16);
    header[2] = static_cast<unsigned char>(length >> 8);
    header[3] = static_cast<unsigned char>(length);
}

std::string CFrameDecoder::Encode(const std::string& payload)
{
    // Throws rather than let the 32-bit length wrap.
    if (payload.size() > std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("frame payload over 4 GiB");
    unsigned char header[kFrameHeaderSize];
    EncodeHeader(static_cast<std::uint32_t>(payload.size()), header);
    std::string out(reinterpret_cast<const char*>(header), kFrameHeaderSize);
    out += payload;
    return out;
}

} // namespace StandinNet
