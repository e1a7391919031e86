/*
 * Shows one site's encoding devices in a table built on CEncodeDeviceResourceModel. ShowSite finds
 * the site's device list in the physical model and hands its common list to ShowLists. It watches
 * the device list itself, so that list's destruction empties the table through
 * OnSourceModelDestroyed. Only one watch is held at a time.
 */
#include "ui/ParkingLot/ResourceMgr/PhysicalResource/EncodeDeviceTabWidget.h"

#include "ui/ParkingLot/ResourceMgr/PhysicalResource/EncodeDeviceResourceModel.h"

#include <Datawick/PhysicalModel.h>
#include <Datawick/ResourceListModel.h>

namespace ParkingLot {

CEncodeDeviceTabWidget::CEncodeDeviceTabWidget(QWidget* parent)
    : CAbstractPhysicalResTabWidget(parent), m_pColumnModel(new CEncodeDeviceResourceModel(this))
{
    SetSourceModel(m_pColumnModel);
}

CEncodeDeviceTabWidget::~CEncodeDeviceTabWidget() = default;

void CEncodeDeviceTabWidget::SetPhysicalModel(Datawick::CPhysicalModel* model)
{
    m_pPhysicalModel = model;
}

void CEncodeDeviceTabWidget::ShowSite(int siteId)
{
    // Asking for the same site twice does nothing. Because the id is stored before the lookups, a
    // repeated call for a site whose lists were missing does not retry.
    if (siteId == m_nSiteId)
        return;
    m_nSiteId = siteId; // kept even when the site's lists are missing
    if (!m_pPhysicalModel)
        return;
    const auto site = static_cast<Datawick::QID>(siteId);
    Datawick::CEncDeviceListModel* devices = m_pPhysicalModel->FindChildEncDeviceListModelBySiteID(site);
    if (!devices)
        return;
    QAbstractItemModel* common = devices->GetCommonEncDeviceListModel();
    if (!common)
        return;
    QObject* watched = devices;
    const std::vector<QAbstractItemModel*> lists{common};
    // The watch on the previous site's list is dropped first, so that list's later destruction
    // cannot clear the new site's table.
    disconnect(m_watched);
    // ShowLists receives the step that watches the new list, plus five values, as many as the
    // model has columns.
    ShowLists(
        *m_pColumnModel, lists,
        [this, watched] {
            m_watched = connect(watched, &QObject::destroyed, this, &CEncodeDeviceTabWidget::OnSourceModelDestroyed);
        },
        {150, 150, 150, 150, 150});
}

void CEncodeDeviceTabWidget::OnSourceModelDestroyed()
{
    // Forgetting the site lets the next ShowSite, even for the same id, look the lists up again.
    m_nSiteId = -1;
    disconnect(m_watched);
    Clear();
}

} // namespace ParkingLot
