/*
 * A horizontal tool bar that lays out one group of widgets from the left edge and one against the
 * right edge, and moves what does not fit into a frameless extend window opened above the bar by a
 * » button. The groups hold QPointers, so deleted widgets drop out by themselves, and released
 * widgets are parked under a hidden holder. An event filter on each adopted widget schedules a
 * queued relayout when the widget is shown or hidden. LayoutAll guards against re-entry, because
 * placing widgets shows them.
 */
#include <CorvelGUIToolkit/PlayWndToolBar.h>

#include <CorvelGUIToolkit/Cursor.h>

#include <QEvent>
#include <QToolButton>

namespace CorvelGUIToolkit {

namespace {

// Room kept at the right edge for the » button whenever anything overflows.
constexpr int kExtendButtonWidth = 16;

// Hidden by its own owner (not merely not shown yet): takes no room.
bool IsHiddenByOwner(const QWidget* widget)
{
    // WA_WState_ExplicitShowHide tells an explicit hide() apart from a widget that was simply
    // never shown.
    return widget->isHidden() && widget->testAttribute(Qt::WA_WState_ExplicitShowHide);
}

int Bounded(int hint, int minimum, int maximum)
{
    // If the maximum is below the minimum, the minimum wins: a hint of 50 with a range of 20..10
    // gives 20.
    return qBound(minimum, hint, qMax(minimum, maximum));
}

} // namespace

CPlayWndToolBar::CPlayWndToolBar(QWidget* parent)
    : QFrame(parent),
      m_pHolder(new QWidget(this)),
      m_pExtendWnd(new QFrame(this, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)),
      m_pExtendButton(new QToolButton(this))
{
    setObjectName(QStringLiteral("CPlayWndToolBar"));
    setMouseTracking(true);
    // The holder stays hidden and only parks released widgets.
    m_pHolder->hide();
    m_pExtendWnd->setObjectName(QStringLiteral("CPlayWndToolBarExtend"));
    m_pExtendWnd->setAttribute(Qt::WA_ShowWithoutActivating);
    m_pExtendWnd->setMouseTracking(true);
    // The filter on the extend window lets it hide when the mouse leaves it.
    m_pExtendWnd->installEventFilter(this);
    m_pExtendButton->setObjectName(QStringLiteral("m_pExtendButton"));
    m_pExtendButton->setText(QStringLiteral("\u00bb"));
    m_pExtendButton->setAutoRaise(true);
    m_pExtendButton->setFocusPolicy(Qt::NoFocus);
    m_pExtendButton->hide();
    connect(m_pExtendButton, &QToolButton::clicked, this, [this] {
        if (IsExtendWndVisible())
            HideExtendWnd();
        else
            ShowExtendWnd();
    });
}

CPlayWndToolBar::~CPlayWndToolBar() = default;

void CPlayWndToolBar::AddWidgets(Side side, QList<QWidget*>& widgets)
{
    // Right maps to group 1, and every other side maps to group 0.
    QList<QPointer<QWidget>>& group = m_groups[side == Right ? 1 : 0];
    // Widgets dropped from this side are released, while those still listed are re-added below.
    for (const QPointer<QWidget>& old : group) {
        if (old && !widgets.contains(old.data()))
            Release(old);
    }
    group.clear();
    for (QWidget* widget : widgets) {
        if (!widget || widget == this)
            continue;
        // A widget that is listed again moves here from whichever group held it, so each widget is
        // in at most one group.
        for (QList<QPointer<QWidget>>& other : m_groups)
            other.removeAll(widget);
        group.append(widget);
        Adopt(widget);
    }
    LayoutAll();
}

void CPlayWndToolBar::AddExtraWidgets(int side, QWidget* widget)
{
    if (!widget || widget == this)
        return;
    for (QList<QPointer<QWidget>>& group : m_groups)
        group.removeAll(widget);
    m_groups[side == Right ? 1 : 0].append(widget);
    Adopt(widget);
    LayoutAll();
}

QList<QWidget*> CPlayWndToolBar::GetWidgets(Side side) const
{
    QList<QWidget*> out;
    for (const QPointer<QWidget>& widget : m_groups[side == Right ? 1 : 0]) {
        if (widget)
            out.append(widget);
    }
    return out;
}

QList<QWidget*> CPlayWndToolBar::GetExtendWidgets() const
{
    QList<QWidget*> out;
    for (const QList<QPointer<QWidget>>& group : m_groups) {
        for (const QPointer<QWidget>& widget : group) {
            // Overflowing widgets are the ones whose parent is currently the extend window, as
            // LayoutAll leaves them.
            if (widget && widget->parentWidget() == m_pExtendWnd)
                out.append(widget);
        }
    }
    return out;
}

void CPlayWndToolBar::SetToolBarContentsMargins(int left, int top, int right, int bottom)
{
    m_margins = QMargins(left, top, right, bottom);
    LayoutAll();
}

void CPlayWndToolBar::SetSpacing(int spacing)
{
    m_nSpacing = qMax(0, spacing);
    LayoutAll();
}

void CPlayWndToolBar::Adopt(QWidget* widget)
{
    widget->installEventFilter(this);
    // A widget already in the bar or its extend window stays there until LayoutAll moves it.
    if (widget->parentWidget() != this && widget->parentWidget() != m_pExtendWnd)
        Place(widget, this);
}

void CPlayWndToolBar::Release(QWidget* widget)
{
    widget->removeEventFilter(this);
    // The widget is reparented to the hidden holder rather than deleted, so it leaves view but
    // stays alive.
    widget->setParent(m_pHolder);
}

void CPlayWndToolBar::Place(QWidget* widget, QWidget* container)
{
    if (widget->parentWidget() == container)
        return;
    // Qt keeps a hide the owner asked for across the move; anything else
    // needs showing again in a parent that is already visible.
    const bool hiddenByOwner = IsHiddenByOwner(widget);
    widget->setParent(container);
    if (!hiddenByOwner)
        widget->show();
}

int CPlayWndToolBar::WidthOf(const QWidget* widget) const
{
    return Bounded(widget->sizeHint().width(), widget->minimumWidth(), widget->maximumWidth());
}

void CPlayWndToolBar::LayoutAll()
{
    // Re-entry guard: showing widgets while they are placed raises events that must not start a
    // second layout.
    if (m_bLayingOut)
        return;
    m_bLayingOut = true;
    const QRect area = rect().marginsRemoved(m_margins);
    QList<QWidget*> shown[2];
    for (int side = 0; side < 2; ++side) {
        for (const QPointer<QWidget>& widget : m_groups[side]) {
            // Widgets hidden by their owner take no room and are neither moved nor shown.
            if (widget && !IsHiddenByOwner(widget))
                shown[side].append(widget);
        }
    }
    auto span = [this](const QList<QWidget*>& widgets) {
        int total = 0;
        for (QWidget* widget : widgets)
            total += WidthOf(widget);
        return total + m_nSpacing * qMax(0, widgets.size() - 1);
    };
    // Total width of both groups, with one spacing between the groups only when both have widgets.
    const int needed = span(shown[0]) + span(shown[1])
        + (!shown[0].isEmpty() && !shown[1].isEmpty() ? m_nSpacing : 0);

    // What does not fit goes to the extend window, taken from the end.
    QList<QWidget*> overflow;
    if (needed > area.width()) {
        // Example: area 200, spacing 4, widths 60, 60 and 60 give a room of 180. After two widgets
        // 124 is used, and the third would reach 188, so it overflows.
        const int room = area.width() - kExtendButtonWidth - m_nSpacing;
        int used = 0;
        int kept = 0;
        // Widgets are kept in left-then-right order, so the right group loses widgets first,
        // starting from its end.
        const QList<QWidget*> all = shown[0] + shown[1];
        for (QWidget* widget : all) {
            const int width = WidthOf(widget) + (kept > 0 ? m_nSpacing : 0);
            if (used + width > room)
                break;
            used += width;
            ++kept;
        }
        overflow = all.mid(kept);
        // The kept count is split back: the left group keeps up to its own size and the right
        // group keeps the rest.
        const int keptLeft = qMin(kept, shown[0].size());
        shown[1] = shown[1].mid(0, qMax(0, kept - shown[0].size()));
        shown[0] = shown[0].mid(0, keptLeft);
    }

    auto placeRow = [this](const QList<QWidget*>& widgets, QWidget* container, int x, const QRect& band) {
        for (QWidget* widget : widgets) {
            Place(widget, container);
            const int width = WidthOf(widget);
            // The height is the bounded hint capped at the container height, centred in the band
            // and clamped inside the container.
            const int height = qMin(Bounded(widget->sizeHint().height(), widget->minimumHeight(),
                                            widget->maximumHeight()),
                                    container->height());
            const int y = qBound(0, band.top() + (band.height() - height) / 2, qMax(0, container->height() - height));
            widget->setGeometry(x, y, width, height);
            x += width + m_nSpacing;
        }
    };

    const int extendWidth = overflow.isEmpty() ? 0 : kExtendButtonWidth + m_nSpacing;
    placeRow(shown[0], this, area.left(), area);
    // The right group ends at the area edge, and before the » button when there is overflow.
    placeRow(shown[1], this, area.right() + 1 - extendWidth - span(shown[1]), area);

    if (overflow.isEmpty()) {
        m_pExtendButton->hide();
        HideExtendWnd();
    } else {
        // The button spans the full bar height and ignores the top and bottom margins.
        m_pExtendButton->setGeometry(area.right() + 1 - kExtendButtonWidth, 0, kExtendButtonWidth, height());
        m_pExtendButton->show();
        m_pExtendButton->raise();
        const int barHeight = qMax(height(), 1);
        // One pixel on each side of the overflow row, which is placed starting at x = 1.
        m_pExtendWnd->resize(qMax(span(overflow), 1) + 2, barHeight);
        placeRow(overflow, m_pExtendWnd, 1, QRect(0, 0, m_pExtendWnd->width(), barHeight));
        // An open extend window is shown again so that it moves to fit its new width.
        if (m_pExtendWnd->isVisible())
            ShowExtendWnd();
    }
    m_bLayingOut = false;
}

void CPlayWndToolBar::ScheduleLayout()
{
    // Many show and hide events collapse into a single queued LayoutAll.
    if (m_bLayoutPending)
        return;
    m_bLayoutPending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_bLayoutPending = false;
            LayoutAll();
        },
        Qt::QueuedConnection);
}

void CPlayWndToolBar::ShowExtendWnd()
{
    if (GetExtendWidgets().isEmpty())
        return;
    // The right edges line up with the bar and the window's bottom rests on the bar's top edge, so
    // it opens above the bar.
    const QPoint corner = mapToGlobal(QPoint(width() - m_pExtendWnd->width(), -m_pExtendWnd->height()));
    m_pExtendWnd->move(corner);
    m_pExtendWnd->show();
    m_pExtendWnd->raise();
}

void CPlayWndToolBar::HideExtendWnd()
{
    m_pExtendWnd->hide();
}

bool CPlayWndToolBar::IsExtendWndVisible() const
{
    return m_pExtendWnd->isVisible();
}

bool CPlayWndToolBar::IsMouseEnterExtend() const
{
    return m_pExtendWnd->isVisible() && m_pExtendWnd->frameGeometry().contains(GetCursorPos());
}

bool CPlayWndToolBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pExtendWnd) {
        // Leaving the extend window hides it, except when the cursor moves onto the » button, so a
        // click there still toggles it closed instead of reopening it.
        if (event->type() == QEvent::Leave
            && !m_pExtendButton->rect().contains(m_pExtendButton->mapFromGlobal(GetCursorPos())))
            HideExtendWnd();
        return QFrame::eventFilter(watched, event);
    }
    // Shows and hides of adopted widgets trigger a relayout, but the shows that LayoutAll itself
    // makes do not.
    if (!m_bLayingOut && (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent))
        ScheduleLayout();
    return QFrame::eventFilter(watched, event);
}

void CPlayWndToolBar::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    // Every resize runs the layout again, so the overflow follows the width.
    LayoutAll();
}

void CPlayWndToolBar::hideEvent(QHideEvent* event)
{
    // The extend window is its own top-level window, so it is hidden explicitly together with the
    // bar.
    HideExtendWnd();
    QFrame::hideEvent(event);
}

} // namespace CorvelGUIToolkit
