#include "ui/ParkingLot/PLSearch/PLSearchWidget.h"

#include <QLabel>
#include <QVBoxLayout>

namespace ParkingLot {

CPLSearchWidget::CPLSearchWidget(QWidget* parent) : CWorkWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(tr("Vehicle Search"), this);
    label->setObjectName(QStringLiteral("m_pModuleName"));
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
}

CPLSearchWidget::~CPLSearchWidget() = default;

bool CPLSearchWidget::IsDetailBusy() const
{
    return false;
}

void CPLSearchWidget::StopDetailVideo() {}

void CPLSearchWidget::OnUpdateAfterSwitchUser() {}

void CPLSearchWidget::OnClearData() {}

void CPLSearchWidget::OnGateWayChanged(QString /*gatewayId*/) {}

} // namespace ParkingLot
