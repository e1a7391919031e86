/*
 * Owns the encoding-device health model and the one tab that shows it. InitPage builds the model
 * through InitModel, creates the tab in a grid layout once and hands it the model. ShowSite
 * forwards a site to the tab only when the model holds it.
 */
#include "ui/ParkingLot/ResourceMgr/PhysicalResource/DeviceHealthStatusWidget.h"

#include "logical/Common/InterfaceSet.h"
#include "ui/ParkingLot/ResourceMgr/PhysicalResource/DeviceStateDetectPhysicalModelFactory.h"
#include "ui/ParkingLot/ResourceMgr/PhysicalResource/EncodeDeviceTabWidget.h"

#include <Datawick/PhysicalModel.h>

#include <QGridLayout>

namespace ParkingLot {

CDeviceHealthStatusWidget::CDeviceHealthStatusWidget(QWidget* parent) : QFrame(parent) {}

CDeviceHealthStatusWidget::~CDeviceHealthStatusWidget() = default;

void CDeviceHealthStatusWidget::InitModel()
{
    if (m_bModelBuilt)
        return;
    // The flag is set before building and reset by ClearData, so the next InitModel after a
    // log-out builds a fresh model.
    m_bModelBuilt = true;
    Datawick::PhysicalModelParam param;
    param.encDevice.manager = CInterfaceSet::Instance().GetEncDeviceManager();
    param.encDevice.include = true;
    auto* factory = new CDeviceStateDetectPhysicalModelFactory(this);
    m_pStateModel =
        new Datawick::CPhysicalModel(param, CInterfaceSet::Instance().GetCmsManager(), factory, this);
}

void CDeviceHealthStatusWidget::InitPage()
{
    InitModel();
    if (!layout())
        new QGridLayout(this);
    if (!m_pTab) {
        m_pTab = new CEncodeDeviceTabWidget(this);
        layout()->addWidget(m_pTab);
    }
    m_pTab->SetPhysicalModel(m_pStateModel);
}

void CDeviceHealthStatusWidget::ClearData()
{
    m_bModelBuilt = false;
    delete m_pStateModel; // its lists go with it, and the table empties itself
    m_pStateModel = nullptr;
}

void CDeviceHealthStatusWidget::ShowSite(int siteId)
{
    if (siteId == -1 || !m_pTab || !m_pStateModel)
        return;
    if (!m_pStateModel->FindSiteModelBySiteID(static_cast<Datawick::QID>(siteId)))
        return;
    m_pTab->ShowSite(siteId);
}

} // namespace ParkingLot
