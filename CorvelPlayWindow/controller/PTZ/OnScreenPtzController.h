#pragma once

#include <CorvelPlayWindow/ui/PTZ/BasePTZControlWnd.h>

#include <Mediafen/Sharp.h>

#include <QCursor>
#include <QMetaObject>
#include <QObject>
#include <QPen>
#include <QPoint>
#include <QPointF>
#include <QPointer>
#include <QRect>
#include <QRectF>
#include <QVector>

#include <cstdint>
#include <mutex>

class CLiveViewMenuMgr;
class QPainter;

// The part of the display area that the electronic zoom shows, as fractions
// of the display area's width and height. (1, 1, 0, 0) means no zoom: the
// whole picture.
struct EZoomRegion {
    float fLeft = 1.0f;
    float fTop = 1.0f;
    float fRight = 0.0f;
    float fBottom = 0.0f;

    EZoomRegion() = default;
    EZoomRegion(float left, float top, float right, float bottom)
        : fLeft(left), fTop(top), fRight(right), fBottom(bottom)
    {
    }
    bool operator==(const EZoomRegion& other) const
    {
        return fLeft == other.fLeft && fTop == other.fTop && fRight == other.fRight && fBottom == other.fBottom;
    }
    bool operator!=(const EZoomRegion& other) const { return !(*this == other); }
};

// Turns mouse gestures over a live pane's video into camera control: PTZ by
// mouse (a 3 by 3 grid of directions), electronic zoom (a dragged rectangle
// or the wheel) and 3D positioning (a dragged frame). It sends nothing to a
// device and paints nothing by itself: it picks cursors, emits the rubber
// band as overlay shapes, draws the 3D frame when the pane's draw callback
// asks, and emits signals the pane turns into PTZ commands and display
// regions. Every coordinate is in the pane's display window.
//
// GUI thread, except DrawSelection, which the rendering library calls on its
// own thread; the drag state it reads is guarded by a mutex.
class COnScreenPtzController : public QObject {
    Q_OBJECT

public:
    using PtzControlType = CorvelPlayWindow::CBasePTZControlWnd::PtzControlType;

    enum CtrlMode {
        CtrlModeOff = 0,
        CtrlModePTZ = 1,
        CtrlModeEZoom = 2,
        CtrlMode3DPosition = 3,
    };

    // Smallest side, in pixels, of a zoom rectangle.
    static constexpr int kMinZoomSide = 4;
    // Windows colour values of the two frame pens and of the rubber band.
    static constexpr std::uint32_t kThinPenColor = 11053228;  // red 172, green 168, blue 168
    static constexpr std::uint32_t kThickPenColor = 11316393; // red 169, green 172, blue 172

    // pane: the owning pane, also the parent. menu: the pane's live menu (not
    // owned, may be null), whose PTZ and zoom entries follow the mode.
    COnScreenPtzController(QObject* pane, CLiveViewMenuMgr* menu);
    ~COnScreenPtzController() override;

    // on: enter the mode (nothing when already in it); off: leave the current
    // mode and fall back to 3D positioning when its switch is on, else off.
    void SetCtrlMode(int mode, bool on);
    int GetCtrlMode() const { return m_nMode; }

    // The video area (a zoom rectangle follows it when it changes);
    // presses outside the accepting area are not used.
    void SetDisplayRect(const QRect& rect);
    QRect GetDisplayRect() const { return m_displayRect; }
    void SetAcceptRect(const QRect& rect);
    QRect GetAcceptRect() const { return m_acceptRect; }

    // While the pointer is over one of the pane's bars.
    void SuspendMouseControl();
    void ResumeMouseControl();
    bool IsMouseControlSuspended() const { return m_bMouseSuspended; }

    // Keep the electronic zoom when zoom mode is left.
    void SetKeepEZoom(bool keep);
    bool IsKeepEZoom() const { return m_bKeepEZoom; }
    // Storing emits nothing.
    void SetEZoomRegion(const EZoomRegion& region);
    EZoomRegion GetEZoomRegion() const { return m_zoomRegion; }
    // With keep zoom set: emits the stored region again.
    void RestoreEZoom();
    // The part of the display area the electronic zoom shows.
    QRectF GetZoomRect() const { return m_zoomRect; }

    // Follows the panel's close and 3D-positioning signals (null: none).
    void SetPTZControlWnd(QObject* panel);

    // True when the controller used the event; the pane then shows *cursor.
    bool MousePress(const QPoint& point, QCursor* cursor);
    bool MouseMove(const QPoint& point, QCursor* cursor, bool leftHeld);
    bool MouseRelease(const QPoint& point);
    // nearOffset = (pointer - display area's top-left) / 100, farOffset =
    // (pointer - display area's bottom-right) / 100: each side moves by one
    // per cent of its distance from the pointer.
    bool WheelZoom(bool zoomIn, const QPointF& nearOffset, const QPointF& farOffset);
    void UpdateCursor(const QPoint& point, QCursor* cursor);

    // Draws the 3D-positioning frame being dragged; called by the pane's
    // draw callback on the rendering library's thread.
    void DrawSelection(QPainter* painter);

    // The direction cell (PtzAutoPan .. PtzUpLeft) under a point.
    PtzControlType GetDirection(const QPoint& point) const;
    QCursor GetModeCursor() const;
    // A rectangle selected on the screen (x and y from the display area's
    // top-left), mapped into the picture the current zoom rectangle shows
    // (nested selections zoom further); at least 4 pixels a side, inside
    // the area.
    QRectF MapToZoomRect(int x, int y, int width, int height) const;

signals:
    // The command type is the panel's (CPTZControlWnd::PtzControlType).
    void SignalOnScreenPtzCtrl(CorvelPlayWindow::CBasePTZControlWnd::PtzControlType enumCommand, bool bStop);
    void SignalEZoomCtrl(float fLefPer, float fTopPer, float fRightPer, float fBottomPer);
    void Signal3DPosition(int iXStart, int iYStart, int iXEnd, int iYEnd);
    void SignalRestoreMouseCursor();
    void SignalDrawDigitalZoom(QVector<Mediafen::Sharp> vssharp);

public slots:
    void OnPTZCtrlWndClose();
    void On3DPositionChange(bool bOpen);

private:
    void EnterMode(int mode);
    void LeaveMode(int mode);
    // The zoom rectangle's region of the display area, emitted and stored.
    void EmitZoomRect();
    void EmitNoZoom();
    QPoint ClampToDisplay(const QPoint& point) const;
    // The drag state, written on the GUI thread, read by DrawSelection.
    void SetDrag(bool dragging, const QPoint& start, const QPoint& end);
    void SetDragEnd(const QPoint& end);

    QPointer<QObject> m_pPane;
    QPointer<CLiveViewMenuMgr> m_pMenu;
    QPointer<QObject> m_pPTZPanel;
    QMetaObject::Connection m_panelClosed;
    QMetaObject::Connection m_panel3DPos;
    int m_nMode = CtrlModeOff;
    PtzControlType m_direction = CorvelPlayWindow::CBasePTZControlWnd::PtzNone;
    QRect m_displayRect;
    QRect m_acceptRect;
    QRectF m_zoomRect;
    bool m_bMoving = false;
    EZoomRegion m_zoomRegion;
    bool m_bKeepEZoom = false;
    bool m_bMouseSuspended = false;

    mutable std::mutex m_dragLock;
    bool m_bDragging = false;
    QPoint m_startPoint;
    QPoint m_endPoint;

    // Used by DrawSelection only.
    const QPen m_thinPen;
    const QPen m_thickPen;
};
