#include <CorvelGUIToolkit/Label.h>

#include <QFontMetrics>
#include <QMouseEvent>

namespace CorvelGUIToolkit {

CLabel::CLabel(QWidget* parent) : QLabel(parent) {}

CLabel::~CLabel() = default;

void CLabel::SetStrText(const QString& text)
{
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

void SetElidedText(QLabel* label, const QString& text)
{
    if (!label)
        return;
    label->ensurePolished(); // the style sheet's font decides the width
    const QMargins edges = label->contentsMargins();
    const int room = label->maximumWidth() - edges.left() - edges.right() - 2 * label->margin();
    const QFontMetrics metrics = label->fontMetrics();
    const bool fits = metrics.horizontalAdvance(text) <= room;
    label->setText(fits ? text : metrics.elidedText(text, Qt::ElideRight, room));
    label->setToolTip(fits ? QString() : text);
}

} // namespace CorvelGUIToolkit
