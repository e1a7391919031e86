/*
 * Draws a vertical level meter: the percentage at the top, a bar filled from the bottom in
 * proportion to a 0–100 value, and the elided title at the bottom. The fill uses the stops given
 * to SetGradientParams, or the palette's highlight colour when there are none. The tooltip carries
 * the full title only while the title is wider than the widget, and it is rechecked on title, font
 * and size changes.
 */
#include <CorvelGUIToolkit/StateMonitorSlider.h>

#include <QEvent>
#include <QLinearGradient>
#include <QPainter>

#include <algorithm>

namespace CorvelGUIToolkit {

CStateMonitorSlider::CStateMonitorSlider(QWidget* parent) : QWidget(parent) {}

CStateMonitorSlider::~CStateMonitorSlider() = default;

void CStateMonitorSlider::SetTitle(const QString& title)
{
    m_strTitle = title;
    UpdateToolTip();
    update();
}

bool CStateMonitorSlider::IsTitleElided() const
{
    return fontMetrics().horizontalAdvance(m_strTitle) > width();
}

void CStateMonitorSlider::UpdateToolTip()
{
    setToolTip(IsTitleElided() ? m_strTitle : QString());
}

void CStateMonitorSlider::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        UpdateToolTip();
}

void CStateMonitorSlider::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    UpdateToolTip();
}

void CStateMonitorSlider::SetGradientParams(const QList<GradientParam>& params)
{
    m_params = params;
    update();
}

QSize CStateMonitorSlider::sizeHint() const
{
    return QSize(50, 150);
}

void CStateMonitorSlider::OnUpdateStateMonitor(int value)
{
    // Values outside 0–100, e.g. 130, are clamped, so the fill never passes the bar.
    m_nValue = std::clamp(value, 0, 100);
    update();
}

void CStateMonitorSlider::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const int textHeight = fontMetrics().height() + 2;
    const QRect valueRect(0, 0, width(), textHeight);
    const QRect titleRect(0, height() - textHeight, width(), textHeight);
    const int barWidth = std::max(8, width() / 3);
    // The bar takes a third of the width, at least 8 pixels, between the value row and the title
    // row.
    const QRect bar((width() - barWidth) / 2, textHeight, barWidth, std::max(0, height() - 2 * textHeight));

    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(valueRect, Qt::AlignCenter, QStringLiteral("%1%").arg(m_nValue));
    painter.drawText(titleRect, Qt::AlignCenter, fontMetrics().elidedText(m_strTitle, Qt::ElideRight, width()));

    painter.setPen(Qt::NoPen);
    painter.setBrush(palette().color(QPalette::Mid));
    painter.drawRect(bar);
    if (bar.height() <= 0 || m_nValue <= 0)
        return;
    // The gradient spans the whole bar, so a high value reaches the colours
    // near the top.
    QLinearGradient gradient(bar.topLeft(), bar.bottomLeft());
    for (const GradientParam& stop : m_params)
        gradient.setColorAt(std::clamp(stop.position, 0.0, 1.0), stop.color);
    // Integer share of the bar height, e.g. a 200-pixel bar at 37 fills 74 pixels.
    const int filled = bar.height() * m_nValue / 100;
    QRect fill = bar;
    // QRect::bottom is one less than top plus height, so the +1 makes the fill exactly filled
    // pixels tall, ending at the bar's bottom edge.
    fill.setTop(bar.bottom() + 1 - filled);
    painter.setBrush(m_params.isEmpty() ? QBrush(palette().color(QPalette::Highlight)) : QBrush(gradient));
    painter.drawRect(fill);
}

} // namespace CorvelGUIToolkit
