/*
 * Follows the mouse through the base label's enter and leave signals, switching the cursor and the
 * hover flag and repainting. Each paint draws a one-pixel frame, near white when hovered or
 * selected and light grey otherwise, under the base label's own painting.
 */
#include "ui/ParkingLot/Public/DrawWidget/PicLabel.h"

#include <QPainter>

namespace ParkingLot {

CPicLabel::CPicLabel(QWidget* parent) : CLabel(parent)
{
    connect(this, &CLabel::SignalMouseEnter, this, &CPicLabel::OnMouseEnter);
    connect(this, &CLabel::SignalMouseLeave, this, &CPicLabel::OnMouseLeave);
}

CPicLabel::~CPicLabel() = default;

void CPicLabel::OnMouseEnter()
{
    setCursor(Qt::PointingHandCursor);
    m_bHovered = true;
    update();
}

void CPicLabel::OnMouseLeave()
{
    setCursor(Qt::ArrowCursor);
    m_bHovered = false;
    update();
}

void CPicLabel::paintEvent(QPaintEvent* event)
{
    {
        QPainter painter(this);
        const bool lit = m_bSelected || m_bHovered;
        painter.setPen(QPen(lit ? QColor(254, 254, 254) : QColor(210, 210, 210)));
        // The frame is drawn first and closed off in its own block so the base label's painting
        // lands on top of it.
        painter.drawRect(0, 0, width() - 1, height() - 1);
    }
    CLabel::paintEvent(event);
}

} // namespace ParkingLot
