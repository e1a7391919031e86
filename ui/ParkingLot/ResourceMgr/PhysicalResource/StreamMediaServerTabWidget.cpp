/*
 * Shows a site's stream media server list in its tab. ShowSite ignores a repeated site, yet
 * records a new id even when the model or list is missing. It then moves the destroyed-watch to
 * the new list and passes the list to ShowLists. OnSourceModelDestroyed resets the id, drops the
 * watch and clears the table.
 */
#include "ui/ParkingLot/ResourceMgr/PhysicalResource/StreamMediaServerTabWidget.h"

#include "ui/ParkingLot/ResourceMgr/PhysicalResource/SMSResourceModel.h"

#include <Datawick/PhysicalModel.h>
#include <Datawick/ResourceListModel.h>

namespace ParkingLot {

CStreamMediaServerTabWidget::CStreamMediaServerTabWidget(const QString& name, QWidget* parent)
    : CAbstractPhysicalResTabWidget(parent), m_pColumnModel(new CSMSResourceModel(this))
{
    setWindowTitle(name);
    SetSourceModel(m_pColumnModel);
}

CStreamMediaServerTabWidget::~CStreamMediaServerTabWidget() = default;

void CStreamMediaServerTabWidget::SetPhysicalModel(Datawick::CPhysicalModel* model)
{
    m_pPhysicalModel = model;
}

void CStreamMediaServerTabWidget::ShowSite(int siteId)
{
    if (siteId == m_nSiteId)
        return;
    m_nSiteId = siteId; // kept even when the site's lists are missing
    if (!m_pPhysicalModel)
        return;
    const auto site = static_cast<Datawick::QID>(siteId);
    QAbstractItemModel* servers = m_pPhysicalModel->FindChildSMSListModelBySiteID(site);
    if (!servers)
        return;
    QObject* watched = servers;
    const std::vector<QAbstractItemModel*> lists{servers};
    // Dropping the old watch before showing keeps a previous site's list from clearing this one.
    disconnect(m_watched);
    ShowLists(
        *m_pColumnModel, lists,
        [this, watched] {
            // The watch is connected only inside the callback given to ShowLists.
            m_watched = connect(watched, &QObject::destroyed, this, &CStreamMediaServerTabWidget::OnSourceModelDestroyed);
        },
        {80, 120, 130, 160, 160, 100, 110, 100});
}

void CStreamMediaServerTabWidget::OnSourceModelDestroyed()
{
    // With -1 stored, reselecting the same site rebuilds instead of being ignored.
    m_nSiteId = -1;
    disconnect(m_watched);
    Clear();
}

} // namespace ParkingLot
