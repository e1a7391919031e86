#include <Mediafen/engine/Compositor.h>

#include <QPainter>

#include "AvLib.h"

#include <Plinth/HandOff.h>

#include <algorithm>
#include <cmath>
#include <new>

namespace Mediafen {
namespace engine {

bool DisplayRegion::IsWhole() const
{
    const bool allMinusOne = left == -1 && top == -1 && right == -1 && bottom == -1;
    const bool allZero = left == 0 && top == 0 && right == 0 && bottom == 0;
    return allMinusOne || allZero || right == left || bottom == top;
}

bool DisplayRegion::IsValid() const
{
    if (left == -1 && top == -1 && right == -1 && bottom == -1)
        return true;
    for (float v : {left, top, right, bottom})
        if (!(v >= 0.0f && v <= 1.0f)) // also refuses NaN
            return false;
    return left <= right && top <= bottom;
}

struct CCompositor::Impl {
    // Scaling in YUV first, then the unscaled conversion to RGB: cheaper
    // than scaling while converting, for the same picture.
    SwsContext* resize = nullptr;
    SwsContext* convert = nullptr;
    FramePtr middle;
    // Composed pictures are reused once the window has let go of them.
    std::vector<QImage> pool;

    ~Impl()
    {
        // Contexts exist only once FFmpeg is loaded.
        if (resize)
            Av().sws_freeContext(resize);
        if (convert)
            Av().sws_freeContext(convert);
    }

    // A picture of that size nobody else holds, kept in the pool.
    QImage* Take(int width, int height)
    {
        for (QImage& image : pool)
            if (image.width() == width && image.height() == height && image.isDetached()) {
                // The window painted it before letting go (CVideoSurface::Paint).
                Plinth::HandOffAcquire(image.constBits());
                return &image;
            }
        if (pool.size() >= 3)
            pool.erase(pool.begin());
        // The scaler writes whole vector blocks, past the last row's end for
        // widths that are no multiple of its block: the memory has room
        // behind the picture.
        constexpr std::size_t kScalerSlack = 64;
        const int bytesPerLine = width * 4;
        auto* bytes = new (std::nothrow)
            uchar[static_cast<std::size_t>(bytesPerLine) * static_cast<std::size_t>(height) + kScalerSlack];
        if (!bytes)
            return nullptr;
        pool.emplace_back(
            bytes, width, height, bytesPerLine, QImage::Format_RGB32,
            [](void* data) {
                // Freed by the last holder; the window's painting came first.
                Plinth::HandOffAcquire(data);
                delete[] static_cast<uchar*>(data);
            },
            bytes);
        return pool.back().isNull() ? nullptr : &pool.back();
    }

    QImage Scale(const AVFrame* picture, int x, int y, int w, int h, int outW, int outH,
                 const std::function<void(QImage&)>& overlay)
    {
        const AVPixelFormat format = static_cast<AVPixelFormat>(picture->format);
        const AVPixFmtDescriptor* desc = Av().av_pix_fmt_desc_get(format);
        if (!desc || w <= 0 || h <= 0 || outW <= 0 || outH <= 0)
            return QImage();
        // The crop: each plane's pointer moved to the region's corner.
        const std::uint8_t* planes[4] = {};
        int strides[4] = {};
        for (int p = 0; p < 4 && picture->data[p]; ++p) {
            const bool chroma = (p == 1 || p == 2) && !(desc->flags & AV_PIX_FMT_FLAG_RGB);
            const int px = chroma ? (x >> desc->log2_chroma_w) : x;
            const int py = chroma ? (y >> desc->log2_chroma_h) : y;
            int step = 1;
            if (desc->nb_components > p && desc->comp[p].step > 0)
                step = desc->comp[p].step;
            planes[p] = picture->data[p] + static_cast<std::ptrdiff_t>(py) * picture->linesize[p] + px * step;
            strides[p] = picture->linesize[p];
        }
        const bool scaled = w != outW || h != outH || format != AV_PIX_FMT_YUV420P;
        if (scaled) {
            if (!middle || middle->width != outW || middle->height != outH) {
                middle = AllocFrame();
                if (!middle)
                    return QImage();
                middle->format = AV_PIX_FMT_YUV420P;
                middle->width = outW;
                middle->height = outH;
                if (Av().av_frame_get_buffer(middle.get(), 0) < 0) {
                    middle.reset();
                    return QImage();
                }
            }
            // Shrinking averages the pixels it drops (area); growing interpolates.
            const int filter = outW < w || outH < h ? SWS_AREA : SWS_FAST_BILINEAR;
            resize = Av().sws_getCachedContext(resize, w, h, format, outW, outH, AV_PIX_FMT_YUV420P, filter, nullptr,
                                          nullptr, nullptr);
            if (!resize || Av().sws_scale(resize, planes, strides, 0, h, middle->data, middle->linesize) <= 0)
                return QImage();
            for (int p = 0; p < 3; ++p) {
                planes[p] = middle->data[p];
                strides[p] = middle->linesize[p];
            }
        }
        convert = Av().sws_getCachedContext(convert, outW, outH, AV_PIX_FMT_YUV420P, outW, outH, AV_PIX_FMT_BGRA,
                                       SWS_FAST_BILINEAR, nullptr, nullptr, nullptr);
        QImage* image = Take(outW, outH);
        if (!convert || !image)
            return QImage();
        std::uint8_t* out[4] = {image->bits(), nullptr, nullptr, nullptr};
        const int outStrides[4] = {static_cast<int>(image->bytesPerLine()), 0, 0, 0};
        if (Av().sws_scale(convert, planes, strides, 0, outH, out, outStrides) <= 0)
            return QImage();
        if (overlay)
            overlay(*image);
        return *image; // shared: the pool reuses it once the window let go of it
    }
};

CCompositor::CCompositor() : m_impl(std::make_unique<Impl>()) {}
CCompositor::~CCompositor() = default;

QImage CCompositor::Compose(const AVFrame* picture, const QSize& windowPixels, const DisplayRegion& region,
                            const std::function<void(QImage&)>& overlay)
{
    if (!picture || windowPixels.width() <= 0 || windowPixels.height() <= 0)
        return QImage();
    const int width = picture->width;
    const int height = picture->height;
    int x = 0;
    int y = 0;
    int w = width;
    int h = height;
    if (!region.IsWhole() && region.IsValid()) {
        // Even corners keep the chroma planes aligned with the luma plane.
        x = std::min(width - 2, static_cast<int>(std::floor(region.left * width))) & ~1;
        y = std::min(height - 2, static_cast<int>(std::floor(region.top * height))) & ~1;
        const int x1 = std::min(width, static_cast<int>(std::ceil(region.right * width)));
        const int y1 = std::min(height, static_cast<int>(std::ceil(region.bottom * height)));
        x = std::max(0, x);
        y = std::max(0, y);
        w = std::max(2, x1 - x);
        h = std::max(2, y1 - y);
        w = std::min(w, width - x);
        h = std::min(h, height - y);
    }
    return m_impl->Scale(picture, x, y, w, h, windowPixels.width(), windowPixels.height(), overlay);
}

void CCompositor::DrawOver(QImage& image, const std::vector<Sharp>& shapes, DrawFun callback, std::intptr_t user,
                           long port)
{
    if (image.isNull() || (shapes.empty() && !callback))
        return;
    QPainter painter(&image);
    for (const Sharp& shape : shapes) {
        if (shape.type != 1 || shape.points.size() < 2)
            continue;
        const QColor color(static_cast<int>(shape.color & 0xff), static_cast<int>((shape.color >> 8) & 0xff),
                           static_cast<int>((shape.color >> 16) & 0xff));
        // The outline runs through both corners.
        const QRect corners = QRect(shape.points[0], shape.points[1]).normalized();
        const QRect rect(corners.topLeft(), QSize(corners.width() - 1, corners.height() - 1));
        painter.setPen(QPen(color, 1));
        painter.setBrush(shape.flag ? QBrush(color) : QBrush(Qt::NoBrush));
        painter.drawRect(rect);
    }
    if (callback) {
        painter.save();
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::NoBrush);
        callback(port, &painter, user);
        painter.restore();
    }
}

QImage CCompositor::ToImage(const AVFrame* picture)
{
    if (!picture)
        return QImage();
    return m_impl->Scale(picture, 0, 0, picture->width, picture->height, picture->width, picture->height, nullptr)
        .copy(); // the caller's own
}

} // namespace engine
} // namespace Mediafen
