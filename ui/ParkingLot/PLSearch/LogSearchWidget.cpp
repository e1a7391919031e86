/*
 * An empty work page that counts how often the host's switch-user and clear-data notices arrive.
 */
#include "ui/ParkingLot/PLSearch/LogSearchWidget.h"

namespace ParkingLot {

CLogSearchWidget::CLogSearchWidget(QWidget* parent)
    : CWorkWidget(parent)
{
    setObjectName(QStringLiteral("CLogSearchWidget"));
}

CLogSearchWidget::~CLogSearchWidget() = default;

void CLogSearchWidget::OnUpdateAfterSwitchUser()
{
    // Only counts the notice; nothing is reloaded.
    ++m_nSwitchUserCount;
}

void CLogSearchWidget::OnClearData()
{
    ++m_nClearDataCount;
}

} // namespace ParkingLot
