/*
 * Shows one site's park event servers in a table over CPESResourceModel, titled with the name
 * given at construction. ShowSite passes the site's server list to ShowLists and watches that same
 * list. When the list is destroyed, the widget resets the site and empties the table.
 */
#include "ui/ParkingLot/ResourceMgr/PhysicalResource/ParkEventServerTabWidget.h"

#include "ui/ParkingLot/ResourceMgr/PhysicalResource/PESResourceModel.h"

#include <Datawick/PhysicalModel.h>
#include <Datawick/ResourceListModel.h>

namespace ParkingLot {

CParkEventServerTabWidget::CParkEventServerTabWidget(const QString& name, QWidget* parent)
    : CAbstractPhysicalResTabWidget(parent), m_pColumnModel(new CPESResourceModel(this))
{
    setWindowTitle(name);
    SetSourceModel(m_pColumnModel);
}

CParkEventServerTabWidget::~CParkEventServerTabWidget() = default;

void CParkEventServerTabWidget::SetPhysicalModel(Datawick::CPhysicalModel* model)
{
    m_pPhysicalModel = model;
}

void CParkEventServerTabWidget::ShowSite(int siteId)
{
    // A repeated id returns here, so a site whose list was missing is not looked up again until
    // the site changes or is reset.
    if (siteId == m_nSiteId)
        return;
    m_nSiteId = siteId; // kept even when the site's lists are missing
    if (!m_pPhysicalModel)
        return;
    const auto site = static_cast<Datawick::QID>(siteId);
    QAbstractItemModel* servers = m_pPhysicalModel->FindChildPESListModelBySiteID(site);
    if (!servers)
        return;
    QObject* watched = servers;
    const std::vector<QAbstractItemModel*> lists{servers};
    // The old watch is removed before the new list is shown. ShowLists also gets seven values, as
    // many as the model has columns.
    disconnect(m_watched);
    ShowLists(
        *m_pColumnModel, lists,
        [this, watched] {
            m_watched = connect(watched, &QObject::destroyed, this, &CParkEventServerTabWidget::OnSourceModelDestroyed);
        },
        {100, 150, 150, 150, 150, 150, 150});
}

void CParkEventServerTabWidget::OnSourceModelDestroyed()
{
    // Resetting to -1 makes the next ShowSite call load whatever site it names.
    m_nSiteId = -1;
    disconnect(m_watched);
    Clear();
}

} // namespace ParkingLot
