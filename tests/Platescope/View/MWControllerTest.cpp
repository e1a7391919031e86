// The live view's grid controller on sixteen real live panes, some of them
// showing cameras of the test site: the division, the selection, the stream
// each pane asks for, drops and double clicks; and the panes' own drops.
#include "ViewSite.h"

#include "Platescope/controller/LicensePlateLiveViewPlugin.h"
#include "Platescope/controller/MWController.h"
#include "Platescope/controller/MainViewLogicModel.h"
#include "Platescope/ui/MainViewLogicTree.h"

#include <CorvelGUIToolkit/File.h>
#include <CorvelGUIToolkit/TargetPath.h>
#include <CorvelGUIToolkit/WidgetLayoutMgr.h>
#include <CorvelPlayWindow/ui/LiveView/StreamPlayWindow.h>
#include <Datawick/LogicModels.h>
#include <TestSupport/EventLoops.h>
#include <TestSupport/Screenshot.h>
#include <tessel/ICamera.h>

#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QSet>
#include <QSignalSpy>

#include <memory>
#include <vector>

namespace {

using Platescope::CMWController;

// The split types handed to the grid. Going by the test rows below, 1 is one window, 60 two
// across, 61 two down, 2 four windows, 4 nine and 8 sixteen. ChangeLayout with any other value
// leaves the division as it is.
const QVector<int> kSplitTypes = {1, 60, 61, 2, 4, 8};

// The fixture builds one 800×600 area holding sixteen panes before the grid exists. Each test
// gives the panes to the grid itself with SetPlayWindows. m_pictured collects the indices of panes
// that have reported their first picture.
class MWControllerTest : public lwtest::PlatescopeViewTest {
protected:
    void SetUp() override
    {
        // The base SetUp runs first: it asserts that the shared site is ready, so a failed start
        // ends the test here.
        PlatescopeViewTest::SetUp();
        // The layout file as the program folder ships it.
        const QString layout = CorvelGUIToolkit::GetTargetPathFile(QStringLiteral("WidgetLayout/WidgetLayout.xml"));
        // mkpath makes the target folder first, because QFile::copy does not create folders. An
        // existing layout file is left as it is.
        QDir().mkpath(QFileInfo(layout).path());
        if (!QFile::exists(layout))
            ASSERT_TRUE(QFile::copy(QStringLiteral(LW_BIN_DIR "/WidgetLayout/WidgetLayout.xml"), layout));

        m_owner = std::make_unique<QObject>();
        // The model needs the site's central server manager, the hook is built on the model, and
        // every pane is later given the hook, so this order is required.
        m_model = std::make_unique<Platescope::CMainViewLogicModel>(ViewSite().Cms(), m_owner.get());
        m_hook = std::make_unique<Platescope::CLicensePlateLiveViewPlugin>(m_model.get());
        m_area = std::make_unique<QWidget>();
        m_area->setObjectName(QStringLiteral("m_pWidgetPlayArea"));
        m_area->resize(800, 600);
        // The live view's sheets, as the view container sets them.
        m_area->setStyleSheet(
            CorvelGUIToolkit::CFile::ReadAll(QStringLiteral(":/ParkingLot/Qss/Platescope/Platescope.qss")) +
            CorvelGUIToolkit::CFile::ReadAll(QStringLiteral(":/ParkingLot/Qss/CorvelPlayWindow/CorvelPlayWindow.qss")));
        m_layout = std::make_unique<CorvelGUIToolkit::CWidgetLayoutMgr>();
        // The panes get indices 0 to 15 and are parented to the area, so deleting the area deletes
        // them. The picture handler uses the area as its context object, so it is disconnected
        // with the area.
        for (int i = 0; i < 16; ++i) {
            auto* pane = new CStreamPlayWindow({1, 2, 4, 20}, {1}, m_hook.get(), nullptr, nullptr, false);
            pane->SetWindowIndex(i);
            pane->SetOwnerView(m_area.get());
            pane->setParent(m_area.get());
            QObject::connect(pane, &CStreamPlayWindow::SignalUpdateLiveViewState, m_area.get(),
                             [this, i](const CorvelPlayWindow::CLiveViewEvent& event) {
                                 // Any other event type is ignored. Only the index is kept, for
                                 // WaitForPicture.
                                 if (event.GetEventType() == 13) // first picture
                                     m_pictured.insert(i);
                             });
            m_panes.append(pane);
        }
        // The grid does not yet know any pane. Until SetPlayWindows is called its split type stays
        // 0, as the first test asserts.
        m_grid = std::make_unique<CMWController>(m_owner.get(), m_area.get(), m_layout.get(), kSplitTypes);
        m_area->show();
    }

    // TearDown releases in reverse dependency order. The grid goes before the layout and area it
    // was given. The hook outlives the panes that point to it, the model outlives the hook, and
    // m_owner, handed to the model and the grid, goes last.
    void TearDown() override
    {
        // Playback is reset while the panes and the grid still exist.
        for (CStreamPlayWindow* pane : m_panes)
            pane->ResetPlayState();
        // An empty list makes the grid give up all sixteen panes before they are destroyed.
        m_grid->SetPlayWindows({});
        m_grid.reset();
        m_layout.reset();
        m_area.reset(); // the panes with it
        m_hook.reset();
        m_model.reset();
        m_owner.reset();
        PlatescopeViewTest::TearDown();
    }

    // Starts camera id in pane i through the stream media server of its area.
    void Preview(int i, int cameraId)
    {
        tessel::ICamera* camera = m_hook->GetCamera(cameraId, -1);
        ASSERT_TRUE(camera);
        ASSERT_TRUE(m_panes.at(i)->StartPreview(camera->GetCameraStruct(), 2, false));
        // A camera with area id -1 is put in group 1; any other camera uses its own area id, for
        // example camera 3 gets 1.
        m_panes.at(i)->SetGroupIndex(static_cast<int>(camera->GetAreaId() == -1 ? 1 : camera->GetAreaId()));
        ASSERT_TRUE(m_panes.at(i)->IsPreview());
    }

    // Waits (bounded) until the pane shows its first picture.
    bool WaitForPicture(int i)
    {
        // Returns false if pane i has not reported a first picture within 20 seconds.
        return lwtest::WaitUntil([this, i] { return m_pictured.contains(i); }, std::chrono::seconds(20));
    }

    // Lists the panes visible relative to the area in ascending index order, so the result does
    // not depend on whether the area's window is on screen.
    QList<int> Visible() const
    {
        QList<int> shown;
        for (int i = 0; i < m_panes.size(); ++i)
            if (m_panes.at(i)->isVisibleTo(m_area.get()))
                shown.append(i);
        return shown;
    }

    std::unique_ptr<QObject> m_owner;
    std::unique_ptr<Platescope::CMainViewLogicModel> m_model;
    std::unique_ptr<Platescope::CLicensePlateLiveViewPlugin> m_hook;
    std::unique_ptr<QWidget> m_area;
    std::unique_ptr<CorvelGUIToolkit::CWidgetLayoutMgr> m_layout;
    std::unique_ptr<CMWController> m_grid;
    QList<CStreamPlayWindow*> m_panes;
    QSet<int> m_pictured;
};

// The first SetPlayWindows call chooses four windows, selects pane 0 and makes it the control
// window. GetPlayWindows fills the list and returns its length. Lookups out of range, by null, or
// by an object that is not a pane give nullptr or -1.
TEST_F(MWControllerTest, ANewPaneListStartsInFourWindowsWithTheFirstSelected)
{
    ASSERT_EQ(0, m_grid->GetSplitType());
    m_grid->SetPlayWindows(m_panes);
    EXPECT_EQ(2, m_grid->GetSplitType());
    EXPECT_EQ(4, m_grid->GetWndCountByType(2));
    EXPECT_EQ(m_panes.first(), m_grid->GetSelectedWindow());
    // Selected (with the keyboard focus when the window has it).
    EXPECT_TRUE(m_panes.first()->objectName().startsWith(QStringLiteral("m_pStreamPlayWindow_Selected")));
    EXPECT_EQ(0, Datawick::CPublicClientController::GetControlWindowIndex());
    QList<CStreamPlayWindow*> listed;
    EXPECT_EQ(16, m_grid->GetPlayWindows(listed));
    EXPECT_EQ(m_panes, listed);
    EXPECT_EQ(m_panes.at(7), m_grid->GetWindowByIndex(7));
    EXPECT_EQ(nullptr, m_grid->GetWindowByIndex(16));
    EXPECT_EQ(3, m_grid->IndexOf(m_panes.at(3)));
    EXPECT_EQ(-1, m_grid->IndexOf(nullptr));
    EXPECT_EQ(-1, m_grid->IndexOf(m_owner.get()));

    // A list too short for the current division also starts in four windows.
    m_grid->ChangeLayout(8);
    // Nine panes cannot fill the sixteen-window division (8), so the grid falls back to four
    // windows.
    m_grid->SetPlayWindows(m_panes.mid(0, 9));
    EXPECT_EQ(2, m_grid->GetSplitType());
}

TEST_F(MWControllerTest, TheSelectionFollowsTheDivisionAndTheControlWindow)
{
    m_grid->SetPlayWindows(m_panes);
    m_grid->ChangeLayout(8);
    EXPECT_EQ(16, Visible().size());
    struct Row {
        const char* name;
        int selected;
        int expected;
    };
    // When the grid goes from sixteen windows to four, only panes 0 to 3 stay visible. Selected
    // pane 9 falls outside them, so the selection moves to pane 0; pane 2 is inside and keeps it.
    const Row rows[] = {{"position 9 loses the selection", 9, 0}, {"position 2 keeps it", 2, 2}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        m_grid->ChangeLayout(8);
        m_grid->SetSelectedWindow(m_panes.at(row.selected));
        EXPECT_EQ(row.selected, Datawick::CPublicClientController::GetControlWindowIndex());
        // The spies are created after the selection, so they count only what ChangeLayout(2)
        // emits.
        QSignalSpy counts(m_grid.get(), &CMWController::SignalUpdatePlayWindowLayoutType);
        QSignalSpy streams(m_grid.get(), &CMWController::SignalUpdatePlayWindowStreamType);
        m_grid->ChangeLayout(2);
        ASSERT_EQ(1, counts.count());
        // The layout signal carries the window count, 4, not the split type, 2.
        EXPECT_EQ(4, counts.first().at(0).toInt());
        EXPECT_EQ(16, streams.count()); // every pane chooses its stream again
        EXPECT_EQ((QList<int>{0, 1, 2, 3}), Visible());
        EXPECT_EQ(m_panes.at(row.expected), m_grid->GetSelectedWindow());
        EXPECT_EQ(row.expected, Datawick::CPublicClientController::GetControlWindowIndex());
        EXPECT_EQ(QStringLiteral("m_pStreamPlayWindow_NotSelected"), m_panes.at(9)->objectName());
    }
    // Selecting through the pane (a click) goes the same way.
    m_panes.at(3)->SetSelectedState(true);
    EXPECT_EQ(m_panes.at(3), m_grid->GetSelectedWindow());
    EXPECT_EQ(3, Datawick::CPublicClientController::GetControlWindowIndex());
    // Split types that are not offered change nothing.
    for (int type : {0, 3, 7}) {
        m_grid->ChangeLayout(type);
        EXPECT_EQ(2, m_grid->GetSplitType());
    }
}

TEST_F(MWControllerTest, MaximiseRestoreAndTheStreamChoice)
{
    m_grid->SetPlayWindows(m_panes);
    Preview(0, 1);
    Preview(5, 3);
    CStreamPlayWindow* live = m_panes.at(5);
    CStreamPlayWindow* idle = m_panes.at(6);

    m_grid->ChangeLayout(8);
    // The spy is made after the switch to sixteen windows, so only requests caused by the double
    // clicks are counted.
    QSignalSpy streams(m_grid.get(), &CMWController::SignalUpdatePlayWindowStreamType);
    // An idle pane is never maximised; a live one is, and then asks for the main stream.
    emit idle->SignalLiveViewPlayWindowDoubleClick(10, 10);
    // Pane 6 is not previewing, so its double click neither maximises it nor asks for a stream.
    EXPECT_EQ(nullptr, m_layout->GetMaximizedWidget());
    EXPECT_EQ(0, streams.count());
    EXPECT_EQ(1, m_grid->GetStreamType(live));
    emit live->SignalLiveViewPlayWindowDoubleClick(10, 10);
    EXPECT_TRUE(m_layout->Maximized(live));
    ASSERT_EQ(1, streams.count());
    // The stream request's first argument is the pane's window index, 5, not a stream type.
    EXPECT_EQ(5, streams.first().at(0).toInt());
    lwtest::SaveScreenshot(m_area.get(), QStringLiteral("Platescope_Grid16_Maximised"));

    struct StreamRow {
        const char* name;
        int splitType;
        bool maximised;
        bool autoSwitch;
        int stream;
    };
    // Per these rows, with automatic switching on, sixteen or nine windows give stream 1, while
    // fewer windows or a maximised pane give 0. With switching off the answer is 100 in every
    // case. Each row restores the normal view and reselects first, so no row inherits the previous
    // one's state.
    const StreamRow table[] = {
        {"16 windows", 8, false, true, 1},     {"9 windows", 4, false, true, 1},
        {"16, maximised", 8, true, true, 0},   {"4 windows", 2, false, true, 0},
        {"2 across", 60, false, true, 0},      {"2 down", 61, false, true, 0},
        {"1 window", 1, false, true, 0},       {"switching off", 8, false, false, 100},
        {"switching off, maximised", 8, true, false, 100},
    };
    for (const StreamRow& row : table) {
        SCOPED_TRACE(row.name);
        Datawick::CPublicClientController::SetEnableAutoSwitchStreamType(row.autoSwitch);
        m_grid->SetSelectedWindow(live);
        m_layout->ShowNormal();
        m_grid->ChangeLayout(row.splitType);
        if (row.maximised)
            m_layout->ShowMaximized(live);
        EXPECT_EQ(row.stream, m_grid->GetStreamType(live));
    }
    // The last row left automatic switching off; this restores it for the rest of the test.
    Datawick::CPublicClientController::SetEnableAutoSwitchStreamType(true);

    // The division already shown only restores a maximised selected pane.
    m_layout->ShowNormal();
    m_grid->ChangeLayout(8);
    m_grid->SetSelectedWindow(live);
    m_layout->ShowMaximized(live);
    streams.clear();
    QSignalSpy counts(m_grid.get(), &CMWController::SignalUpdatePlayWindowLayoutType);
    // Asking for the division already shown only restores the pane. It sends one stream request
    // for pane 5 and no layout signal.
    m_grid->ChangeLayout(8);
    EXPECT_FALSE(m_layout->Maximized(live));
    ASSERT_EQ(1, streams.count());
    EXPECT_EQ(5, streams.first().at(0).toInt());
    EXPECT_EQ(0, counts.count());
}

TEST_F(MWControllerTest, ADoubleClickMaximisesOrRestores)
{
    m_grid->SetPlayWindows(m_panes);
    Preview(1, 2);
    CStreamPlayWindow* live = m_panes.at(1);
    CStreamPlayWindow* idle = m_panes.at(2);
    struct Row {
        const char* name;
        int splitType;
        bool previewing;
        bool maximisedBefore;
        bool maximisedAfter;
        bool streamAsked;
    };
    // Per the rows, with more than one window a double click maximises a live pane and restores
    // any maximised pane, live or idle. An idle pane in normal view is left alone. With one window
    // nothing changes. Each change sends exactly one stream request, carrying the pane's window
    // index.
    const Row rows[] = {
        {"16, live: maximised", 8, true, false, true, true},
        {"16, live maximised: restored", 8, true, true, false, true},
        {"16, idle: nothing", 8, false, false, false, false},
        {"16, idle maximised: restored", 8, false, true, false, true},
        {"2 across, live: maximised", 60, true, false, true, true},
        {"4, live maximised: restored", 2, true, true, false, true},
        {"1 window, live maximised: nothing", 1, true, true, true, false},
        {"1 window, idle maximised: nothing", 1, false, true, true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CStreamPlayWindow* pane = row.previewing ? live : idle;
        m_layout->ShowNormal();
        m_grid->ChangeLayout(row.splitType);
        m_grid->SetSelectedWindow(pane);
        if (row.maximisedBefore)
            m_layout->ShowMaximized(pane);
        // This is an ASSERT, so a row whose starting state is wrong stops the test instead of
        // checking the click.
        ASSERT_EQ(row.maximisedBefore, m_layout->Maximized(pane));
        QSignalSpy streams(m_grid.get(), &CMWController::SignalUpdatePlayWindowStreamType);
        emit pane->SignalLiveViewPlayWindowDoubleClick(0, 0);
        EXPECT_EQ(row.maximisedAfter, m_layout->Maximized(pane));
        ASSERT_EQ(row.streamAsked ? 1 : 0, streams.count());
        if (row.streamAsked)
            EXPECT_EQ(pane->GetWindowIndex(), streams.first().at(0).toInt());
    }
}

TEST_F(MWControllerTest, SelectingALivePaneNamesItsCameraAndArea)
{
    m_grid->SetPlayWindows(m_panes);
    Preview(2, 4);
    Preview(3, 1);
    QSignalSpy group(m_grid.get(), &CMWController::SignalUpdateGroupSelectState);
    // Pane 1 is not previewing, so selecting it sends no group signal.
    m_grid->SetSelectedWindow(m_panes.at(1)); // idle: nothing to name
    EXPECT_EQ(0, group.count());
    m_grid->SetSelectedWindow(m_panes.at(2));
    ASSERT_GE(group.count(), 1);
    // The last group signal names camera 4, the camera previewed in pane 2.
    EXPECT_EQ(4u, group.last().at(0).value<tessel::ID>());
    // The pane's camera is the model's own interface.
    EXPECT_EQ(m_model->FindCameraByID(4), m_panes.at(2)->GetPreviewCamera());
    // Four windows show panes 0 to 3, so panes 2 and 3 are on screen while the test waits for
    // their pictures.
    m_grid->ChangeLayout(2);
    EXPECT_TRUE(WaitForPicture(2));
    EXPECT_TRUE(WaitForPicture(3));
    lwtest::SaveScreenshot(m_area.get(), QStringLiteral("Platescope_Grid4"));
    m_grid->ChangeLayout(8);
    lwtest::SaveScreenshot(m_area.get(), QStringLiteral("Platescope_Grid16"));
}

TEST_F(MWControllerTest, ATreeDropBecomesAStartRequest)
{
    m_grid->SetPlayWindows(m_panes);
    QSignalSpy starts(m_grid.get(), &CMWController::SignalStartCameraLiveView);
    struct Row {
        const char* name;
        bool site;
        bool area;
        bool camera;
        unsigned cameraId;
        bool started;
    };
    const Row rows[] = {
        {"from the tree", true, true, true, 3, true},
        {"no SiteID", false, true, true, 3, false},
        {"no AreaID", true, false, true, 3, false},
        {"no CameraID", true, true, false, 3, false},
        {"camera id -1", true, true, true, Datawick::kNoID, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        starts.clear();
        // Each drag carries site kNoID, area 1, the row's camera and stream media server 7. Per
        // the "no SiteID" row, the SiteID property must be present even when its value is kNoID.
        Platescope::CMainViewLogicTree::DragIds ids;
        ids.siteId = Datawick::kNoID;
        ids.areaId = 1;
        ids.cameraId = row.cameraId;
        ids.smsId = 7;
        std::unique_ptr<QMimeData> data(Platescope::CMainViewLogicTree::CreateDragData(ids));
        // Setting an invalid QVariant removes the dynamic property, so the drop arrives without
        // that id.
        if (!row.site)
            data->setProperty("SiteID", QVariant());
        if (!row.area)
            data->setProperty("AreaID", QVariant());
        if (!row.camera)
            data->setProperty("CameraID", QVariant());
        QDropEvent drop(QPointF(5, 5), Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        emit m_panes.at(6)->SignalDropEvent(&drop);
        ASSERT_EQ(row.started ? 1 : 0, starts.count());
        if (row.started) {
            const QList<QVariant> args = starts.first();
            // A start request carries the camera (3), the receiving pane's index (6), the area (1)
            // and the stream media server (7), in that order.
            EXPECT_EQ(3u, args.at(0).value<tessel::ID>());
            EXPECT_EQ(6, args.at(1).toInt());
            EXPECT_EQ(1u, args.at(2).value<tessel::ID>());
            EXPECT_EQ(7u, args.at(3).value<tessel::ID>());
        }
    }
    // A pane that is not in the list is not listened to.
    m_grid->SetPlayWindows(m_panes.mid(0, 4));
    std::unique_ptr<QMimeData> data(Platescope::CMainViewLogicTree::CreateDragData({Datawick::kNoID, 1, 3, 7}));
    QDropEvent drop(QPointF(5, 5), Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    starts.clear();
    emit m_panes.at(6)->SignalDropEvent(&drop);
    EXPECT_EQ(0, starts.count());
}

TEST_F(MWControllerTest, PaneSignalsArePassedOnWhileListed)
{
    m_grid->SetPlayWindows(m_panes);
    QSignalSpy exchanges(m_grid.get(), &CMWController::SignalExchangePlayWindow);
    QSignalSpy sounds(m_grid.get(), &CMWController::SignalUpdateSoundState);
    QSignalSpy states(m_grid.get(), &CMWController::SignalUpdateLiveViewState);
    emit m_panes.at(4)->SignalExchangePlayWindow(4, 9);
    // Only the selected pane's play type change is passed on. Together with pane 0's playback
    // sound signal, it accounts for the two sound-state signals.
    emit m_panes.at(0)->SignalPlayTypeChanged(true); // the selected pane
    emit m_panes.at(4)->SignalPlayTypeChanged(true); // another: nothing
    emit m_panes.at(0)->SignalUpdatePlaybackSoundState();
    emit m_panes.at(4)->SignalUpdateLiveViewState(CorvelPlayWindow::CLiveViewEvent(1, 4, -1, std::string(), 0, 0));
    ASSERT_EQ(1, exchanges.count());
    // The second argument is the target index, 9.
    EXPECT_EQ(9, exchanges.first().at(1).toInt());
    EXPECT_EQ(2, sounds.count());
    ASSERT_EQ(1, states.count());

    // Panes given up are no longer heard; panes kept stay connected once.
    m_grid->SetPlayWindows(m_panes.mid(0, 8));
    m_grid->SetPlayWindows(m_panes.mid(0, 8));
    emit m_panes.at(12)->SignalExchangePlayWindow(12, 1);
    emit m_panes.at(4)->SignalExchangePlayWindow(4, 1);
    EXPECT_EQ(2, exchanges.count());

    // Display updates and plate-list modes reach every pane.
    m_grid->SetPlateListMode(2);
    EXPECT_EQ(2, m_panes.at(7)->GetOverlayMode());
    EXPECT_EQ(1, m_panes.at(12)->GetOverlayMode());
}

} // namespace
