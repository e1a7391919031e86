/*
 * Hands decoded pictures from a decoding thread to a Qt window and paints them there. The decoding
 * side writes into a CVideoSink under its mutex (Present or Clear) and posts at most one queued
 * OnPictureReady to the window's CVideoSurface, which asks the window to repaint. The surface is a
 * QObject child of the window, found again by its object name. It filters the window's events:
 * resizes, shows and screen changes refresh the sink's pixel size and generation, and paint
 * events, while library drawing is on, draw the sink's latest picture. The sink is a shared
 * pointer and can outlive the surface, which detaches from it when destroyed.
 */
#include "VideoSurface.h"

#include <Mediafen/LibraryDrawing.h>
#include <Plinth/HandOff.h>

#include <QEvent>
#include <QPainter>
#include <QThread>

#include <atomic>
#include <chrono>

namespace Mediafen {
namespace engine {
namespace {

const char kSurfaceName[] = "MediafenVideoSurface";
// Read on every newly painted picture and replaceable from any thread; null means nobody is told.
std::atomic<PaintHook> g_paintHook{nullptr};

std::int64_t SteadyNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

CVideoSink::CVideoSink() = default;
CVideoSink::~CVideoSink() = default;

QSize CVideoSink::WindowPixels() const
{
    std::lock_guard<std::mutex> guard(m_mutex);
    return m_pixels;
}

qreal CVideoSink::DevicePixelRatio() const
{
    std::lock_guard<std::mutex> guard(m_mutex);
    return m_ratio;
}

// Raised whenever the pixel size or ratio changes and when the surface goes away, so a value read
// earlier can be compared to learn that the size it gave is stale.
std::uint64_t CVideoSink::Generation() const
{
    std::lock_guard<std::mutex> guard(m_mutex);
    return m_generation;
}

bool CVideoSink::IsAttached() const
{
    std::lock_guard<std::mutex> guard(m_mutex);
    return m_surface != nullptr;
}

// Keeps only the newest picture: a picture presented before the repaint runs is replaced, not
// queued.
void CVideoSink::Present(const QImage& picture, std::int64_t sendStampNs)
{
    std::lock_guard<std::mutex> guard(m_mutex);
    m_picture = picture;
    m_stamp = sendStampNs;
    // One repaint request in flight is enough: it paints the latest picture.
    if (m_surface && !m_updatePending) {
        m_updatePending = true;
        QMetaObject::invokeMethod(m_surface, "OnPictureReady", Qt::QueuedConnection);
    }
}

// An empty picture makes the next paint fill the window black, and stamp 0 means the paint hook is
// not called.
void CVideoSink::Clear()
{
    std::lock_guard<std::mutex> guard(m_mutex);
    m_picture = QImage();
    m_stamp = 0;
    if (m_surface && !m_updatePending) {
        m_updatePending = true;
        QMetaObject::invokeMethod(m_surface, "OnPictureReady", Qt::QueuedConnection);
    }
}

CVideoSurface::CVideoSurface(QWidget* window) : QObject(window), m_window(window), m_sink(std::make_shared<CVideoSink>())
{
    setObjectName(QLatin1String(kSurfaceName));
    {
        std::lock_guard<std::mutex> guard(m_sink->m_mutex);
        m_sink->m_surface = this;
    }
    UpdateSize();
    window->installEventFilter(this);
}

CVideoSurface::~CVideoSurface()
{
    // From here on the decoding side finds no window; a repaint request it
    // posted before is dropped with this object.
    std::lock_guard<std::mutex> guard(m_sink->m_mutex);
    m_sink->m_surface = nullptr;
    m_sink->m_pixels = QSize();
    ++m_sink->m_generation;
}

// Only the window's own thread creates a surface, since it becomes a child QObject of the window;
// another thread gets null unless one already exists.
CVideoSurface* CVideoSurface::Of(QWidget* window, bool create)
{
    if (!window)
        return nullptr;
    CVideoSurface* surface = window->findChild<CVideoSurface*>(QLatin1String(kSurfaceName), Qt::FindDirectChildrenOnly);
    if (!surface && create && QThread::currentThread() == window->thread())
        surface = new CVideoSurface(window);
    return surface;
}

void CVideoSurface::SetDrawing(bool on)
{
    if (m_drawing == on)
        return;
    m_drawing = on;
    // The library paints every pixel: Qt need not fill the background first.
    if (on) {
        // Remembers the window's own setting so that turning drawing off restores it rather than
        // clearing it.
        m_wasOpaque = m_window->testAttribute(Qt::WA_OpaquePaintEvent);
        m_window->setAttribute(Qt::WA_OpaquePaintEvent, true);
    } else {
        m_window->setAttribute(Qt::WA_OpaquePaintEvent, m_wasOpaque);
    }
    m_window->update();
}

void CVideoSurface::UpdateSize()
{
    const qreal ratio = m_window->devicePixelRatioF();
    // Device pixels: an 800x600 window at ratio 1.5 gives 1200x900.
    const QSize pixels = m_window->size() * ratio;
    std::lock_guard<std::mutex> guard(m_sink->m_mutex);
    if (pixels != m_sink->m_pixels || ratio != m_sink->m_ratio) {
        m_sink->m_pixels = pixels;
        m_sink->m_ratio = ratio;
        ++m_sink->m_generation;
    }
}

void CVideoSurface::OnPictureReady()
{
    {
        std::lock_guard<std::mutex> guard(m_sink->m_mutex);
        // Cleared before update() so that a Present arriving from now on posts a fresh request
        // instead of being lost.
        m_sink->m_updatePending = false;
    }
    if (m_drawing)
        m_window->update();
}

void CVideoSurface::Paint()
{
    QImage picture;
    std::int64_t stamp = 0;
    {
        std::lock_guard<std::mutex> guard(m_sink->m_mutex);
        // Copied under the lock so Present may replace the sink's picture while this one is
        // painted.
        picture = m_sink->m_picture;
        stamp = m_sink->m_stamp;
    }
    QPainter painter(m_window);
    if (picture.isNull()) {
        painter.fillRect(m_window->rect(), Qt::black);
    } else {
        // A picture already at the window's device-pixel size is drawn 1:1; any other size is
        // scaled to fill the window.
        if (picture.size() == m_window->size() * m_window->devicePixelRatioF())
            painter.drawImage(QPoint(0, 0), picture);
        else
            painter.drawImage(QRectF(m_window->rect()), picture);
        // A picture recomposed keeps its stamp: told once, at its first paint.
        if (stamp != 0 && stamp != m_paintedStamp) {
            m_paintedStamp = stamp;
            if (PaintHook hook = g_paintHook.load())
                hook(stamp, SteadyNs());
        }
        // Qt's count of the picture's holders orders this painting before
        // the decoding side reuses or frees the pooled picture; the
        // sanitizer does not see that count, so it is told.
        Plinth::HandOffRelease(picture.constBits());
    }
}

bool CVideoSurface::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window) {
        switch (event->type()) {
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::ScreenChangeInternal:
            UpdateSize();
            break;
        case QEvent::Paint:
            // Returning true keeps the widget's own paint handler from drawing over the picture.
            if (m_drawing) {
                Paint();
                return true;
            }
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

std::shared_ptr<CVideoSink> SinkOf(QWidget* window)
{
    CVideoSurface* surface = CVideoSurface::Of(window, true);
    // Null when no window is given, or when no surface exists and this is not the window's thread.
    return surface ? surface->Sink() : nullptr;
}

void SetPaintHook(PaintHook hook)
{
    g_paintHook.store(hook);
}

} // namespace engine

void SetLibraryDrawing(QWidget* window, bool on)
{
    // Turning drawing off never creates a surface that was not there.
    if (engine::CVideoSurface* surface = engine::CVideoSurface::Of(window, on))
        surface->SetDrawing(on);
}

bool IsLibraryDrawing(const QWidget* window)
{
    engine::CVideoSurface* surface = engine::CVideoSurface::Of(const_cast<QWidget*>(window), false);
    return surface && surface->IsDrawing();
}

} // namespace Mediafen
