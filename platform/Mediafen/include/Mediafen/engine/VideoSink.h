#pragma once

// The rendering libraries' shared engine (Livewell, Rewindle and Mediafen
// itself); not for the console.

#include <Mediafen/Mediafen.h>

#include <QImage>
#include <QSize>

#include <cstdint>
#include <memory>
#include <mutex>

class QWidget;

namespace Mediafen {
namespace engine {

class CVideoSurface;

// The picture shown in one window, handed from a decoding thread to the
// window's GUI thread. Holds no pointer the decoding side could follow into
// a destroyed window: the window's surface detaches itself when it dies.
class MEDIAFEN_API CVideoSink {
public:
    CVideoSink();
    ~CVideoSink();

    // The window's size in device pixels as the GUI thread saw it last, and
    // its pixel ratio; an empty size once the window is gone.
    QSize WindowPixels() const;
    qreal DevicePixelRatio() const;
    // Bumped on every resize, so a renderer knows to compose again.
    std::uint64_t Generation() const;
    bool IsAttached() const;

    // Any thread: replaces the picture and asks the window to repaint. The
    // stamp (steady clock, ns) travels to the paint hook; 0 for none.
    void Present(const QImage& picture, std::int64_t sendStampNs);
    // Drops the picture (the window paints black while library drawing is on).
    void Clear();

private:
    friend class CVideoSurface;
    mutable std::mutex m_mutex;
    CVideoSurface* m_surface = nullptr;
    QSize m_pixels;
    qreal m_ratio = 1.0;
    std::uint64_t m_generation = 0;
    QImage m_picture;
    std::int64_t m_stamp = 0;
    bool m_updatePending = false;
};

// GUI thread: the sink of a window, created with the window's surface on
// first use; null for a null window.
MEDIAFEN_API std::shared_ptr<CVideoSink> SinkOf(QWidget* window);

// Called on the GUI thread each time a picture is painted into a window for
// the first time, with its send stamp (benchmarks); null removes it.
using PaintHook = void (*)(std::int64_t sendStampNs, std::int64_t paintedNs);
MEDIAFEN_API void SetPaintHook(PaintHook hook);

} // namespace engine
} // namespace Mediafen
