/*
 * Gives module pages empty default handlers for host notices, so each page overrides only those it
 * needs.
 */
#include "ui/ParkingLot/Public/WorkWidget.h"

namespace ParkingLot {

CWorkWidget::CWorkWidget(QWidget* parent)
    : QWidget(parent)
{
}

CWorkWidget::~CWorkWidget() = default;

void CWorkWidget::OnUpdateAfterSwitchUser() {}

void CWorkWidget::OnClearData() {}

void CWorkWidget::OnGateWayChanged(QString gatewayId)
{
    Q_UNUSED(gatewayId);
}

} // namespace ParkingLot
