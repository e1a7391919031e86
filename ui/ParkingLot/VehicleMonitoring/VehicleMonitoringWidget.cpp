#include "ui/ParkingLot/VehicleMonitoring/VehicleMonitoringWidget.h"

#include <QLabel>
#include <QVBoxLayout>

namespace ParkingLot {

CVehicleMonitoringWidget::CVehicleMonitoringWidget(QWidget* parent) : CWorkWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(tr("Vehicle Tracking"), this);
    label->setObjectName(QStringLiteral("m_pModuleName"));
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
}

CVehicleMonitoringWidget::~CVehicleMonitoringWidget() = default;

bool CVehicleMonitoringWidget::IsVideoBusy() const
{
    return false;
}

void CVehicleMonitoringWidget::StopVideos() {}

void CVehicleMonitoringWidget::OnUpdateAfterSwitchUser() {}

void CVehicleMonitoringWidget::OnClearData() {}

void CVehicleMonitoringWidget::OnGateWayChanged(QString /*gatewayId*/) {}

} // namespace ParkingLot
