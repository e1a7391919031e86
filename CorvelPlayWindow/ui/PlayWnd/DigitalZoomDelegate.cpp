/*
 * Digital zoom runs as an event filter on the display window plus a paint callback. StartDraw
 * installs the filter and snapshots the window's rect. A press records where the drag starts and
 * saves the current region. Moves turn the drag into fractions of the window, map them into the
 * region currently shown, and emit the rectangle to draw. A release commits, clears or restores
 * the region. Draw runs on the stream's thread and reads the window rect and drag rect under
 * m_drawLock. The GUI-thread handlers write those under the same lock and emit signals only after
 * releasing it.
 */
#include <CorvelPlayWindow/ui/PlayWnd/DigitalZoomDelegate.h>

#include <CorvelGUIToolkit/SkinPicture.h>

#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include <algorithm>

namespace CorvelPlayWindow {

namespace {

// Fractions times sizes are not exact: a drag of exactly 32 pixels must not
// count as more.
constexpr double kPixelSlack = 1e-6;

bool IsUnset(const QPointF& point)
{
    // Compares exactly with the -1 markers that PointPair sets by default.
    return point.x() == -1 && point.y() == -1;
}

QCursor ZoomCursor()
{
    const QPixmap picture = CorvelGUIToolkit::SkinPixmap(QStringLiteral(":/Tessel/PTZ/Images/Public/Component/PTZ/EZoom.png"));
    // Hotspot at (11, 11) of the picture; a cross cursor is used when the picture cannot be
    // loaded.
    return picture.isNull() ? QCursor(Qt::CrossCursor) : QCursor(picture, 11, 11);
}

} // namespace

CDigitalZoomDelegate::CDigitalZoomDelegate(QObject* parent) : CAbstractDrawDelegate(parent)
{
    // Both pairs start unset, so Draw has nothing to paint yet.
    ResetDraw();
}

CDigitalZoomDelegate::~CDigitalZoomDelegate() = default;

int CDigitalZoomDelegate::GetDrawType()
{
    return 1;
}

bool CDigitalZoomDelegate::StartDraw(QWidget* window)
{
    if (!window)
        return false;
    // Moving to another window first removes the filter from the old one.
    if (m_pZoomWindow && m_pZoomWindow != window)
        m_pZoomWindow->removeEventFilter(this);
    m_pZoomWindow = window;
    {
        std::lock_guard<std::mutex> lock(m_drawLock);
        // Taken under the lock because Draw reads it on the stream's thread.
        m_windowRect = window->rect();
    }
    window->installEventFilter(this);
    emit SignalDigitalZoomChanged(true);
    return true;
}

void CDigitalZoomDelegate::StopDraw()
{
    // Does nothing when not drawing, so the off signals are not emitted twice.
    if (!IsDrawing())
        return;
    m_pZoomWindow->setCursor(Qt::ArrowCursor);
    m_pZoomWindow->removeEventFilter(this);
    m_pZoomWindow = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_drawLock);
        m_windowRect = QRect();
    }
    // All -1, the same values an unset PointPair holds.
    emit SignalDigitalZoomRegion(-1, -1, -1, -1);
    emit SignalDigitalZoomChanged(false);
}

bool CDigitalZoomDelegate::IsDrawing()
{
    return !m_pZoomWindow.isNull();
}

void CDigitalZoomDelegate::OnDrawStarted() {}

void CDigitalZoomDelegate::ResetDraw()
{
    std::lock_guard<std::mutex> lock(m_drawLock);
    // m_previousZoomRegion is left as it is; a press overwrites it before any move reads it.
    m_dragRect = PointPair();
    m_zoomRegion = PointPair();
}

CDigitalZoomDelegate::PointPair CDigitalZoomDelegate::GetZoomRegion() const
{
    std::lock_guard<std::mutex> lock(m_drawLock);
    return m_zoomRegion;
}

CDigitalZoomDelegate::PointPair CDigitalZoomDelegate::GetDragRect() const
{
    std::lock_guard<std::mutex> lock(m_drawLock);
    return m_dragRect;
}

bool CDigitalZoomDelegate::DragPixels(QPoint& topLeft, QPoint& bottomRight) const
{
    // Callers hold m_drawLock. A null rect (before StartDraw or after StopDraw) or an unset corner
    // means there is nothing to draw.
    if (m_windowRect.isNull() || IsUnset(m_dragRect.first) || IsUnset(m_dragRect.second))
        return false;
    const double width = m_windowRect.width();
    const double height = m_windowRect.height();
    topLeft = QPoint(static_cast<int>(m_dragRect.first.x() * width), static_cast<int>(m_dragRect.first.y() * height));
    // Only the second corner is clamped. A fraction of 1.0 on a 640-wide window gives 640, which
    // becomes the right pixel, 639.
    bottomRight = QPoint(static_cast<int>(std::min(m_dragRect.second.x() * width, double(m_windowRect.right()))),
                         static_cast<int>(std::min(m_dragRect.second.y() * height, double(m_windowRect.bottom()))));
    return true;
}

void CDigitalZoomDelegate::Draw(long /*port*/, QPainter* painter, std::intptr_t /*user*/)
{
    if (!painter)
        return;
    QPoint a;
    QPoint b;
    {
        std::lock_guard<std::mutex> lock(m_drawLock);
        if (!DragPixels(a, b))
            return;
    }
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(QPen(QColor(172, 168, 168), 1));
    painter->drawLine(a.x(), a.y(), a.x(), b.y());
    painter->drawLine(a.x(), a.y(), b.x(), a.y());
    painter->drawLine(b.x(), b.y(), b.x(), a.y());
    painter->drawLine(b.x(), b.y(), a.x(), b.y());
    painter->restore();
}

bool CDigitalZoomDelegate::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_pZoomWindow)
        return CAbstractDrawDelegate::eventFilter(watched, event);
    QWidget* window = m_pZoomWindow;
    const double width = window->width();
    const double height = window->height();
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // Left button alone; a press together with another button does not start a drag.
        if (mouse->buttons() == Qt::LeftButton) {
            m_pressPos = mouse->localPos();
            m_bDragPressed = true;
            std::lock_guard<std::mutex> lock(m_drawLock);
            // Saved so a drag that is too small can restore it on release.
            m_previousZoomRegion = m_zoomRegion;
        }
        break;
    }
    case QEvent::MouseMove: {
        // The size check keeps the fractions below from dividing by zero.
        if (!m_bDragPressed || width <= 0 || height <= 0)
            break;
        const QPointF pos = static_cast<QMouseEvent*>(event)->localPos();
        const double px = m_pressPos.x() / width;
        const double py = m_pressPos.y() / height;
        const double x = pos.x() / width;
        const double y = pos.y() / height;
        QPoint a;
        QPoint b;
        bool draw = false;
        {
            std::lock_guard<std::mutex> lock(m_drawLock);
            m_dragRect.first = QPointF(px, py);
            m_dragRect.second = QPointF(qBound(0.0, x, 1.0), qBound(0.0, y, 1.0));
            const QPointF& pa = m_previousZoomRegion.first;
            const QPointF& pb = m_previousZoomRegion.second;
            // Maps the drag from window fractions into the region currently shown. Region
            // (0.2,0.2)-(0.6,0.6), press at 0.5 and move to 0.75: first = 0.2 + 0.4*0.5 = 0.4,
            // second = 0.6 - 0.4*0.25 = 0.5. With no region set, the fractions are used as they
            // are.
            m_zoomRegion.first = (pa.x() == -1 || pa.y() == -1)
                ? QPointF(px, py)
                : QPointF(pa.x() + (pb.x() - pa.x()) * px, pa.y() + (pb.y() - pa.y()) * py);
            // Not limited: the button may be released outside the window.
            m_zoomRegion.second = (pb.x() != -1 && pb.y() != -1)
                ? QPointF(pb.x() - (pb.x() - pa.x()) * (1 - x), pb.y() - (pb.y() - pa.y()) * (1 - y))
                : QPointF(x, y);
            draw = DragPixels(a, b);
        }
        // Signals go out after the lock: a receiver may call back into the delegate.
        if (draw)
            emit SignalDrawDigitalZoom({Mediafen::Sharp(1, 0, kRectColor, {a, b})});
        break;
    }
    case QEvent::MouseButtonRelease: {
        if (!m_bDragPressed)
            break;
        m_bDragPressed = false;
        const QPointF pos = static_cast<QMouseEvent*>(event)->localPos();
        PointPair region;
        bool emitRegion = false;
        {
            std::lock_guard<std::mutex> lock(m_drawLock);
            // Releasing at or left of the press, or above it, clears zoom and emits the unset
            // region. Otherwise the region must exceed 32 pixels each way in window terms, or the
            // previous region is restored without a signal. A region 0.05 wide in a 640-pixel
            // window is exactly 32 and is restored.
            if (pos.x() <= m_pressPos.x() || pos.y() < m_pressPos.y()) {
                m_zoomRegion = PointPair();
                m_previousZoomRegion = PointPair();
                emitRegion = true;
            } else if (width * (m_zoomRegion.second.x() - m_zoomRegion.first.x()) > kMinimumDragPixels + kPixelSlack
                       && height * (m_zoomRegion.second.y() - m_zoomRegion.first.y())
                           > kMinimumDragPixels + kPixelSlack) {
                region = m_zoomRegion;
                emitRegion = true;
            } else {
                m_zoomRegion = m_previousZoomRegion;
            }
            // The drag rectangle is cleared in every branch, so Draw stops drawing it.
            m_dragRect = PointPair();
        }
        if (emitRegion)
            emit SignalDigitalZoomRegion(float(region.first.x()), float(region.first.y()), float(region.second.x()),
                                         float(region.second.y()));
        // An empty shape list clears the rectangle overlay.
        emit SignalDrawDigitalZoom({});
        break;
    }
    case QEvent::Enter:
        window->setCursor(ZoomCursor());
        break;
    case QEvent::Leave:
        window->setCursor(Qt::ArrowCursor);
        break;
    case QEvent::Resize: {
        std::lock_guard<std::mutex> lock(m_drawLock);
        // Keeps the snapshot in step with the window so Draw scales fractions to the current size.
        m_windowRect = window->rect();
        break;
    }
    default:
        break;
    }
    // Events are never consumed here, so the window still receives every one of them.
    return CAbstractDrawDelegate::eventFilter(watched, event);
}

} // namespace CorvelPlayWindow
