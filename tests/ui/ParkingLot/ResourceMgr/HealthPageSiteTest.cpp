// The Health page against a site downloaded from the test site: the server
// view moving the work-status downloads with the chosen type, the camera
// view over the site and its areas, and end to end the whole page as an
// operator uses it (charts from the site's dashboard, the downloads each view
// makes the site answer, a camera going offline, a failing dashboard,
// log-out), with its overview notices crossing from other threads
// (thread-crossing: this program is in scripts/tsan.sh).
#include "DownloadedSite.h"

#include "controller/Service/DownloadStatus/DownloadStatusManager.h"
#include "ui/ParkingLot/Public/FilterComboBox/FilterProxyModelEx.h"
#include "ui/ParkingLot/Public/FilterTreeView/HealthFilterTreeViewEx.h"
#include "ui/ParkingLot/ResourceMgr/DownloadStatusOverview.h"
#include "ui/ParkingLot/ResourceMgr/LogicalResource/GroupListModel.h"
#include "ui/ParkingLot/ResourceMgr/LogicalResource/GroupResourceMgr.h"
#include "ui/ParkingLot/ResourceMgr/LogicalResource/LogicalResourceWidget.h"
#include "ui/ParkingLot/ResourceMgr/PhysicalResource/DeviceHealthStatusWidget.h"
#include "ui/ParkingLot/ResourceMgr/PhysicalResource/EncodeDeviceTabWidget.h"
#include "ui/ParkingLot/ResourceMgr/PhysicalResource/PhysicalResourceStatusWidget.h"
#include "ui/ParkingLot/ResourceMgr/PhysicalResource/StorageServerTabWidget.h"
#include "ui/ParkingLot/ResourceMgr/StatusDetectionWidget.h"

#include "ui_HealthMutiPageWidgetUi.h"
#include "ui_StatusDetectionWidget.h"
#include "vuzi_interface.pb.h"

#include <CorvelGUIToolkit/MultiPageSecondarySortFilterModel.h>
#include <Datawick/ExpandTreeView.h>
#include <Datawick/ItemDataRoles.h>
#include <Datawick/LogicModel.h>
#include <TestSupport/EventLoops.h>
#include <TestSupport/Look.h>
#include <TestSupport/Screenshot.h>
#include <TestSupport/Skin.h>
#include <sitesim/CentralServer.h>
#include <sitesim/CentralSite.h>
#include <sitesim/site/WholeSite.h>

#include <QComboBox>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <set>
#include <thread>

namespace {

using namespace ParkingLot;
using CorvelGUIToolkit::PieChartElement;
using Datawick::QID;

const QColor kHealthRed(192, 57, 43, 255);
const int kWorkStatusKinds[] = {10001, 20002, 20004, 20012, 20025, 20032};

QStringList Values(const QList<PieChartElement>& elements)
{
    QStringList values;
    for (const PieChartElement& element : elements)
        values << QStringLiteral("%1=%2").arg(element.text).arg(element.value, 0, 'f', 0);
    return values;
}

std::vector<QStringList> ChartValues(const CStatusDetectionWidget& page)
{
    std::vector<QStringList> values;
    for (const CorvelGUIToolkit::CPieChartGroupBox* chart : page.Charts())
        values.push_back(Values(chart->GetElements()));
    return values;
}

// What the charts show for the site's dashboard: the site counted by hand.
std::vector<QStringList> ExpectedCharts(const sitesim::SiteDescription& site)
{
    // Buckets every server of the listed kinds by its status: 0 counts as normal, 2 as warning,
    // and any other value as exception. The nested conditional picks which counter to increment.
    // For example, servers with status 0, 2 and 5 give Normal=1, Warning=1 and Exception=1.
    // Several kinds passed together are summed into one chart.
    const auto states = [](const std::vector<const std::vector<sitesim::SiteServer>*>& kinds) {
        int normal = 0, warning = 0, exception = 0;
        for (const auto* kind : kinds)
            for (const sitesim::SiteServer& server : *kind)
                (server.status == 0 ? normal : server.status == 2 ? warning : exception) += 1;
        return QStringList{QStringLiteral("Normal=%1").arg(normal), QStringLiteral("Warning=%1").arg(warning),
                           QStringLiteral("Exception=%1").arg(exception)};
    };
    // Counts the online encode devices. The offline slice is whatever is left of the list, so a
    // device is never counted in both slices.
    int devicesOnline = 0;
    for (const sitesim::SiteEncodeDevice& device : site.encodeDevices)
        devicesOnline += device.online ? 1 : 0;
    // Recordings are those of the scheduled (recording) cameras; every camera counts once.
    int online = 0, videoNormal = 0, recording = 0;
    // videoNormal counts a camera only when it is recording, online and has signal 0. The
    // Exception slice of the last chart is therefore recording minus videoNormal, and it includes
    // offline recording cameras. For example, 4 recording cameras with one offline and one at
    // signal 3 give Normal=2 and Exception=2.
    for (const sitesim::SiteCamera& camera : site.cameras) {
        online += camera.online ? 1 : 0;
        videoNormal += camera.recording && camera.online && camera.signal == 0 ? 1 : 0;
        recording += camera.recording ? 1 : 0;
    }
    const int cameras = static_cast<int>(site.cameras.size());
    const int devices = static_cast<int>(site.encodeDevices.size());
    // The charts come in the same order as page.Charts(). The first is a fixed Normal=1 row that
    // takes nothing from the description; the log-out check relies on this by comparing it against
    // an empty description. Storage, CVR and NVR servers share one chart. Charts 5 to 7 are camera
    // online, record schedule and record status.
    return {{"Normal=1", "Warning=0", "Exception=0"},
            states({&site.streamMediaServers}),
            states({&site.parkEventServers}),
            states({&site.storageServers, &site.cvrs, &site.nvrs}),
            {QStringLiteral("Online=%1").arg(devicesOnline), QStringLiteral("Offline=%1").arg(devices - devicesOnline)},
            {QStringLiteral("Online=%1").arg(online), QStringLiteral("Offline=%1").arg(cameras - online)},
            {QStringLiteral("Configed=%1").arg(recording), QStringLiteral("UnConfig=%1").arg(cameras - recording)},
            {QStringLiteral("Normal=%1").arg(videoNormal), QStringLiteral("Exception=%1").arg(recording - videoNormal)}};
}

// Column 0 of every row a table shows.
QStringList Shown(QAbstractItemView* view, int column = 0, int role = Qt::DisplayRole)
{
    // Reads through the view's own model, so a filtered table yields only the rows that pass its
    // search and "Abnormal Only" filters.
    QStringList texts;
    const QAbstractItemModel* model = view->model();
    for (int row = 0; row < model->rowCount(); ++row)
        texts << model->index(row, column).data(role).toString();
    return texts;
}

QStringList Sorted(QStringList list)
{
    // The list is taken by value, so the caller's list stays in its order. Both sides are sorted
    // because the table's order need not match the site description's order.
    list.sort();
    return list;
}

// The site is downloaded once for the whole suite. The status manager is a singleton, initialised
// in each test's SetUp and torn down in its TearDown. The live site is put back to its snapshot
// after each test, so a camera taken offline in one test is not seen by the next.
class HealthPageSiteTest : public ::testing::Test {
protected:
    // Every test takes CmsId() as a valid central server, so the suite stops here if the download
    // returned kNoID.
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(lwtest::LoadSkin());
        s_site = lwtest::ResourceMgrSite();
        s_cmsId = lwtest::DownloadSite(s_site);
        ASSERT_NE(Datawick::kNoID, s_cmsId);
    }

    // Releases the shared site once, after the last test of the suite.
    static void TearDownTestSuite() { lwtest::ReleaseSite(); }

    void SetUp() override
    {
        // The manager reads time only through m_now, so downloads fall due only when Run moves it.
        // The value is atomic because the status thread reads it while the test thread writes it.
        Status().SetClock([this] { return m_now.load(); });
        ASSERT_TRUE(Status().Init());
        Status().StopTimer(); // the test runs the status download's clock
        // Faults and recorded requests are cleared so that Requests and CameraQueries count only
        // this test's calls.
        Central().ClearFaults();
        Central().ClearRequests();
        // Snapshot of the live site's description, restored in TearDown after tests that change
        // camera health.
        m_original = Site().Index()->Site();
    }

    void TearDown() override
    {
        // Every download kind is stopped before Uninit. The clock is reset before the fixture goes
        // away, so the manager keeps no lambda that captures this fixture. Pending notices and Qt
        // events are drained so that none reaches the next test.
        for (int kind : kWorkStatusKinds)
            Status().StopWorkStatus(kind);
        Status().StopCameraWorkStatus();
        Status().StopDashBoardStatus();
        Status().Uninit();
        Status().SetClock({});
        lwtest::DrainNotifyLoop();
        lwtest::ProcessQtEvents();
        Central().ClearFaults();
        Site().Replace(m_original);
    }

    // A single instance is shared by every test, which is why SetUp and TearDown leave it started
    // and stopped in matching pairs.
    static CDownloadStatusManager& Status() { return CDownloadStatusManager::Instance(); }
    static sitesim::CCentralServer& Central() { return lwtest::SharedSite(s_site).Site().Central(); }
    static sitesim::CCentralSite& Site() { return Central().Site(); }
    // Narrowed to int because the widgets' getters compare against int ids.
    static int CmsId() { return static_cast<int>(s_cmsId); }

    // `after` seconds pass; every download then due runs, and its notices reach the rows.
    void Run(std::int64_t after)
    {
        // The clock moves first so that OnTimer sees the new time. Run(0) runs only what is
        // already due, such as a download started a moment ago. The steps then wait, in order: the
        // status thread goes idle within 60 s, the notify loop is drained, and Qt events are
        // processed. Draining earlier could miss notices the thread is still producing.
        m_now += after;
        Status().OnTimer();
        ASSERT_TRUE(Status().StatusThread().WaitForIdle(std::chrono::seconds(60)));
        ASSERT_TRUE(lwtest::DrainNotifyLoop());
        lwtest::ProcessQtEvents(10);
    }

    static int Requests(const std::string& method)
    {
        // Counts every recorded request with this method name since the last ClearRequests.
        int count = 0;
        for (const sitesim::RecordedRequest& request : Central().Requests())
            count += request.method == method ? 1 : 0;
        return count;
    }

    // The (search type, resource id) of the camera status queries, one per run of pages.
    static std::vector<std::pair<int, int>> CameraQueries()
    {
        std::vector<std::pair<int, int>> queries;
        for (const sitesim::RecordedRequest& request : Central().Requests()) {
            // The dynamic_cast skips requests whose message is of another type. Equal keys in a
            // row collapse into one entry, so a download spread over several pages counts once.
            // For example, (0,-1),(0,-1),(1,2) gives {(0,-1),(1,2)}, while a key that comes back
            // later is listed again.
            const auto* query = dynamic_cast<const QUILLON_VUZI_INTERFACE::QueryCamerasStateReq*>(request.message.get());
            if (request.method != "QueryCameraState" || !query)
                continue;
            const std::pair<int, int> key(query->search_type(), query->resource_id());
            if (queries.empty() || queries.back() != key)
                queries.push_back(key);
        }
        return queries;
    }

    static std::set<int> RunningKinds()
    {
        // Only the kinds in kWorkStatusKinds are asked about, so any other running download stays
        // unseen.
        std::set<int> running;
        for (int kind : kWorkStatusKinds)
            if (Status().IsWorkStatusRunning(kind))
                running.insert(kind);
        return running;
    }

    static std::pair<int, int> CameraKey()
    {
        // (-99,-99) is returned when no camera download key is set. It cannot be confused with the
        // site row's area of -1.
        int area = 0;
        int mode = 0;
        if (!Status().GetCameraWorkStatusKey(area, mode))
            return {-99, -99};
        return {area, mode};
    }

    static QStringList CameraNames(const std::function<bool(const sitesim::SiteCamera&)>& which)
    {
        // Reads the suite's description s_site, not the live site, so changes a test makes through
        // Site() do not show here.
        QStringList names;
        for (const sitesim::SiteCamera& camera : s_site.cameras)
            if (which(camera))
                names << QString::fromStdString(camera.name);
        return names;
    }

    static void ChooseRowsPerPage(CLogicalResourceWidget& page, int rows)
    {
        // findData gives -1 when no entry holds this count, which clears the box's choice. The
        // tests use 100 and 10.
        QComboBox* box = page.GetItemPerPageComboBox();
        box->setCurrentIndex(box->findData(rows));
    }

    static sitesim::SiteDescription s_site;
    static QID s_cmsId;
    // The start time is per test; only differences from it matter to the downloads' due times.
    std::atomic<std::int64_t> m_now{1767614400};
    sitesim::SiteDescription m_original;
};

sitesim::SiteDescription HealthPageSiteTest::s_site;
// Starts at kNoID so that a failed site download is caught by the ASSERT_NE in SetUpTestSuite.
QID HealthPageSiteTest::s_cmsId = Datawick::kNoID;

TEST_F(HealthPageSiteTest, ServerHealthMovesTheWorkStatusWithTheChosenType)
{
    // The type list is a separate tree view. SetServerTypeView gives it a model and records the
    // type of the first row.
    CPhysicalResourceStatusWidget view(nullptr);
    Datawick::CExpandTreeView types;
    view.resize(1000, 600);
    view.show();
    view.SetServerTypeView(&types, CmsId());
    EXPECT_EQ(50u, view.GetCurrentType());
    EXPECT_TRUE(RunningKinds().empty()); // recorded as chosen, nothing started
    // Only CreatePages starts the downloads for the chosen type. It also makes page 2 current,
    // with one row per stream media server.
    view.CreatePages();
    EXPECT_EQ(std::set<int>({20004}), RunningKinds());
    ASSERT_NE(nullptr, view.FindPage(2));
    EXPECT_EQ(view.FindPage(2), view.GetStackedWidget()->currentWidget());
    EXPECT_EQ(static_cast<int>(s_site.streamMediaServers.size()), view.FindPage(2)->GetTreeView()->model()->rowCount());

    QAbstractItemModel* list = types.model();
    ASSERT_EQ(3, list->rowCount());
    EXPECT_EQ(QStringLiteral("Stream Media Server"), list->index(0, 0).data().toString());
    EXPECT_EQ(QStringLiteral("Central Storage Server"), list->index(1, 0).data().toString());
    EXPECT_EQ(QStringLiteral("Parking Event Server"), list->index(2, 0).data().toString());
    // One choice in the type list, with the type, running kinds, page id and row count expected
    // after it.
    struct Row {
        const char* rule;
        int row;
        unsigned type;
        std::set<int> running;
        int page;
        std::size_t rows;
    };
    // The rows run in this order on purpose. Moving from row 1 to row 2 checks that the three
    // storage kinds stop, and the last row returns to the first type.
    const Row rows[] = {
        {"central storage starts storage servers, CVRs and NVRs", 1, 53, {20002, 20012, 20025}, 3,
         s_site.storageServers.size() + s_site.cvrs.size() + s_site.nvrs.size()},
        {"leaving it stops all three", 2, 80, {20032}, 4, s_site.parkEventServers.size()},
        {"stream media servers", 0, 50, {20004}, 2, s_site.streamMediaServers.size()},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.rule);
        const unsigned before = view.GetCurrentType();
        // Setting the row does not change the type at once. WaitUntil processes events until the
        // queued change is applied.
        types.setCurrentIndex(list->index(row.row, 0));
        EXPECT_EQ(before, view.GetCurrentType()); // applied once the choosing event is over
        ASSERT_TRUE(lwtest::WaitUntil([&] { return view.GetCurrentType() == row.type; }));
        EXPECT_EQ(row.running, RunningKinds());
        ASSERT_NE(nullptr, view.FindPage(row.page));
        EXPECT_EQ(view.FindPage(row.page), view.GetStackedWidget()->currentWidget());
        EXPECT_EQ(static_cast<int>(row.rows), view.FindPage(row.page)->GetTotalRows());
    }

    // The same type again is stopped and started anew, so it asks the site at once.
    Run(0);
    Central().ClearRequests();
    // The slot is called directly with the current row unchanged, which is the case that restarts
    // the same type.
    QMetaObject::invokeMethod(&view, "OnDeviceTypeSelectionChanged");
    Run(0);
    EXPECT_EQ(1, Requests("QueryStreamServerStatus"));

    // No current row: no type, its downloads stopped; the next choice stops nothing.
    types.setCurrentIndex(QModelIndex());
    ASSERT_TRUE(lwtest::WaitUntil([&] { return view.GetCurrentType() == 0; }));
    EXPECT_TRUE(RunningKinds().empty());
    types.setCurrentIndex(list->index(1, 0));
    ASSERT_TRUE(lwtest::WaitUntil([&] { return view.GetCurrentType() == 53; }));
    EXPECT_EQ(std::set<int>({20002, 20012, 20025}), RunningKinds());

    // A second log-in without a clear: a new type list, the same state model, every page once.
    QPointer<QAbstractItemModel> firstList = list;
    Datawick::CPhysicalModel* state = view.GetStateModel();
    view.SetServerTypeView(&types, CmsId());
    view.CreatePages();
    EXPECT_NE(firstList.data(), types.model());
    EXPECT_FALSE(firstList.isNull()); // it stays the view's child
    EXPECT_EQ(state, view.GetStateModel());
    // Three pages, not six: creating the pages again does not add a second set.
    EXPECT_EQ(3, view.GetStackedWidget()->count());
    EXPECT_TRUE(RunningKinds().count(20004));

    // Clearing drops the state model and the pages; the chosen type's downloads run on.
    QPointer<QWidget> oldPage = view.FindPage(2);
    // Kept so the check after ClearData shows that clearing the pages leaves the type's downloads
    // as they were.
    const std::set<int> running = RunningKinds();
    view.ClearData();
    EXPECT_EQ(nullptr, view.GetStateModel());
    EXPECT_TRUE(oldPage.isNull());
    EXPECT_EQ(0, view.GetStackedWidget()->count());
    EXPECT_EQ(running, RunningKinds());
    types.setCurrentIndex(types.model()->index(2, 0)); // finds no page, consults no model
    // The type still changes to 80 with no pages present.
    ASSERT_TRUE(lwtest::WaitUntil([&] { return view.GetCurrentType() == 80; }));

    // A new set-up builds a new state model and three new pages.
    view.SetServerTypeView(&types, CmsId());
    view.CreatePages();
    ASSERT_NE(nullptr, view.GetStateModel());
    EXPECT_EQ(3, view.GetStackedWidget()->count());
    ASSERT_NE(nullptr, view.FindPage(2));
    EXPECT_EQ(static_cast<int>(s_site.streamMediaServers.size()), view.FindPage(2)->GetTotalRows());
}

TEST_F(HealthPageSiteTest, CameraHealthListsTheChosenGroupsCameras)
{
    CGroupResourceMgr tree;
    CLogicalResourceWidget page;
    tree.resize(210, 500);
    tree.show();
    page.resize(1000, 700);
    page.show();
    // The tree is built and the page initialised before they are linked. The test then waits for
    // the site row's choice to reach the page.
    tree.InitGroupTree();
    page.InitData();
    page.SetGroupResourceMgr(&tree);
    EXPECT_EQ(QStringLiteral("Camera Health"), page.GetPageName());

    // The site row: every camera of the central server.
    ASSERT_TRUE(lwtest::WaitUntil([&] { return page.GetSiteId() == CmsId(); }));
    EXPECT_EQ(-1, page.GetAreaId());
    EXPECT_EQ(static_cast<int>(s_site.cameras.size()), page.GetTotal());
    // fit is the first page's row count. It must be over 5 and under the total, so the paging
    // checks below have more than one page to work with.
    const int fit = page.GetTreeView()->model()->rowCount();
    EXPECT_GT(fit, 5);
    ASSERT_LT(fit, page.GetTotal()) << "more cameras than one page holds";
    // One count: the title names the group's cameras, as the pager's total does.
    EXPECT_EQ(QStringLiteral("Camera(%1)").arg(s_site.cameras.size()), page.GetUi()->pLabelTitle->text());
    EXPECT_EQ(QString::number(s_site.cameras.size()), page.GetUi()->pSumLabel->text());
    // With monitoring on for the site row, the camera download key reads back as area -1 and mode
    // 2.
    page.SetStatusMonitoring(true);
    EXPECT_EQ(std::make_pair(-1, 2), CameraKey());

    // An area: its cameras; the download follows the group.
    Datawick::CLogicModel* groups = tree.GetModel();
    ASSERT_NE(nullptr, groups);
    // Choosing an area row moves the page to that area, sets its site id to -1, and makes the
    // download key follow with (2,0).
    tree.GetTreeView()->setCurrentIndex(groups->GetAreaIndexByAreaID(2));
    ASSERT_TRUE(lwtest::WaitUntil([&] { return page.GetAreaId() == 2; }));
    EXPECT_EQ(-1, page.GetSiteId());
    const QStringList area2 = CameraNames([](const sitesim::SiteCamera& c) { return c.areaId == 2; });
    EXPECT_EQ(area2.size(), page.GetTotal());
    EXPECT_EQ(std::make_pair(2, 0), CameraKey());

    // A row below a group: an empty table.
    page.OnGroupResourceItemClicked(Datawick::kNoID, 2, 3);
    EXPECT_EQ(0, page.GetTreeView()->model()->rowCount());
    // Turning monitoring off removes the camera download key altogether, so it reads back as the
    // -99 sentinel.
    page.SetStatusMonitoring(false);
    EXPECT_EQ(std::make_pair(-99, -99), CameraKey());

    // The site again, 100 rows a page: all of them; then their states from the site.
    tree.GetTreeView()->setCurrentIndex(groups->GetSiteIndexBySiteID(s_cmsId));
    ASSERT_TRUE(lwtest::WaitUntil([&] { return page.GetSiteId() == CmsId(); }));
    // At 100 rows a page every camera of the site fits on one page; the ASSERT_EQ depends on the
    // site having no more than that.
    ChooseRowsPerPage(page, 100);
    ASSERT_EQ(static_cast<int>(s_site.cameras.size()), page.GetTreeView()->model()->rowCount());
    page.SetStatusMonitoring(true);
    // Run(0) performs the camera status download. Waiting for row 0 to read "Connected" makes sure
    // the states have arrived before the filters below depend on them.
    Run(0);
    const QStringList abnormal = CameraNames(
        [](const sitesim::SiteCamera& c) { return !c.online || c.signal != 0 || !c.recording; });
    ASSERT_FALSE(abnormal.isEmpty());
    ASSERT_TRUE(lwtest::WaitUntil([&] {
        return page.GetTableModel()->GetRowData(0, Datawick::RoleCameraNetStatusText).toString() == "Connected";
    }));

    struct Search {
        const char* rule;
        QString text;
        QStringList rows;
    };
    const Search searches[] = {
        {"letters in any case", QStringLiteral("ENCODER 10"),
         CameraNames([](const sitesim::SiteCamera& c) { return c.deviceId == 10; })},
        {"blanks around the text are ignored", QStringLiteral("  encoder 10 camera 2  "), {"Encoder 10 camera 2"}},
        {"a full stop is itself", QStringLiteral("r.1"), {}},
        {"an asterisk is itself", QStringLiteral("*"), {}},
        {"the serial number column", QStringLiteral("sim-enc-000009"),
         CameraNames([](const sitesim::SiteCamera& c) { return c.deviceId == 9; })},
        {"the address column", QStringLiteral("127.0.0.1"), CameraNames([](const sitesim::SiteCamera&) { return true; })},
    };
    for (const Search& search : searches) {
        SCOPED_TRACE(search.rule);
        page.GetUi()->pSearchEdit->setText(search.text);
        EXPECT_EQ(Sorted(search.rows), Sorted(Shown(page.GetTreeView())));
        EXPECT_EQ(QStringLiteral("Camera(%1)").arg(search.rows.size()), page.GetUi()->pLabelTitle->text());
    }
    // Clearing the search lets the "Abnormal Only" check start from every row.
    page.GetUi()->pSearchEdit->clear();

    // "Abnormal Only": offline, no signal or not recording.
    QTest::mouseClick(page.GetUi()->pChkAbnOnly, Qt::LeftButton);
    EXPECT_EQ(Sorted(abnormal), Sorted(Shown(page.GetTreeView())));
    EXPECT_EQ(QStringLiteral("Camera(%1)").arg(abnormal.size()), page.GetUi()->pLabelTitle->text());
    // The first abnormal row is drawn in kHealthRed.
    EXPECT_EQ(kHealthRed, page.GetTreeView()->model()->index(0, 0).data(Qt::ForegroundRole).value<QColor>());
    QTest::mouseClick(page.GetUi()->pChkAbnOnly, Qt::LeftButton);
    EXPECT_EQ(static_cast<int>(s_site.cameras.size()), page.GetTreeView()->model()->rowCount());

    // A change of rows per page or of page starts over: no search, no "Abnormal Only".
    const QStringList all = Shown(page.GetTreeView());
    // Both changes must reset the search and "Abnormal Only". The rows-per-page change comes
    // first, giving page 1 with 10 rows; the page change then moves to page 2. Page 2 holds rows
    // 10 to 19, so the site's eleventh camera, at(10), comes first.
    for (const char* change : {"rows per page", "page"}) {
        SCOPED_TRACE(change);
        page.GetUi()->pSearchEdit->setText(QStringLiteral("camera 1"));
        page.GetUi()->pChkAbnOnly->setChecked(true);
        // change is a C string, so it is compared through std::string and not by pointer.
        if (std::string(change) == "page")
            page.GetUi()->pNextBtn->click();
        else
            ChooseRowsPerPage(page, 10);
        EXPECT_TRUE(page.GetUi()->pSearchEdit->text().isEmpty());
        EXPECT_FALSE(page.GetUi()->pChkAbnOnly->isChecked());
        EXPECT_EQ(10, page.GetTreeView()->model()->rowCount());
    }
    EXPECT_EQ(2u, page.GetShownPage());
    EXPECT_EQ(QString::fromStdString(s_site.cameras.at(10).name), Shown(page.GetTreeView()).front());

    // ShowCamera: a camera of the area the tree shows loads it once; one of another area twice.
    tree.GetTreeView()->setCurrentIndex(groups->GetAreaIndexByAreaID(1));
    ASSERT_TRUE(lwtest::WaitUntil([&] { return page.GetAreaId() == 1; }));
    // Counts the tree's click reports, which make the page load an area again.
    QSignalSpy reported(&tree, &CGroupResourceMgr::SignalGroupResourceItemClicked);
    const auto currentCamera = [&] { return page.GetTreeView()->currentIndex().data(Datawick::RoleCameraId).toUInt(); };
    page.ShowCamera(3);
    EXPECT_EQ(3u, currentCamera());
    lwtest::ProcessQtEvents(50);
    EXPECT_EQ(0, reported.count());
    // The ninth camera from the end is taken and checked to be in area 2, which is not the area
    // the tree shows.
    const sitesim::SiteCamera& other = s_site.cameras.at(s_site.cameras.size() - 9); // in area 2
    ASSERT_EQ(2, other.areaId);
    // ShowCamera moves the page to area 2 and selects the camera at once. The tree then reports
    // one click, and processing it loads area 2 again, giving area 2's total.
    page.ShowCamera(static_cast<unsigned>(other.id));
    EXPECT_EQ(2, page.GetAreaId());
    EXPECT_EQ(static_cast<unsigned>(other.id), currentCamera());
    ASSERT_TRUE(lwtest::WaitUntil([&] { return reported.count() == 1; }));
    lwtest::ProcessQtEvents(50); // the tree's report loads the area again
    EXPECT_EQ(area2.size(), page.GetTotal());
    // Neither an unknown id nor kNoID moves the page away from area 2.
    page.ShowCamera(987654); // unknown: nothing
    page.ShowCamera(Datawick::kNoID);
    EXPECT_EQ(2, page.GetAreaId());

    // Clearing keeps the chosen group and the monitoring flag.
    page.SetStatusMonitoring(true);
    page.ClearData();
    EXPECT_EQ(std::make_pair(-99, -99), CameraKey());
    EXPECT_EQ(2, page.GetAreaId());
    EXPECT_TRUE(page.IsMonitoring());
    EXPECT_EQ(nullptr, page.GetLogicModel());
    EXPECT_EQ(nullptr, tree.GetModel());
    EXPECT_EQ(0, page.GetTreeView()->model()->rowCount());
    EXPECT_EQ(QString(), page.GetUi()->pLabelTitle->text());
    EXPECT_EQ(QStringLiteral("0"), page.GetUi()->pSumLabel->text());
    page.SetStatusMonitoring(true);
    EXPECT_EQ(std::make_pair(2, 0), CameraKey());
}

TEST_F(HealthPageSiteTest, AnOperatorFollowsTheSitesHealthOnThePage)
{
    CStatusDetectionWidget page;
    page.setObjectName(QStringLiteral("pStatusDetectonWidget"));
    page.resize(1280, 760);
    page.show();
    Ui::CStatusDetectionWidgetClass& ui = *page.GetUi();
    // Afterwards the central server id is known, while the camera and device models stay empty
    // until their tabs are opened.
    static_cast<CWorkWidget&>(page).OnUpdateAfterSwitchUser(); // as the module host does after the log-in
    EXPECT_EQ(CmsId(), page.GetCmsId());
    EXPECT_EQ(nullptr, ui.m_pLogicResourceWidget->GetLogicModel()) << "camera rows wait for Camera Health";
    EXPECT_EQ(nullptr, ui.m_pDeviceHealthWidget->GetStateModel()) << "device rows wait for Device Health";
    // Run(0) performs the dashboard download. The charts must then equal the site counted by hand.
    Run(0);
    ASSERT_TRUE(lwtest::WaitUntil([&] { return ChartValues(page) == ExpectedCharts(s_site); }));
    EXPECT_GE(Requests("GetDashBoard"), 1);
    // The record-schedule chart and the record-status chart count the cameras the camera chart counts.
    const auto total = [&page](std::size_t chart) {
        double sum = 0;
        for (const PieChartElement& element : page.Charts().at(chart)->GetElements())
            sum += element.value;
        return sum;
    };
    const QList<PieChartElement> schedules = page.Charts().at(6)->GetElements();
    EXPECT_EQ(total(5), total(6)) << "cameras with and without a record schedule";
    ASSERT_FALSE(schedules.isEmpty());
    // The Configed slice of the schedule chart must equal the whole record-status chart, because
    // that chart splits only the scheduled cameras.
    EXPECT_EQ(schedules.first().value, total(7)) << "the scheduled cameras' recordings, normal or not";
    lwtest::ExpectLooksRight(&page, QStringLiteral("HealthPage_Overview"));

    // Server Health: the central storage row makes the site answer for storage servers, CVRs and NVRs.
    ui.m_pBtnServerHealth->click();
    // Requests are cleared after the tab click, so only the choice of the central storage row is
    // counted. That choice makes one request for each of its three kinds.
    Central().ClearRequests();
    ui.m_pServerTreeView->setCurrentIndex(ui.m_pServerTreeView->model()->index(1, 0));
    ASSERT_TRUE(lwtest::WaitUntil([&] { return ui.m_pPhysicalResourceWidget->GetCurrentType() == 53; }));
    Run(0);
    EXPECT_EQ(1, Requests("QuerySSStatus"));
    EXPECT_EQ(1, Requests("QueryCvrStatus"));
    EXPECT_EQ(1, Requests("QueryNvrStatus"));
    CStorageServerTabWidget* storage = ui.m_pPhysicalResourceWidget->GetStorageServerPage();
    ASSERT_NE(nullptr, storage);
    EXPECT_EQ(storage, ui.m_pPhysicalResourceWidget->GetStackedWidget()->currentWidget());
    EXPECT_EQ(static_cast<int>(s_site.storageServers.size() + s_site.cvrs.size() + s_site.nvrs.size()),
              storage->GetTotalRows());
    lwtest::ExpectLooksRight(&page, QStringLiteral("HealthPage_ServerHealth"));
    // Comparing against an empty string prints every table problem found when the check fails.
    EXPECT_EQ("", lwtest::TableProblems(&page).join(QLatin1Char('\n')).toStdString());

    // Device Health: the devices' work status; the offline device in red.
    Central().ClearRequests();
    ui.m_pBtnDeviceHealth->click();
    Run(0);
    EXPECT_GE(Requests("GetDeviceStatus"), 1);
    CEncodeDeviceTabWidget* devices = ui.m_pDeviceHealthWidget->GetTab();
    ASSERT_NE(nullptr, devices);
    EXPECT_EQ(static_cast<int>(s_site.encodeDevices.size()), devices->GetTotalRows());
    const QString offlineDevice = QString::fromStdString(s_site.encodeDevices.back().name);
    ASSERT_TRUE(lwtest::WaitUntil([&] {
        const QAbstractItemModel* model = devices->GetTreeView()->model();
        for (int row = 0; row < model->rowCount(); ++row)
            if (model->index(row, 0).data().toString() == offlineDevice)
                return model->index(row, 0).data(Qt::ForegroundRole).value<QColor>() == kHealthRed;
        return false;
    }));
    lwtest::ExpectLooksRight(&page, QStringLiteral("HealthPage_DeviceHealth"));
    EXPECT_EQ("", lwtest::TableProblems(&page).join(QLatin1Char('\n')).toStdString());

    // Camera Health: the site, then an area, each asked of the site.
    Central().ClearRequests();
    // Opening Camera Health builds the camera model for the site row. Choosing area 2 then adds a
    // second query, so the queries read (0,-1) for the site and then (1,2) for the area.
    ui.m_pBtnCameraHealth->click();
    Run(0);
    CLogicalResourceWidget& cameras = *ui.m_pLogicResourceWidget;
    ASSERT_NE(nullptr, cameras.GetLogicModel());
    EXPECT_EQ(CmsId(), cameras.GetSiteId());
    EXPECT_EQ(static_cast<int>(s_site.cameras.size()), cameras.GetTotal()) << "the site's cameras";
    Datawick::CLogicModel* groups = ui.m_pGroupResMgrTreeView->GetModel();
    ASSERT_NE(nullptr, groups);
    ui.m_pGroupResMgrTreeView->GetTreeView()->setCurrentIndex(groups->GetAreaIndexByAreaID(2));
    ASSERT_TRUE(lwtest::WaitUntil([&] { return cameras.GetAreaId() == 2; }));
    Run(0);
    EXPECT_EQ((std::vector<std::pair<int, int>>{{0, -1}, {1, 2}}), CameraQueries());

    // A camera of the area goes offline at the site while the dashboard fails: the next run turns its row
    // red, and the charts stay as they were.
    const sitesim::SiteCamera* watched = nullptr;
    for (const sitesim::SiteCamera& camera : s_site.cameras)
        if (camera.areaId == 2 && camera.online && camera.signal == 0 && camera.recording) {
            watched = &camera;
            break;
        }
    ASSERT_NE(nullptr, watched);
    // Looks up the watched camera by id in the filter model and takes the first hit. It returns an
    // invalid index when the camera is not in the table.
    const auto watchedRow = [&] {
        const QModelIndexList hits = cameras.GetFilterModel()->match(
            cameras.GetFilterModel()->index(0, 0), Datawick::RoleCameraId, static_cast<QID>(watched->id), 1,
            Qt::MatchExactly);
        return hits.isEmpty() ? QModelIndex() : hits.front();
    };
    ASSERT_TRUE(lwtest::WaitUntil([&] {
        return watchedRow().isValid() && watchedRow().data(Qt::ForegroundRole).value<QColor>() != kHealthRed;
    }));
    const std::vector<QStringList> before = ChartValues(page);
    // The dashboard now fails with an HTTP status while the camera goes offline at the site.
    // Moving the clock 181 s makes the downloads run again: the camera's row turns red, but the
    // charts keep their last values.
    Central().SetFault("GetDashBoard", sitesim::Fault::Make(sitesim::Fault::Kind::HttpStatus));
    ASSERT_TRUE(Site().SetCameraHealth(watched->id, false, 0, true));
    Run(181);
    ASSERT_TRUE(lwtest::WaitUntil([&] { return watchedRow().data(Qt::ForegroundRole).value<QColor>() == kHealthRed; }));
    // The selection is set through the view's proxy, mapped from the filter model's row.
    cameras.GetTreeView()->setCurrentIndex(cameras.GetTreeView()->GetFilterProxyModel()->mapFromSource(watchedRow()));
    lwtest::ExpectLooksRight(&page, QStringLiteral("HealthPage_CameraHealth"));
    EXPECT_EQ("", lwtest::TableProblems(&page).join(QLatin1Char('\n')).toStdString());
    ui.m_pBtnOverview->click(); // asks for a fresh overview, which fails too
    Run(0);
    EXPECT_EQ(before, ChartValues(page));

    // Once the dashboard answers again the charts follow the site: one camera fewer online.
    Central().ClearFaults();
    Run(181);
    ASSERT_TRUE(lwtest::WaitUntil([&] { return ChartValues(page) == ExpectedCharts(Site().Index()->Site()); }));
    EXPECT_NE(before, ChartValues(page));

    // Log-out empties every view; the page stays where it was.
    ui.m_pBtnCameraHealth->click();
    // Log-out resets the central server id to -1 but keeps the current tab. The first chart keeps
    // its fixed Normal=1 row, every other slice reads 0, every table is emptied, and no dashboard
    // download id is left.
    static_cast<CWorkWidget&>(page).OnClearData();
    EXPECT_EQ(-1, page.GetCmsId());
    EXPECT_EQ(CStatusDetectionWidget::CameraHealth, ui.m_pStackedWidget->currentIndex());
    EXPECT_EQ(ExpectedCharts(sitesim::SiteDescription()).front(), ChartValues(page).front());
    for (std::size_t chart = 1; chart < page.Charts().size(); ++chart)
        for (const PieChartElement& element : page.Charts()[chart]->GetElements())
            EXPECT_EQ(0.0, element.value) << chart;
    EXPECT_EQ(0, ui.m_pPhysicalResourceWidget->GetStackedWidget()->count());
    EXPECT_EQ(0, devices->GetTreeView()->model()->rowCount());
    EXPECT_EQ(0, cameras.GetTreeView()->model()->rowCount());
    EXPECT_EQ(nullptr, ui.m_pGroupResMgrTreeView->GetModel());
    int dashboard = 0;
    EXPECT_FALSE(Status().GetDashBoardStatusId(dashboard));
    lwtest::SaveScreenshot(&page, QStringLiteral("HealthPage_AfterLogOut"));
}

TEST_F(HealthPageSiteTest, OverviewNoticesFromAnotherThreadRedrawTheCurrentServersRecord)
{
    CStatusDetectionWidget page;
    static_cast<CWorkWidget&>(page).OnUpdateAfterSwitchUser();
    // The site's own overview arrives first, so it cannot later overwrite the record this test
    // sends.
    Run(0); // the site's own overview first

    StatusOverviewStruct record;
    record.nOnlineCameras = 7;
    record.nOfflineCameras = 2;
    // The notice is sent from another thread. It reaches the page through the notify loop, which
    // is drained before chart 5 is checked against the record's 7 online and 2 offline.
    std::thread([&] { Status().SetStatusOverview(record, CmsId()); }).join();
    ASSERT_TRUE(lwtest::DrainNotifyLoop());
    ASSERT_TRUE(lwtest::WaitUntil([&] { return ChartValues(page)[5] == QStringList({"Online=7", "Offline=2"}); }));

    // A notice of another kind redraws nothing; one of another central server redraws this one's record.
    page.ShowOverviewChartWidget(true);
    CDownloadStatusOverview* listener = page.GetStatusOverview();
    std::thread([&] { listener->UpdateStatusOverview({CmsId(), 1}); }).join();
    lwtest::ProcessQtEvents(50);
    EXPECT_EQ((QStringList{"Online=0", "Offline=0"}), ChartValues(page)[5]);
    // A notice of kind 0 for another central server redraws this server's stored record, 7 and 2
    // again.
    std::thread([&] { listener->UpdateStatusOverview({CmsId() + 1, 0}); }).join();
    ASSERT_TRUE(lwtest::WaitUntil([&] { return ChartValues(page)[5] == QStringList({"Online=7", "Offline=2"}); }));
}

TEST_F(HealthPageSiteTest, ThePagesListenerLeavesOnlyOnceANoticeInProgressHasEnded)
{
    // Observers before and after the page's listener: the first holds the notice up.
    struct Slow : CStatusOverviewObserver {
        // Set when the notice reaches this observer. It then sleeps 200 ms, holding the notice in
        // progress while the page is deleted.
        std::atomic<bool> entered{false};
        void UpdateStatusOverview(const Param&) override
        {
            entered = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
    } slow;
    struct Last : CStatusOverviewObserver {
        std::atomic<bool> called{false};
        void UpdateStatusOverview(const Param&) override { called = true; }
    } last;
    // The page is created between the two AddObserver calls, so its listener sits after Slow and
    // before Last.
    ASSERT_TRUE(Status().AddObserver(&slow));
    auto* page = new CStatusDetectionWidget;
    ASSERT_TRUE(Status().AddObserver(&last));

    // join waits only for SetStatusOverview to return, not for the observers to be reached, so the
    // test waits separately for Slow to be entered. The notice is for another central server.
    std::thread([] { Status().SetStatusOverview(StatusOverviewStruct(), CmsId() + 100); }).join();
    ASSERT_TRUE(lwtest::WaitUntil([&] { return slow.entered.load(); }));
    // The page's destructor must block until the notice has passed every observer. Last being
    // called afterwards is the proof of that.
    delete page; // waits for the notice to pass every observer
    EXPECT_TRUE(last.called.load());

    // Both observers are stack objects, so they are removed with a wait before the test returns.
    Status().RemoveObserverAndWait(&slow);
    Status().RemoveObserverAndWait(&last);
    lwtest::ProcessQtEvents(10); // the queued copy for the gone listener is dropped
}

} // namespace
