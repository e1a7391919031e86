/*
 * Strip of coloured marks, each a name with a colour, painted as equal bands across the widget's
 * width with a one-pixel gap between them. The tooltip shows either every name or the name of the
 * mark under the cursor, as chosen by SetDefaultPopType. At most kMaxMarks marks are kept; invalid
 * colours and duplicates are refused.
 */
#include <CorvelGUIToolkit/HighLightWidget.h>

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

namespace CorvelGUIToolkit {

namespace {
constexpr int kHighlightGap = 1;
} // namespace

CHighLightWidget::CHighLightWidget(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CHighLightWidget"));
    setMouseTracking(true);
}

CHighLightWidget::~CHighLightWidget() = default;

void CHighLightWidget::Clear()
{
    m_marks.clear();
    update();
}

bool CHighLightWidget::AddHighLightWidget(const QString& first, const QString& second)
{
    const QString colorText = second.trimmed();
    // The colour text is trimmed before the check, so surrounding blanks do not make it invalid.
    if (!QColor::isValidColor(colorText) || m_marks.size() >= kMaxMarks)
        return false;
    for (const Mark& mark : m_marks) {
        // A duplicate has the same name and the same colour text, ignoring case; the same name
        // with another colour is accepted.
        if (mark.name == first && mark.colorText.compare(colorText, Qt::CaseInsensitive) == 0)
            return false;
    }
    m_marks.append(Mark{first, colorText, QColor(colorText)});
    update();
    return true;
}

void CHighLightWidget::SetDefaultPopType(int type)
{
    m_nPopType = type;
}

QStringList CHighLightWidget::Names() const
{
    QStringList names;
    for (const Mark& mark : m_marks)
        names << mark.name;
    return names;
}

QList<QColor> CHighLightWidget::Colors() const
{
    QList<QColor> colors;
    for (const Mark& mark : m_marks)
        colors << mark.color;
    return colors;
}

QRect CHighLightWidget::MarkRect(int index) const
{
    const int count = m_marks.size();
    if (count == 0)
        return QRect();
    // With width 100, three marks and a gap of 1, room is 98: the bands run 0–32, 33–66 and
    // 67–100, widths 32, 33 and 33, the last ending exactly at the widget's edge.
    const int room = width() - kHighlightGap * (count - 1);
    const int left = index * room / count + index * kHighlightGap;
    const int right = (index + 1) * room / count + index * kHighlightGap;
    return QRect(left, 0, right - left, height());
}

QString CHighLightWidget::PopText(const QPoint& pos) const
{
    // PopAll lists every name, one per line; PopHovered names only the mark under the cursor; any
    // other type gives no tip.
    if (m_nPopType == PopAll)
        return Names().join(QLatin1Char('\n'));
    if (m_nPopType == PopHovered) {
        for (int i = 0; i < m_marks.size(); ++i)
            if (MarkRect(i).contains(pos))
                return m_marks[i].name;
    }
    return QString();
}

bool CHighLightWidget::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const QString text = PopText(help->pos());
        // An empty text hides a tooltip already showing.
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), text, this);
        // ToolTip events are always handled here and never reach the base class.
        return true;
    }
    return QWidget::event(event);
}

void CHighLightWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    for (int i = 0; i < m_marks.size(); ++i)
        painter.fillRect(MarkRect(i), m_marks[i].color);
}

} // namespace CorvelGUIToolkit
