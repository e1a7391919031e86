/*
 * Frame whose tool bar and state bar hover over the bottom of the picture. Taking a display window
 * routes the frame's context-menu requests to it and adopts its bars. Each bar is parented into
 * the frame, filtered for resizes, hidden, and stacked at the bottom inside the margins. Mouse
 * moves show or hide the bars by the cursor's band when they are enabled, and leaving hides them.
 * A resize of a bar goes out as a queued signal, so the layout is redone after that resize event
 * has been handled.
 */
#include <CorvelPlayWindow/ui/PlayWnd/BaseStreamPlayWnd.h>

#include <CorvelPlayWindow/ui/PlayWnd/BasePlayDisplayWnd.h>

#include <CorvelGUIToolkit/Cursor.h>
#include <CorvelGUIToolkit/PlayWndToolBar.h>

#include <QEvent>

namespace CorvelPlayWindow {

CBaseStreamPlayWnd::CBaseStreamPlayWnd(QWidget* parent) : CBasePlayWnd(parent)
{
    // After the event that resized a bar has been handled.
    connect(this, &CBaseStreamPlayWnd::SignalUpdatePosition, this, &CBaseStreamPlayWnd::OnUpdatePosition,
            Qt::QueuedConnection);
}

CBaseStreamPlayWnd::~CBaseStreamPlayWnd() = default;

void CBaseStreamPlayWnd::SetDisplayWnd(CBasePlayDisplayWnd* wnd)
{
    // Compared with the widget held by the base, so handing in the current window changes nothing.
    if (GetDisplayWidget() == wnd)
        return;
    // The old window's menu connection is dropped, so requests stop reaching it.
    if (QWidget* old = GetDisplayWidget()) {
        disconnect(m_menuConnection);
        old->hide();
    }
    // The base parents, lowers, shows and fits the new window.
    CBasePlayWnd::SetDisplayWnd(wnd);
    if (!wnd)
        return;
    // The handle is kept so the next SetDisplayWnd can undo this connection.
    m_menuConnection = connect(this, &QWidget::customContextMenuRequested, wnd, &CBasePlayDisplayWnd::OnPopupMenu);
    SetToolBar(wnd->GetToolBar());
    SetStateBar(wnd->GetStateBar());
}

void CBaseStreamPlayWnd::ReplaceBar(QPointer<QWidget>& slot, QWidget* bar)
{
    if (slot == bar)
        return;
    // The old bar keeps this frame as parent; it is only hidden and no longer filtered.
    if (slot) {
        slot->removeEventFilter(this);
        slot->hide();
    }
    slot = bar;
    if (bar) {
        bar->setMouseTracking(true);
        bar->setParent(this);
        bar->installEventFilter(this);
        // Hidden until the cursor enters the hover band.
        bar->hide();
    }
    UpdateBarsGeometry();
}

void CBaseStreamPlayWnd::SetToolBar(QWidget* bar)
{
    ReplaceBar(m_pToolBar, bar);
}

void CBaseStreamPlayWnd::SetStateBar(QWidget* bar)
{
    ReplaceBar(m_pStateBar, bar);
}

void CBaseStreamPlayWnd::SetToolBarEnabled(bool enabled)
{
    m_bToolBarEnabled = enabled;
    if (!enabled && m_pToolBar)
        m_pToolBar->hide();
}

void CBaseStreamPlayWnd::OnOpenPlayToolBar(bool enabled)
{
    SetToolBarEnabled(enabled);
}

void CBaseStreamPlayWnd::OnUpdatePosition()
{
    UpdateBarsGeometry();
}

void CBaseStreamPlayWnd::UpdateBarsGeometry()
{
    // The bars keep their own heights and span the width inside the margins. Frame 400x300,
    // margins 1, tool bar 30 high, state bar 20 high: tool bar at (1, 269, 398, 30), state bar at
    // (1, 249, 398, 20).
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    GetMargins(left, top, right, bottom);
    const int barWidth = width() - left - right;
    int toolHeight = 0;
    if (m_pToolBar) {
        toolHeight = m_pToolBar->height();
        m_pToolBar->setGeometry(left, height() - bottom - toolHeight, barWidth, toolHeight);
    }
    if (m_pStateBar) {
        const int stateHeight = m_pStateBar->height();
        m_pStateBar->setGeometry(left, height() - bottom - toolHeight - stateHeight, barWidth, stateHeight);
    }
}

bool CBaseStreamPlayWnd::IsInHoverBand(const QPoint& globalPos) const
{
    // Two bars give a band of their summed heights; one bar gives twice its own height. A lone
    // 30-pixel tool bar in a 300-high frame gives y from 239 to 299.
    int band = 0;
    if (m_pToolBar && m_pStateBar)
        band = m_pToolBar->height() + m_pStateBar->height();
    else if (m_pToolBar)
        band = 2 * m_pToolBar->height();
    else if (m_pStateBar)
        band = 2 * m_pStateBar->height();
    else
        return false;
    const QRect frame = rect();
    const QPoint pos = mapFromGlobal(globalPos);
    // Edges included: from the bottom row up by the band's height.
    return pos.x() >= frame.left() && pos.x() <= frame.right() && pos.y() <= frame.bottom()
        && pos.y() >= frame.bottom() - band;
}

void CBaseStreamPlayWnd::ShowBarsForCursor()
{
    if (!m_pToolBar && !m_pStateBar)
        return;
    // Reads the cursor's global position rather than an event's, so both bars follow the same
    // test.
    const bool inside = IsInHoverBand(CorvelGUIToolkit::GetCursorPos());
    for (QWidget* bar : {m_pToolBar.data(), m_pStateBar.data()}) {
        if (bar)
            bar->setVisible(inside);
    }
}

bool CBaseStreamPlayWnd::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonDblClick:
        // Only a playing frame asks for max/normal; the base still emits its own double-click
        // signal.
        if (IsPlaying())
            emit SignalShowMaxMin();
        break;
    case QEvent::MouseMove:
        if (m_bToolBarEnabled)
            ShowBarsForCursor();
        // Emitted on every move, even while the bars are disabled.
        emit SignalMoveOrLeave(true);
        break;
    case QEvent::Leave: {
        auto* toolBar = qobject_cast<CorvelGUIToolkit::CPlayWndToolBar*>(m_pToolBar.data());
        // Bars stay up only when the tool bar is a CPlayWndToolBar reporting that the mouse
        // entered its extension.
        if (!toolBar || !toolBar->IsMouseEnterExtend()) {
            for (QWidget* bar : {m_pToolBar.data(), m_pStateBar.data()}) {
                if (bar)
                    bar->hide();
            }
        }
        emit SignalMoveOrLeave(false);
        break;
    }
    default:
        break;
    }
    return CBasePlayWnd::event(event);
}

bool CBaseStreamPlayWnd::eventFilter(QObject* watched, QEvent* event)
{
    // Sent through the queued connection, so OnUpdatePosition runs after this resize has finished.
    if (event->type() == QEvent::Resize && (watched == m_pToolBar || watched == m_pStateBar))
        emit SignalUpdatePosition();
    return CBasePlayWnd::eventFilter(watched, event);
}

void CBaseStreamPlayWnd::resizeEvent(QResizeEvent* event)
{
    // The base re-fits the display window first; then the bars are placed for the new size.
    CBasePlayWnd::resizeEvent(event);
    UpdateBarsGeometry();
}

} // namespace CorvelPlayWindow
