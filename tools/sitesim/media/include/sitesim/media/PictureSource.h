#pragma once

#include "sitesim/media/Ptz.h"

#include <QImage>
#include <QRect>
#include <QSize>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct AVFrame;
struct SwsContext;

class QPainter;

namespace sitesim {

class CTraffic;

// The generated picture of a camera at a moment, as a car-park lane camera
// sees it: the lane in front of the car park's building, with the vehicles
// of the passage pictures driving up to the stop line, waiting and driving
// on; the camera's name, and the date and running clock (local time). With
// the site's traffic, the vehicles are the camera's passages and plate
// recognitions, each at the stop line from its record's time on with its
// plate; without, a vehicle every 8 s. The same moment always gives the
// same picture. Without a QGuiApplication (fonts need one) the texts are
// left out.
class CPictureSource {
public:
    CPictureSource(int cameraId, const std::string& cameraName, int width, int height,
                   std::shared_ptr<const CTraffic> traffic = nullptr);
    ~CPictureSource();

    CPictureSource(const CPictureSource&) = delete;
    CPictureSource& operator=(const CPictureSource&) = delete;

    int Width() const { return m_width; }
    int Height() const { return m_height; }

    // Draws the moment (ms since 1970) into a YUV 4:2:0 frame of this size;
    // with a view, as the camera's PTZ head looks (panned, tilted, zoomed).
    void Draw(std::int64_t timeMs, AVFrame* frame, const PtzView* view = nullptr);

private:
    void DrawBackground();
    // The vehicles in the picture at the moment; answers the area they cover.
    QRectF DrawVehiclesAt(QPainter& painter, std::int64_t timeMs) const;
    // One vehicle that stops at the stop line at `stopMs`.
    QRectF DrawPassingVehicle(QPainter& painter, std::int64_t timeMs, std::int64_t stopMs,
                              const std::string& plate) const;
    double HalfLane(double y) const;
    QImage RenderText(const QString& text, const QString& widest = QString()) const;

    int m_cameraId;
    std::shared_ptr<const CTraffic> m_traffic;
    int m_width;
    int m_height;
    std::string m_name;
    double m_laneTop = 0;  // where the lane leaves the building
    double m_stopLine = 0; // where the vehicles wait
    double m_laneEnd = 0;  // where a vehicle has left the picture
    QImage m_background; // the still scene, drawn once
    QImage m_canvas;     // each picture is drawn here; what changed is converted
    QRect m_dirty;       // what the last picture drew over the still scene
    // The still scene with the texts in YUV 4:2:0, the base of each picture.
    std::vector<std::uint8_t> m_base;
    SwsContext* m_tiles = nullptr; // converts a tile of the canvas
    QSize m_tile;
    QImage m_nameText;
    QImage m_clockText;
    QPoint m_clockAt;
    std::int64_t m_clockSecond = -1;
    bool m_fonts = false;
};

} // namespace sitesim
