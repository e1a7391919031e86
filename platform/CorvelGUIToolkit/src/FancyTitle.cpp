/*
 * Title bar frame that drags, maximises and restores the window it sits in, and reports changes to
 * that window's size state. A left press stores the cursor's offset from the window's frame
 * corner, each move puts the window at the cursor minus that offset, and any release ends the
 * drag. A double click toggles maximise through the window's size factory. On each show the title
 * installs itself as event filter on that window, so resizes and state changes made elsewhere also
 * emit SignalWndSizeStatusChanged, once per real change of the state kept in m_nLastState.
 */
#include <CorvelGUIToolkit/FancyTitle.h>

#include <CorvelGUIToolkit/IndependentWindow.h>
#include <CorvelGUIToolkit/WidgetMaximizeManager.h>
#include <CorvelGUIToolkit/WidgetSizeFactory.h>

#include <QEvent>
#include <QMouseEvent>

namespace CorvelGUIToolkit {

CFancyTitle::CFancyTitle(QWidget* parent)
    : CFrame(parent)
{
}

CFancyTitle::~CFancyTitle()
{
    // Detaches from the window watched since the last show; m_pWatched is null if nothing was
    // watched or that window was destroyed.
    if (m_pWatched)
        m_pWatched->removeEventFilter(this);
}

void CFancyTitle::SetOpenDoubleClickEnable(bool enable)
{
    m_bDoubleClick = enable;
}

QWidget* CFancyTitle::GetTitleWindow() const
{
    // The window is looked up on each call rather than cached, so a title moved into another
    // window follows it.
    return GetIndependentWindow(const_cast<CFancyTitle*>(this), "QMenu");
}

CWidgetSizeFactory* CFancyTitle::GetTitleSizeFactory() const
{
    // Null when the window has no size factory, and every caller here checks for that before use.
    return CWidgetSizeFactory::FromWidget(GetTitleWindow());
}

void CFancyTitle::OnImitateDoubleClick()
{
    CWidgetSizeFactory* factory = GetTitleSizeFactory();
    if (!factory)
        return;
    // A maximised window goes back to normal size; any other state is maximised.
    if (CWidgetMaximizeManager::IsMaximized(factory))
        factory->ShowNormal(-1, -1);
    else
        CWidgetMaximizeManager::Maximize(factory);
    // The state is recorded before emitting, so the Resize or WindowStateChange that reaches
    // eventFilter next sees no change and does not emit a second time.
    m_nLastState = factory->GetSizeState();
    emit SignalWndSizeStatusChanged();
}

void CFancyTitle::mousePressEvent(QMouseEvent* event)
{
    QWidget* window = GetTitleWindow();
    if (window && m_bMoveEnable && event->button() == Qt::LeftButton) {
        m_bDragging = true;
        // For example, a press at global (500,300) with the frame at (400,280) stores (100,20); a
        // move to (650,310) then places the window at (550,290).
        m_dragOffset = event->globalPos() - window->frameGeometry().topLeft();
    }
    CFrame::mousePressEvent(event);
}

void CFancyTitle::mouseMoveEvent(QMouseEvent* event)
{
    QWidget* window = GetTitleWindow();
    CWidgetSizeFactory* factory = GetTitleSizeFactory();
    // A maximised or full-screen window stays where it is.
    if (m_bDragging && window && !(factory && CWidgetMaximizeManager::IsMaximized(factory)))
        window->move(event->globalPos() - m_dragOffset);
    CFrame::mouseMoveEvent(event);
}

void CFancyTitle::mouseReleaseEvent(QMouseEvent* event)
{
    // Any button's release ends the drag, not only the left one.
    m_bDragging = false;
    CFrame::mouseReleaseEvent(event);
}

void CFancyTitle::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Only when double-click toggling is enabled; the base handler still runs either way.
    if (m_bDoubleClick && event->button() == Qt::LeftButton)
        OnImitateDoubleClick();
    CFrame::mouseDoubleClickEvent(event);
}

void CFancyTitle::showEvent(QShowEvent* event)
{
    // The title may only be inside its final window once shown, so the watch is set up here;
    // WatchWindow returns at once when the window has not changed.
    WatchWindow();
    CFrame::showEvent(event);
}

void CFancyTitle::WatchWindow()
{
    QWidget* window = GetTitleWindow();
    // Nothing is watched when the title is itself the window found.
    if (window == m_pWatched || window == this)
        return;
    if (m_pWatched)
        m_pWatched->removeEventFilter(this);
    m_pWatched = window;
    if (m_pWatched)
        m_pWatched->installEventFilter(this);
}

bool CFancyTitle::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pWatched) {
        if (event->type() == QEvent::Destroy) {
            // Cleared so neither the destructor nor WatchWindow touches the destroyed window.
            m_pWatched = nullptr;
        } else if (event->type() == QEvent::Resize || event->type() == QEvent::WindowStateChange) {
            // Size changes made by others (the size factory, a menu) count too.
            if (CWidgetSizeFactory* factory = GetTitleSizeFactory()) {
                const int state = factory->GetSizeState();
                // Plain resizes that keep the same state emit nothing.
                if (state != m_nLastState) {
                    m_nLastState = state;
                    emit SignalWndSizeStatusChanged();
                }
            }
        }
    }
    // The event is never consumed here; the base filter decides.
    return CFrame::eventFilter(watched, event);
}

} // namespace CorvelGUIToolkit
