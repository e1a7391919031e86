#pragma once

#include <CorvelGUIToolkit/ItemRoles.h>
#include <Datawick/ExpandTreeView.h>
#include <Datawick/QID.h>

#include <QPoint>

#include <vector>

class QAction;
class QMimeData;

namespace CorvelGUIToolkit {
class CAction;
class CMenu;
} // namespace CorvelGUIToolkit

namespace Datawick {
class CAreaModel;
}

namespace Platescope {

class CMainViewLogicModel;

// The plug-in's tree of the site, its areas and the cameras the user may
// preview (the model is a CMainViewLogicModel). A camera is dragged onto a
// live pane; a context menu per node: on a camera its state and a choice of
// main or sub stream, on an area or the site expanding or collapsing all its
// areas and the stream of all its cameras. The stream choice goes to the
// cameras' interface (which the console does not support: then nothing
// changes and no notice shows). GUI thread only.
class CMainViewLogicTree : public Datawick::CExpandTreeView {
    Q_OBJECT

public:
    // The ids a camera drag carries; kNoID for none.
    struct DragIds {
        Datawick::QID siteId = Datawick::kNoID;
        Datawick::QID areaId = Datawick::kNoID;
        Datawick::QID cameraId = Datawick::kNoID;
        Datawick::QID smsId = Datawick::kNoID;
    };

    explicit CMainViewLogicTree(QWidget* parent = nullptr);
    ~CMainViewLogicTree() override;

    // The model's, when it is a CMainViewLogicModel; else null.
    CMainViewLogicModel* GetLogicModel() const;

    // The ids a drag of that node carries: a camera's id, and, for a camera
    // the model holds, the site id of its record, the area id of its parent
    // node and that area's stream media server. Any other node: none.
    static DragIds GetDragIds(const QModelIndex& index, const CMainViewLogicModel* model);
    // The drag's data: no formats, the four ids as the properties "SiteID",
    // "AreaID", "CameraID" and "SMSID" (unsigned). The caller owns it.
    static QMimeData* CreateDragData(const DragIds& ids);

    // Whether all areas of a site or area node are expanded, and whether all
    // are collapsed (both true for no areas).
    void GetExpandState(const QModelIndex& index, bool& allExpanded, bool& allCollapsed) const;
    // Expands (the site node itself first) or collapses every area of the node.
    void SetAreasExpanded(const QModelIndex& index, bool expand);
    // A camera's stream type, or the one stream type all cameras of an area
    // or site use; false when they differ, there are none or the node is of
    // another kind. type starts at 0.
    bool GetNodeStreamType(const QModelIndex& index, int& type) const;
    // Hands the type to the cameras under the node; false when one refuses
    // (a camera node: when its camera refuses or is not there).
    bool SetNodeStreamType(const QModelIndex& index, int type) const;

    // The menus and their entries (for their owners' tests and pictures).
    CorvelGUIToolkit::CMenu* GetCameraMenu() const { return m_pCameraMenu; }
    CorvelGUIToolkit::CMenu* GetAreaMenu() const { return m_pAreaMenu; }
    CorvelGUIToolkit::CMenu* GetSiteMenu() const { return m_pSiteMenu; }
    // Whether the entry shows the checked picture.
    static bool IsShownChecked(const QAction* action);

Q_SIGNALS:
    // "Camera State" of a camera's menu.
    void SignalMenuShowState(tessel::ID cameraId);
    // A click on the picture of a site or area node.
    void SignalAreaItemCycleClick(const QModelIndex& index);

public Q_SLOTS:
    void OnShowMenu(const QPoint& pos);
    void OnMenuTriggered(QAction* action);
    void OnItemClicked(const QModelIndex& index, CorvelGUIToolkit::CItemDataRole role);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;

private:
    void CreateMenus();
    CorvelGUIToolkit::CAction* NewAction(CorvelGUIToolkit::CMenu* menu, const QString& text, const QString& icon);
    static void SetChecked(QAction* action, bool checked);
    // The one selected index, valid and with a node type; else invalid.
    QModelIndex SingleSelected() const;
    // The area models of a site or area node; false when its model is gone.
    bool CollectAreas(const QModelIndex& index, std::vector<Datawick::CAreaModel*>& areas) const;
    void ShowAreaMenu(const QModelIndex& index, CorvelGUIToolkit::CMenu* menu);
    void ShowCameraMenu(const QModelIndex& index);
    void ChooseStream(const QModelIndex& index, int type, bool cameraEntry);

    CorvelGUIToolkit::CMenu* m_pCameraMenu = nullptr;
    CorvelGUIToolkit::CAction* m_pCameraStateAction = nullptr;
    CorvelGUIToolkit::CAction* m_pMainStreamAction = nullptr;
    CorvelGUIToolkit::CAction* m_pSubStreamAction = nullptr;
    CorvelGUIToolkit::CMenu* m_pAreaMenu = nullptr;
    CorvelGUIToolkit::CAction* m_pAreaExpandAction = nullptr;
    CorvelGUIToolkit::CAction* m_pAreaShrinkAction = nullptr;
    CorvelGUIToolkit::CAction* m_pAreaMainStreamAction = nullptr;
    CorvelGUIToolkit::CAction* m_pAreaSubStreamAction = nullptr;
    CorvelGUIToolkit::CMenu* m_pSiteMenu = nullptr;
    CorvelGUIToolkit::CAction* m_pSiteExpandAction = nullptr;
    CorvelGUIToolkit::CAction* m_pSiteShrinkAction = nullptr;
    CorvelGUIToolkit::CAction* m_pSiteMainStreamAction = nullptr;
    CorvelGUIToolkit::CAction* m_pSiteSubStreamAction = nullptr;
    QPoint m_pressPos;
    Datawick::QID m_nCurrentCameraID = Datawick::kNoID;
};

} // namespace Platescope
