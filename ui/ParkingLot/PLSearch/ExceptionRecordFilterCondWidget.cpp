/*
 * Sets up the exception-record filter form from its designer file and elides its fixed-width
 * labels; OnResetSearchConditions has an empty body, so a reset leaves the form as it is.
 */
#include "ui/ParkingLot/PLSearch/ExceptionRecordFilterCondWidget.h"

#include "ui/ParkingLot/PLSearch/FormLabels.h"
#include "ui_ExceptionRecordFilterCondWidget.h"

namespace ParkingLot {

CExceptionRecordFilterCondWidget::CExceptionRecordFilterCondWidget(QWidget* parent)
    : QWidget(parent), m_pUi(new Ui::ExceptionRecordFilterCondWidget)
{
    m_pUi->setupUi(this);
    ElideFixedWidthLabels(this);
}

CExceptionRecordFilterCondWidget::~CExceptionRecordFilterCondWidget()
{
    delete m_pUi;
}

void CExceptionRecordFilterCondWidget::OnResetSearchConditions() {}

} // namespace ParkingLot
