#pragma once

#include <Mediafen/DrawFun.h>
#include <Mediafen/Sharp.h>
#include <Mediafen/engine/Frame.h>

#include <QImage>
#include <QSize>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Mediafen {
namespace engine {

// The part of the picture to show, as fractions of its width and height.
struct DisplayRegion {
    float left = -1;
    float top = -1;
    float right = -1;
    float bottom = -1;

    // (-1,-1,-1,-1), (0,0,0,0) and empty regions show all.
    bool IsWhole() const;
    // False for values outside 0..1 or an inverted region (the whole-picture
    // forms are valid).
    bool IsValid() const;
};

// Composes one picture for one window: the region cropped, scaled to the
// window's pixels (libswscale), the shapes drawn, then the draw callback
// with a painter in window pixels. Not thread-safe; one per stream.
class MEDIAFEN_API CCompositor {
public:
    CCompositor();
    ~CCompositor();

    CCompositor(const CCompositor&) = delete;
    CCompositor& operator=(const CCompositor&) = delete;

    // A null image when the window has no size or the picture cannot be
    // converted. The overlay draws on the picture before it is handed out
    // (pictures are reused once nobody holds them).
    QImage Compose(const AVFrame* picture, const QSize& windowPixels, const DisplayRegion& region,
                   const std::function<void(QImage&)>& overlay = {});
    // Shapes, then the callback (when set), over a composed image.
    static void DrawOver(QImage& image, const std::vector<Sharp>& shapes, DrawFun callback, std::intptr_t user,
                         long port);
    // The picture at its own size (for snapshots); null on failure.
    QImage ToImage(const AVFrame* picture);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace engine
} // namespace Mediafen
