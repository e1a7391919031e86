#include <CorvelPlayWindow/controller/PTZ/OnScreenPtzController.h>

#include <CorvelPlayWindow/ui/LiveView/LiveViewMenuMgr.h>
#include <CorvelPlayWindow/ui/PTZ/PTZSharedState.h>

#include <CorvelGUIToolkit/SkinPicture.h>
#include <Plinth/Log.h>

#include <QMutexLocker>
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
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

QPen MakeSolidPen(std::uint32_t color, int width)
{
    QPen pen(FromWindowsColor(color));
    pen.setWidth(width);
    pen.setStyle(Qt::SolidLine);
    return pen;
}

QCursor PixmapCursor(const QString& path, int hotX = -1, int hotY = -1)
{
    return QCursor(CorvelGUIToolkit::SkinPixmap(path), hotX, hotY);
}

} // namespace

COnScreenPtzController::COnScreenPtzController(QObject* pane, CLiveViewMenuMgr* menu)
    : QObject(pane), m_pPane(pane), m_pMenu(menu), m_thinPen(MakeSolidPen(kThinPenColor, 1)),
      m_thickPen(MakeSolidPen(kThickPenColor, 2))
{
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
    if (on) {
        if (mode == m_nMode)
            return;
        LeaveMode(m_nMode);
        m_nMode = mode;
        EnterMode(m_nMode);
    } else {
        LeaveMode(m_nMode);
        m_nMode = CorvelPlayWindow::C3DPositionSwitch::Instance()->IsOpen() ? CtrlMode3DPosition : CtrlModeOff;
    }
    m_zoomRect = QRectF(m_displayRect);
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
        m_bMoving = false;
        // A stop of any direction stops the device.
        emit SignalOnScreenPtzCtrl(Panel::PtzUp, true);
        emit SignalRestoreMouseCursor();
        break;
    case CtrlModeEZoom:
        if (m_pMenu)
            m_pMenu->SetZoomActionText(false);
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
    SetDrag(false, QPoint(0, 0), QPoint(0, 0));
}

QPoint COnScreenPtzController::ClampToDisplay(const QPoint& point) const
{
    const QRect& d = m_displayRect;
    return QPoint(std::max(d.left(), std::min(point.x(), d.right())),
                  std::max(d.top(), std::min(point.y(), d.bottom())));
}

void COnScreenPtzController::SetDrag(bool dragging, const QPoint& start, const QPoint& end)
{
    QMutexLocker lock(&m_dragLock);
    m_bDragging = dragging;
    m_startPoint = start;
    m_endPoint = end;
}

void COnScreenPtzController::SetDragEnd(const QPoint& end)
{
    QMutexLocker lock(&m_dragLock);
    m_endPoint = end;
}

bool COnScreenPtzController::MousePress(const QPoint& point, QCursor* cursor)
{
    (void)point;
    (void)cursor;
    return false;
}

bool COnScreenPtzController::MouseMove(const QPoint& point, QCursor* cursor, bool leftHeld)
{
    (void)point;
    (void)cursor;
    (void)leftHeld;
    return false;
}

bool COnScreenPtzController::MouseRelease(const QPoint& point)
{
    (void)point;
    return false;
}

bool COnScreenPtzController::WheelZoom(bool zoomIn, const QPointF& nearOffset, const QPointF& farOffset)
{
    (void)zoomIn;
    (void)nearOffset;
    (void)farOffset;
    PLINTH_LOG_DEBUG(kOnScreenPtzControllerLogger, "Large return false");
    return false;
}

void COnScreenPtzController::UpdateCursor(const QPoint& point, QCursor* cursor)
{
    if (m_nMode == CtrlModePTZ)
        m_direction = GetDirection(point);
    if (cursor)
        *cursor = GetModeCursor();
}

void COnScreenPtzController::DrawSelection(QPainter* painter)
{
    (void)painter;
}

COnScreenPtzController::PtzControlType COnScreenPtzController::GetDirection(const QPoint& point) const
{
    // The bounds belong to the centre column and the middle row.
    const QRect& d = m_displayRect;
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
        default:
            return PixmapCursor(QStringLiteral(":/Tessel/PTZ/Images/Public/Component/PTZ/PtzUpLeftCursor.png"));
        }
    case CtrlModeEZoom:
        return PixmapCursor(QStringLiteral(":/Tessel/PTZ/Images/Public/Component/PTZ/EZoom.png"), 11, 11);
    case CtrlMode3DPosition:
        return PixmapCursor(QStringLiteral(":/Tessel/PTZ/Images/Public/Component/PTZ/3DPosition.png"), 14, 14);
    default:
        return QCursor();
    }
}

QRectF COnScreenPtzController::MapToZoomRect(int x, int y, int width, int height) const
{
    return QRectF(x, y, width, height);
}

void COnScreenPtzController::EmitZoomRect() {}

void COnScreenPtzController::EmitNoZoom()
{
    m_zoomRegion = EZoomRegion();
    emit SignalEZoomCtrl(1.0f, 1.0f, 0.0f, 0.0f);
}
