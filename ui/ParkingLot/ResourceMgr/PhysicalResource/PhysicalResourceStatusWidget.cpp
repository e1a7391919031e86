/*
 * Builds and tears down the three server-health pages over the state model. CreatePages makes each
 * page only if it is missing, points it at the current state model and adds it. It then calls the
 * base class's type-selection handler. ClearData deletes the state model before the pages and
 * nulls every pointer, so the next CreatePages builds fresh pages.
 */
#include "ui/ParkingLot/ResourceMgr/PhysicalResource/PhysicalResourceStatusWidget.h"

#include "ui/ParkingLot/ResourceMgr/PhysicalResource/ParkEventServerTabWidget.h"
#include "ui/ParkingLot/ResourceMgr/PhysicalResource/StorageServerTabWidget.h"
#include "ui/ParkingLot/ResourceMgr/PhysicalResource/StreamMediaServerTabWidget.h"

namespace ParkingLot {

CPhysicalResourceStatusWidget::CPhysicalResourceStatusWidget(QWidget* parent)
    : CAbstractPyhsicalResourceWidget(parent)
{
}

CPhysicalResourceStatusWidget::~CPhysicalResourceStatusWidget() = default;

void CPhysicalResourceStatusWidget::CreatePages()
{
    CreateStorageServerPage();
    CreateParkEventServerPage();
    CreateStreamMediaServerPage();
    // Called last, once all three pages exist and have been added.
    OnDeviceTypeSelectionChanged();
}

void CPhysicalResourceStatusWidget::CreateStreamMediaServerPage()
{
    if (!m_pStreamMediaServerPage)
        m_pStreamMediaServerPage =
            new CStreamMediaServerTabWidget(CAbstractPyhsicalResourceWidget::tr("Stream Media Server"), this);
    // This runs on every call, even for an existing page, so a page follows a newly made state
    // model.
    m_pStreamMediaServerPage->SetPhysicalModel(m_pStateModel);
    AddPage(m_pStreamMediaServerPage);
}

void CPhysicalResourceStatusWidget::CreateStorageServerPage()
{
    if (!m_pStorageServerPage)
        m_pStorageServerPage =
            new CStorageServerTabWidget(CAbstractPyhsicalResourceWidget::tr("Central Storage Server"), this);
    m_pStorageServerPage->SetPhysicalModel(m_pStateModel);
    AddPage(m_pStorageServerPage);
}

void CPhysicalResourceStatusWidget::CreateParkEventServerPage()
{
    if (!m_pParkEventServerPage)
        m_pParkEventServerPage =
            new CParkEventServerTabWidget(CAbstractPyhsicalResourceWidget::tr("Parking Event Server"), this);
    m_pParkEventServerPage->SetPhysicalModel(m_pStateModel);
    AddPage(m_pParkEventServerPage);
}

void CPhysicalResourceStatusWidget::ClearData()
{
    // Cleared together with m_pStateModel below.
    m_bStateModelBuilt = false;
    // The model is deleted while the pages still exist, so each page's destroyed handler runs on a
    // live page.
    delete m_pStateModel; // the pages empty themselves as their lists go
    m_pStateModel = nullptr;
    delete m_pStreamMediaServerPage;
    // Each pointer is nulled so that CreatePages' null checks make new pages.
    m_pStreamMediaServerPage = nullptr;
    delete m_pParkEventServerPage;
    m_pParkEventServerPage = nullptr;
    delete m_pStorageServerPage;
    m_pStorageServerPage = nullptr;
}

} // namespace ParkingLot
