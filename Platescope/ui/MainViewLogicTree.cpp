/*
 * A tree view of sites, areas and cameras with three right-click menus and camera drags.
 * CreateMenus builds the menus once. OnShowMenu picks a menu by the node type of the single
 * selected row, sets each entry's shown check mark (an icon plus the lwChecked property) from the
 * current expand and stream states, and runs it. OnMenuTriggered then reads the selection again
 * and routes the entry to a stream change, an expand or collapse of areas, or a state signal.
 * mousePressEvent records the press point that startDrag later uses to find the dragged row. The
 * helpers fetch the logic model each time through a qobject_cast of model().
 */
#include "Platescope/ui/MainViewLogicTree.h"

#include "Platescope/controller/MainViewLogicModel.h"

#include <CorvelGUIToolkit/Action.h>
#include <CorvelGUIToolkit/Cursor.h>
#include <CorvelGUIToolkit/Menu.h>
#include <CorvelGUIToolkit/MenuScript.h>
#include <CorvelGUIToolkit/SkinPicture.h>
#include <CorvelGUIToolkit/TreeViewWithRightPixmapDelegate.h>
#include <CorvelPlayWindow/Common/MenuStyle.h>
#include <Datawick/InformationMgr.h>
#include <Datawick/ItemDataRoles.h>
#include <Datawick/LogicModel.h>
#include <Datawick/LogicModels.h>
#include <tessel/IArea.h>
#include <tessel/ICamera.h>

#include <QDrag>
#include <QItemSelectionModel>
#include <QMimeData>
#include <QMouseEvent>

namespace Platescope {

using Datawick::kNoID;
using Datawick::QID;

namespace {

// A menu entry shows its check as an icon; this dynamic property holds the same state so
// IsShownChecked can read it back.
const char kLogicTreeCheckedProperty[] = "lwChecked";
const char kLogicTreeChecked[] = ":/Tessel/CheckBox/Images/Public/Control/CheckBox/CheckBoxChecked.png";
const char kLogicTreeUnchecked[] = ":/Tessel/CheckBox/Images/Public/Control/CheckBox/CheckBoxUncheck.png";

// The values compared with ICamera::GetStreamType and passed to the stream setter.
constexpr int kLogicTreeMainStream = 0;
constexpr int kLogicTreeSubStream = 1;

// The camera interface's stream setter (its operation 22, which takes the
// stream type by pointer); the console does not support it and answers false.
bool SetCameraStreamType(tessel::ICamera* camera, int type)
{
    // The camera must be non-null; every caller checks it first.
    return camera->CameraReserved22(&type);
}

bool AutoSwitching()
{
    // While automatic stream switching is on, every stream entry of the three menus is disabled.
    return Datawick::CPublicClientController::IsEnableAutoSwitchStreamType();
}

} // namespace

CMainViewLogicTree::CMainViewLogicTree(QWidget* parent) : Datawick::CExpandTreeView(parent)
{
    // Registered under its name so tessel::ID can be carried by queued signal connections.
    qRegisterMetaType<tessel::ID>("tessel::ID");
    SetColumnResizeToContents(0);
    CreateMenus();
    setMouseTracking(true);
    setAcceptDrops(true);
    setHeaderHidden(true);
    CloseDefaultContextMenu(true);
    // The menus open on customContextMenuRequested, which Qt emits only
    // under the custom policy.
    setContextMenuPolicy(Qt::CustomContextMenu);
    // The delegate is parented to the tree, which owns it.
    setItemDelegate(new CorvelGUIToolkit::CTreeViewWithRightPixmapDelegate(this));
    connect(this, &QWidget::customContextMenuRequested, this, &CMainViewLogicTree::OnShowMenu);
    // SignalClicked carries the role of the clicked part of the row, which OnItemClicked needs.
    connect(this, &Datawick::CExpandTreeView::SignalClicked, this, &CMainViewLogicTree::OnItemClicked);
}

CMainViewLogicTree::~CMainViewLogicTree() = default;

CorvelGUIToolkit::CAction* CMainViewLogicTree::NewAction(CorvelGUIToolkit::CMenu* menu, const QString& text,
                                                         const QString& icon)
{
    // The action is parented to the tree, so the tree and not the menu owns it.
    auto* action = new CorvelGUIToolkit::CAction(CorvelGUIToolkit::SkinIcon(icon), text, this);
    menu->addAction(action);
    // The action is captured, so one slot serves every entry and tells them apart by pointer.
    connect(action, &QAction::triggered, this, [this, action] { OnMenuTriggered(action); });
    return action;
}

void CMainViewLogicTree::CreateMenus()
{
    const QString unchecked = QString::fromLatin1(kLogicTreeUnchecked);
    m_pCameraMenu = new CorvelGUIToolkit::CMenu(this);
    m_pCameraMenu->setObjectName(QStringLiteral("m_pCameraMenu"));
    m_pCameraStateAction = NewAction(m_pCameraMenu, tr("Camera State"),
                                     QStringLiteral(":/Tessel/Toolbar/Images/Public/Control/Toolbar/StreamState.png"));
    // The state entry starts disabled; ShowCameraMenu enables it each time the camera menu opens.
    m_pCameraStateAction->setEnabled(false);
    m_pCameraMenu->addSeparator();
    m_pMainStreamAction = NewAction(m_pCameraMenu, tr("Main Stream"), unchecked);
    m_pSubStreamAction = NewAction(m_pCameraMenu, tr("Sub Stream"), unchecked);

    m_pAreaMenu = new CorvelGUIToolkit::CMenu(this);
    m_pAreaMenu->setObjectName(QStringLiteral("m_pAreaMenu"));
    m_pAreaExpandAction = NewAction(m_pAreaMenu, tr("All Expand"), unchecked);
    m_pAreaShrinkAction = NewAction(m_pAreaMenu, tr("All Shrink"), unchecked);
    m_pAreaMenu->addSeparator();
    m_pAreaMainStreamAction = NewAction(m_pAreaMenu, tr("All Main Stream"), unchecked);
    m_pAreaSubStreamAction = NewAction(m_pAreaMenu, tr("All Sub Stream"), unchecked);

    m_pSiteMenu = new CorvelGUIToolkit::CMenu(this);
    m_pSiteMenu->setObjectName(QStringLiteral("m_pSiteMenu"));
    m_pSiteExpandAction = NewAction(m_pSiteMenu, tr("All Expand"), unchecked);
    m_pSiteShrinkAction = NewAction(m_pSiteMenu, tr("All Shrink"), unchecked);
    m_pSiteMenu->addSeparator();
    m_pSiteMainStreamAction = NewAction(m_pSiteMenu, tr("All Main Stream"), unchecked);
    m_pSiteSubStreamAction = NewAction(m_pSiteMenu, tr("All Sub Stream"), unchecked);
    // The live view's menus' look (the stream entries are theirs), disabled entries greyed.
    const QString sheet = CorvelPlayWindow::PlayWindowMenuStyleSheet() +
                          QStringLiteral("\nQMenu::item:disabled\n{color: rgb(160,160,160);}");
    for (CorvelGUIToolkit::CMenu* menu : {m_pCameraMenu, m_pAreaMenu, m_pSiteMenu})
        menu->setStyleSheet(sheet);
    // Every check entry starts unchecked; the state entry has no check and gets no property.
    for (QAction* action : {m_pMainStreamAction, m_pSubStreamAction, m_pAreaExpandAction, m_pAreaShrinkAction,
                            m_pAreaMainStreamAction, m_pAreaSubStreamAction, m_pSiteExpandAction, m_pSiteShrinkAction,
                            m_pSiteMainStreamAction, m_pSiteSubStreamAction})
        action->setProperty(kLogicTreeCheckedProperty, false);
}

CMainViewLogicModel* CMainViewLogicTree::GetLogicModel() const
{
    // Null when the model is absent or of another type.
    return qobject_cast<CMainViewLogicModel*>(model());
}

void CMainViewLogicTree::SetChecked(QAction* action, bool checked)
{
    // The icon and the property change together, so what is shown and what is read back match.
    action->setIcon(CorvelGUIToolkit::SkinIcon(QString::fromLatin1(checked ? kLogicTreeChecked : kLogicTreeUnchecked)));
    action->setProperty(kLogicTreeCheckedProperty, checked);
}

bool CMainViewLogicTree::IsShownChecked(const QAction* action)
{
    // A null action counts as unchecked.
    return action && action->property(kLogicTreeCheckedProperty).toBool();
}

void CMainViewLogicTree::mousePressEvent(QMouseEvent* event)
{
    Datawick::CExpandTreeView::mousePressEvent(event);
    // Only left and right presses store the point; a middle press leaves the last one.
    if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton)
        m_pressPos = event->pos();
    const QModelIndex index = indexAt(event->pos());
    // The pressed row is made current after the base class has handled the press.
    if (index.isValid())
        setCurrentIndex(index);
}

void CMainViewLogicTree::mouseReleaseEvent(QMouseEvent* event)
{
    // Cleared on release, as startDrag also clears it after use.
    m_pressPos = QPoint(0, 0);
    Datawick::CExpandTreeView::mouseReleaseEvent(event);
}

CMainViewLogicTree::DragIds CMainViewLogicTree::GetDragIds(const QModelIndex& index, const CMainViewLogicModel* model)
{
    DragIds ids;
    // Only a camera row fills the ids; any other row returns the DragIds defaults.
    if (CMainViewLogicModel::GetNodeType(index) != Datawick::NodeCamera)
        return ids;
    ids.cameraId = CMainViewLogicModel::GetCameraID(index);
    tessel::ICamera* camera = model ? model->FindCameraByID(ids.cameraId) : nullptr;
    if (!camera)
        return ids;
    // The site id comes from the camera's own area record, not from the tree.
    ids.siteId = static_cast<QID>(camera->GetCameraStruct().area.cmsId);
    // The area is the camera row's parent.
    ids.areaId = CMainViewLogicModel::GetAreaID(index.parent());
    // The SMS id is set only when both the area model and its interface are found.
    if (Datawick::CAreaModel* area = model->FindAreaModelByAreaID(ids.areaId))
        if (tessel::IArea* areaInterface = area->GetArea())
            ids.smsId = static_cast<QID>(areaInterface->GetSMSId());
    return ids;
}

QMimeData* CMainViewLogicTree::CreateDragData(const DragIds& ids)
{
    auto* data = new QMimeData;
    // The ids travel as dynamic properties of the mime data, with no MIME format set, so only a
    // drop target that reads these properties gets them.
    data->setProperty("SiteID", QVariant::fromValue<unsigned>(ids.siteId));
    data->setProperty("AreaID", QVariant::fromValue<unsigned>(ids.areaId));
    data->setProperty("CameraID", QVariant::fromValue<unsigned>(ids.cameraId));
    data->setProperty("SMSID", QVariant::fromValue<unsigned>(ids.smsId));
    return data;
}

void CMainViewLogicTree::startDrag(Qt::DropActions)
{
    const QModelIndex index = indexAt(m_pressPos);
    m_pressPos = QPoint(0, 0);
    const unsigned nodeType = CMainViewLogicModel::GetNodeType(index);
    // Rows of type 0, sites and areas start no drag.
    if (nodeType == 0 || nodeType == Datawick::NodeSite || nodeType == Datawick::NodeArea)
        return;
    const DragIds ids = GetDragIds(index, GetLogicModel());
    // The picture follows the most specific id that is set: the camera, else the area, else the
    // site.
    const char* picture = ids.cameraId != kNoID ? ":/Tessel/Tree/Images/Public/Control/Tree/Camera.png"
                          : ids.areaId != kNoID ? ":/Tessel/Tree/Images/Public/Control/Tree/Area.png"
                                                : ":/Tessel/Tree/Images/Public/Control/Tree/Site.png";
    auto* drag = new QDrag(this);
    drag->setMimeData(CreateDragData(ids));
    drag->setPixmap(CorvelGUIToolkit::SkinPixmap(QString::fromLatin1(picture)));
    // exec runs the drag to its end before returning, and offers only the move action.
    drag->exec(Qt::MoveAction);
}

QModelIndex CMainViewLogicTree::SingleSelected() const
{
    if (!selectionModel())
        return QModelIndex();
    // selectedIndexes counts cells, so exactly one selected cell is required.
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    if (selected.size() != 1)
        return QModelIndex();
    const QModelIndex index = selected.first();
    // A cell of node type 0 counts as no selection.
    return CMainViewLogicModel::GetNodeType(index) != 0 ? index : QModelIndex();
}

void CMainViewLogicTree::OnShowMenu(const QPoint&)
{
    // Reset so a state request never carries a camera from an earlier menu.
    m_nCurrentCameraID = kNoID;
    const QModelIndex index = SingleSelected();
    switch (CMainViewLogicModel::GetNodeType(index)) {
    case Datawick::NodeArea:
        ShowAreaMenu(index, m_pAreaMenu);
        break;
    case Datawick::NodeSite:
        ShowAreaMenu(index, m_pSiteMenu);
        break;
    case Datawick::NodeCamera:
        ShowCameraMenu(index);
        break;
    default:
        break;
    }
}

void CMainViewLogicTree::ShowAreaMenu(const QModelIndex& index, CorvelGUIToolkit::CMenu* menu)
{
    bool allExpanded = true;
    bool allCollapsed = true;
    GetExpandState(index, allExpanded, allCollapsed);
    // Site or area is decided by the menu passed in, which picks the matching set of entries.
    const bool site = menu == m_pSiteMenu;
    QAction* expand = site ? m_pSiteExpandAction : m_pAreaExpandAction;
    QAction* shrink = site ? m_pSiteShrinkAction : m_pAreaShrinkAction;
    QAction* mainStream = site ? m_pSiteMainStreamAction : m_pAreaMainStreamAction;
    QAction* subStream = site ? m_pSiteSubStreamAction : m_pAreaSubStreamAction;
    SetChecked(expand, allExpanded);
    SetChecked(shrink, allCollapsed);
    int type = kLogicTreeMainStream;
    // common is false when the cameras differ or none count. For example, one main and one sub
    // camera leave both stream entries unchecked.
    const bool common = GetNodeStreamType(index, type);
    SetChecked(mainStream, common && type == kLogicTreeMainStream);
    SetChecked(subStream, common && type == kLogicTreeSubStream);
    mainStream->setEnabled(!AutoSwitching());
    subStream->setEnabled(!AutoSwitching());
    // The menu opens at the cursor, not at the point the request carried.
    CorvelGUIToolkit::CMenuScript::Exec(menu, CorvelGUIToolkit::GetCursorPos());
}

void CMainViewLogicTree::ShowCameraMenu(const QModelIndex& index)
{
    const QID cameraId = CMainViewLogicModel::GetCameraID(index);
    CMainViewLogicModel* logicModel = GetLogicModel();
    if (cameraId == kNoID || !logicModel)
        return;
    tessel::ICamera* camera = logicModel->FindCameraByCameraID(cameraId);
    if (!camera)
        return;
    // The id stored for the state entry comes from the camera itself, not from the row.
    m_nCurrentCameraID = static_cast<QID>(camera->GetCameraId());
    m_pCameraStateAction->setVisible(true);
    m_pCameraStateAction->setEnabled(true);
    m_pMainStreamAction->setVisible(true);
    m_pSubStreamAction->setVisible(true);
    m_pMainStreamAction->setEnabled(!AutoSwitching());
    m_pSubStreamAction->setEnabled(!AutoSwitching());
    int type = kLogicTreeMainStream;
    (void)GetNodeStreamType(index, type);
    SetChecked(m_pMainStreamAction, type != kLogicTreeSubStream);
    SetChecked(m_pSubStreamAction, type == kLogicTreeSubStream);
    CorvelGUIToolkit::CMenuScript::Exec(m_pCameraMenu, CorvelGUIToolkit::GetCursorPos());
}

void CMainViewLogicTree::OnMenuTriggered(QAction* action)
{
    if (!action)
        return;
    if (action == m_pCameraStateAction) {
        // Uses the id stored when the menu opened, which is kNoID unless the camera menu was
        // shown.
        emit SignalMenuShowState(m_nCurrentCameraID);
        return;
    }
    // The selection is read again at trigger time rather than kept from when the menu opened.
    const QModelIndex index = SingleSelected();
    const unsigned nodeType = CMainViewLogicModel::GetNodeType(index);
    if (action == m_pMainStreamAction || action == m_pSubStreamAction) {
        // The camera's stream entries act only while a camera row is selected.
        if (nodeType == Datawick::NodeCamera)
            ChooseStream(index, action == m_pMainStreamAction ? kLogicTreeMainStream : kLogicTreeSubStream, true);
    } else if (action == m_pAreaMainStreamAction || action == m_pSiteMainStreamAction) {
        // The area and site stream entries act on whatever row is selected, with no type check.
        ChooseStream(index, kLogicTreeMainStream, false);
    } else if (action == m_pAreaSubStreamAction || action == m_pSiteSubStreamAction) {
        ChooseStream(index, kLogicTreeSubStream, false);
    } else if (action == m_pAreaExpandAction || action == m_pAreaShrinkAction) {
        // Expand and collapse act only when the selected row matches the menu's node type.
        if (nodeType == Datawick::NodeArea)
            SetAreasExpanded(index, action == m_pAreaExpandAction);
    } else if (action == m_pSiteExpandAction || action == m_pSiteShrinkAction) {
        if (nodeType == Datawick::NodeSite)
            SetAreasExpanded(index, action == m_pSiteExpandAction);
    }
}

void CMainViewLogicTree::ChooseStream(const QModelIndex& index, int type, bool cameraEntry)
{
    int current = kLogicTreeMainStream;
    const bool known = GetNodeStreamType(index, current);
    // A camera changes when its type differs; an area or site when its
    // cameras do not all use the wanted type already.
    const bool change = cameraEntry ? current != type : (!known || current != type);
    // The notice appears only after a change was tried and the setter reported success.
    if (change && SetNodeStreamType(index, type))
        Datawick::CInformationMgr::ShowInformationAtScreenRightBottom(
            tr("Save successful. It will take effect after reconnecting."), this, false);
}

void CMainViewLogicTree::OnItemClicked(const QModelIndex& index, CorvelGUIToolkit::CItemDataRole role)
{
    const unsigned nodeType = CMainViewLogicModel::GetNodeType(index);
    // The signal goes out only for a site or area row that has a pixmap, when the click landed on
    // that pixmap.
    if (index.data(CorvelGUIToolkit::ItemPixmapRole).isValid() && role == CorvelGUIToolkit::ItemPixmapRole &&
        (nodeType == Datawick::NodeSite || nodeType == Datawick::NodeArea))
        emit SignalAreaItemCycleClick(index);
}

bool CMainViewLogicTree::CollectAreas(const QModelIndex& index, std::vector<Datawick::CAreaModel*>& areas) const
{
    CMainViewLogicModel* logicModel = GetLogicModel();
    if (!logicModel)
        return false;
    // A site collects all of its areas; an area collects its nested areas and then itself; any
    // other row collects nothing.
    switch (CMainViewLogicModel::GetNodeType(index)) {
    case Datawick::NodeSite: {
        Datawick::CSiteLogicModel* site = logicModel->FindLogicModelBySiteID(CMainViewLogicModel::GetSiteID(index));
        if (!site)
            return false;
        site->GetAllAreaModels(areas);
        return true;
    }
    case Datawick::NodeArea: {
        Datawick::CAreaModel* area = logicModel->FindAreaModelByAreaID(CMainViewLogicModel::GetAreaID(index));
        if (!area)
            return false;
        area->GetAllAreaModels(areas);
        areas.push_back(area);
        return true;
    }
    default:
        // Other rows succeed with an empty list.
        return true;
    }
}

void CMainViewLogicTree::GetExpandState(const QModelIndex& index, bool& allExpanded, bool& allCollapsed) const
{
    allExpanded = true;
    allCollapsed = true;
    std::vector<Datawick::CAreaModel*> areas;
    if (!CollectAreas(index, areas))
        return;
    CMainViewLogicModel* logicModel = GetLogicModel();
    for (Datawick::CAreaModel* area : areas) {
        const QModelIndex areaIndex = logicModel->GetAreaIndexByAreaID(area->GetAreaID());
        // An area with no index or no children counts neither way; when none counts, both flags
        // stay true and both entries show checked.
        if (!areaIndex.isValid() || !logicModel->hasChildren(areaIndex))
            continue;
        if (isExpanded(areaIndex))
            allCollapsed = false;
        else
            allExpanded = false;
        // The scan stops as soon as the areas are seen to be mixed.
        if (!allExpanded && !allCollapsed)
            return;
    }
}

void CMainViewLogicTree::SetAreasExpanded(const QModelIndex& index, bool expand)
{
    std::vector<Datawick::CAreaModel*> areas;
    if (!CollectAreas(index, areas) || areas.empty())
        return;
    // The site row itself is opened only when expanding; collapsing leaves it open and closes its
    // areas.
    if (expand && CMainViewLogicModel::GetNodeType(index) == Datawick::NodeSite)
        setExpanded(index, true);
    CMainViewLogicModel* logicModel = GetLogicModel();
    for (Datawick::CAreaModel* area : areas) {
        const QModelIndex areaIndex = logicModel->GetAreaIndexByAreaID(area->GetAreaID());
        if (areaIndex.isValid())
            setExpanded(areaIndex, expand);
    }
}

bool CMainViewLogicTree::GetNodeStreamType(const QModelIndex& index, int& type) const
{
    type = kLogicTreeMainStream;
    CMainViewLogicModel* logicModel = GetLogicModel();
    if (!logicModel)
        return false;
    std::vector<tessel::ICamera*> cameras;
    switch (CMainViewLogicModel::GetNodeType(index)) {
    case Datawick::NodeCamera:
        logicModel->GetCameras(index, cameras);
        // Exactly one non-null camera is required; otherwise the type is unknown.
        if (cameras.size() != 1 || !cameras.front())
            return false;
        type = cameras.front()->GetStreamType();
        return true;
    case Datawick::NodeArea:
    case Datawick::NodeSite: {
        logicModel->GetCameras(index, cameras);
        bool any = false;
        for (tessel::ICamera* camera : cameras) {
            // Null cameras and cameras with id -1 are left out of the comparison.
            if (!camera || camera->GetCameraId() == -1)
                continue;
            const int cameraType = camera->GetStreamType();
            if (!any) {
                type = cameraType;
                any = true;
            } else if (cameraType != type) {
                return false;
            }
        }
        // False when no camera counted, so the type stays main.
        return any;
    }
    default:
        return false;
    }
}

bool CMainViewLogicTree::SetNodeStreamType(const QModelIndex& index, int type) const
{
    CMainViewLogicModel* logicModel = GetLogicModel();
    std::vector<tessel::ICamera*> cameras;
    switch (CMainViewLogicModel::GetNodeType(index)) {
    case Datawick::NodeCamera:
        if (logicModel)
            logicModel->GetCameras(index, cameras);
        // The setter is called only when exactly one non-null camera was found; with no model the
        // list is empty and the result is false.
        return cameras.size() == 1 && cameras.front() && SetCameraStreamType(cameras.front(), type);
    case Datawick::NodeArea:
    case Datawick::NodeSite: {
        if (logicModel)
            logicModel->GetCameras(index, cameras);
        // Every camera is tried even after one fails; the result is false if any failed, and true
        // when there were no cameras at all.
        bool result = true;
        for (tessel::ICamera* camera : cameras)
            if (camera && camera->GetCameraId() != -1 && !SetCameraStreamType(camera, type))
                result = false;
        return result;
    }
    default:
        // Other rows report success with nothing changed.
        return true;
    }
}

} // namespace Platescope
