#include "ui/ParkingLot/ResourceMgr/StatusDetectionWidget.h"

#include <QLabel>
#include <QVBoxLayout>

namespace ParkingLot {

CStatusDetectionWidget::CStatusDetectionWidget(QWidget* parent) : CWorkWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(tr("Health"), this);
    label->setObjectName(QStringLiteral("m_pModuleName"));
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
}

CStatusDetectionWidget::~CStatusDetectionWidget() = default;

bool CStatusDetectionWidget::IsWorking() const
{
    return false;
}

void CStatusDetectionWidget::StopWorking() {}

void CStatusDetectionWidget::OnUpdateAfterSwitchUser() {}

void CStatusDetectionWidget::OnClearData() {}

void CStatusDetectionWidget::OnGateWayChanged(QString /*gatewayId*/) {}

} // namespace ParkingLot
