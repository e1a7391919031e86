/*
 * Hover popup handling for title labels: entering or moving over the label places the registered
 * popup centred just under it and shows it, and leaving hides it. With no popup set, the events
 * only pass on to the toolkit label.
 */
#include "ui/MainWindow/Title/SystemState/TitleLabel.h"

#include <QPoint>
#include <QRect>

namespace ParkingLot {

CTitleLabel::CTitleLabel(QWidget* parent) : CorvelGUIToolkit::CLabel(parent) {}

CTitleLabel::~CTitleLabel() = default;

void CTitleLabel::SetHoverWidget(QWidget* hover)
{
    if (hover)
        m_pHoverWidget = hover;
}

void CTitleLabel::ShowHoverWidget()
{
    if (!m_pHoverWidget)
        return;
    const QPoint centre = rect().center();
    // Centre minus half the popup's width; y is the centre plus half the label's height, that is,
    // its bottom edge. Both are then mapped to screen coordinates.
    const int x = centre.x() - m_pHoverWidget->width() / 2;
    const int y = centre.y() + height() / 2;
    m_pHoverWidget->move(mapToGlobal(QPoint(x, y)));
    m_pHoverWidget->show();
}

void CTitleLabel::enterEvent(QEvent* event)
{
    ShowHoverWidget();
    CorvelGUIToolkit::CLabel::enterEvent(event);
}

void CTitleLabel::leaveEvent(QEvent* event)
{
    if (m_pHoverWidget)
        m_pHoverWidget->hide();
    CorvelGUIToolkit::CLabel::leaveEvent(event);
}

void CTitleLabel::mouseMoveEvent(QMouseEvent* event)
{
    // Each move places and shows the popup again, so it reappears and stays under the label.
    ShowHoverWidget();
    CorvelGUIToolkit::CLabel::mouseMoveEvent(event);
}

} // namespace ParkingLot
