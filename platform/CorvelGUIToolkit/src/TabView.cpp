/*
 * Draws the shown tabs of a CTabScene as a row or column of fixed-length cells, each with an icon
 * and a name wrapped to at most two lines, and turns mouse input into scene calls. A press selects
 * a tab, and moving past the start-drag distance starts a drag in the scene. Leaving the view
 * calls DragLeave, and the release drops the tab outside, on this view or on the CTabView under
 * the cursor. A tooltip shows the full name only when the drawn lines elide it.
 */
#include <CorvelGUIToolkit/TabView.h>

#include <CorvelGUIToolkit/TabScene.h>

#include <QApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace CorvelGUIToolkit {

namespace {

// Walks up from the widget under a global point to the nearest CTabView, so a hit on a child
// widget still finds the view; returns null when there is none.
CTabView* ViewAt(const QPoint& globalPos)
{
    for (QWidget* widget = QApplication::widgetAt(globalPos); widget; widget = widget->parentWidget()) {
        if (auto* view = qobject_cast<CTabView*>(widget))
            return view;
    }
    return nullptr;
}

constexpr int kIconSize = 24;
constexpr int kIconTop = 8;
constexpr int kNameTop = 36;
constexpr int kNameLines = 2;

// Greedy word wrap into at most `lines` lines of `width` pixels; the last
// line takes the rest and is elided when it is too wide, as is a single word
// wider than a line.
QStringList Wrap(const QString& text, const QFontMetrics& metrics, int width, int lines)
{
    QStringList out;
    const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    int next = 0;
    while (next < words.size()) {
        if (out.size() == lines - 1) {
            out << metrics.elidedText(QStringList(words.mid(next)).join(QLatin1Char(' ')), Qt::ElideRight, width);
            break;
        }
        QString line = words[next++];
        while (next < words.size() && metrics.horizontalAdvance(line + QLatin1Char(' ') + words[next]) <= width)
            line += QLatin1Char(' ') + words[next++];
        out << metrics.elidedText(line, Qt::ElideRight, width);
    }
    return out;
}

} // namespace

CTabView::CTabView(CTabScene* scene, QWidget* parent) : QWidget(parent), m_pScene(scene)
{
    setObjectName(QStringLiteral("CTabView"));
    setMouseTracking(true);
    if (m_pScene)
        connect(m_pScene, &CTabScene::SignalChanged, this, [this] { update(); });
}

CTabView::~CTabView() = default;

void CTabView::SetAcceptTabDrops(bool accept)
{
    if (m_pScene)
        m_pScene->SetAcceptDrops(accept);
}

QRect CTabView::ButtonRect(int tabIndex) const
{
    if (!m_pScene)
        return QRect();
    // A cell's place is the tab's rank among shown tabs, so hidden tabs take no room and get an
    // empty rect.
    const int row = m_pScene->ShownIndexes().indexOf(tabIndex);
    if (row < 0)
        return QRect();
    // Layout direction 1 stacks cells down the full width. Any other value lines them up across
    // the full height.
    return m_pScene->GetLayoutDirect() == 1 ? QRect(0, row * kButtonLength, width(), kButtonLength)
                                             : QRect(row * kButtonLength, 0, kButtonLength, height());
}

QRect CTabView::NameRect(const QRect& cell) const
{
    return QRect(cell.left() + 2, cell.top() + kNameTop, cell.width() - 4, cell.height() - kNameTop - 2);
}

QStringList CTabView::NameLines(int tabIndex) const
{
    if (!m_pScene)
        return {};
    const QRect cell = ButtonRect(tabIndex);
    // A tab with no cell is wrapped as if it had a kButtonSize by kButtonLength cell, so names of
    // hidden tabs can be measured too.
    const QRect room = NameRect(cell.isEmpty() ? QRect(0, 0, kButtonSize, kButtonLength) : cell);
    return Wrap(m_pScene->TabText(tabIndex), fontMetrics(), room.width(), kNameLines);
}

bool CTabView::IsNameElided(int tabIndex) const
{
    if (!m_pScene)
        return false;
    const QStringList lines = NameLines(tabIndex);
    // Joins the drawn lines with spaces and compares them with the name's words. A name wrapped
    // without cuts joins back equal, e.g. "Alarm Log" plus "View" from "Alarm Log View", while an
    // elided one differs.
    return lines.join(QLatin1Char(' ')) != m_pScene->TabText(tabIndex).simplified();
}

void CTabView::SetAccentColor(const QColor& color)
{
    m_accent = color;
    update();
}

void CTabView::SetHoverColor(const QColor& color)
{
    m_hover = color;
    update();
}

bool CTabView::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip && m_pScene) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const int index = TabAt(help->pos());
        if (index >= 0 && IsNameElided(index))
            QToolTip::showText(help->globalPos(), m_pScene->TabText(index), this, ButtonRect(index));
        else
            QToolTip::hideText();
        // Tooltip events are always consumed here, and any tooltip is hidden when the pointer is
        // not over an elided name.
        return true;
    }
    return QWidget::event(event);
}

void CTabView::leaveEvent(QEvent* event)
{
    m_iHovered = -1;
    update();
    QWidget::leaveEvent(event);
}

int CTabView::TabAt(const QPoint& pos) const
{
    if (!m_pScene)
        return -1;
    for (int index : m_pScene->ShownIndexes()) {
        if (ButtonRect(index).contains(pos))
            return index;
    }
    return -1;
}

int CTabView::DropPlaceAt(const QPoint& pos) const
{
    if (!m_pScene)
        return -1;
    const int hit = TabAt(pos);
    if (hit >= 0)
        return hit;
    // A point on a cell gives that tab's index; any other point gives AllTabCount.
    return m_pScene->AllTabCount();
}

void CTabView::paintEvent(QPaintEvent* /*event*/)
{
    if (!m_pScene)
        return;
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    const bool column = m_pScene->GetLayoutDirect() == 1;
    for (int index : m_pScene->ShownIndexes()) {
        const QRect cell = ButtonRect(index);
        const bool current = index == m_pScene->CurrentIndex();
        if (current) {
            painter.fillRect(cell, palette().highlight());
            // The current cell gets a 3-pixel accent strip, down its left side in a column and
            // along its bottom in a row.
            painter.fillRect(column ? QRect(cell.left(), cell.top(), 3, cell.height())
                                    : QRect(cell.left(), cell.bottom() - 2, cell.width(), 3),
                             m_accent);
        } else if (index == m_iHovered && m_hover.isValid()) {
            painter.fillRect(cell, m_hover);
        }
        const QIcon icon = m_pScene->TabIcon(index, current);
        const QRect iconRect(cell.left() + (cell.width() - kIconSize) / 2, cell.top() + kIconTop, kIconSize, kIconSize);
        if (!icon.isNull())
            icon.paint(&painter, iconRect);
        painter.setPen(palette().color(current ? QPalette::HighlightedText : QPalette::WindowText));
        const QRect room = NameRect(cell);
        const QStringList lines = NameLines(index);
        const int lineHeight = fontMetrics().lineSpacing();
        for (int i = 0; i < lines.size(); ++i)
            painter.drawText(QRect(room.left(), room.top() + i * lineHeight, room.width(), lineHeight),
                             Qt::AlignHCenter | Qt::AlignTop, lines[i]);
    }
}

void CTabView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_pScene)
        return;
    m_ptPress = event->pos();
    m_iPressed = TabAt(event->pos());
    // Selection happens on the press, before any drag starts, so a dragged tab is also the current
    // one.
    if (m_iPressed >= 0)
        m_pScene->SetCurrentIndex(m_iPressed);
}

void CTabView::mouseMoveEvent(QMouseEvent* event)
{
    const int hovered = TabAt(event->pos());
    if (hovered != m_iHovered) {
        m_iHovered = hovered;
        update();
    }
    if (!m_pScene || m_iPressed < 0 || !(event->buttons() & Qt::LeftButton))
        return;
    if (!m_pScene->IsDragging()) {
        // Until the pointer moves the start-drag distance from the press point, measured as
        // Manhattan length, the press stays a click.
        if ((event->pos() - m_ptPress).manhattanLength() < QApplication::startDragDistance())
            return;
        if (!m_pScene->StartDrag(m_iPressed)) {
            // A refused drag clears the pressed tab, so later moves during this press do not try
            // again.
            m_iPressed = -1;
            return;
        }
    }
    // The leave is reported while the button is still down; DragLeave itself ignores repeats.
    if (!rect().contains(event->pos()))
        m_pScene->DragLeave();
}

void CTabView::mouseReleaseEvent(QMouseEvent* event)
{
    m_iPressed = -1;
    if (!m_pScene || !m_pScene->IsDragging())
        return;
    // A release inside this view targets it directly. Otherwise the target is the CTabView under
    // the global cursor position, looked up from the widget there.
    CTabView* target = rect().contains(event->pos()) ? this : ViewAt(event->globalPos());
    if (!target) {
        m_pScene->DropOutside();
        return;
    }
    const QPoint local = target->mapFromGlobal(event->globalPos());
    m_pScene->DropOnto(target->GetScene(), target->DropPlaceAt(local));
}

} // namespace CorvelGUIToolkit
