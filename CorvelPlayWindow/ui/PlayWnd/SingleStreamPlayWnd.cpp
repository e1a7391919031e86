/*
 * Hosts one play window in a zero-margin vertical layout. The state bar and tool bar, taken from
 * that window's display window, are stacked beneath it, followed by any widget added later. An
 * event filter on the hosted window swallows its mouse-move and leave events, so its own bar hover
 * logic stays idle. Replaced windows and bars are hidden here, not deleted.
 */
#include <CorvelPlayWindow/ui/PlayWnd/SingleStreamPlayWnd.h>

#include <CorvelPlayWindow/ui/PlayWnd/BasePlayDisplayWnd.h>
#include <CorvelPlayWindow/ui/PlayWnd/BaseStreamPlayWnd.h>

#include <CorvelGUIToolkit/PlayWndToolBar.h>

#include <QEvent>
#include <QVBoxLayout>

namespace CorvelPlayWindow {

CSingleStreamPlayWnd::CSingleStreamPlayWnd(QWidget* parent) : QFrame(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    setFrameShape(QFrame::NoFrame);
    setMouseTracking(true);
}

CSingleStreamPlayWnd::~CSingleStreamPlayWnd() = default;

void CSingleStreamPlayWnd::SetPlayWnd(CBasePlayWnd* wnd)
{
    if (m_pPlayWnd == wnd)
        return;
    if (m_pPlayWnd)
        m_pPlayWnd->hide();
    m_pPlayWnd = wnd;
    if (!wnd)
        return;
    wnd->setParent(this);
    wnd->installEventFilter(this);
    wnd->setMouseTracking(true);
    wnd->show();
    if (CBasePlayDisplayWnd* display = wnd->GetDisplayWnd()) {
        // The bars move into this layout; the inner frame no longer places them.
        if (auto* stream = qobject_cast<CBaseStreamPlayWnd*>(wnd)) {
            // The inner window drops its bars first, so it no longer lays them out before this
            // frame takes them.
            stream->SetToolBar(nullptr);
            stream->SetStateBar(nullptr);
        }
        SetToolBar(display->GetToolBar());
        SetStateBar(display->GetStateBar());
    }
    if (auto* box = qobject_cast<QVBoxLayout*>(layout())) {
        // The window takes all spare height (stretch 1); the bars keep their size, with the state
        // bar above the tool bar.
        box->addWidget(wnd, 1);
        if (m_pStateBar)
            box->addWidget(m_pStateBar, 0);
        if (m_pToolBar)
            box->addWidget(m_pToolBar, 0);
    }
}

void CSingleStreamPlayWnd::ReplaceBar(QPointer<QWidget>& slot, QWidget* bar)
{
    // The old bar is only hidden; the new one becomes this frame's child with mouse tracking on.
    if (slot == bar)
        return;
    if (slot)
        slot->hide();
    slot = bar;
    if (bar) {
        bar->setMouseTracking(true);
        bar->setParent(this);
        bar->show();
    }
}

void CSingleStreamPlayWnd::SetToolBar(QWidget* bar)
{
    ReplaceBar(m_pToolBar, bar);
}

void CSingleStreamPlayWnd::SetStateBar(QWidget* bar)
{
    ReplaceBar(m_pStateBar, bar);
}

void CSingleStreamPlayWnd::AddWidget(QWidget* widget)
{
    if (auto* box = qobject_cast<QVBoxLayout*>(layout()); box && widget)
        box->addWidget(widget, 0);
}

bool CSingleStreamPlayWnd::eventFilter(QObject* watched, QEvent* event)
{
    // The inner window's bars sit in the layout: its hover logic stays out.
    if (watched == m_pPlayWnd && (event->type() == QEvent::MouseMove || event->type() == QEvent::Leave))
        return true;
    return QFrame::eventFilter(watched, event);
}

} // namespace CorvelPlayWindow
