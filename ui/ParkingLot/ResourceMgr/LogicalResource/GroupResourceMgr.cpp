/*
 * Builds and drives the group tree: a logic model of the CMS manager's site and areas, shown in a
 * headerless tree view whose current-row changes become a (site, area, row) report one queued call
 * later. InitGroupTree must run before SelectGroup or OnRowsRemoved do anything, since both work
 * through m_pModel. ClearModel drops the model, and those methods do nothing until the next
 * InitGroupTree. EmitCurrentSelection lets a listener that connects late get the current report.
 */
#include "ui/ParkingLot/ResourceMgr/LogicalResource/GroupResourceMgr.h"

#include "logical/Common/InterfaceSet.h"

#include "ui_GroupResourceMgr.h"

#include <Datawick/ExpandTreeView.h>
#include <Datawick/ItemDataRoles.h>
#include <Datawick/LogicModel.h>

#include <QItemSelectionModel>

namespace ParkingLot {

namespace {

// A row counts as a site or area row when the model gives a valid value for that id role; a role
// the row lacks comes back as an invalid variant.
bool HasRole(const QModelIndex& index, int role)
{
    return index.data(role).isValid();
}

} // namespace

CGroupResourceMgr::CGroupResourceMgr(QWidget* parent) : QFrame(parent), m_pUi(new Ui::CGroupResourceMgr)
{
    m_pUi->setupUi(this);
    m_pUi->m_pGroupTreeView->setHeaderHidden(true);
    // The description label starts hidden, and each report hides it again.
    m_pUi->m_pLabelDesp->hide();
}

CGroupResourceMgr::~CGroupResourceMgr() = default;

Datawick::CExpandTreeView* CGroupResourceMgr::GetTreeView() const
{
    return m_pUi->m_pGroupTreeView;
}

void CGroupResourceMgr::InitGroupTree()
{
    Datawick::LogicNodeParam param;
    param.leading[0] = true;
    param.leading[2] = true;
    Datawick::CLogicModel* previous = m_pModel; // a second log-in without a clear
    m_pModel = new Datawick::CLogicModel(param, CInterfaceSet::Instance().GetCmsManager(), nullptr, this);
    m_pUi->m_pGroupTreeView->setModel(m_pModel);
    // The old model is freed only after the view has been given the new one, so the view never
    // holds a deleted model.
    delete previous;
    connect(m_pModel, &QAbstractItemModel::rowsRemoved, this, &CGroupResourceMgr::OnRowsRemoved);
    // setModel gives the view a new selection model, so this connection is made again for each
    // model. Being queued, the report goes out after the event that moved the row has finished.
    connect(m_pUi->m_pGroupTreeView->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &CGroupResourceMgr::OnGroupTreeSelectionChanged, Qt::QueuedConnection);
    // Choosing the first top-level row sends the first report through the queued slot.
    m_pUi->m_pGroupTreeView->setCurrentIndex(m_pModel->index(0, 0));
}

void CGroupResourceMgr::OnGroupTreeSelectionChanged()
{
    m_pUi->m_pLabelDesp->hide();
    const QModelIndex current = m_pUi->m_pGroupTreeView->currentIndex();
    if (!current.isValid()) {
        emit SignalGroupResourceItemClicked(Datawick::kNoID, Datawick::kNoID, -1);
        return;
    }
    // The site role is checked before the area role, so a row carrying both reports as the site.
    if (HasRole(current, Datawick::RoleSiteId)) {
        emit SignalGroupResourceItemClicked(current.data(Datawick::RoleSiteId).toUInt(), Datawick::kNoID, -1);
        return;
    }
    if (HasRole(current, Datawick::RoleAreaId)) {
        emit SignalGroupResourceItemClicked(Datawick::kNoID, current.data(Datawick::RoleAreaId).toUInt(), -1);
        return;
    }
    // A row with neither role reports through its parent with its own row number: row 3 under area
    // 7 gives (kNoID, 7, 3). A top-level row with neither role reports nothing.
    const QModelIndex parent = current.parent();
    if (!parent.isValid())
        return;
    if (HasRole(parent, Datawick::RoleSiteId))
        emit SignalGroupResourceItemClicked(parent.data(Datawick::RoleSiteId).toUInt(), Datawick::kNoID, current.row());
    else if (HasRole(parent, Datawick::RoleAreaId))
        emit SignalGroupResourceItemClicked(Datawick::kNoID, parent.data(Datawick::RoleAreaId).toUInt(), current.row());
}

void CGroupResourceMgr::OnRowsRemoved(const QModelIndex& parent, int first, int /*last*/)
{
    if (!m_pModel)
        return;
    // rowsRemoved arrives after the rows are gone, so this index is whatever row now stands at
    // position first under that parent, if any.
    const QModelIndex removed = m_pModel->index(first, 0, parent);
    if (!removed.isValid() || !HasRole(removed, Datawick::RoleAreaId))
        return;
    const QModelIndex current = m_pUi->m_pGroupTreeView->currentIndex();
    if (current.isValid())
        m_pUi->m_pGroupTreeView->setCurrentIndex(current);
}

void CGroupResourceMgr::SelectGroup(int siteId, int areaId)
{
    if (siteId == -1 || !m_pModel)
        return;
    // An area id of -1 picks the site's row. A site id of -1 stops here even when an area id is
    // given.
    const QModelIndex index = areaId == -1
                                  ? m_pModel->GetSiteIndexBySiteID(static_cast<Datawick::QID>(siteId))
                                  : m_pModel->GetAreaIndexByAreaID(static_cast<Datawick::QID>(areaId));
    if (index.isValid())
        m_pUi->m_pGroupTreeView->setCurrentIndex(index);
}

void CGroupResourceMgr::ClearModel()
{
    delete m_pModel;
    m_pModel = nullptr;
}

void CGroupResourceMgr::EmitCurrentSelection()
{
    OnGroupTreeSelectionChanged();
}

} // namespace ParkingLot
