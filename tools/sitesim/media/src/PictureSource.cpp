/*
 * Makes a camera's synthetic pictures and fills YUV 4:2:0 frames with them. A still scene of a
 * lane leaving a car park is drawn once into m_background. Vehicles arrive, wait at the stop line
 * and drive off, taken from the shared traffic or made up one per cycle. m_base keeps the YUV of
 * the scene with its name and clock texts. Each Draw restores the canvas where the last picture
 * drew, draws vehicles, copies m_base into the frame and converts only the changed area, so
 * m_dirty links one call to the next.
 */
#include "sitesim/media/PictureSource.h"

#include "sitesim/pictures/PictureMaker.h"
#include "sitesim/pictures/Traffic.h"
#include "sitesim/pictures/VehicleDrawing.h"

#include <QFont>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPolygonF>

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/pixfmt.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace sitesim {

namespace {

// Mixes three 32-bit values into one with multiplies, xors and shifts; equal inputs always give
// equal results, which keeps a camera's parked vehicle and each cycle's made-up plate the same
// from picture to picture.
std::uint32_t Hash(std::uint32_t a, std::uint32_t b, std::uint32_t c)
{
    std::uint32_t h = a * 0x9e3779b1u ^ b * 0x85ebca77u ^ c * 0xc2b2ae3du;
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    return h;
}

// A vehicle drives up the lane, waits at the stop line and drives on out of
// the picture; without the site's traffic, one per cycle.
constexpr std::int64_t kArriveMs = CTraffic::kArriveMs;
constexpr std::int64_t kWaitMs = CTraffic::kWaitMs;
// The leaving phase lasts kCycleMs - kArriveMs - kWaitMs, which DrawPassingVehicle uses to spread
// the drive out of the picture.
constexpr std::int64_t kCycleMs = kArriveMs + kWaitMs + CTraffic::kLeaveMs;
// A vehicle's width on the lane, and the width its drawing is made at.
constexpr double kVehicleOfLane = 0.55;
// Drawings are scaled by 2 * HalfLane * kVehicleOfLane / kDrawnWidth: with a half lane of 100 px a
// vehicle is 110 px wide, a scale of 1/3.
constexpr double kDrawnWidth = 330;

const QColor kSky(0xc4, 0xd6, 0xe6);
const QColor kGround(0x86, 0x8a, 0x83);
const QColor kAsphaltFar(0x4a, 0x4e, 0x53);
const QColor kAsphaltNear(0x6b, 0x6f, 0x74);
const QColor kMarking(0xe8, 0xe8, 0xe0);

// Three plane pointers and their strides, pointing into m_base or into an AVFrame.
struct Planes {
    std::uint8_t* data[3];
    int stride[3];
};

// A picture's planes kept in one buffer of the right size.
Planes PlanesOf(std::vector<std::uint8_t>& buffer, int width, int height)
{
    // Chroma sizes round up: a 5x3 picture has 3x2 chroma planes and a 15 + 2 * 6 = 27 byte
    // buffer, with strides equal to the plane widths.
    const int chromaWidth = (width + 1) / 2;
    const int chromaHeight = (height + 1) / 2;
    // Resizing to the size the buffer already has keeps its contents, so m_base holds its picture
    // across calls.
    buffer.resize(static_cast<std::size_t>(width) * height + 2 * static_cast<std::size_t>(chromaWidth) * chromaHeight);
    std::uint8_t* y = buffer.data();
    std::uint8_t* u = y + static_cast<std::size_t>(width) * height;
    std::uint8_t* v = u + static_cast<std::size_t>(chromaWidth) * chromaHeight;
    return Planes{{y, u, v}, {width, chromaWidth, chromaWidth}};
}

// The area (corners even) of an RGB picture into the planes of a YUV 4:2:0
// picture of its size, a tile at a time: one small scaler context serves
// every area, and the conversion runs in FFmpeg's optimised code.
void ToYuv(SwsContext* tiles, const QSize& tile, const QImage& image, const QRect& area, const Planes& out)
{
    // Tiles that would run past the image are moved back to end at its edge, overlapping the tile
    // before: at width 100 with 64-wide tiles, left 64 becomes x 36, covering 36 to 99.
    const int lastX = image.width() - tile.width();
    const int lastY = image.height() - tile.height();
    for (int top = area.top(); top <= area.bottom(); top += tile.height()) {
        // Rounding down to even keeps each tile's chroma rows at y / 2.
        const int y = std::min(top, lastY) & ~1;
        for (int left = area.left(); left <= area.right(); left += tile.width()) {
            const int x = std::min(left, lastX) & ~1;
            // RGB32 has 4 bytes a pixel, hence x * 4 into the scan line.
            const std::uint8_t* source[] = {image.constScanLine(y) + static_cast<std::ptrdiff_t>(x) * 4};
            const int sourceStride[] = {static_cast<int>(image.bytesPerLine())};
            std::uint8_t* const target[] = {out.data[0] + static_cast<std::ptrdiff_t>(y) * out.stride[0] + x,
                                            out.data[1] + static_cast<std::ptrdiff_t>(y / 2) * out.stride[1] + x / 2,
                                            out.data[2] + static_cast<std::ptrdiff_t>(y / 2) * out.stride[2] + x / 2};
            // Each call converts one whole tile, so more than the area can be rewritten, never
            // less within the image.
            sws_scale(tiles, source, sourceStride, 0, tile.height(), target, out.stride);
        }
    }
}

// The rectangle grown to even corners, inside `bounds`.
QRect Even(const QRect& area, const QRect& bounds)
{
    // An area wholly outside bounds gives an empty rectangle, which Draw skips.
    const QRect inside = area & bounds;
    if (inside.isEmpty())
        return QRect();
    const int left = inside.left() & ~1;
    const int top = inside.top() & ~1;
    // Left and top round down to even and right and bottom up to odd, so width and height come out
    // even: (3,5)-(10,8) becomes (2,4)-(11,9), then is clipped to bounds.
    return QRect(QPoint(left, top), QPoint(inside.right() | 1, inside.bottom() | 1)) & bounds;
}

} // namespace

CPictureSource::CPictureSource(int cameraId, const std::string& cameraName, int width, int height,
                               std::shared_ptr<const CTraffic> traffic)
    : m_cameraId(cameraId), m_traffic(std::move(traffic)), m_width(width), m_height(height), m_name(cameraName)
{
    m_laneTop = 0.30 * height;
    m_stopLine = 0.80 * height;
    // Nearer vehicles are drawn larger: the one leaving goes on until its roof
    // is below the picture.
    m_laneEnd = height;
    // Grows the lane end in steps of 5% of the height until a vehicle whose bottom is there, at
    // the size DrawPassingVehicle would give it, has its top at least 2 px below the picture,
    // stopping at 12 heights.
    while (m_laneEnd < 12.0 * height &&
           m_laneEnd - kVehicleHeight * 2 * kVehicleOfLane * HalfLane(m_laneEnd) / kDrawnWidth < height + 2)
        m_laneEnd += 0.05 * height;
    DrawBackground();
    m_canvas = m_background.copy();
    // The encoder takes even sizes only.
    m_tile = QSize(std::min(64, width & ~1), std::min(64, height & ~1));
    // Point sampling; when this returns null, Draw does nothing.
    m_tiles = sws_getContext(m_tile.width(), m_tile.height(), AV_PIX_FMT_RGB32, m_tile.width(), m_tile.height(),
                             AV_PIX_FMT_YUV420P, SWS_POINT, nullptr, nullptr, nullptr);
    // Text is rendered only under a QGuiApplication, which QFont and QFontMetrics need; without
    // one, pictures carry no name or clock.
    m_fonts = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
    if (m_fonts) {
        m_nameText = RenderText(QString::fromStdString(m_name));
        QPainter painter(&m_canvas);
        painter.drawImage(2, 2, m_nameText);
    }
    // m_base starts as the whole canvas, scene and name, converted.
    if (m_tiles)
        ToYuv(m_tiles, m_tile, m_canvas, m_canvas.rect(), PlanesOf(m_base, width, height));
}

CPictureSource::~CPictureSource()
{
    sws_freeContext(m_tiles);
}

// Grows linearly down the picture from 0.08 of the width at the lane top to 0.375 at the bottom,
// and on past it: at width 640, 51.2 px at the top and 240 px at the bottom.
double CPictureSource::HalfLane(double y) const
{
    return m_width * (0.08 + 0.295 * (y - m_laneTop) / (m_height - m_laneTop));
}

void CPictureSource::DrawBackground()
{
    const double w = m_width;
    const double h = m_height;
    m_background = QImage(m_width, m_height, QImage::Format_RGB32);
    QPainter painter(&m_background);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // Sky, and the car park's building with a row of windows and the opening
    // the lane comes out of.
    painter.fillRect(QRectF(0, 0, w, 0.13 * h), kSky);
    painter.fillRect(QRectF(0, 0.12 * h, w, m_laneTop - 0.12 * h), QColor(0xb9, 0xb3, 0xa7));
    painter.fillRect(QRectF(0, 0.12 * h, w, 0.015 * h), QColor(0x8e, 0x88, 0x7d));
    painter.setBrush(QColor(0x55, 0x63, 0x70));
    for (int i = 0; i < 10; ++i)
        painter.drawRect(QRectF((i + 0.2) * w / 10, 0.165 * h, 0.6 * w / 10, 0.06 * h));
    const double opening = HalfLane(m_laneTop) * 1.25;
    painter.setBrush(QColor(0x2b, 0x2f, 0x33));
    painter.drawRect(QRectF(w / 2 - opening, 0.2 * h, 2 * opening, m_laneTop - 0.2 * h));
    painter.fillRect(QRectF(0, m_laneTop, w, h - m_laneTop), kGround);

    // The lane, its kerbs, its dashed edges and the stop line.
    const auto edge = [&](double y, double side) { return QPointF(w / 2 + side * HalfLane(y), y); };
    QLinearGradient asphalt(0, m_laneTop, 0, h);
    asphalt.setColorAt(0, kAsphaltFar);
    asphalt.setColorAt(1, kAsphaltNear);
    painter.setBrush(asphalt);
    // The lane is a trapezoid between the two lane edges from its top to the picture's bottom.
    painter.drawPolygon(QPolygonF({edge(m_laneTop, -1), edge(m_laneTop, 1), edge(h, 1), edge(h, -1)}));
    painter.setBrush(QColor(0xcf, 0xcf, 0xc6));
    for (const double side : {-1.0, 1.0}) {
        // Kerbs run from each lane edge out to 1.06 half lanes.
        const double out = side * 1.06;
        painter.drawPolygon(QPolygonF({edge(m_laneTop, side), edge(m_laneTop, out), edge(h, out), edge(h, side)}));
    }
    painter.setBrush(kMarking);
    // Dash positions grow geometrically, so dashes spread apart and lengthen towards the viewer: v
    // runs 0.02, 0.069, 0.14, 0.243, 0.392, 0.609, 0.923, seven dashes a side.
    for (double v = 0.02; v < 1.0; v = v * 1.45 + 0.04) {
        const double top = m_laneTop + v * (h - m_laneTop);
        const double bottom = std::min(h, top + 0.5 * (v * 0.45 + 0.02) * (h - m_laneTop));
        for (const double side : {-0.86, 0.86}) {
            // The sign of side makes each dash reach inward from 0.86 half lanes to 0.82.
            const double thick = 0.04 * side / std::abs(side);
            painter.drawPolygon(QPolygonF(
                {edge(top, side), edge(top, side - thick), edge(bottom, side - thick), edge(bottom, side)}));
        }
    }
    const double line = 0.022 * h;
    painter.drawPolygon(QPolygonF({edge(m_stopLine, -1), edge(m_stopLine, 1), edge(m_stopLine + line, 1),
                                   edge(m_stopLine + line, -1)}));

    // The barrier beside the stop line, its arm raised, and a parked vehicle.
    const double post = w / 2 + HalfLane(m_stopLine) * 1.12;
    const double unit = 0.012 * w;
    painter.setBrush(QColor(0xd9, 0xa4, 0x1e));
    painter.drawRect(QRectF(post, m_stopLine - 10 * unit, 4 * unit, 10 * unit));
    // Six stripes, alternating colours, stacked above the post make the raised arm.
    for (int i = 0; i < 6; ++i) {
        painter.setBrush(i % 2 ? QColor(0xf2, 0xf2, 0xee) : QColor(0x96, 0x28, 0x22));
        painter.drawRect(QRectF(post + 1.4 * unit, m_stopLine - (10 + 2.5 * (i + 1)) * unit, 1.2 * unit, 2.5 * unit));
    }
    const double parkedBottom = 0.55 * h;
    // The parked vehicle is 1.2 times the size a passing one would have at the same height in the
    // picture.
    const double scale = 1.2 * HalfLane(parkedBottom) * kVehicleOfLane / kDrawnWidth;
    // Seeded by the camera id alone, so every picture of a camera shows the same parked vehicle.
    const std::uint32_t parked = Hash(static_cast<std::uint32_t>(m_cameraId), 0xfeedu, 0);
    painter.save();
    // Its right side, mirror included, ends 1.2 half lanes left of the centre.
    painter.translate(w / 2 - HalfLane(parkedBottom) * 1.2 - (VehicleWidth(parked) + kVehicleMirror) * scale,
                      parkedBottom - kVehicleHeight * scale);
    painter.scale(scale, scale);
    DrawPlate(painter, DrawVehicle(painter, parked), std::string());
    painter.restore();
}

QRectF CPictureSource::DrawPassingVehicle(QPainter& painter, std::int64_t timeMs, std::int64_t stopMs,
                                   const std::string& plate) const
{
    // Time since the vehicle began arriving, its stop being kArriveMs after that.
    const double at = static_cast<double>(timeMs - (stopMs - kArriveMs));
    const double start = m_laneTop + 0.02 * m_height;
    double bottom = 0;
    if (at < kArriveMs) {
        // Quadratic ease-out: halfway through arriving, u is 0.5 and the vehicle has covered 0.75
        // of the way to the stop line.
        const double u = 1 - at / kArriveMs; // slowing down to the stop line
        bottom = start + (m_stopLine - start) * (1 - u * u);
    } else if (at < kArriveMs + kWaitMs) {
        bottom = m_stopLine;
    } else {
        const double u = (at - kArriveMs - kWaitMs) / static_cast<double>(kCycleMs - kArriveMs - kWaitMs);
        // Quadratic ease-in from the stop line to m_laneEnd, beyond the picture's bottom.
        bottom = m_stopLine + (m_laneEnd - m_stopLine) * u * u;
    }
    // The look comes from the plate, so a plate is always drawn as the same vehicle.
    const std::uint32_t look = VehicleLookOf(plate);
    const double half = HalfLane(bottom);
    const double scale = 2 * half * kVehicleOfLane / kDrawnWidth;
    const int width = VehicleWidth(look);
    // Bits of the look give an offset of -30 to 30, or up to 0.12 half lanes either side of the
    // lane's centre.
    const double drift = (static_cast<int>((look >> 12) % 61) - 30) / 30.0 * 0.12 * half;
    const QPointF topLeft(m_width / 2.0 + drift - width * scale / 2, bottom - kVehicleHeight * scale);
    painter.save();
    painter.translate(topLeft);
    painter.scale(scale, scale);
    DrawPlate(painter, sitesim::DrawVehicle(painter, look), plate);
    painter.restore();
    // The rectangle takes in the mirrors on both sides, so Draw's dirty area covers all that was
    // painted.
    return QRectF(topLeft.x() - kVehicleMirror * scale, topLeft.y(), (width + 2 * kVehicleMirror) * scale,
                  kVehicleHeight * scale);
}

QRectF CPictureSource::DrawVehiclesAt(QPainter& painter, std::int64_t timeMs) const
{
    std::vector<CTraffic::Vehicle> vehicles;
    if (m_traffic) {
        vehicles = m_traffic->InView(m_cameraId, timeMs);
    } else {
        // Floor division, so negative times fall in the cycle before: -1 ms is cycle -1, not 0.
        const std::int64_t cycle = timeMs >= 0 ? timeMs / kCycleMs : (timeMs - kCycleMs + 1) / kCycleMs;
        const std::uint32_t n = Hash(static_cast<std::uint32_t>(m_cameraId), static_cast<std::uint32_t>(cycle),
                                     static_cast<std::uint32_t>(cycle >> 32));
        const char letters[] = {static_cast<char>('A' + n % 26), static_cast<char>('A' + (n >> 5) % 26), 0};
        // The stop is kArriveMs after the cycle's start, so the vehicle starts arriving as its
        // cycle starts.
        vehicles.push_back({cycle * kCycleMs + kArriveMs, SitePlate(letters, (n >> 10) % 10000)});
    }
    // The later a vehicle's stop, the farther up the lane: those are drawn first.
    std::sort(vehicles.begin(), vehicles.end(),
              [](const CTraffic::Vehicle& a, const CTraffic::Vehicle& b) { return a.stopMs > b.stopMs; });
    // The union of every vehicle's rectangle; empty when none is in view.
    QRectF covered;
    for (const CTraffic::Vehicle& vehicle : vehicles)
        covered |= DrawPassingVehicle(painter, timeMs, vehicle.stopMs, vehicle.plate);
    return covered;
}

// Makes a white-on-black bold label at a pixel size of a fourteenth of the height, at least 9,
// wide enough for the wider of text and widest.
QImage CPictureSource::RenderText(const QString& text, const QString& widest) const
{
    const int pixelSize = std::max(9, m_height / 14);
    QFont font;
    font.setPixelSize(pixelSize);
    font.setBold(true);
    const QFontMetrics metrics(font);
    const int advance = std::max(metrics.horizontalAdvance(text), metrics.horizontalAdvance(widest));
    // Capped at the picture less 4 px, so a label drawn 2 px in from the edge stays inside; each
    // side is at least 1.
    const int width = std::min(m_width - 4, advance + 8);
    const int height = std::min(m_height - 4, metrics.height() + 4);
    QImage image(std::max(1, width), std::max(1, height), QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(image.rect(), Qt::AlignCenter, text);
    return image;
}

// The frame must hold YUV 4:2:0 planes of this picture's size at least.
void CPictureSource::Draw(std::int64_t timeMs, AVFrame* frame, const PtzView* view)
{
    if (!frame || !m_tiles)
        return;
    // Only what the last picture drew over the still scene is put back.
    for (int y = m_dirty.top(); y <= m_dirty.bottom(); ++y)
        std::memcpy(m_canvas.scanLine(y) + m_dirty.left() * 4, m_background.constScanLine(y) + m_dirty.left() * 4,
                    static_cast<std::size_t>(m_dirty.width()) * 4);
    // The canvas is now the plain scene; the texts are drawn again below.
    m_dirty = QRect();
    QPainter painter(&m_canvas);
    if (m_fonts) {
        // Floor division to whole seconds; the clock label is remade only when the second changes.
        const std::int64_t second = timeMs >= 0 ? timeMs / 1000 : (timeMs - 999) / 1000;
        const bool ticked = second != m_clockSecond;
        if (ticked) {
            m_clockSecond = second;
            const std::time_t t = static_cast<std::time_t>(second);
            std::tm local{};
            localtime_r(&t, &local);
            char text[32];
            std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
            // As wide as the widest time, so that each covers the last.
            m_clockText = RenderText(QString::fromLatin1(text), QStringLiteral("0000-00-00 00:00:00"));
            // Bottom left, but never above 2 px from the top.
            m_clockAt = QPoint(2, std::max(2, m_height - m_clockText.height() - 2));
        }
        painter.drawImage(2, 2, m_nameText);
        painter.drawImage(m_clockAt, m_clockText);
        // The canvas is the still scene with the texts now: the new time
        // goes into the base.
        if (ticked)
            ToYuv(m_tiles, m_tile, m_canvas, Even(QRect(m_clockAt, m_clockText.size()), m_canvas.rect()),
                  PlanesOf(m_base, m_width, m_height));
    }

    // A view at zoom 1 and no pan or tilt draws as if there were none.
    const bool steered = view && (view->zoom != 1.0 || view->y != 0.0 || view->x != 0.0);
    if (steered || (view && view->light)) {
        if (steered) {
            // The head looks at the scene around its centre, magnified by the
            // zoom; the scene repeats round the pan, so a view past its right
            // edge shows its start again.
            painter.fillRect(0, 0, m_width, m_height / 2, kSky);
            painter.fillRect(0, m_height / 2, m_width, m_height - m_height / 2, kAsphaltNear);
            // Zoom below 1 is treated as 1.
            const double zoom = std::max(1.0, view->zoom);
            // Only the pan's fractional part counts: x = 1.25 gives a centre at 0.75 of the width.
            const double centreX = (0.5 + (view->x - std::floor(view->x))) * m_width;
            const double centreY = (0.5 + view->y) * m_height;
            // The scene is drawn a second time one width to the right, so a view near the right
            // edge shows the scene's start there.
            for (const int turn : {0, 1}) {
                painter.resetTransform();
                painter.translate(m_width / 2.0, m_height / 2.0);
                painter.scale(zoom, zoom);
                painter.translate(turn * m_width - centreX, -centreY);
                painter.setRenderHint(QPainter::Antialiasing, false);
                painter.drawImage(0, 0, m_background);
                painter.setRenderHint(QPainter::Antialiasing);
                DrawVehiclesAt(painter, timeMs);
            }
            painter.resetTransform();
        } else {
            painter.setRenderHint(QPainter::Antialiasing);
            DrawVehiclesAt(painter, timeMs);
        }
        if (view->light) {
            painter.setCompositionMode(QPainter::CompositionMode_Plus);
            // Plus adds 25 to each channel, saturating at white, to brighten the whole picture.
            painter.fillRect(m_canvas.rect(), QColor(25, 25, 25));
            painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        }
        // Everything may have changed, so the whole canvas is converted now and restored next
        // time.
        m_dirty = m_canvas.rect();
    } else {
        painter.setRenderHint(QPainter::Antialiasing);
        // Grown by 2 px for antialiased edges and made even for the chroma planes.
        m_dirty = Even(DrawVehiclesAt(painter, timeMs).toAlignedRect().adjusted(-2, -2, 2, 2), m_canvas.rect());
    }
    if (m_fonts) {
        // The texts go over the vehicles so they stay readable.
        painter.drawImage(2, 2, m_nameText);
        painter.drawImage(m_clockAt, m_clockText);
    }
    painter.end();

    // The base picture, and over it what moved.
    const Planes base = PlanesOf(m_base, m_width, m_height);
    const Planes picture{{frame->data[0], frame->data[1], frame->data[2]},
                         {frame->linesize[0], frame->linesize[1], frame->linesize[2]}};
    for (int plane = 0; plane < 3; ++plane) {
        const int rows = plane ? (m_height + 1) / 2 : m_height;
        // Only the picture's own width is copied per row, as the frame's line size can be larger.
        const std::size_t bytes = static_cast<std::size_t>(base.stride[plane]);
        for (int y = 0; y < rows; ++y)
            std::memcpy(picture.data[plane] + static_cast<std::ptrdiff_t>(y) * picture.stride[plane],
                        base.data[plane] + static_cast<std::ptrdiff_t>(y) * base.stride[plane], bytes);
    }
    // The dirty area stays in m_dirty so the next picture can put the scene back there.
    if (!m_dirty.isEmpty())
        ToYuv(m_tiles, m_tile, m_canvas, m_dirty, picture);
}

} // namespace sitesim
