/*
 * Fills a widget with one colour, alpha included, over whatever lies beneath, and paints nothing
 * at all when the colour is fully transparent.
 */
#include <CorvelGUIToolkit/TranslucentWidget.h>

#include <QPaintEvent>
#include <QPainter>

namespace CorvelGUIToolkit {

CTranslucentWidget::CTranslucentWidget(QWidget* parent)
    : QWidget(parent)
{
    // What lies below shows through where the colour lets it.
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
}

CTranslucentWidget::~CTranslucentWidget() = default;

void CTranslucentWidget::SetBackgroundColor(const QColor& color)
{
    // An unchanged colour returns early, so no repaint is scheduled.
    if (color == m_color)
        return;
    m_color = color;
    update();
}

void CTranslucentWidget::paintEvent(QPaintEvent* event)
{
    // With alpha 0 there is nothing to draw, so no painter is created.
    if (m_color.alpha() == 0)
        return;
    QPainter painter(this);
    // SourceOver blends a partly transparent colour with what lies below instead of replacing it.
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.fillRect(event->rect(), m_color);
}

} // namespace CorvelGUIToolkit
