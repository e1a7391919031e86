#pragma once

#include "sitesim/media/Ptz.h"

#include <QImage>

#include <cstdint>
#include <string>
#include <vector>

struct AVFrame;

namespace sitesim {

// The generated picture of a camera at a moment: a textured scene that
// drifts as a panning camera's would, the camera's name, the date and
// running clock (local time) and a pattern that moves with the time, so the
// same moment always gives the same picture. Without a
// QGuiApplication (fonts need one) the texts are left out.
class CPictureSource {
public:
    CPictureSource(int cameraId, const std::string& cameraName, int width, int height);
    ~CPictureSource();

    CPictureSource(const CPictureSource&) = delete;
    CPictureSource& operator=(const CPictureSource&) = delete;

    int Width() const { return m_width; }
    int Height() const { return m_height; }

    // Draws the moment (ms since 1970) into a YUV 4:2:0 frame of this size;
    // with a view, as the camera's PTZ head looks (panned, tilted, zoomed).
    void Draw(std::int64_t timeMs, AVFrame* frame, const PtzView* view = nullptr);

private:
    void DrawText(AVFrame* frame, const QImage& text, int x, int y);
    QImage RenderText(const QString& text) const;

    int m_width;
    int m_height;
    std::string m_name;
    std::vector<std::uint8_t> m_backgroundY;
    std::uint8_t m_u = 128;
    std::uint8_t m_v = 128;
    QImage m_nameText;
    QImage m_clockText;
    std::int64_t m_clockSecond = -1;
    std::vector<int> m_columns;
    bool m_fonts = false;
};

} // namespace sitesim
