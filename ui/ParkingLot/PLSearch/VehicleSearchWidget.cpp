/*
 * Puts the two search pages in one stacked widget and switches between them when either page emits
 * SignalChangeToPageIndex. The current page index is what GetCurrentIndex reports, and the widget
 * starts on page 0.
 */
#include "ui/ParkingLot/PLSearch/VehicleSearchWidget.h"

#include "ui_VehicleSearchWidget.h"

namespace ParkingLot {

CVehicleSearchWidget::CVehicleSearchWidget(QWidget* parent) : CWorkWidget(parent), m_pUi(new Ui::VehicleSearchWidget)
{
    m_pUi->setupUi(this);
    // Both pages go to the same slot, so either page can bring up the other, or itself, by index.
    connect(m_pUi->pagePLSearchWidget, &CPLSearchWidget::SignalChangeToPageIndex, this,
            &CVehicleSearchWidget::OnChangeToPageIndex);
    connect(m_pUi->pagExceptionRecordWidget, &CExceptionRecordWidget::SignalChangeToPageIndex, this,
            &CVehicleSearchWidget::OnChangeToPageIndex);
    // Sets the starting page explicitly, so the form's saved index cannot decide which page shows
    // first.
    m_pUi->m_pStackedWidget->setCurrentIndex(0);
}

CVehicleSearchWidget::~CVehicleSearchWidget()
{
    delete m_pUi;
}

int CVehicleSearchWidget::GetCurrentIndex() const
{
    return m_pUi->m_pStackedWidget->currentIndex();
}

void CVehicleSearchWidget::OnChangeToPageIndex(int index)
{
    // QStackedWidget ignores indexes it has no page for.
    m_pUi->m_pStackedWidget->setCurrentIndex(index);
}

} // namespace ParkingLot
