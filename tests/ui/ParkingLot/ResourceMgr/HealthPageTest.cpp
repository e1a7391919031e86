// The Health page without a site: the overview's chart elements for every
// kind of record, the four view buttons and the downloads each one starts
// and stops, clearing, and the camera table's columns over camera status
// rows of cameras a test makes.
#include "FakeCamera.h"

#include "controller/Service/DownloadStatus/DownloadStatusManager.h"
#include "ui/ParkingLot/ResourceMgr/LogicalResource/GroupListModel.h"
#include "ui/ParkingLot/ResourceMgr/LogicalResource/GroupResourceMgr.h"
#include "ui/ParkingLot/ResourceMgr/LogicalResource/LogicResMgrCameraItem.h"
#include "ui/ParkingLot/ResourceMgr/LogicalResource/LogicalResourceWidget.h"
#include "ui/ParkingLot/ResourceMgr/PhysicalResource/PhysicalResourceStatusWidget.h"
#include "ui/ParkingLot/ResourceMgr/StatusDetectionWidget.h"

#include "ui_StatusDetectionWidget.h"

#include <Datawick/ExpandTreeView.h>
#include <Datawick/ItemDataRoles.h>
#include <Datawick/MetaTypes.h>
#include <Datawick/ResourceListModel.h>
#include <TestSupport/Skin.h>

#include <QPushButton>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QStackedWidget>

#include <gtest/gtest.h>

#include <climits>
#include <memory>

namespace {

using namespace ParkingLot;
using CorvelGUIToolkit::PieChartElement;

const int kWorkStatusKinds[] = {10001, 20002, 20004, 20012, 20025, 20032};

// Stops every download the page can start: each work-status kind, the camera download and the
// dashboard. The manager is a process-wide singleton, so without this, state left by one test or
// table row would carry into the next.
void StopAllDownloads()
{
    // There is one manager instance, shared by every page these tests build.
    CDownloadStatusManager& status = CDownloadStatusManager::Instance();
    for (int kind : kWorkStatusKinds)
        status.StopWorkStatus(kind);
    status.StopCameraWorkStatus();
    status.StopDashBoardStatus();
}

// "text=value" of every element of one chart.
QStringList Values(const QList<PieChartElement>& elements)
{
    QStringList values;
    for (const PieChartElement& element : elements)
        values << QStringLiteral("%1=%2").arg(element.text).arg(element.value, 0, 'f', 0);
    return values;
}

TEST(HealthOverview, ChartElementsFollowTheRecord)
{
    // Each row starts from a default record and sets some fields through fill. Its charts hold the
    // expected "text=value" list for each of the eight charts, in the order OverviewChartElements
    // returns them.
    struct Row {
        const char* rule;
        std::function<void(StatusOverviewStruct&)> fill;
        std::vector<QStringList> charts;
    };
    // Every chart of a default record shows zeros, except chart 0. A service status of 0 counts as
    // Normal=1 there.
    const QStringList emptyStates{"Normal=0", "Warning=0", "Exception=0"};
    const std::vector<QStringList> empty{{"Normal=1", "Warning=0", "Exception=0"},
                                         emptyStates,
                                         emptyStates,
                                         emptyStates,
                                         {"Online=0", "Offline=0"},
                                         {"Online=0", "Offline=0"},
                                         {"Configed=0", "UnConfig=0"},
                                         {"Normal=0", "Exception=0"}};
    // Copies the default expectation and replaces one chart, so each row states only the chart it
    // changes.
    const auto with = [&](std::size_t chart, QStringList values) {
        std::vector<QStringList> charts = empty;
        charts[chart] = std::move(values);
        return charts;
    };
    // The overflow row expects 3 × INT_MAX = 6442450941 for Normal, so the storage sum must be
    // taken in a type wider than int.
    const std::vector<Row> rows{
        {"the empty record: all 0, the service normal", [](StatusOverviewStruct&) {}, empty},
        {"service status 1 is an exception", [](StatusOverviewStruct& o) { o.nSpmStatus = 1; },
         with(0, {"Normal=0", "Warning=0", "Exception=1"})},
        {"service status 2 is a warning", [](StatusOverviewStruct& o) { o.nSpmStatus = 2; },
         with(0, {"Normal=0", "Warning=1", "Exception=0"})},
        {"any other service status shows nothing", [](StatusOverviewStruct& o) { o.nSpmStatus = 7; },
         with(0, {"Normal=0", "Warning=0", "Exception=0"})},
        {"stream media servers",
         [](StatusOverviewStruct& o) {
             // Stream media server counts go to chart 1 one-for-one, with no summing.
             o.nSmsNormal = 4;
             o.nSmsWarning = 2;
             o.nSmsException = 1;
         },
         with(1, {"Normal=4", "Warning=2", "Exception=1"})},
        {"park event servers",
         [](StatusOverviewStruct& o) {
             // Park event server counts go to chart 2 one-for-one.
             o.nPesNormal = 3;
             o.nPesWarning = 1;
             o.nPesException = 5;
         },
         with(2, {"Normal=3", "Warning=1", "Exception=5"})},
        {"central storage adds storage servers, CVRs and NVRs",
         [](StatusOverviewStruct& o) {
             // The storage chart adds three kinds of server for each state: Normal 1+2+3=6,
             // Warning 4+5+6=15, Exception 7+8+9=24.
             o.nSsNormal = 1;
             o.nCvrNormal = 2;
             o.nNvrNormal = 3;
             o.nSsWarning = 4;
             o.nCvrWarning = 5;
             o.nNvrWarning = 6;
             o.nSsException = 7;
             o.nCvrException = 8;
             o.nNvrException = 9;
         },
         with(3, {"Normal=6", "Warning=15", "Exception=24"})},
        {"the storage sums do not overflow",
         [](StatusOverviewStruct& o) { o.nSsNormal = o.nCvrNormal = o.nNvrNormal = INT_MAX; },
         with(3, {"Normal=6442450941", "Warning=0", "Exception=0"})},
        {"a negative count draws as 0 and leaves the others",
         [](StatusOverviewStruct& o) {
             // A negative count is drawn as 0 and does not reduce the others. Storage Normal is 2
             // (from -5 and 2), not -3, and INT_MIN offline cameras draw as 0 beside 9 online.
             o.nSsNormal = -5;
             o.nCvrNormal = 2;
             o.nOfflineCameras = INT_MIN;
             o.nOnlineCameras = 9;
         },
         [&] {
             // This row changes two charts, so it starts from with() for chart 3 and patches chart
             // 5 by hand.
             std::vector<QStringList> charts = with(3, {"Normal=2", "Warning=0", "Exception=0"});
             charts[5] = QStringList{"Online=9", "Offline=0"};
             return charts;
         }()},
        {"devices online and offline",
         [](StatusOverviewStruct& o) {
             // Encode device counts go to chart 4 as Online and Offline.
             o.nOnlineEncodeDevices = 9;
             o.nOfflineEncodeDevices = 1;
         },
         with(4, {"Online=9", "Offline=1"})},
        {"the schedule: configured is every recording, normal or not; the schedule count is not drawn",
         [](StatusOverviewStruct& o) {
             // Configed is normal plus abnormal recordings, 50+8=58, and UnConfig is
             // nNoVideoPrograms, 6. The 1000 in nVideoPrograms appears in no chart, and chart 7
             // splits the recordings into 50 normal and 8 exceptions.
             o.nNormalVideos = 50;
             o.nAbnormalVideos = 8;
             o.nNoVideoPrograms = 6;
             o.nVideoPrograms = 1000;
         },
         [&] {
             std::vector<QStringList> charts = with(6, {"Configed=58", "UnConfig=6"});
             charts[7] = QStringList{"Normal=50", "Exception=8"};
             return charts;
         }()},
    };
    // Each row builds a fresh default record, so fields set by an earlier row never leak into a
    // later one.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.rule);
        StatusOverviewStruct overview;
        row.fill(overview);
        // OverviewChartElements is static, so the record-to-chart mapping is checked without
        // building the widget.
        const auto charts = CStatusDetectionWidget::OverviewChartElements(overview);
        // ASSERT ends the row before the loop could index past the charts that exist.
        ASSERT_EQ(8u, charts.size());
        for (std::size_t chart = 0; chart < charts.size(); ++chart)
            EXPECT_EQ(row.charts[chart], Values(charts[chart])) << "chart " << chart;
    }

    // Green, orange and red in that order; the two-state charts green and red.
    const auto charts = CStatusDetectionWidget::OverviewChartElements(StatusOverviewStruct());
    // Three-state charts run green, orange, red, checked on chart 1. In two-state chart 6 the
    // second element is red.
    EXPECT_EQ(QColor(156, 204, 101), charts[1][0].colour);
    EXPECT_EQ(QColor(255, 167, 38), charts[1][1].colour);
    EXPECT_EQ(QColor(255, 82, 82), charts[1][2].colour);
    EXPECT_EQ(QColor(255, 82, 82), charts[6][1].colour);
}

// Loads the skin the page's widgets need. It stops all downloads before and after each test, so
// the manager starts and ends idle.
class HealthPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(lwtest::LoadSkin());
        StopAllDownloads();
    }
    void TearDown() override { StopAllDownloads(); }

    // Whether the shared manager reports this work-status kind as running.
    static bool Running(int kind) { return CDownloadStatusManager::Instance().IsWorkStatusRunning(kind); }
    // GetCameraWorkStatusKey reports whether a camera download is active and writes its area and
    // mode into the out parameters, which this helper discards.
    static bool CameraRunning()
    {
        int area = 0;
        int mode = 0;
        return CDownloadStatusManager::Instance().GetCameraWorkStatusKey(area, mode);
    }
};

TEST_F(HealthPageTest, ANewPageShowsTheEmptyOverview)
{
    CStatusDetectionWidget page;
    Ui::CStatusDetectionWidgetClass& ui = *page.GetUi();
    // A new page opens on the overview with no central server (-1) and nothing playing. Calling
    // StopVideos on this idle page must not fail.
    EXPECT_EQ(CStatusDetectionWidget::Overview, ui.m_pStackedWidget->currentIndex());
    EXPECT_EQ(-1, page.GetCmsId());
    EXPECT_FALSE(page.IsVideoBusy());
    page.StopVideos();
    // The captions are listed in the same order as the charts, so index i pairs a caption with the
    // elements of chart i.
    const QStringList captions{"Smart Parking Management Service", "Stream Media Server Status", "Parking Event Server",
                               "Central Storage Server Status",    "Device Online State",        "Camera Online Ratio",
                               "Record Schedule Settings",         "Record Status"};
    const auto charts = page.Charts();
    const auto expected = CStatusDetectionWidget::OverviewChartElements(StatusOverviewStruct());
    ASSERT_EQ(8u, charts.size());
    for (std::size_t i = 0; i < charts.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(captions[static_cast<int>(i)], charts[i]->title());
        // Every chart uses the same draw style and starts with the elements of a default record.
        EXPECT_EQ(3, charts[i]->GetDrawStyle());
        EXPECT_EQ(Values(expected[i]), Values(charts[i]->GetElements()));
    }
}

TEST_F(HealthPageTest, TheFourButtonsOpenTheirViewOrFallBackToTheOverview)
{
    // Button values double as indices into the buttons array below.
    enum Button { Overview, Server, Device, Camera };
    // before holds the clicks made first. stack is the expected stacked-widget index. The flags
    // say which side panel shows afterwards and whether the Device Health status (10001) and the
    // camera download are running.
    struct Row {
        const char* rule;
        std::vector<Button> before;
        Button click;
        int stack;
        bool serverTree, groupTree, filler;
        bool devices, camera;
    };
    const Row rows[] = {
        {"Status Overview shows the charts and the filler", {}, Overview, 0, false, false, true, false, false},
        {"Status Overview again redraws, never toggles", {Overview}, Overview, 0, false, false, true, false, false},
        {"Server Health shows the type list and starts nothing itself", {}, Server, 1, true, false, false, false, false},
        {"Server Health again returns to the overview", {Server}, Server, 0, false, false, true, false, false},
        {"Device Health starts the devices' work status", {}, Device, 2, false, false, true, true, false},
        {"Device Health again returns; the devices' status keeps running", {Device}, Device, 0, false, false, true,
         true, false},
        {"Camera Health shows the group tree and starts the camera download", {}, Camera, 3, false, true, false, false,
         true},
        {"Camera Health again returns and stops the camera download", {Camera}, Camera, 0, false, false, true, false,
         false},
        {"any other view stops the camera download", {Camera}, Server, 1, true, false, false, false, false},
        {"the overview stops it too", {Camera}, Overview, 0, false, false, true, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.rule);
        // Each row stops the shared downloads and builds a new page, because the manager outlives
        // every page.
        StopAllDownloads();
        CStatusDetectionWidget page;
        Ui::CStatusDetectionWidgetClass& ui = *page.GetUi();
        QPushButton* const buttons[] = {ui.m_pBtnOverview, ui.m_pBtnServerHealth, ui.m_pBtnDeviceHealth,
                                        ui.m_pBtnCameraHealth};
        // Earlier clicks set up the state under test. For example, {Camera} then Server checks
        // that leaving Camera Health stops the camera download.
        for (Button before : row.before)
            buttons[before]->click();
        buttons[row.click]->click();
        EXPECT_EQ(row.stack, ui.m_pStackedWidget->currentIndex());
        EXPECT_EQ(row.serverTree, !ui.m_pServerTreeView->isHidden());
        EXPECT_EQ(row.groupTree, !ui.m_pGroupResMgrTreeView->isHidden());
        EXPECT_EQ(row.filler, !ui.m_pFramePlaceHolder->isHidden());
        // Only the button whose view is shown has the unfold style. The open button is derived
        // from the expected stack index, so after a second click toggles back it is Overview.
        const int open[] = {0, 1, 2, 3};
        for (int b = 0; b < 4; ++b) {
            const Button openButton = row.stack == 0 ? Overview : row.stack == 1 ? Server : row.stack == 2 ? Device : Camera;
            EXPECT_EQ(b == openButton ? page.GetUnfoldStyle() : page.GetFoldStyle(), buttons[open[b]]->styleSheet())
                << "button " << b;
        }
        // The devices' status is not stopped by toggling back to the overview, while the camera
        // download is.
        EXPECT_EQ(row.devices, Running(10001));
        EXPECT_EQ(row.camera, CameraRunning());
        for (int kind : {20002, 20004, 20012, 20025, 20032})
            EXPECT_FALSE(Running(kind)) << kind; // no site: the type list is empty
    }
}

TEST_F(HealthPageTest, CameraHealthWithoutAGroupDownloadsByTheAreaKey)
{
    CStatusDetectionWidget page;
    page.GetUi()->m_pBtnCameraHealth->click();
    int area = 0;
    int mode = 0;
    // With no group chosen, the camera download is keyed by area -1 and mode 0.
    ASSERT_TRUE(CDownloadStatusManager::Instance().GetCameraWorkStatusKey(area, mode));
    EXPECT_EQ(-1, area);
    EXPECT_EQ(0, mode);
}

TEST_F(HealthPageTest, ClearingForgetsTheServerAndKeepsTheViewAndTheWorkStatus)
{
    CStatusDetectionWidget page;
    // The handler is reached through the CWorkWidget base. With no central server, the dashboard
    // download starts with id -1.
    static_cast<CWorkWidget&>(page).OnUpdateAfterSwitchUser(); // no central server: -1
    int dashboard = 0;
    ASSERT_TRUE(CDownloadStatusManager::Instance().GetDashBoardStatusId(dashboard));
    EXPECT_EQ(-1, dashboard);
    EXPECT_EQ(QStringLiteral("Camera Health"), page.GetUi()->m_pBtnCameraHealth->text());
    page.GetUi()->m_pBtnDeviceHealth->click();
    ASSERT_TRUE(Running(10001));

    // Clearing drops the server id and the dashboard download. It keeps the shown view and the
    // device work status that Device Health started.
    static_cast<CWorkWidget&>(page).OnClearData();
    EXPECT_EQ(-1, page.GetCmsId());
    EXPECT_FALSE(CDownloadStatusManager::Instance().GetDashBoardStatusId(dashboard));
    EXPECT_EQ(CStatusDetectionWidget::DeviceHealth, page.GetUi()->m_pStackedWidget->currentIndex());
    EXPECT_TRUE(Running(10001));
    // The charts fall back to the elements of a default record.
    const auto empty = CStatusDetectionWidget::OverviewChartElements(StatusOverviewStruct());
    for (std::size_t i = 0; i < page.Charts().size(); ++i)
        EXPECT_EQ(Values(empty[i]), Values(page.Charts()[i]->GetElements()));
    // The physical and logical resource widgets drop their models, and the physical widget has no
    // page 3.
    EXPECT_EQ(nullptr, page.GetUi()->m_pPhysicalResourceWidget->GetStateModel());
    EXPECT_EQ(nullptr, page.GetUi()->m_pPhysicalResourceWidget->FindPage(3));
    EXPECT_EQ(nullptr, page.GetUi()->m_pLogicResourceWidget->GetLogicModel());

    // A gateway change does nothing.
    static_cast<CWorkWidget&>(page).OnGateWayChanged(QStringLiteral("gw"));
    EXPECT_EQ(CStatusDetectionWidget::DeviceHealth, page.GetUi()->m_pStackedWidget->currentIndex());
}

TEST_F(HealthPageTest, ShowingACameraOpensCameraHealthFirst)
{
    CStatusDetectionWidget page;
    // The id -1 is ignored: the view stays on the overview and no camera download starts.
    page.OnShowCameraStatus(static_cast<tessel::ID>(-1));
    EXPECT_EQ(CStatusDetectionWidget::Overview, page.GetUi()->m_pStackedWidget->currentIndex());
    EXPECT_FALSE(CameraRunning());
    // A real id switches to Camera Health and starts the camera download. A second call with the
    // same id keeps the view instead of toggling back like a button click.
    page.OnShowCameraStatus(12);
    EXPECT_EQ(CStatusDetectionWidget::CameraHealth, page.GetUi()->m_pStackedWidget->currentIndex());
    EXPECT_TRUE(CameraRunning());
    page.OnShowCameraStatus(12); // already open: stays
    EXPECT_EQ(CStatusDetectionWidget::CameraHealth, page.GetUi()->m_pStackedWidget->currentIndex());
}

// The camera table over status rows of cameras a test makes.
class GroupListModelTest : public ::testing::Test {
protected:
    // The item appended to list points at a camera owned by cameras. cameras is declared before
    // list and table, so it is destroyed after both and outlives every item that refers to it.
    void Add(int id, tessel::LoginParam login)
    {
        cameras.push_back(std::make_unique<lwtest::FakeCamera>(id, "camera " + std::to_string(id)));
        cameras.back()->login = std::move(login);
        list.AppendRows({new LogicResMgrCameraItem(cameras.back().get())});
    }

    // Reads from the table, not from the camera list underneath.
    QVariant Cell(int row, int column, int role) const { return table.index(row, column).data(role); }

    std::vector<std::unique_ptr<lwtest::FakeCamera>> cameras;
    Datawick::CCameraListModel list;
    CGroupListModel table;
};

TEST_F(GroupListModelTest, ColumnsShowTheDeviceAndTheStatesOfEachCamera)
{
    // The first login field picks how the address column reads the row: 0 direct, 2 IP server, 3
    // RELAYDNS, 5 any other mode, as the rule texts below describe.
    Add(1, {0, "10.1.2.20", 8000, "admin", "secret-password", ""});
    Add(2, {2, "ipserver.example", 7071, "admin", "secret-password", "gate-east"});
    Add(3, {3, "relay.example", 7661, "admin", "secret-password", "gate-west"});
    Add(4, {5, "10.9.9.9", 8000, "admin", "secret-password", "x"});
    table.AddCameraListModel(&list);
    // A null list is ignored, so the table still has the four rows.
    table.AddCameraListModel(nullptr);
    ASSERT_EQ(4, table.rowCount());
    ASSERT_EQ(7, table.columnCount());
    const QStringList headers{"Alias", "Device", "Address", "Device Serial No.", "Net Status", "Signal Status",
                              "Record Status"};
    for (int column = 0; column < 7; ++column) {
        EXPECT_EQ(headers[column], table.headerData(column, Qt::Horizontal).toString());
        EXPECT_EQ(int(Qt::AlignLeft | Qt::AlignVCenter),
                  table.headerData(column, Qt::Horizontal, Qt::TextAlignmentRole).toInt());
    }

    struct Row {
        const char* rule;
        QString address, tip, sortKey;
    };
    const Row rows[] = {
        {"direct: the address, as tool tip too, sorted by its full form", "10.1.2.20", "10.1.2.20", "010.001.002.020"},
        {"through an IP server: the registered name and the server in the tool tip", "gate-east",
         "Login mode: IP Server\nServer Address: ipserver.example\nPort: 7071", "gate-east"},
        {"through RELAYDNS", "gate-west", "Login mode: RELAYDNS\nServer Address: relay.example\nPort: 7661",
         "gate-west"},
        {"any other mode: nothing", "", "", ""},
    };
    for (int row = 0; row < 4; ++row) {
        SCOPED_TRACE(rows[row].rule);
        EXPECT_EQ(QStringLiteral("camera %1").arg(row + 1), Cell(row, 0, Qt::DisplayRole).toString());
        EXPECT_EQ(static_cast<unsigned>(row + 1), Cell(row, 0, Datawick::RoleCameraId).toUInt());
        EXPECT_FALSE(Cell(row, 0, Qt::DecorationRole).isNull());
        // The test expects the same device name and serial number from every fake camera, so only
        // the address column varies by row.
        EXPECT_EQ(QStringLiteral("device"), Cell(row, 1, Qt::DisplayRole).toString());
        EXPECT_EQ(QStringLiteral("device"), Cell(row, 1, Qt::ToolTipRole).toString());
        EXPECT_EQ(rows[row].address, Cell(row, 2, Qt::DisplayRole).toString());
        EXPECT_EQ(rows[row].tip, Cell(row, 2, Qt::ToolTipRole).toString());
        EXPECT_EQ(rows[row].sortKey, Cell(row, 2, Datawick::RoleSortKey).toString());
        EXPECT_EQ(QStringLiteral("SN-7"), Cell(row, 3, Qt::DisplayRole).toString());
        // The states are icons with their texts as tool tips; they show no text.
        for (int column = 4; column <= 6; ++column) {
            EXPECT_FALSE(Cell(row, column, Qt::DecorationRole).isNull()) << column;
            EXPECT_FALSE(Cell(row, column, Qt::ToolTipRole).toString().isEmpty()) << column;
            EXPECT_FALSE(Cell(row, column, Qt::DisplayRole).isValid()) << column;
        }
        // The net-status column sorts by the same text it shows as a tool tip.
        EXPECT_EQ(Cell(row, 4, Qt::ToolTipRole), Cell(row, 4, Datawick::RoleSortKey));
        // No cell tells the device's password.
        for (int column = 0; column < 7; ++column)
            for (int role = 0; role < 1200; ++role)
                EXPECT_FALSE(Cell(row, column, role).toString().contains(QStringLiteral("secret")));
    }

    // Sorted by the address column, 10.1.2.3 comes before 10.1.2.20.
    Add(5, {0, "10.1.2.3", 8000, "", "", ""});
    // A fresh table over all five rows, sorted on the address column by RoleSortKey rather than
    // the shown text.
    CGroupListModel sorted;
    sorted.AddCameraListModel(&list);
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(&sorted);
    proxy.setSortRole(Datawick::RoleSortKey);
    proxy.sort(CGroupListModel::Address);
    QStringList order;
    for (int row = 0; row < proxy.rowCount(); ++row)
        order << proxy.index(row, CGroupListModel::Address).data().toString();
    // Only the relative position of the two direct addresses is checked. The other rows' sort keys
    // are their registered names or empty.
    EXPECT_LT(order.indexOf(QStringLiteral("10.1.2.3")), order.indexOf(QStringLiteral("10.1.2.20")));
}

TEST_F(GroupListModelTest, TheListsViewsHearOfTheWrittenRolesOnce)
{
    for (int id = 1; id <= 3; ++id)
        Add(id, {0, "10.1.2.3", 8000, "", "", ""});
    // The spy watches the source list, since attaching writes roles back into its items.
    QSignalSpy changes(&list, &QAbstractItemModel::dataChanged);
    table.AddCameraListModel(&list);
    // Attaching writes the roles into all three items with one dataChanged spanning rows 0 to 2,
    // and RoleDeviceAddress is among its roles.
    ASSERT_EQ(1, changes.count());
    EXPECT_EQ(0, changes[0][0].toModelIndex().row());
    EXPECT_EQ(2, changes[0][1].toModelIndex().row());
    EXPECT_TRUE(changes[0][2].value<QVector<int>>().contains(Datawick::RoleDeviceAddress));
    // The roles are already written, so a second table over the same list emits nothing yet still
    // reads the address.
    CGroupListModel again; // the same group chosen again: nothing to write
    again.AddCameraListModel(&list);
    EXPECT_EQ(1, changes.count());
    EXPECT_EQ(QStringLiteral("10.1.2.3"), again.index(2, CGroupListModel::Address).data().toString());
}

TEST_F(GroupListModelTest, ARowChangedInItsListIsRelayed)
{
    Add(1, {0, "10.1.2.3", 8000, "", "", ""});
    table.AddCameraListModel(&list);
    int relayed = 0;
    // An item change in the list is relayed once through CameraListModelItemChanged, and the table
    // then shows the new text.
    QObject::connect(&table, &CGroupListModel::CameraListModelItemChanged, [&](QStandardItem*) { ++relayed; });
    list.item(0)->setData(QStringLiteral("renamed"), Qt::DisplayRole);
    EXPECT_EQ(1, relayed);
    EXPECT_EQ(QStringLiteral("renamed"), Cell(0, 0, Qt::DisplayRole).toString());
}

} // namespace
