/*
 * Tracks a point the operator picks with the left mouse button in a picture-in-picture window and
 * shows it as a small marker. StartDraw attaches the delegate to the window as an event filter.
 * Presses, releases and left-button drags store the cursor position as fractions of the window's
 * size, and presses and releases also emit those fractions through SignalCallFishEyeLinkage.
 * UpdateRegion turns the stored fractions into a marker rectangle and sends it as one shape
 * through SignalSetRegion, while Draw paints an outline of the same marker with a QPainter. The
 * window rectangle, the fractions and the marker are shared under m_lock with Draw, which the
 * header says runs on the stream's thread.
 */
#include <CorvelPlayWindow/controller/CameraPreview/PIPFishEyeLinkageDelegate.h>

#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

namespace CorvelPlayWindow {

namespace {
constexpr std::uint32_t kLinkageMarkerRed = 255; // 0x00BBGGRR
// Pen colour of the outline that Draw paints; the shape sent through SignalSetRegion carries
// kLinkageMarkerRed instead.
const QColor kLinkageMarkerPen(213, 65, 65);
} // namespace

CPIPFishEyeLinkageDelegate::CPIPFishEyeLinkageDelegate(QObject* parent) : CAbstractCameraDelegate(parent) {}

CPIPFishEyeLinkageDelegate::~CPIPFishEyeLinkageDelegate() = default;

int CPIPFishEyeLinkageDelegate::GetDrawType()
{
    return 0;
}

bool CPIPFishEyeLinkageDelegate::StartDraw(QWidget* window)
{
    if (!window)
        return false;
    // Moving to another window first detaches the filter from the old one, so only one window ever
    // feeds eventFilter.
    if (m_pWindow && m_pWindow != window)
        m_pWindow->removeEventFilter(this);
    m_pWindow = window;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        // Written under the lock because Draw reads m_windowRect on another thread.
        m_windowRect = window->rect();
    }
    // Shows the marker at the fractions held so far. On a first start both are 0, so the marker
    // centres on the window's top-left corner.
    UpdateRegion(true);
    window->installEventFilter(this);
    return true;
}

void CPIPFishEyeLinkageDelegate::StopDraw()
{
    // Also returns early once the QPointer has cleared itself because the window was destroyed, so
    // the window calls below never reach a dead widget.
    if (!IsDrawing())
        return;
    // An empty shape list removes the region marker. The fractions are kept, so a later StartDraw
    // shows the marker at the last picked point.
    UpdateRegion(false);
    m_pWindow->setCursor(Qt::ArrowCursor);
    m_pWindow->removeEventFilter(this);
    m_pWindow = nullptr;
    std::lock_guard<std::mutex> lock(m_lock);
    // An empty rectangle makes Draw return without painting.
    m_windowRect = QRect();
}

bool CPIPFishEyeLinkageDelegate::IsDrawing()
{
    return !m_pWindow.isNull();
}

void CPIPFishEyeLinkageDelegate::OnDrawStarted() {}

void CPIPFishEyeLinkageDelegate::ResetDraw() {}

void CPIPFishEyeLinkageDelegate::Extent(double& width, double& height) const
{
    // A zero or negative size counts as 1, so the divisions in eventFilter never divide by zero.
    // Extent does not lock, so every caller holds m_lock.
    width = m_windowRect.width() > 0 ? m_windowRect.width() : 1.0;
    height = m_windowRect.height() > 0 ? m_windowRect.height() : 1.0;
}

bool CPIPFishEyeLinkageDelegate::eventFilter(QObject* watched, QEvent* event)
{
    // Events of any other object, or events after the window is gone, pass straight to the base
    // filter.
    if (!m_pWindow || watched != m_pWindow.data())
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // A release no longer holds its button in buttons(): button() names it.
        const bool left = event->type() == QEvent::MouseButtonRelease ? mouse->button() == Qt::LeftButton
                                                                       : (mouse->buttons() & Qt::LeftButton) != 0;
        if (!left)
            break;
        float x = 0;
        float y = 0;
        {
            std::lock_guard<std::mutex> lock(m_lock);
            double width = 1;
            double height = 1;
            Extent(width, height);
            // Example: a click at (160, 90) in a 320x180 window stores 0.5 and 0.5.
            m_xRatio = x = static_cast<float>(mouse->pos().x() / width);
            m_yRatio = y = static_cast<float>(mouse->pos().y() / height);
        }
        // Called only after the scope above has released m_lock, because UpdateRegion takes the
        // same non-recursive mutex.
        UpdateRegion(true);
        Q_EMIT SignalCallFishEyeLinkage(x, y);
        // Returning false lets the window handle the click as well.
        return false;
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // A move without the left button held changes nothing.
        if (!(mouse->buttons() & Qt::LeftButton))
            break;
        // The marker follows from the ratios held so far: one move behind.
        UpdateRegion(true);
        // The lock is held to the end of the case, because the fractions are shared with Draw.
        std::lock_guard<std::mutex> lock(m_lock);
        double width = 1;
        double height = 1;
        Extent(width, height);
        m_xRatio = static_cast<float>(mouse->pos().x() / width);
        m_yRatio = static_cast<float>(mouse->pos().y() / height);
        break;
    }
    case QEvent::Enter:
        m_pWindow->setCursor(Qt::OpenHandCursor);
        break;
    case QEvent::Leave:
        m_pWindow->setCursor(Qt::ArrowCursor);
        break;
    case QEvent::Resize:
        // Re-reads the rectangle so the marker keeps its fractional position. Example: a fraction
        // of 0.5 in a window widened from 320 to 640 moves the centre from x 160 to x 320.
        if (IsDrawing()) {
            {
                std::lock_guard<std::mutex> lock(m_lock);
                m_windowRect = m_pWindow->rect();
            }
            UpdateRegion(true);
        }
        break;
    default:
        break;
    }
    // Handled events are not consumed; they still go on to the base filter.
    return QObject::eventFilter(watched, event);
}

void CPIPFishEyeLinkageDelegate::UpdateRegion(bool show)
{
    if (!show) {
        Q_EMIT SignalSetRegion({});
        return;
    }
    Mediafen::Sharp shape;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        // Example: fractions 0.25 and 0.5 in a 400x200 window give the centre (100, 100).
        // QRect::moveCenter then places the 35x26 marker at corners (83, 88) and (117, 113).
        const QPoint centre(static_cast<int>(m_windowRect.width() * m_xRatio),
                            static_cast<int>(m_windowRect.height() * m_yRatio));
        m_marker.moveCenter(centre);
        // The shape takes the marker's inclusive top-left and bottom-right corners, for example
        // (83, 88) and (117, 113).
        shape = Mediafen::Sharp(1, 0, kLinkageMarkerRed, {m_marker.topLeft(), m_marker.bottomRight()});
    }
    // Emitted after the lock is released, so a slot that calls back into this delegate does not
    // block on m_lock.
    Q_EMIT SignalSetRegion({shape});
}

void CPIPFishEyeLinkageDelegate::Draw(long, QPainter* painter, std::intptr_t)
{
    if (!painter)
        return;
    std::lock_guard<std::mutex> lock(m_lock);
    // Nothing is drawn before a window is attached, or while either fraction is 0 or below. That
    // covers the state before the first click and a click on the window's left or top edge.
    if (m_windowRect.isNull() || m_xRatio <= 0 || m_yRatio <= 0)
        return;
    // Uses the same centre formula as UpdateRegion, so the painted outline and the region shape
    // line up.
    m_marker.moveCenter(QPoint(static_cast<int>(m_windowRect.width() * m_xRatio),
                               static_cast<int>(m_windowRect.height() * m_yRatio)));
    // An outline over the marker without its right and bottom edge lines.
    const QRect outline(m_marker.left(), m_marker.top(), m_marker.width() - 1, m_marker.height() - 1);
    // Save and restore leave the painter's pen and brush as they were for any other drawing on it.
    painter->save();
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(kLinkageMarkerPen, 2));
    painter->drawRect(outline);
    painter->restore();
}

} // namespace CorvelPlayWindow
