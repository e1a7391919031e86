#pragma once

#include <Mediafen/DrawFun.h>
#include <Mediafen/Sharp.h>
#include <Mediafen/engine/Compositor.h>
#include <Mediafen/engine/Frame.h>
#include <Mediafen/engine/Wire.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace lwmedia {
class ClientMessage;
class Control;
} // namespace lwmedia

namespace Mediafen {
namespace engine {

class CVideoSink;

// How long the libraries wait. Tests shorten them; any thread.
struct Timings {
    int retryMs = 2000;   // between attempts to (re)open a live stream or a stored span
    int silenceMs = 5000; // a stream that sends nothing this long is broken
    int connectMs = 5000; // for a connection and the peer's first answer
};
MEDIAFEN_API void SetTimings(const Timings& timings);
MEDIAFEN_API Timings GetTimings();

struct PictureEvent {
    int width = 0; // the picture's own size
    int height = 0;
    std::int64_t osdMs = -1;
    bool firstOfConnection = false;
    bool shown = false; // composed and handed to the window
};

// What a stream reports; called on its thread, never after Stop returns.
class MEDIAFEN_API IStreamListener {
public:
    virtual ~IStreamListener();
    virtual void OnStreamOpened(int width, int height, int fps);
    // It could not be opened, or broke; a live stream tries again after retryMs.
    virtual void OnStreamFailed(const ErrorPair& error);
    // The recorder is still storing the span; tried again after retryMs.
    virtual void OnStreamStoring();
    // The peer ended it; no error: the span is over.
    virtual void OnStreamEnded(const ErrorPair& error);
    // Every unit as it came (writers).
    virtual void OnStreamUnit(const std::string& data, bool key, std::int64_t osdMs);
    virtual void OnStreamPicture(const PictureEvent& event);
};

// One request to a peer: where, and the Open to send (credentials are
// filled in from the endpoint).
struct StreamAttempt {
    MediaEndpoint endpoint;
    std::shared_ptr<const lwmedia::ClientMessage> open;
};

// One media stream on a thread of its own: opens it (trying the attempts in
// order), receives and decodes its units, composes each picture for the
// window (crop, scale, shapes, draw callback) and hands it over, presenting
// reverse groups newest first at their pace. Live streams reopen after
// failures. Nothing here waits for a peer on the caller's thread.
class MEDIAFEN_API CStreamPlayer {
public:
    enum class Mode { Live, Playback, Download };

    struct Config {
        Mode mode = Mode::Live;
        std::vector<StreamAttempt> attempts;
        std::shared_ptr<CVideoSink> sink; // null: nothing shown
        long port = -1;                   // passed to the draw callback
        bool decode = true;
    };

    CStreamPlayer(Config config, IStreamListener* listener);
    ~CStreamPlayer(); // stops

    CStreamPlayer(const CStreamPlayer&) = delete;
    CStreamPlayer& operator=(const CStreamPlayer&) = delete;

    void Start();
    // After it returns no listener call, draw callback or picture follows.
    // Returns at once even when the thread still waits on a peer.
    void Stop();

    void SetDisplay(bool on);
    bool IsDisplay() const;
    void SetRegion(const DisplayRegion& region);
    void SetShapes(unsigned layer, const std::vector<Sharp>& shapes);
    // Returns when no call of the old callback runs (at once from inside it).
    void SetDrawFun(DrawFun callback, std::intptr_t user);
    // Composes and shows the last picture again, when the window does not
    // show it already as it would be composed now (a draw callback set:
    // always, it may draw something new).
    void Refresh();
    // Drops pictures waiting to be shown.
    void ClearBuffers();

    // Playback: controls to the peer, and the client side of a pause (no
    // pictures shown, silence allowed).
    bool SendControl(const lwmedia::Control& control);
    void SetPaused(bool paused);

    // The picture shown last (a new reference) and its time; null when none.
    FramePtr ShownPicture(std::int64_t* osdMs = nullptr) const;
    bool PictureSize(int& width, int& height) const;
    std::int64_t ShownOsdMs() const;
    long Port() const;
    // The most bytes of decoded reverse pictures it held at one time (those
    // waiting to be shown and the group being received).
    std::size_t PeakHeldBytes() const;
    // How many compositions it handed to the window.
    std::size_t Compositions() const;

    struct Shared;

private:
    std::shared_ptr<Shared> m_shared;
};

} // namespace engine
} // namespace Mediafen
