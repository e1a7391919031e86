/*
 * A QLabel that shows a stored text followed by a stored punctuation suffix, rebuilt when either
 * part changes. It emits signals on mouse enter and leave and on left press and double-click, each
 * after the base handling.
 */
#include <CorvelGUIToolkit/Label.h>

#include <QFontMetrics>
#include <QMouseEvent>

namespace CorvelGUIToolkit {

CLabel::CLabel(QWidget* parent) : QLabel(parent) {}

CLabel::~CLabel() = default;

void CLabel::SetStrText(const QString& text)
{
    // Example: text "Name" with punctuation ":" displays "Name:". Setting either part keeps the
    // other.
    m_strText = text;
    setText(m_strText + m_strPunctuation);
}

void CLabel::SetStrPunctuation(const QString& punctuation)
{
    m_strPunctuation = punctuation;
    setText(m_strText + m_strPunctuation);
}

void CLabel::enterEvent(QEvent* event)
{
    QLabel::enterEvent(event);
    emit SignalMouseEnter();
}

void CLabel::leaveEvent(QEvent* event)
{
    QLabel::leaveEvent(event);
    emit SignalMouseLeave();
}

void CLabel::mousePressEvent(QMouseEvent* event)
{
    QLabel::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        emit SignalMouseClicked();
}

void CLabel::mouseDoubleClickEvent(QMouseEvent* event)
{
    QLabel::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        emit SignalDoubleClicked();
}

} // namespace CorvelGUIToolkit
