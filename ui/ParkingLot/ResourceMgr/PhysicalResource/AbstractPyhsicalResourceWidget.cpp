/*
 * Builds two physical models from the shared interface set: a type list shown in the Health page's
 * tree view, and a state model of every server list whose rows come from the status factory. A
 * change of the current type row is delivered queued. It stops the previous type's work-status
 * downloads, starts the new type's for the central server id, and switches the stack to the
 * matching page. That page shows the site when the state model holds it. SetServerTypeView
 * supplies the view and the id, so it must run before selection changes do anything.
 */
#include "ui/ParkingLot/ResourceMgr/PhysicalResource/AbstractPyhsicalResourceWidget.h"

#include "controller/Service/DownloadStatus/DownloadStatusManager.h"
#include "logical/Common/InterfaceSet.h"
#include "ui/ParkingLot/ResourceMgr/PhysicalResource/AbstractPhysicalResTabWidget.h"
#include "ui/ParkingLot/ResourceMgr/PhysicalResource/StateDetectPhysicalModelFactory.h"

#include "ui_AbstractPyhsicalResourceWidget.h"

#include <CorvelGUIToolkit/AbstractItemView.h>
#include <Datawick/ItemDataRoles.h>

#include <QHeaderView>
#include <QItemSelectionModel>

namespace ParkingLot {

namespace {

constexpr unsigned kStreamMediaServers = Datawick::NodeStreamMediaServerGroup; // 50
constexpr unsigned kCentralStorage = Datawick::NodeCentralStorageGroup;       // 53
constexpr unsigned kParkEventServers = Datawick::NodeParkEventServerGroup;    // 80

} // namespace

CAbstractPyhsicalResourceWidget::CAbstractPyhsicalResourceWidget(QWidget* parent)
    : QFrame(parent), m_pUi(new Ui::CAbstractPyhsicalResourceWidgetClass)
{
    m_pUi->setupUi(this);
    // The constructor sets only the captions and builds the state model now; later calls to
    // BuildStateModel leave it as built.
    m_stTypeListParam.encDevice.caption = tr("Encoding Device");
    m_stTypeListParam.streamMediaServer.caption = tr("Stream Media Server");
    m_stTypeListParam.centralStorage.caption = tr("Central Storage Server");
    BuildStateModel();
}

CAbstractPyhsicalResourceWidget::~CAbstractPyhsicalResourceWidget() = default;

QStackedWidget* CAbstractPyhsicalResourceWidget::GetStackedWidget() const
{
    return m_pUi->m_pStackedWidget;
}

std::vector<int> CAbstractPyhsicalResourceWidget::WorkStatusKinds(unsigned type)
{
    switch (type) {
    // Central storage has three kinds, so moving from type 50 to type 53 stops one download and
    // starts three.
    case kStreamMediaServers: return {20004};
    case kCentralStorage: return {20002, 20012, 20025};
    case kParkEventServers: return {20032};
    default: return {};
    }
}

int CAbstractPyhsicalResourceWidget::PageKind(unsigned type)
{
    switch (type) {
    case kStreamMediaServers: return CAbstractPhysicalResTabWidget::StreamMediaServer;
    case kCentralStorage: return CAbstractPhysicalResTabWidget::CentralStorageServer;
    case kParkEventServers: return CAbstractPhysicalResTabWidget::ParkEventServer;
    // 0 matches no tab kind, so FindPage returns null for it.
    default: return 0;
    }
}

void CAbstractPyhsicalResourceWidget::SetServerTypeView(CorvelGUIToolkit::CAbstractItemView* view, int cmsId)
{
    m_pTypeView = view;
    m_iCmsId = cmsId;
    BuildTypeList();
    // This does nothing after the constructor's build, so the existing state model is kept.
    BuildStateModel();
    // The type is set without starting any download, so the first change stops 20004 before it
    // starts the new type's kinds.
    m_iCurrentType = kStreamMediaServers;
}

void CAbstractPyhsicalResourceWidget::BuildTypeList()
{
    CInterfaceSet& interfaces = CInterfaceSet::Instance();
    m_stTypeListParam.bShowSite = false;
    m_stTypeListParam.streamMediaServer.manager = interfaces.GetSMSManager();
    m_stTypeListParam.centralStorage.storageServer.manager = interfaces.GetStorageServerManager();
    m_stTypeListParam.parkEventServer.manager = interfaces.GetPESManager();
    m_stTypeListParam.streamMediaServer.caption = tr("Stream Media Server");
    m_stTypeListParam.centralStorage.caption = tr("Central Storage Server");
    m_stTypeListParam.parkEventServer.caption = tr("Parking Event Server");
    // Each call makes a new model as a child of this widget, even when no view is set.
    auto* model = new Datawick::CPhysicalModel(m_stTypeListParam, interfaces.GetCmsManager(), nullptr, this);
    if (!m_pTypeView)
        return;
    m_pTypeView->setModel(model);
    m_pTypeView->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    m_pTypeView->setCurrentIndex(model->index(0, 0));
    m_pTypeView->setHeaderHidden(true);
    m_pTypeView->expandAll();
    // After row 0 is current, so that choice triggers nothing; queued, so a
    // change is applied once the event behind it has finished.
    connect(m_pTypeView->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &CAbstractPyhsicalResourceWidget::OnDeviceTypeSelectionChanged, Qt::QueuedConnection);
}

void CAbstractPyhsicalResourceWidget::BuildStateModel()
{
    // A flag makes sure the constructor and SetServerTypeView build the model only once.
    if (m_bStateModelBuilt)
        return;
    m_bStateModelBuilt = true;
    CInterfaceSet& interfaces = CInterfaceSet::Instance();
    Datawick::PhysicalModelParam param;
    param.bShowSite = true;
    param.streamMediaServer.manager = interfaces.GetSMSManager();
    param.streamMediaServer.include = true;
    param.centralStorage.storageServer.manager = interfaces.GetStorageServerManager();
    param.centralStorage.storageServer.include = true;
    param.centralStorage.cvr.manager = interfaces.GetCVRServerManager();
    param.centralStorage.cvr.include = true;
    param.centralStorage.nvr.manager = interfaces.GetNVRServerManager();
    param.centralStorage.nvr.include = true;
    param.parkEventServer.manager = interfaces.GetPESManager();
    param.parkEventServer.include = true;
    // The factory makes the health rows; both the factory and the model are children of this
    // widget.
    auto* factory = new CStateDetectPhysicalModelFactory(this);
    m_pStateModel = new Datawick::CPhysicalModel(param, interfaces.GetCmsManager(), factory, this);
}

void CAbstractPyhsicalResourceWidget::OnDeviceTypeSelectionChanged()
{
    CDownloadStatusManager& status = CDownloadStatusManager::Instance();
    // This stops the kinds of the type that was current; for type 0 or any unlisted type the list
    // is empty.
    for (int kind : WorkStatusKinds(m_iCurrentType))
        status.StopWorkStatus(kind);

    const QModelIndex current = m_pTypeView ? m_pTypeView->currentIndex() : QModelIndex();
    if (!current.isValid()) {
        // With no current row the type becomes 0, so the next change stops nothing.
        m_iCurrentType = 0;
        return;
    }
    // This is the row's node type, such as 53 for the central storage group.
    m_iCurrentType = current.data(Datawick::RoleNodeType).toUInt();
    // A kind that runs already keeps running with its own site.
    for (int kind : WorkStatusKinds(m_iCurrentType))
        status.StartWorkStatus(kind, m_iCmsId);

    // Type 53 maps to page kind 3. A type without a page, or a page not yet added, stops here,
    // after the downloads have already switched.
    CAbstractPhysicalResTabWidget* page = FindPage(PageKind(m_iCurrentType));
    if (!page)
        return;
    m_pUi->m_pStackedWidget->setCurrentWidget(page);
    // The site is shown only when the state model already holds a site with the central server id.
    if (m_pStateModel && m_pStateModel->FindSiteModelBySiteID(static_cast<Datawick::QID>(m_iCmsId)))
        page->ShowSite(m_iCmsId);
}

void CAbstractPyhsicalResourceWidget::AddPage(QWidget* page)
{
    // A null page is ignored as well.
    if (page && m_pUi->m_pStackedWidget->indexOf(page) < 0)
        m_pUi->m_pStackedWidget->addWidget(page);
}

CAbstractPhysicalResTabWidget* CAbstractPyhsicalResourceWidget::FindPage(int kind) const
{
    for (int index = 0; index < m_pUi->m_pStackedWidget->count(); ++index) {
        // Widgets that are not resource tabs fail the cast and are skipped.
        auto* page = qobject_cast<CAbstractPhysicalResTabWidget*>(m_pUi->m_pStackedWidget->widget(index));
        if (page && page->GetResourceType() == kind)
            return page;
    }
    return nullptr;
}

} // namespace ParkingLot
