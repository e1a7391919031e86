/*
 * Builds the exception-vehicle dialog from its generated form and shortens its fixed-width labels.
 * The dialog owns the form and deletes it.
 */
#include "ui/ParkingLot/PLSearch/VehicleInfo.h"

#include "ui/ParkingLot/PLSearch/FormLabels.h"
#include "ui_VehicleInfo.h"

namespace ParkingLot {

CVehicleInfo::CVehicleInfo(QWidget* /*parent*/) : QDialog(nullptr), m_pUi(new Ui::VehicleInfo)
{
    m_pUi->setupUi(this);
    ElideFixedWidthLabels(this);
}

CVehicleInfo::~CVehicleInfo()
{
    delete m_pUi;
}

} // namespace ParkingLot
