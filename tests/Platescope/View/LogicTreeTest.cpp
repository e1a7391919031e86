// The plug-in's camera tree over the downloaded site: what a drag carries,
// when its menus open and what they show and do; the module page with the
// tree and its search box.
#include "ViewSite.h"

#include "Platescope/controller/MainViewContainer.h"
#include "Platescope/controller/MainViewLogicModel.h"
#include "Platescope/ui/LPRWidget.h"
#include "Platescope/ui/MainViewLogicTree.h"

#include <CorvelGUIToolkit/FilterLineEdit.h>
#include <CorvelGUIToolkit/InformationDlg.h>
#include <CorvelGUIToolkit/LocationViewWidget.h>
#include <CorvelGUIToolkit/Menu.h>
#include <CorvelGUIToolkit/MenuScript.h>
#include <CorvelGUIToolkit/SkinPicture.h>
#include <CorvelGUIToolkit/TreeViewWithRightPixmapDelegate.h>
#include <Datawick/ItemDataRoles.h>
#include <Datawick/LogicModels.h>
#include <Datawick/ResourceListModel.h>
#include <TestSupport/EventLoops.h>
#include <TestSupport/Look.h>
#include <TestSupport/Screenshot.h>
#include <sitesim/site/WholeSite.h>
#include <tessel/ICamera.h>

#include <QAbstractItemView>
#include <QContextMenuEvent>
#include <QDrag>
#include <QMimeData>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>

#include <memory>

namespace {

using CorvelGUIToolkit::CMenuScript;
using Datawick::kNoID;
using Platescope::CMainViewLogicModel;
using Platescope::CMainViewLogicTree;

// The tree with its drag start reachable.
class CTestTree : public CMainViewLogicTree {
public:
    using CMainViewLogicTree::startDrag;
};

// The fixture builds a shown tree in drag-only mode over a fresh model of the test site, and
// offers helpers that press, open menus and start drags on a node.
class LogicTreeTest : public lwtest::PlatescopeViewTest {
protected:
    void SetUp() override
    {
        PlatescopeViewTest::SetUp();
        m_parent = std::make_unique<QObject>();
        m_model = std::make_unique<CMainViewLogicModel>(ViewSite().Cms(), m_parent.get());
        m_tree = std::make_unique<CTestTree>();
        // DragOnly lets startDrag produce a QDrag from the pressed node.
        m_tree->setDragDropMode(QAbstractItemView::DragOnly);
        m_tree->setModel(m_model.get());
        m_tree->resize(240, 400);
        m_tree->show();
        // The events are processed after show() so the rows are laid out and visualRect gives real
        // positions.
        lwtest::ProcessQtEvents();
    }

    void TearDown() override
    {
        // The tree goes first because it still refers to the model. The model goes before its
        // parent object.
        m_tree.reset();
        m_model.reset();
        m_parent.reset();
        PlatescopeViewTest::TearDown();
    }

    QModelIndex Site() const { return m_model->index(0, 0); }
    QModelIndex Area(unsigned id) const { return m_model->GetAreaIndexByAreaID(id); }
    QModelIndex Camera(unsigned id) const { return m_model->GetCameraIndexByCameraID(id); }

    void Press(const QModelIndex& index, Qt::MouseButton button = Qt::LeftButton)
    {
        // scrollTo brings the node into the viewport so the centre of its visual rect hits the
        // node.
        m_tree->scrollTo(index);
        QTest::mousePress(m_tree->viewport(), button, {}, m_tree->visualRect(index).center());
    }

    // Opens the node's menu as a right click does; the handler sees the menu.
    void OpenMenu(const QModelIndex& index, const CMenuScript::Handler& handler)
    {
        // A full right click is made first, which makes the node current, as the right-click test
        // checks.
        Press(index, Qt::RightButton);
        QTest::mouseRelease(m_tree->viewport(), Qt::RightButton, {}, m_tree->visualRect(index).center());
        // The handler is queued before the context-menu event, so it runs against the menu that
        // this event opens.
        if (handler)
            CMenuScript::PushHandler(handler);
        // The context-menu event is sent directly to the viewport at the node's centre, as a right
        // click would produce it.
        QContextMenuEvent event(QContextMenuEvent::Mouse, m_tree->visualRect(index).center());
        QCoreApplication::sendEvent(m_tree->viewport(), &event);
    }

    // The drag a press on the node starts; null when none starts.
    QMimeData* DragFrom(const QModelIndex& index)
    {
        // Earlier QDrag children are deleted, so findChild below can only return the drag that
        // this press starts.
        for (QDrag* old : m_tree->findChildren<QDrag*>())
            delete old;
        Press(index);
        m_tree->startDrag(Qt::MoveAction | Qt::CopyAction);
        QDrag* drag = m_tree->findChild<QDrag*>();
        return drag ? drag->mimeData() : nullptr;
    }

    // A missing property reads as an invalid QVariant, and toUInt gives 0 for it.
    static unsigned Id(const QMimeData* data, const char* name) { return data->property(name).toUInt(); }

    std::unique_ptr<QObject> m_parent;
    std::unique_ptr<CMainViewLogicModel> m_model;
    std::unique_ptr<CTestTree> m_tree;
};

TEST_F(LogicTreeTest, ACameraDragCarriesItsIdsAndTheOthersNone)
{
    const QMimeData* data = DragFrom(Camera(1));
    ASSERT_TRUE(data);
    // The ids travel as dynamic properties of the mime data, not as mime formats.
    EXPECT_TRUE(data->formats().isEmpty());
    // The console's camera records carry no central server: the site id is none.
    EXPECT_EQ(kNoID, Id(data, "SiteID"));
    // isValid shows SiteID was set explicitly, even though its value equals kNoID.
    EXPECT_TRUE(data->property("SiteID").isValid());
    EXPECT_EQ(1u, Id(data, "AreaID"));
    EXPECT_EQ(1u, Id(data, "CameraID"));
    // North Gate's camera carries the first stream media server of the simulated site.
    EXPECT_EQ(static_cast<unsigned>(ViewSite().Site().Site().streamMediaServers.front().id), Id(data, "SMSID"));
    // "South Gate" has no stream media server.
    data = DragFrom(Camera(4));
    ASSERT_TRUE(data);
    EXPECT_EQ(2u, Id(data, "AreaID"));
    EXPECT_EQ(4u, Id(data, "CameraID"));

    // Areas and the site start no drag.
    EXPECT_EQ(nullptr, DragFrom(Area(1)));
    EXPECT_EQ(nullptr, DragFrom(Site()));
}

TEST_F(LogicTreeTest, ACameraUnderTheSiteCarriesNoAreaNorServer)
{
    QStandardItemModel flat;
    auto* site = new QStandardItem(QStringLiteral("site"));
    site->setData(static_cast<unsigned>(Datawick::NodeSite), Datawick::RoleNodeType);
    site->setData(ViewSite().CmsId(), Datawick::RoleSiteId);
    auto* camera = new QStandardItem(QStringLiteral("camera"));
    camera->setData(static_cast<unsigned>(Datawick::NodeCamera), Datawick::RoleNodeType);
    camera->setData(1u, Datawick::RoleCameraId);
    site->appendRow(camera);
    flat.appendRow(site);

    // The index comes from a standalone model not shown in the tree. With the camera directly
    // under the site there is no area id and no stream media server id.
    const CMainViewLogicTree::DragIds ids = CMainViewLogicTree::GetDragIds(camera->index(), m_model.get());
    EXPECT_EQ(1u, ids.cameraId);
    EXPECT_EQ(kNoID, ids.areaId);
    EXPECT_EQ(kNoID, ids.smsId);
    // A camera the model does not hold carries its id alone.
    camera->setData(6u, Datawick::RoleCameraId);
    const CMainViewLogicTree::DragIds unknown = CMainViewLogicTree::GetDragIds(camera->index(), m_model.get());
    EXPECT_EQ(6u, unknown.cameraId);
    EXPECT_EQ(kNoID, unknown.siteId);
}

TEST_F(LogicTreeTest, ARightClickMakesTheNodeCurrentAndOpensItsMenu)
{
    Press(Camera(2), Qt::RightButton);
    // A right-button press alone moves the current index to the pressed node.
    EXPECT_EQ(Camera(2), m_tree->currentIndex());
    // The menu opens on the context-menu request (the custom policy).
    OpenMenu(Camera(3), nullptr);
    // The transcript holds one record per menu shown, with the menu's object name and its entries,
    // where "-" is a separator.
    const QList<CorvelGUIToolkit::MenuRecord> runs = CMenuScript::Transcript();
    ASSERT_EQ(1, runs.size());
    EXPECT_EQ(QStringLiteral("m_pCameraMenu"), runs.first().objectName);
    EXPECT_EQ((QStringList{"Camera State", "-", "Main Stream", "Sub Stream"}), runs.first().entries);
}

TEST_F(LogicTreeTest, TwoSelectedNodesOpenNoMenu)
{
    m_tree->selectionModel()->select(Camera(1), QItemSelectionModel::Select);
    m_tree->selectionModel()->select(Camera(3), QItemSelectionModel::Select);
    // OnShowMenu is called directly. With two nodes selected it shows no menu at all.
    m_tree->OnShowMenu(QPoint());
    EXPECT_TRUE(CMenuScript::Transcript().isEmpty());
}

TEST_F(LogicTreeTest, TheMenusShowTheStreamAndExpandStates)
{
    CMainViewLogicTree* tree = m_tree.get();
    struct Seen {
        bool mainChecked = false;
        bool subChecked = false;
        bool mainEnabled = false;
        bool stateEnabled = false;
        bool expandChecked = false;
        bool shrinkChecked = false;
    };
    Seen seen;
    // look builds a menu handler that only records the entries' states. Returning nullptr triggers
    // no entry.
    auto look = [&seen](const QString& mainText, const QString& subText) {
        return [&seen, mainText, subText](QMenu* menu) -> QAction* {
            QAction* main = CMenuScript::FindEntry(menu, mainText);
            QAction* sub = CMenuScript::FindEntry(menu, subText);
            seen.mainChecked = CMainViewLogicTree::IsShownChecked(main);
            seen.subChecked = CMainViewLogicTree::IsShownChecked(sub);
            seen.mainEnabled = main->isEnabled();
            QAction* state = CMenuScript::FindEntry(menu, QStringLiteral("Camera State"));
            // The state entry may be missing from a menu, so it is null-checked before isEnabled.
            seen.stateEnabled = state && state->isEnabled();
            QAction* expand = CMenuScript::FindEntry(menu, QStringLiteral("All Expand"));
            QAction* shrink = CMenuScript::FindEntry(menu, QStringLiteral("All Shrink"));
            seen.expandChecked = CMainViewLogicTree::IsShownChecked(expand);
            seen.shrinkChecked = CMainViewLogicTree::IsShownChecked(shrink);
            return nullptr;
        };
    };

    // Mixed stream types in "North Gate" (camera 2 sends its sub-stream): neither is checked.
    OpenMenu(Area(1), look("All Main Stream", "All Sub Stream"));
    EXPECT_FALSE(seen.mainChecked);
    EXPECT_FALSE(seen.subChecked);
    // "South Gate": its one camera's main stream.
    OpenMenu(Area(2), look("All Main Stream", "All Sub Stream"));
    EXPECT_TRUE(seen.mainChecked);
    EXPECT_FALSE(seen.subChecked);
    // A camera on its sub-stream; automatic switching greys the stream entries only.
    OpenMenu(Camera(2), look("Main Stream", "Sub Stream"));
    EXPECT_FALSE(seen.mainChecked);
    EXPECT_TRUE(seen.subChecked);
    // With automatic stream switching on, the stream entries are disabled while "Camera State"
    // stays enabled.
    EXPECT_FALSE(seen.mainEnabled);
    EXPECT_TRUE(seen.stateEnabled);
    // Switching automatic stream choice off lets the stream entries be used again.
    Datawick::CPublicClientController::SetEnableAutoSwitchStreamType(false);
    OpenMenu(Camera(1), look("Main Stream", "Sub Stream"));
    EXPECT_TRUE(seen.mainChecked);
    EXPECT_TRUE(seen.mainEnabled);

    // Expanded areas: "All Expand" checked; without camera rows both are.
    tree->expandAll();
    OpenMenu(Area(1), look("All Main Stream", "All Sub Stream"));
    EXPECT_TRUE(seen.expandChecked);
    EXPECT_FALSE(seen.shrinkChecked);
    Datawick::CAreaModel* north = m_model->FindAreaModelByAreaID(1);
    // Once its camera rows are removed, North Gate shows both "All Expand" and "All Shrink"
    // checked.
    north->GetCameraRows()->removeRows(0, 3);
    OpenMenu(Area(1), look("All Main Stream", "All Sub Stream"));
    EXPECT_TRUE(seen.expandChecked);
    EXPECT_TRUE(seen.shrinkChecked);
}

TEST_F(LogicTreeTest, AllShrinkCollapsesTheAreasAndLeavesTheSiteOpen)
{
    m_tree->expandAll();
    // The site becomes current through the right click, so OnShowMenu with an empty point below
    // opens the site's menu.
    OpenMenu(Site(), nullptr);
    // The site's menu, then "All Shrink".
    CMenuScript::Reset();
    // The queued choice is picked when the next menu opens.
    CMenuScript::PushChoice(QStringLiteral("All Shrink"));
    m_tree->OnShowMenu(QPoint());
    ASSERT_EQ(1, CMenuScript::Transcript().size());
    EXPECT_EQ(QStringLiteral("m_pSiteMenu"), CMenuScript::Transcript().first().objectName);
    // "All Shrink" collapses the areas but keeps the site itself expanded.
    EXPECT_TRUE(m_tree->isExpanded(Site()));
    EXPECT_FALSE(m_tree->isExpanded(Area(1)));
    EXPECT_FALSE(m_tree->isExpanded(Area(2)));
    CMenuScript::PushChoice(QStringLiteral("All Expand"));
    m_tree->OnShowMenu(QPoint());
    EXPECT_TRUE(m_tree->isExpanded(Area(1)));
    EXPECT_TRUE(m_tree->isExpanded(Area(2)));
}

TEST_F(LogicTreeTest, AStreamChoiceChangesNothingInTheConsole)
{
    Datawick::CPublicClientController::SetEnableAutoSwitchStreamType(false);
    // The console does not take stream types through the camera interface:
    // no notice, the camera keeps its stream.
    OpenMenu(Camera(1), [](QMenu* menu) { return CMenuScript::FindEntry(menu, QStringLiteral("Sub Stream")); });
    OpenMenu(Area(1), [](QMenu* menu) { return CMenuScript::FindEntry(menu, QStringLiteral("All Main Stream")); });
    CorvelGUIToolkit::CInformationDlg* notice = CorvelGUIToolkit::CInformationDlg::Current();
    EXPECT_FALSE(notice && notice->isVisible());
    // The stream types are unchanged: camera 1 stays on 0 and camera 2 stays on 1, and no notice
    // is shown.
    EXPECT_EQ(0, m_model->FindCameraByID(1)->GetStreamType());
    EXPECT_EQ(1, m_model->FindCameraByID(2)->GetStreamType());

    // "Camera State" asks for the state of the camera whose menu it is.
    QSignalSpy state(m_tree.get(), &CMainViewLogicTree::SignalMenuShowState);
    // Choosing "Camera State" emits SignalMenuShowState once, with the id of the camera whose menu
    // it is.
    OpenMenu(Camera(3), [](QMenu* menu) { return CMenuScript::FindEntry(menu, QStringLiteral("Camera State")); });
    ASSERT_EQ(1, state.count());
    EXPECT_EQ(3u, state.first().at(0).value<tessel::ID>());
}

TEST_F(LogicTreeTest, CameraMenuPicture)
{
    Datawick::CPublicClientController::SetEnableAutoSwitchStreamType(false);
    OpenMenu(Camera(1), [](QMenu* menu) -> QAction* {
        // The menu is polished and sized before the picture is taken, so its layout is final.
        menu->ensurePolished();
        menu->adjustSize();
        lwtest::ExpectLooksRight(menu, QStringLiteral("Platescope_CameraMenu"));
        return nullptr;
    });
    OpenMenu(Site(), [](QMenu* menu) -> QAction* {
        menu->ensurePolished();
        menu->adjustSize();
        lwtest::ExpectLooksRight(menu, QStringLiteral("Platescope_SiteMenu"));
        return nullptr;
    });
}

TEST_F(LogicTreeTest, AClickOnTheRightPictureOfAnAreaAsksForItsCycle)
{
    // A standalone model holds one area under a site. The area carries a right-side picture in
    // ItemPixmapRole.
    QStandardItemModel flat;
    auto* site = new QStandardItem(QStringLiteral("site"));
    site->setData(static_cast<unsigned>(Datawick::NodeSite), Datawick::RoleNodeType);
    auto* area = new QStandardItem(QStringLiteral("North Gate"));
    area->setData(static_cast<unsigned>(Datawick::NodeArea), Datawick::RoleNodeType);
    area->setData(CorvelGUIToolkit::SkinPixmap(QStringLiteral(":/Tessel/Tree/Images/Public/Control/Tree/Camera.png")),
                  CorvelGUIToolkit::ItemPixmapRole);
    site->appendRow(area);
    flat.appendRow(site);
    // The tree is pointed at the standalone model for this test and returned to m_model at the
    // end, before that model is destroyed as the test leaves its scope.
    m_tree->setModel(&flat);
    m_tree->expandAll();
    lwtest::ProcessQtEvents();
    QSignalSpy cycle(m_tree.get(), &CMainViewLogicTree::SignalAreaItemCycleClick);
    const QRect row = m_tree->visualRect(area->index());
    // PixmapRect gives the area of the row taken by the right-side picture. An empty rect would
    // make the click below meaningless.
    const QRect picture = CorvelGUIToolkit::CTreeViewWithRightPixmapDelegate::PixmapRect(row, area->index());
    ASSERT_FALSE(picture.isEmpty());
    // A click near the left edge of the row hits the text, not the picture, and must not ask for a
    // cycle.
    QTest::mouseClick(m_tree->viewport(), Qt::LeftButton, {}, QPoint(row.left() + 4, row.center().y()));
    EXPECT_EQ(0, cycle.count());
    QTest::mouseClick(m_tree->viewport(), Qt::LeftButton, {}, picture.center());
    ASSERT_EQ(1, cycle.count());
    // The cycle signal carries the clicked area's index.
    EXPECT_EQ(QModelIndex(area->index()), cycle.first().at(0).value<QModelIndex>());
    m_tree->setModel(m_model.get());
}

// The module page lists the cameras the user may preview in its tree; the
// search box finds them.
TEST_F(LogicTreeTest, ThePageListsTheCamerasToPreview)
{
    // The container singleton is created and initialised before the page, since the page's tree
    // takes its model from it.
    Platescope::CMainViewContainer::CreateInstance(nullptr);
    Platescope::CMainViewContainer::Instance()->Init(ViewSite().Cms(), nullptr, nullptr);
    {
        Platescope::CLPRWidget page;
        CMainViewLogicTree* tree = page.GetLogicTree();
        ASSERT_TRUE(tree);
        EXPECT_EQ(Platescope::CMainViewContainer::Instance()->GetLogicModel(), tree->model());
        EXPECT_TRUE(tree->isHeaderHidden());
        EXPECT_EQ(QAbstractItemView::DragOnly, tree->dragDropMode());
        EXPECT_EQ(Qt::CustomContextMenu, tree->contextMenuPolicy());
        // A fixed page size keeps the screenshot comparable.
        page.resize(981, 613);
        page.show();
        lwtest::ProcessQtEvents();
        auto* search = page.findChild<CorvelGUIToolkit::CLocationViewWidget*>(QStringLiteral("m_pGroupLocationWidget"));
        ASSERT_TRUE(search);
        EXPECT_EQ(tree, search->GetView());
        // Typing into the search box makes the matching camera the tree's current node, and 4 is
        // expected there.
        search->GetLineEdit()->setText(QStringLiteral("camera 4"));
        lwtest::ProcessQtEvents();
        EXPECT_EQ(4u, CMainViewLogicModel::GetCameraID(tree->currentIndex()));
        // The filter is cleared and the site made current, so the picture shows the whole tree in
        // a known state.
        search->ClearFilterText();
        tree->setCurrentIndex(tree->model()->index(0, 0));
        lwtest::ExpectLooksRight(&page, QStringLiteral("Platescope_PageWithTree"));
    }
    Platescope::CMainViewContainer::Instance()->Uninit();
    Platescope::CMainViewContainer::DeleteInstance();
}

} // namespace
