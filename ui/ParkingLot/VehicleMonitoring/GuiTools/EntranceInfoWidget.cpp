/*
 * Fills the entry lane's owner and entry panel. Each of the nine texts of an EntranceInfoStruct
 * goes into its own label, and the same text is also set as that label's tool tip. Clearing writes
 * a default-built struct, so every label ends up empty.
 */
#include "ui/ParkingLot/VehicleMonitoring/GuiTools/EntranceInfoWidget.h"

#include "ui_EntranceInfoWidget.h"

#include "ui/ParkingLot/Public/PlainLabels.h"

namespace ParkingLot {

namespace {

// The whole text stays in the tool tip: the panel's width is fixed.
void Show(QLabel* label, const QString& text)
{
    label->setText(text);
    label->setToolTip(PlainToolTip(text));
}

} // namespace

CEntranceInfoWidget::CEntranceInfoWidget(QWidget* parent)
    : QWidget(parent), m_pUi(std::make_unique<Ui::CEntranceInfoWidgetUI>())
{
    m_pUi->setupUi(this);
    MakeLabelsPlain(this);
    setObjectName(QStringLiteral("CEntranceInfoWidget"));
}

CEntranceInfoWidget::~CEntranceInfoWidget() = default;

// Overwrites all nine labels on every call, so an empty field in info empties its label instead of
// keeping the previous vehicle's text.
void CEntranceInfoWidget::SetEntranceInfo(const EntranceInfoStruct& info)
{
    Show(m_pUi->m_pLabelName, info.qstrOwnerName);
    Show(m_pUi->m_pLabelPhone, info.qstrPhone);
    Show(m_pUi->m_pLabelGender, info.qstrGender);
    Show(m_pUi->m_pLabelDepartment, info.qstrDepartment);
    Show(m_pUi->m_pLabelParkingLot, info.qstrParkingLotName);
    Show(m_pUi->m_pLabelGateWayName, info.qstrGatewayName);
    Show(m_pUi->m_pLabelEntranceTime, info.qstrEntranceTime);
    Show(m_pUi->m_pLabelCountry, info.qstrCountry);
    Show(m_pUi->m_pLabelParkingType, info.qstrParkingType);
}

void CEntranceInfoWidget::ClearEntranceInfo()
{
    SetEntranceInfo(EntranceInfoStruct());
}

} // namespace ParkingLot
