#include "ui/ParkingLot/Alarm/AlarmModuleWidget.h"

#include <QLabel>
#include <QVBoxLayout>

namespace ParkingLot {

CAlarmModuleWidget::CAlarmModuleWidget(QWidget* parent) : CWorkWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(tr("Alarm Center"), this);
    label->setObjectName(QStringLiteral("m_pModuleName"));
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
}

CAlarmModuleWidget::~CAlarmModuleWidget() = default;

void CAlarmModuleWidget::SetCurrentTabIndex(int index)
{
    m_iCurrentTab = index;
}

void CAlarmModuleWidget::ChangeToAlarmUI(bool shown)
{
    emit SignalChangeToAlarmUI(shown);
}

void CAlarmModuleWidget::OnUpdateAfterSwitchUser() {}

void CAlarmModuleWidget::OnClearData() {}

} // namespace ParkingLot
