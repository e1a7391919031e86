/*
 * Maps mouse presses, moves, releases and wheel steps in a pane's display window to PTZ direction
 * commands, electronic-zoom regions and 3D-positioning frames, all sent out as signals. The mode
 * set through SetCtrlMode picks which gesture applies, and leaving a mode undoes what it started:
 * it stops the device, drops the zoom unless it is kept, and restores the cursor. The zoom
 * rectangle m_zoomRect is kept in display-window pixels and turned into fractions of the display
 * area only when emitted, so SetDisplayRect must follow every change of the area. The drag flag,
 * start and end are shared with the rendering thread through m_dragLock.
 */
#include <CorvelPlayWindow/controller/PTZ/OnScreenPtzController.h>

#include <CorvelPlayWindow/ui/LiveView/LiveViewMenuMgr.h>
#include <CorvelPlayWindow/ui/PTZ/PTZSharedState.h>

#include <CorvelGUIToolkit/SkinPicture.h>
#include <Plinth/Log.h>

#include <QPainter>
#include <QPixmap>

#include <algorithm>

namespace {

const char kOnScreenPtzControllerLogger[] = "CorvelPlayWindow.OnScreenPtzController";

using PtzType = CorvelPlayWindow::CBasePTZControlWnd::PtzControlType;
using Panel = CorvelPlayWindow::CBasePTZControlWnd;

// A Windows colour value (0x00BBGGRR) as a Qt colour.
QColor FromWindowsColor(std::uint32_t value)
{
    // The low byte is red, the next green and the third blue; the top byte is ignored.
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

QPen MakeSolidPen(std::uint32_t color, int width)
{
    QPen pen(FromWindowsColor(color));
    pen.setWidth(width);
    pen.setStyle(Qt::SolidLine);
    return pen;
}

// Negative hot-spot coordinates make QCursor centre the hot spot on the pixmap.
QCursor PixmapCursor(const QString& path, int hotX = -1, int hotY = -1)
{
    return QCursor(CorvelGUIToolkit::SkinPixmap(path), hotX, hotY);
}

} // namespace

COnScreenPtzController::COnScreenPtzController(QObject* pane, CLiveViewMenuMgr* menu)
    : QObject(pane), m_pPane(pane), m_pMenu(menu), m_thinPen(MakeSolidPen(kThinPenColor, 1)),
      m_thickPen(MakeSolidPen(kThickPenColor, 2))
{
    // The types carried by this class's signals are registered before any of them can be emitted;
    // the menu's PTZ and zoom entries start as for no active mode.
    CorvelPlayWindow::RegisterPtzControlTypeMetaType();
    Mediafen::RegisterSharpMetaTypes();
    if (m_pMenu) {
        m_pMenu->SetPTZControlActionText(false);
        m_pMenu->SetZoomActionText(false);
    }
}

COnScreenPtzController::~COnScreenPtzController() = default;

void COnScreenPtzController::SetCtrlMode(int mode, bool on)
{
    // Turning on the current mode does nothing, so its state (a running move, a zoom) survives
    // repeated requests; SetCtrlMode(CtrlModeOff, true) leaves the mode and enters none.
    if (on) {
        if (mode == m_nMode)
            return;
        LeaveMode(m_nMode);
        m_nMode = mode;
        EnterMode(m_nMode);
    } else {
        LeaveMode(m_nMode);
        // The fallback mode is not entered through EnterMode, so the menu entries keep the state
        // LeaveMode gave them.
        m_nMode = CorvelPlayWindow::C3DPositionSwitch::Instance()->IsOpen() ? CtrlMode3DPosition : CtrlModeOff;
    }
    // The zoom rectangle restarts as the whole area in every case; with keep zoom set, the zoom
    // survives only as m_zoomRegion, which RestoreEZoom can emit again.
    m_zoomRect = QRectF(m_displayRect);
    // A drag of the mode left ends with it: its release must not act in the
    // new mode, and neither the frame nor the band stays on the picture.
    bool wasDragging = false;
    {
        std::lock_guard<std::mutex> lock(m_dragLock);
        wasDragging = m_bDragging;
        m_bDragging = false;
        m_startPoint = m_endPoint = QPoint(0, 0);
    }
    // An empty shape list clears the rubber band from the overlay.
    if (wasDragging)
        emit SignalDrawDigitalZoom(QVector<Mediafen::Sharp>());
}

void COnScreenPtzController::EnterMode(int mode)
{
    if (mode == CtrlModePTZ) {
        if (m_pMenu)
            m_pMenu->SetPTZControlActionText(true);
    } else if (mode == CtrlModeEZoom) {
        if (m_pMenu)
            m_pMenu->SetZoomActionText(true);
    }
}

void COnScreenPtzController::LeaveMode(int mode)
{
    switch (mode) {
    case CtrlModePTZ:
        if (m_pMenu)
            m_pMenu->SetPTZControlActionText(false);
        // Cleared so that MouseMove stops sending direction changes once the mode is gone.
        m_bMoving = false;
        // A stop of any direction stops the device.
        emit SignalOnScreenPtzCtrl(Panel::PtzUp, true);
        emit SignalRestoreMouseCursor();
        break;
    case CtrlModeEZoom:
        if (m_pMenu)
            m_pMenu->SetZoomActionText(false);
        // With keep zoom set, neither the rectangle nor the region is reset, so the picture stays
        // zoomed after the mode is left.
        if (!m_bKeepEZoom) {
            m_zoomRect = QRectF(m_displayRect);
            EmitNoZoom();
        }
        emit SignalRestoreMouseCursor();
        break;
    case CtrlMode3DPosition:
        emit SignalRestoreMouseCursor();
        break;
    default:
        break;
    }
}

void COnScreenPtzController::SetDisplayRect(const QRect& rect)
{
    // A zoomed pane that is laid out anew keeps showing the same part of the
    // picture: the zoom rectangle follows the area, so the next drag or wheel
    // step starts from what is shown.
    const QRect& old = m_displayRect;
    // Skipped on the first layout (empty old area) and while no zoom rectangle exists. Example:
    // the area (0,0,400x300) grows to (0,0,800x600); sx = sy = 2, so the zoom (100,50,200x150)
    // becomes (200,100,400x300), the same part of the picture.
    if (rect != old && !m_zoomRect.isEmpty() && !old.isEmpty() && !rect.isEmpty()) {
        const double sx = double(rect.width()) / old.width();
        const double sy = double(rect.height()) / old.height();
        m_zoomRect = QRectF(rect.x() + (m_zoomRect.x() - old.x()) * sx, rect.y() + (m_zoomRect.y() - old.y()) * sy,
                            m_zoomRect.width() * sx, m_zoomRect.height() * sy);
    }
    m_displayRect = rect;
}

void COnScreenPtzController::SetAcceptRect(const QRect& rect)
{
    m_acceptRect = rect;
}

void COnScreenPtzController::SuspendMouseControl()
{
    m_bMouseSuspended = true;
}

void COnScreenPtzController::ResumeMouseControl()
{
    m_bMouseSuspended = false;
}

void COnScreenPtzController::SetKeepEZoom(bool keep)
{
    m_bKeepEZoom = keep;
}

void COnScreenPtzController::SetEZoomRegion(const EZoomRegion& region)
{
    m_zoomRegion = region;
}

void COnScreenPtzController::RestoreEZoom()
{
    if (m_bKeepEZoom)
        emit SignalEZoomCtrl(m_zoomRegion.fLeft, m_zoomRegion.fTop, m_zoomRegion.fRight, m_zoomRegion.fBottom);
}

void COnScreenPtzController::SetPTZControlWnd(QObject* panel)
{
    // The previous panel's connections are dropped first, so only the latest panel can close or
    // switch the mode; a panel that is not a CBasePTZControlWnd is stored but nothing of it is
    // followed.
    QObject::disconnect(m_panelClosed);
    QObject::disconnect(m_panel3DPos);
    m_pPTZPanel = panel;
    if (auto* ptzPanel = qobject_cast<Panel*>(panel)) {
        m_panelClosed = connect(ptzPanel, &Panel::SignalPTZWndClosed, this, &COnScreenPtzController::OnPTZCtrlWndClose);
        m_panel3DPos = connect(ptzPanel, &Panel::SignalOpen3DPos, this, &COnScreenPtzController::On3DPositionChange);
    }
}

void COnScreenPtzController::OnPTZCtrlWndClose()
{
    // Only the modes the panel drives end with it; an electronic zoom stays.
    if (m_nMode == CtrlModePTZ || m_nMode == CtrlMode3DPosition)
        SetCtrlMode(CtrlModeOff, true);
}

void COnScreenPtzController::On3DPositionChange(bool bOpen)
{
    if (bOpen) {
        SetCtrlMode(CtrlMode3DPosition, true);
        return;
    }
    if (m_nMode == CtrlMode3DPosition)
        SetCtrlMode(CtrlModeOff, true);
    // Drops any frame being dragged so DrawSelection stops drawing it, whatever mode is active.
    SetDrag(false, QPoint(0, 0), QPoint(0, 0));
}

QPoint COnScreenPtzController::ClampToDisplay(const QPoint& point) const
{
    const QRect& d = m_displayRect;
    // Keeps a point on the area's edge pixels (QRect right and bottom are inclusive), so a press
    // just outside the video still maps to a border cell or a frame corner.
    return QPoint(std::max(d.left(), std::min(point.x(), d.right())),
                  std::max(d.top(), std::min(point.y(), d.bottom())));
}

void COnScreenPtzController::SetDrag(bool dragging, const QPoint& start, const QPoint& end)
{
    std::lock_guard<std::mutex> lock(m_dragLock);
    m_bDragging = dragging;
    m_startPoint = start;
    m_endPoint = end;
}

void COnScreenPtzController::SetDragEnd(const QPoint& end)
{
    std::lock_guard<std::mutex> lock(m_dragLock);
    m_endPoint = end;
}

bool COnScreenPtzController::MousePress(const QPoint& point, QCursor* cursor)
{
    if (m_nMode == CtrlModeOff)
        return false;
    // Any earlier drag is dropped before the accept test, so a rejected press leaves no stale
    // frame for DrawSelection.
    SetDrag(false, QPoint(0, 0), QPoint(0, 0));
    const QPoint clamped = ClampToDisplay(point);
    if (!m_acceptRect.contains(clamped))
        return false;
    if (m_nMode == CtrlModeEZoom || m_nMode == CtrlMode3DPosition) {
        if (cursor)
            *cursor = GetModeCursor();
        SetDrag(true, clamped, clamped);
        return true;
    }
    m_direction = GetDirection(clamped);
    // A move starts on press with bStop false; MouseRelease or LeaveMode sends the stop.
    if (m_direction >= Panel::PtzAutoPan && m_direction <= Panel::PtzUpLeft)
        emit SignalOnScreenPtzCtrl(m_direction, false);
    // Set even when no command was sent, so later moves across cells send the new direction.
    m_bMoving = true;
    if (cursor)
        *cursor = GetModeCursor();
    return true;
}

bool COnScreenPtzController::MouseMove(const QPoint& point, QCursor* cursor, bool leftHeld)
{
    if (m_nMode == CtrlModeOff)
        return false;
    QPoint start;
    bool dragging = false;
    {
        std::lock_guard<std::mutex> lock(m_dragLock);
        start = m_startPoint;
        dragging = m_bDragging;
    }
    // Over a bar a plain hover is left to the pane, but a drag or move already started keeps being
    // tracked.
    if (m_bMouseSuspended && !dragging && !m_bMoving)
        return false;
    const QPoint clamped = ClampToDisplay(point);
    if (m_nMode == CtrlModeEZoom || m_nMode == CtrlMode3DPosition) {
        if (cursor)
            *cursor = GetModeCursor();
        // The end is stored even without the button held, so DrawSelection and the release use the
        // latest point.
        SetDragEnd(clamped);
        // Only a press this controller took starts a rubber band.
        if (leftHeld && dragging) {
            QVector<Mediafen::Sharp> shapes;
            shapes.append(Mediafen::Sharp(1, 0, kThinPenColor, {start, clamped}));
            emit SignalDrawDigitalZoom(shapes);
        }
        return true;
    }
    const PtzType direction = GetDirection(clamped);
    // Crossing into another cell while moving sends the new direction with bStop false and no stop
    // in between; without a move only the cursor changes.
    if (direction != m_direction) {
        m_direction = direction;
        if (m_bMoving)
            emit SignalOnScreenPtzCtrl(m_direction, false);
    }
    if (cursor)
        *cursor = GetModeCursor();
    return true;
}

bool COnScreenPtzController::MouseRelease(const QPoint& point)
{
    switch (m_nMode) {
    case CtrlModePTZ:
        m_bMoving = false;
        m_direction = GetDirection(ClampToDisplay(point));
        // A release in the centre cell sends no stop, so an auto pan started there keeps running;
        // a release in any other cell stops the device.
        if (m_direction != Panel::PtzAutoPan)
            emit SignalOnScreenPtzCtrl(Panel::PtzUp, true);
        return true;
    case CtrlMode3DPosition: {
        bool dragging = false;
        QPoint start, end;
        {
            std::lock_guard<std::mutex> lock(m_dragLock);
            dragging = m_bDragging;
            start = m_startPoint;
            end = m_endPoint;
            m_bDragging = false;
        }
        // A release whose press this controller did not take positions nothing.
        if (!dragging || m_displayRect.isEmpty())
            return false;
        const QRect& d = m_displayRect;
        const int w = d.width();
        const int h = d.height();
        // Each corner is scaled to 0..255 across the area with integer division. Example: area x
        // 100, width 400; a start at x 300 gives (300-100)*255/400 = 127, and an end on the right
        // edge pixel, x 499, gives 254.
        emit Signal3DPosition((start.x() - d.x()) * 255 / w, (start.y() - d.y()) * 255 / h,
                              (end.x() - d.x()) * 255 / w, (end.y() - d.y()) * 255 / h);
        // The rubber band drawn during the drag is cleared once the frame is sent.
        emit SignalDrawDigitalZoom(QVector<Mediafen::Sharp>());
        return true;
    }
    case CtrlModeEZoom: {
        bool dragging = false;
        QPoint start, end;
        {
            std::lock_guard<std::mutex> lock(m_dragLock);
            dragging = m_bDragging;
            start = m_startPoint;
            end = m_endPoint;
            m_bDragging = false;
        }
        if (!dragging)
            return false;
        // Only a drag towards the lower right zooms in; any other drag of some length, such as one
        // towards the upper left, restores the whole picture, and a click without movement changes
        // nothing.
        if (start.x() < end.x() && start.y() < end.y()) {
            // Offsets are taken from the display area's top-left, as MapToZoomRect expects.
            m_zoomRect = MapToZoomRect(start.x() - m_displayRect.x(), start.y() - m_displayRect.y(),
                                       end.x() - start.x(), end.y() - start.y());
            EmitZoomRect();
        } else if (start != end) {
            m_zoomRect = QRectF(m_displayRect);
            EmitNoZoom();
        }
        emit SignalDrawDigitalZoom(QVector<Mediafen::Sharp>());
        return true;
    }
    default:
        return false;
    }
}

bool COnScreenPtzController::WheelZoom(bool zoomIn, const QPointF& nearOffset, const QPointF& farOffset)
{
    // Near offsets are positive and far ones negative, so adding both moves every side inward.
    // Example: a pointer 100 px right of the left edge and 300 px left of the right one gives dl =
    // 1, dr = -3; the side nearer the pointer moves less, keeping the point under the pointer
    // roughly still.
    double dl = nearOffset.x();
    double dt = nearOffset.y();
    double dr = farOffset.x();
    double db = farOffset.y();
    const QRectF d(m_displayRect);

    if (zoomIn) {
        QRectF candidate = m_zoomRect;
        candidate.setLeft(candidate.left() + dl);
        candidate.setTop(candidate.top() + dt);
        candidate.setRight(candidate.right() + dr);
        candidate.setBottom(candidate.bottom() + db);
        // A step that would make the rectangle invalid or smaller than kMinZoomSide on a side is
        // refused, and nothing is emitted.
        if (!candidate.isValid() || candidate.width() < kMinZoomSide || candidate.height() < kMinZoomSide) {
            PLINTH_LOG_DEBUG(kOnScreenPtzControllerLogger, "Large return false");
            return false;
        }
        m_zoomRect = candidate;
        EmitZoomRect();
        return true;
    }

    // Each side that would cross the display area's border stops at it.
    auto clampSides = [&](const QRectF& candidate) {
        bool clamped = false;
        if (candidate.left() < d.left()) {
            m_zoomRect.setLeft(d.left());
            dl = 0;
            clamped = true;
        }
        if (candidate.top() < d.top()) {
            m_zoomRect.setTop(d.top());
            dt = 0;
            clamped = true;
        }
        if (candidate.right() > d.right()) {
            m_zoomRect.setRight(d.right());
            dr = 0;
            clamped = true;
        }
        if (candidate.bottom() > d.bottom()) {
            m_zoomRect.setBottom(d.bottom());
            db = 0;
            clamped = true;
        }
        return clamped;
    };
    auto moveOutward = [&](QRectF& rect) {
        rect.setLeft(rect.left() - dl);
        rect.setTop(rect.top() - dt);
        rect.setRight(rect.right() - dr);
        rect.setBottom(rect.bottom() - db);
    };

    // Zooming out: a trial move first finds the sides that would leave the area.
    QRectF candidate = m_zoomRect;
    moveOutward(candidate);
    if (clampSides(candidate)) {
        // Near a border the free sides move faster, the opposite one double,
        // so the picture grows back to the whole area.
        const double stepX = 0.01 * d.width();
        const double stepY = 0.01 * d.height();
        // Example: an area 400 wide gives stepX 4; with the left side pinned (dl 0), dr becomes -8
        // and the right side moves out 8 px; with neither side pinned, both move out 4.
        const bool leftZero = dl == 0;
        const bool topZero = dt == 0;
        const bool rightZero = dr == 0;
        const bool bottomZero = db == 0;
        if (!leftZero)
            dl = rightZero ? 2 * stepX : stepX;
        if (!topZero)
            dt = bottomZero ? 2 * stepY : stepY;
        if (!rightZero)
            dr = leftZero ? -2 * stepX : -stepX;
        if (!bottomZero)
            db = topZero ? -2 * stepY : -stepY;
    }
    // The candidate, already moved once, is moved again with the new deltas and tested a second
    // time; any side crossing then is pinned too, and only after that is m_zoomRect itself moved
    // by the remaining deltas.
    moveOutward(candidate);
    clampSides(candidate);
    moveOutward(m_zoomRect);
    // Unlike zooming in, zooming out always emits, even when every side is pinned and nothing
    // moved.
    EmitZoomRect();
    return true;
}

void COnScreenPtzController::UpdateCursor(const QPoint& point, QCursor* cursor)
{
    // Only PTZ mode tracks the cell under the pointer; the point is used as given, without
    // clamping.
    if (m_nMode == CtrlModePTZ)
        m_direction = GetDirection(point);
    if (cursor)
        *cursor = GetModeCursor();
}

void COnScreenPtzController::DrawSelection(QPainter* painter)
{
    if (!painter)
        return;
    bool dragging = false;
    QPoint start, end;
    {
        std::lock_guard<std::mutex> lock(m_dragLock);
        dragging = m_bDragging;
        start = m_startPoint;
        end = m_endPoint;
    }
    // Nothing is drawn without a drag, or for a press that has not moved.
    if (!dragging || start == end)
        return;
    // Light top and left edges, heavier bottom and right ones.
    painter->setPen(m_thinPen);
    painter->drawLine(start, QPoint(start.x(), end.y()));
    painter->drawLine(start, QPoint(end.x(), start.y()));
    painter->setPen(m_thickPen);
    painter->drawLine(end, QPoint(end.x(), start.y()));
    painter->drawLine(end, QPoint(start.x(), end.y()));
}

COnScreenPtzController::PtzControlType COnScreenPtzController::GetDirection(const QPoint& point) const
{
    // The bounds belong to the centre column and the middle row.
    const QRect& d = m_displayRect;
    // Example: area (0,0,300x300) gives x1 = 100 and x2 = 200; x 100 and x 200 fall in the centre
    // column, x 201 in the right one. Because width / 3 rounds down, the right column can be the
    // widest.
    const int x1 = d.x() + d.width() / 3;
    const int x2 = x1 + d.width() / 3;
    const int y1 = d.y() + d.height() / 3;
    const int y2 = y1 + d.height() / 3;
    const int row = point.y() < y1 ? 0 : point.y() > y2 ? 2 : 1;
    const int column = point.x() < x1 ? 0 : point.x() > x2 ? 2 : 1;
    static const PtzType kCells[3][3] = {
        {Panel::PtzUpLeft, Panel::PtzUp, Panel::PtzUpRight},
        {Panel::PtzLeft, Panel::PtzAutoPan, Panel::PtzRight},
        {Panel::PtzDownLeft, Panel::PtzDown, Panel::PtzDownRight},
    };
    return kCells[row][column];
}

QCursor COnScreenPtzController::GetModeCursor() const
{
    switch (m_nMode) {
    case CtrlModePTZ:
        switch (m_direction) {
        case Panel::PtzAutoPan:
            return PixmapCursor(QStringLiteral(":/Tessel/PTZ/Images/Public/Component/PTZ/PtzAutoCursor.png"));
        case Panel::PtzUp:
            return PixmapCursor(QStringLiteral(":/Tessel/PTZ/Images/Public/Component/PTZ/PtzUpCursor.png"));
        case Panel::PtzUpRight:
            return PixmapCursor(QStringLiteral(":/Tessel/PTZ/Images/Public/Component/PTZ/PtzUpRightCursor.png"));
        case Panel::PtzRight:
            return PixmapCursor(QStringLiteral(":/Tessel/PTZ/Images/Public/Component/PTZ/PtzRightCursor.png"));
        case Panel::PtzDownRight:
            return PixmapCursor(QStringLiteral(":/Tessel/PTZ/Images/Public/Component/PTZ/PtzDownRightCursor.png"));
        case Panel::PtzDown:
            return PixmapCursor(QStringLiteral(":/Tessel/PTZ/Images/Public/Component/PTZ/PtzDownCursor.png"));
        case Panel::PtzDownLeft:
            return PixmapCursor(QStringLiteral(":/Tessel/PTZ/Images/Public/Component/PTZ/PtzDownLeftCursor.png"));
        case Panel::PtzLeft:
            return PixmapCursor(QStringLiteral(":/Tessel/PTZ/Images/Public/Component/PTZ/PtzLeftCursor.png"));
        // PtzUpLeft and any other value, such as PtzNone before the first press, get the up-left
        // cursor.
        default:
            return PixmapCursor(QStringLiteral(":/Tessel/PTZ/Images/Public/Component/PTZ/PtzUpLeftCursor.png"));
        }
    case CtrlModeEZoom:
        // The zoom and 3D cursors take explicit hot spots; the direction cursors use the pixmap's
        // centre.
        return PixmapCursor(QStringLiteral(":/Tessel/PTZ/Images/Public/Component/PTZ/EZoom.png"), 11, 11);
    case CtrlMode3DPosition:
        return PixmapCursor(QStringLiteral(":/Tessel/PTZ/Images/Public/Component/PTZ/3DPosition.png"), 14, 14);
    default:
        return QCursor();
    }
}

QRectF COnScreenPtzController::MapToZoomRect(int x, int y, int width, int height) const
{
    const QRect& d = m_displayRect;
    // Without an area no mapping is possible, and the current rectangle is kept.
    if (d.width() <= 0 || d.height() <= 0)
        return m_zoomRect;
    const QRectF& z = m_zoomRect;
    // The selection scales by the zoom rectangle's size over the area's, so zooms nest. Example:
    // area (0,0,400x300), zoom (100,60,200x150), selection x 200, y 150, 200x150: left
    // 100+200*200/400 = 200, top 60+150*150/300 = 135, size 100x75. Left and top are capped so
    // that kMinZoomSide pixels remain before the area's far edge, and every value is truncated to
    // whole pixels.
    const int left = std::min(int(z.x() + z.width() * x / d.width()), d.x() + d.width() - kMinZoomSide);
    const int top = std::min(int(z.y() + z.height() * y / d.height()), d.y() + d.height() - kMinZoomSide);
    const int w = std::max(int(z.width() * width / d.width()), kMinZoomSide);
    const int h = std::max(int(z.height() * height / d.height()), kMinZoomSide);
    return QRectF(left, top, w, h);
}

void COnScreenPtzController::EmitZoomRect()
{
    const QRect& d = m_displayRect;
    // An empty area would divide by zero, so nothing is stored or emitted.
    if (d.width() <= 0 || d.height() <= 0)
        return;
    const float w = float(d.width());
    const float h = float(d.height());
    const QRectF& z = m_zoomRect;
    // Example: area (0,0,400x300) and zoom (100,60,200x150) give 0.25, 0.2, 0.75, 0.7.
    m_zoomRegion = EZoomRegion(float(z.x() - d.x()) / w, float(z.y() - d.y()) / h,
                               float(z.x() + z.width() - d.x()) / w, float(z.y() + z.height() - d.y()) / h);
    emit SignalEZoomCtrl(m_zoomRegion.fLeft, m_zoomRegion.fTop, m_zoomRegion.fRight, m_zoomRegion.fBottom);
}

void COnScreenPtzController::EmitNoZoom()
{
    // The stored region returns to its default, the no-zoom value that is emitted next.
    m_zoomRegion = EZoomRegion();
    emit SignalEZoomCtrl(1.0f, 1.0f, 0.0f, 0.0f);
}
