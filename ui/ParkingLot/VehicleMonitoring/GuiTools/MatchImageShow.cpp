/*
 * Shows the magnifier's picture in a fixed-size, frameless dialog window that does not take the
 * focus when shown. Each picture handed in is stretched to that size, ignoring its aspect ratio.
 */
#include "ui/ParkingLot/VehicleMonitoring/GuiTools/MatchImageShow.h"

#include "ui_MatchImageShow.h"

#include "ui/ParkingLot/Public/PlainLabels.h"

namespace ParkingLot {

MatchImageShow::MatchImageShow(int width, int height, QWidget* parent)
    : QWidget(parent), m_pUi(std::make_unique<Ui::MatchImageShow>())
{
    m_pUi->setupUi(this);
    MakeLabelsPlain(this);
    setFixedSize(width, height);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_ShowWithoutActivating);
}

MatchImageShow::~MatchImageShow() = default;

QPixmap MatchImageShow::GetShownPixmap() const
{
    return m_pUi->m_pLargePixmap->pixmap(Qt::ReturnByValue);
}

void MatchImageShow::OnGetMouseEnterCarPic(QPixmap picture)
{
    // A null picture clears the label instead of being scaled.
    m_pUi->m_pLargePixmap->setPixmap(
        picture.isNull() ? QPixmap() : picture.scaled(width(), height(), Qt::IgnoreAspectRatio, Qt::FastTransformation));
    update();
}

} // namespace ParkingLot
