#pragma once

#include "StandinNet/Export.h"
#include "StandinNet/Result.h"

#include <functional>
#include <memory>
#include <string>

namespace StandinNet {

class CFrameConnection;

// Reads frames on a thread of its own, for clients whose peer pushes frames
// at any time. Each frame goes to the frame callback, in order. When the
// connection ends (peer closed, error, oversized frame) the disconnect
// callback runs once with the reason and the thread ends. Both callbacks run
// on the reader's thread.
//
// Stop() from another thread returns once no callback runs any more; it must
// not be called while holding a lock the callbacks take. Stop() from inside
// a callback only asks the thread to end after that callback returns. After
// Stop() no disconnect is reported. Stop() leaves the connection open.
class STANDINNET_API CFrameReader {
public:
    using FrameCallback = std::function<void(std::string& frame)>;
    using DisconnectCallback = std::function<void(EResult reason)>;

    CFrameReader(std::shared_ptr<CFrameConnection> connection, FrameCallback onFrame,
                 DisconnectCallback onDisconnect);
    // Stops. Safe on the reader's own thread as well.
    ~CFrameReader();

    CFrameReader(const CFrameReader&) = delete;
    CFrameReader& operator=(const CFrameReader&) = delete;

    // False when already started or no thread could be made.
    bool Start();
    void Stop();
    // True from Start() until the thread has ended or been stopped.
    bool IsRunning() const;

private:
    struct SState;
    std::shared_ptr<SState> m_state;
    struct SThread;
    std::unique_ptr<SThread> m_thread;
};

} // namespace StandinNet
