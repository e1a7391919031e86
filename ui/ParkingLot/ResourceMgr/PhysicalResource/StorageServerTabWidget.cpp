/*
 * Shows a site's CVR, NVR and storage-server lists through one column model. ShowSite finds all
 * three lists in the physical model, stops if any is missing, and passes them to ShowLists. Only
 * the storage list's destruction is watched; when it goes, the site id returns to -1 and the table
 * clears.
 */
#include "ui/ParkingLot/ResourceMgr/PhysicalResource/StorageServerTabWidget.h"

#include "ui/ParkingLot/ResourceMgr/PhysicalResource/StorageServerResourceModel.h"

#include <Datawick/PhysicalModel.h>
#include <Datawick/ResourceListModel.h>

namespace ParkingLot {

CStorageServerTabWidget::CStorageServerTabWidget(const QString& name, QWidget* parent)
    : CAbstractPhysicalResTabWidget(parent), m_pColumnModel(new CStorageServerResourceModel(this))
{
    setWindowTitle(name);
    SetSourceModel(m_pColumnModel);
}

CStorageServerTabWidget::~CStorageServerTabWidget() = default;

void CStorageServerTabWidget::SetPhysicalModel(Datawick::CPhysicalModel* model)
{
    m_pPhysicalModel = model;
}

void CStorageServerTabWidget::ShowSite(int siteId)
{
    // A repeat of the current site does nothing, even if the earlier attempt found no lists.
    if (siteId == m_nSiteId)
        return;
    m_nSiteId = siteId; // kept even when the site's lists are missing
    if (!m_pPhysicalModel)
        return;
    const auto site = static_cast<Datawick::QID>(siteId);
    QAbstractItemModel* storage = m_pPhysicalModel->FindChildStorageServerListModelBySiteID(site);
    QAbstractItemModel* cvrs = m_pPhysicalModel->FindChildCVRListModelBySiteID(site);
    QAbstractItemModel* nvrs = m_pPhysicalModel->FindChildNVRListModelBySiteID(site);
    // Without all three lists the old table and its watch stay as they were.
    if (!storage || !cvrs || !nvrs)
        return;
    QObject* watched = storage;
    const std::vector<QAbstractItemModel*> lists{cvrs, nvrs, storage};
    // The previous watch is dropped first, so an old site's list can no longer clear the new
    // table.
    disconnect(m_watched);
    ShowLists(
        *m_pColumnModel, lists,
        [this, watched] {
            m_watched = connect(watched, &QObject::destroyed, this, &CStorageServerTabWidget::OnSourceModelDestroyed);
        },
        {150, 150, 150, 150, 150});
}

void CStorageServerTabWidget::OnSourceModelDestroyed()
{
    // -1 matches no site, so the next ShowSite rebuilds even for the same id.
    m_nSiteId = -1;
    disconnect(m_watched);
    Clear();
}

} // namespace ParkingLot
