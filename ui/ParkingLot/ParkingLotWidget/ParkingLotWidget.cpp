#include "ui/ParkingLot/ParkingLotWidget/ParkingLotWidget.h"

namespace ParkingLot {

CParkingLotWidget::CParkingLotWidget(QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("CParkingLotWidget"));
    resize(1535, 835);
}

CParkingLotWidget::~CParkingLotWidget() = default;

void CParkingLotWidget::UpdateAfterLogin()
{
    emit SignalUpdateAfterSwitchUser();
}

bool CParkingLotWidget::IsWorking()
{
    return false;
}

void CParkingLotWidget::StopWorking() {}

void CParkingLotWidget::ClearData()
{
    StopWorking();
    emit SignalClearData();
}

QString CParkingLotWidget::GetWorkingText()
{
    return QString();
}

void CParkingLotWidget::StopForQuit()
{
    StopWorking();
    ClearData();
}

} // namespace ParkingLot
