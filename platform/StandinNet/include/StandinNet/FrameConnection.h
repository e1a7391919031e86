#pragma once

#include "StandinNet/Export.h"
#include "StandinNet/FrameDecoder.h"
#include "StandinNet/Result.h"

#include <atomic>
#include <cstddef>
#include <mutex>
#include <string>

namespace StandinNet {

// One TCP connection carrying frames, on either side.
// Sends are serialised by a mutex, so a reader thread and any number of
// writers may share the connection; receives are serialised by another.
// Close() may be called from any thread: it wakes blocked sends and
// receives, which then report Closed. The descriptor itself is released only
// by the destructor, so no thread can ever act on a reused descriptor.
class STANDINNET_API CFrameConnection {
public:
    // Takes ownership of a connected stream socket.
    explicit CFrameConnection(int fd, std::size_t maxFrameSize = kDefaultMaxFrameSize);
    ~CFrameConnection();

    CFrameConnection(const CFrameConnection&) = delete;
    CFrameConnection& operator=(const CFrameConnection&) = delete;

    // Sends the whole frame or fails. TooLarge (connection kept) when the
    // payload is over the maximum. A send that fails or times out closes the
    // connection: part of the frame may be on the wire already.
    EResult SendFrame(const void* data, std::size_t size);
    EResult SendFrame(const std::string& payload) { return SendFrame(payload.data(), payload.size()); }

    // Waits up to timeoutMs (negative: without limit) for one whole frame.
    // Frames that arrived before the peer closed are delivered first.
    // TooLarge when the peer announces a frame over the maximum; that
    // closes the connection.
    EResult ReceiveFrame(std::string& payload, int timeoutMs);

    void Close();
    bool IsOpen() const { return !m_closed.load(); }
    // True once the peer has closed its side or the connection failed;
    // reads nothing, so frames still waiting are left for ReceiveFrame.
    bool PeerHungUp() const;

    // Applies to frames not yet begun, in both directions.
    void SetMaxFrameSize(std::size_t maxFrameSize);
    std::size_t MaxFrameSize() const { return m_maxFrameSize.load(); }

    // Bound on how long a send waits for a peer that does not read.
    void SetSendTimeout(int timeoutMs) { m_sendTimeoutMs.store(timeoutMs); }
    int SendTimeout() const { return m_sendTimeoutMs.load(); }

    // What went wrong last (empty while nothing did), for logs.
    std::string LastErrorText() const;

private:
    EResult Fail(EResult result, const std::string& text);

    const int m_fd;
    std::atomic<bool> m_closed{false};
    std::atomic<std::size_t> m_maxFrameSize;
    std::atomic<int> m_sendTimeoutMs{10000};
    std::mutex m_sendMutex;
    std::mutex m_receiveMutex;
    CFrameDecoder m_decoder;
    std::string m_readBuffer;
    mutable std::mutex m_errorMutex;
    std::string m_lastError;
};

} // namespace StandinNet
