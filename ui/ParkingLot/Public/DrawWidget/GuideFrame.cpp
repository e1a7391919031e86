/*
 * Lets the frame draw itself first, then paints a smoothly scaled copy of the picture over the
 * whole widget, ignoring its proportions; a null picture adds nothing.
 */
#include "ui/ParkingLot/Public/DrawWidget/GuideFrame.h"

#include <QPainter>

namespace ParkingLot {

CGuideFrame::CGuideFrame(QWidget* parent) : QFrame(parent) {}

CGuideFrame::~CGuideFrame() = default;

void CGuideFrame::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    if (m_pixmap.isNull())
        return;
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_pixmap.scaled(width(), height(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

} // namespace ParkingLot
