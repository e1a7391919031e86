#include "sitesim/media/PictureSource.h"

#include <QFont>
#include <QGuiApplication>
#include <QPainter>

extern "C" {
#include <libavutil/frame.h>
}

#include <algorithm>
#include <cstring>
#include <ctime>

namespace sitesim {

namespace {

std::uint32_t Hash(std::uint32_t a, std::uint32_t b, std::uint32_t c)
{
    std::uint32_t h = a * 0x9e3779b1u ^ b * 0x85ebca77u ^ c * 0xc2b2ae3du;
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    return h;
}

// Each picture shows the scene this many pixels further on (a camera that pans).
constexpr std::int64_t kPanMsPerPixel = 40;

} // namespace

CPictureSource::CPictureSource(int cameraId, const std::string& cameraName, int width, int height)
    : m_width(width), m_height(height), m_name(cameraName)
{
    // A textured scene of its own per camera, repeating across the width, so
    // the picture can drift through it like a panning camera's.
    m_backgroundY.resize(static_cast<std::size_t>(width) * height);
    const int cell = std::max(4, width / 80);
    const int cellsAcross = std::max(1, width / cell);
    const auto grid = [&](int gx, int gy) {
        return static_cast<int>(Hash(static_cast<std::uint32_t>(cameraId), static_cast<std::uint32_t>(gx % cellsAcross),
                                     static_cast<std::uint32_t>(gy)) %
                                120);
    };
    for (int y = 0; y < height; ++y) {
        const int gy = y / cell;
        const int fy = y % cell;
        for (int x = 0; x < width; ++x) {
            const int gx = x / cell;
            const int fx = x % cell;
            const int top = grid(gx, gy) * (cell - fx) + grid(gx + 1, gy) * fx;
            const int bottom = grid(gx, gy + 1) * (cell - fx) + grid(gx + 1, gy + 1) * fx;
            const int value = (top * (cell - fy) + bottom * fy) / (cell * cell);
            const int grain = static_cast<int>(Hash(7, static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y)) % 9) - 4;
            m_backgroundY[static_cast<std::size_t>(y) * width + x] =
                static_cast<std::uint8_t>(std::max(16, std::min(235, 50 + value + grain)));
        }
    }
    const unsigned hue = static_cast<unsigned>(cameraId) * 2654435761u;
    m_u = static_cast<std::uint8_t>(96 + (hue >> 8) % 64);
    m_v = static_cast<std::uint8_t>(96 + (hue >> 16) % 64);
    m_fonts = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
    if (m_fonts)
        m_nameText = RenderText(QString::fromStdString(m_name));
}

CPictureSource::~CPictureSource() = default;

QImage CPictureSource::RenderText(const QString& text) const
{
    const int pixelSize = std::max(9, m_height / 14);
    QFont font;
    font.setPixelSize(pixelSize);
    font.setBold(true);
    const QFontMetrics metrics(font);
    const int width = std::min(m_width - 4, metrics.horizontalAdvance(text) + 8);
    const int height = std::min(m_height - 4, metrics.height() + 4);
    QImage image(std::max(1, width), std::max(1, height), QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(image.rect(), Qt::AlignCenter, text);
    return image;
}

void CPictureSource::DrawText(AVFrame* frame, const QImage& text, int x, int y)
{
    for (int row = 0; row < text.height() && y + row < m_height; ++row) {
        const QRgb* line = reinterpret_cast<const QRgb*>(text.constScanLine(row));
        std::uint8_t* out = frame->data[0] + static_cast<std::ptrdiff_t>(y + row) * frame->linesize[0];
        for (int col = 0; col < text.width() && x + col < m_width; ++col)
            out[x + col] = static_cast<std::uint8_t>(16 + (qGreen(line[col]) * 219) / 255);
    }
    // Neutral colour under the text box.
    for (int row = y / 2; row < (y + text.height()) / 2 && row < m_height / 2; ++row) {
        std::uint8_t* u = frame->data[1] + static_cast<std::ptrdiff_t>(row) * frame->linesize[1];
        std::uint8_t* v = frame->data[2] + static_cast<std::ptrdiff_t>(row) * frame->linesize[2];
        const int from = x / 2;
        const int to = std::min(m_width / 2, (x + text.width()) / 2);
        if (to > from) {
            std::memset(u + from, 128, static_cast<std::size_t>(to - from));
            std::memset(v + from, 128, static_cast<std::size_t>(to - from));
        }
    }
}

void CPictureSource::Draw(std::int64_t timeMs, AVFrame* frame, const PtzView* view)
{
    const std::int64_t pan = timeMs >= 0 ? timeMs / kPanMsPerPixel : 0;
    int shift = static_cast<int>(pan % m_width);
    const bool steered = view && (view->zoom != 1.0 || view->y != 0.0);
    if (view)
        shift = static_cast<int>((shift + static_cast<std::int64_t>(view->x * m_width)) % m_width);
    if (!steered) {
        for (int y = 0; y < m_height; ++y) {
            std::uint8_t* out = frame->data[0] + static_cast<std::ptrdiff_t>(y) * frame->linesize[0];
            const std::uint8_t* row = m_backgroundY.data() + static_cast<std::size_t>(y) * m_width;
            std::memcpy(out, row + shift, static_cast<std::size_t>(m_width - shift));
            std::memcpy(out + (m_width - shift), row, static_cast<std::size_t>(shift));
        }
    } else {
        // The head looks at the scene around its centre, magnified by the zoom.
        const double zoom = std::max(1.0, view->zoom);
        m_columns.resize(static_cast<std::size_t>(m_width));
        for (int x = 0; x < m_width; ++x) {
            const int source = static_cast<int>(shift + m_width / 2 + (x - m_width / 2) / zoom);
            m_columns[static_cast<std::size_t>(x)] = ((source % m_width) + m_width) % m_width;
        }
        const double centreY = m_height / 2 + view->y * m_height;
        for (int y = 0; y < m_height; ++y) {
            int source = static_cast<int>(centreY + (y - m_height / 2) / zoom);
            source = ((source % m_height) + m_height) % m_height;
            std::uint8_t* out = frame->data[0] + static_cast<std::ptrdiff_t>(y) * frame->linesize[0];
            const std::uint8_t* row = m_backgroundY.data() + static_cast<std::size_t>(source) * m_width;
            for (int x = 0; x < m_width; ++x)
                out[x] = row[m_columns[static_cast<std::size_t>(x)]];
        }
    }
    if (view && view->light) {
        for (int y = 0; y < m_height; ++y) {
            std::uint8_t* out = frame->data[0] + static_cast<std::ptrdiff_t>(y) * frame->linesize[0];
            for (int x = 0; x < m_width; ++x)
                out[x] = static_cast<std::uint8_t>(std::min(235, out[x] + 25));
        }
    }
    for (int y = 0; y < m_height / 2; ++y) {
        std::memset(frame->data[1] + static_cast<std::ptrdiff_t>(y) * frame->linesize[1], m_u,
                    static_cast<std::size_t>(m_width / 2));
        std::memset(frame->data[2] + static_cast<std::ptrdiff_t>(y) * frame->linesize[2], m_v,
                    static_cast<std::size_t>(m_width / 2));
    }

    // A bright bar crossing the picture every four seconds, and a block
    // that climbs with the tenths of the second.
    const int barWidth = std::max(2, m_width / 20);
    const int barX = static_cast<int>(((timeMs % 4000) * m_width) / 4000);
    for (int y = 0; y < m_height; ++y) {
        std::uint8_t* row = frame->data[0] + static_cast<std::ptrdiff_t>(y) * frame->linesize[0];
        for (int x = barX; x < std::min(m_width, barX + barWidth); ++x)
            row[x] = 220;
    }
    const int block = std::max(2, m_height / 12);
    const int blockY = static_cast<int>(((timeMs % 1000) / 100) * (m_height - block) / 9);
    const int blockX = m_width - block - 2;
    for (int y = blockY; y < std::min(m_height, blockY + block); ++y) {
        std::uint8_t* row = frame->data[0] + static_cast<std::ptrdiff_t>(y) * frame->linesize[0];
        for (int x = std::max(0, blockX); x < std::min(m_width, blockX + block); ++x)
            row[x] = 30;
    }

    if (!m_fonts)
        return;
    const std::int64_t second = timeMs >= 0 ? timeMs / 1000 : (timeMs - 999) / 1000;
    if (second != m_clockSecond) {
        m_clockSecond = second;
        const std::time_t t = static_cast<std::time_t>(second);
        std::tm local{};
        localtime_r(&t, &local);
        char text[32];
        std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
        m_clockText = RenderText(QString::fromLatin1(text));
    }
    DrawText(frame, m_nameText, 2, 2);
    DrawText(frame, m_clockText, 2, std::max(2, m_height - m_clockText.height() - 2));
}

} // namespace sitesim
