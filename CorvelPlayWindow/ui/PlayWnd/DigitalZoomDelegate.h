#pragma once

#include <CorvelPlayWindow/ui/PlayWnd/AbstractDrawDelegate.h>

#include <QPointF>
#include <QPointer>
#include <QRect>

#include <mutex>

namespace CorvelPlayWindow {

// Digital zoom over a display window (draw type 1): the operator drags a
// rectangle over the picture; on release the picture is cropped to it, a
// further drag zooms into the region shown, and a drag to the left or
// upwards returns to the whole picture. Regions are fractions of the whole
// picture. The dragged rectangle is drawn on every frame through Draw (on
// the library's thread) and offered as a shape list.
class CDigitalZoomDelegate : public CAbstractDrawDelegate {
    Q_OBJECT

public:
    // A pair of corners; both at (-1, -1) when unset.
    struct PointPair {
        QPointF first{-1, -1};
        QPointF second{-1, -1};
    };

    static constexpr int kMinimumDragPixels = 32;
    // Windows colour value of the rectangle: red 172, green 168, blue 168.
    static constexpr std::uint32_t kRectColor = 0x00A8A8AC;

    explicit CDigitalZoomDelegate(QObject* parent = nullptr);
    ~CDigitalZoomDelegate() override;

    int GetDrawType() override;
    bool StartDraw(QWidget* window) override;
    void StopDraw() override;
    bool IsDrawing() override;
    void OnDrawStarted() override;
    void ResetDraw() override;
    void Draw(long port, QPainter* painter, std::intptr_t user) override;

    PointPair GetZoomRegion() const;
    PointPair GetDragRect() const;

signals:
    void SignalDigitalZoomChanged(bool on);
    void SignalDigitalZoomRegion(float left, float top, float right, float bottom);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The dragged rectangle in window pixels; false when there is none to draw.
    bool DragPixels(QPoint& topLeft, QPoint& bottomRight) const;

    QPointer<QWidget> m_pZoomWindow;
    PointPair m_zoomRegion;
    PointPair m_previousZoomRegion{QPointF(0, 0), QPointF(0, 0)};
    bool m_bDragPressed = false;
    QPointF m_pressPos{0, 0};
    // Shared with Draw on the stream's thread. A std::mutex, which the thread
    // sanitizer sees (QMutex's futex it does not).
    mutable std::mutex m_drawLock;
    QRect m_windowRect;
    PointPair m_dragRect;
};

} // namespace CorvelPlayWindow
