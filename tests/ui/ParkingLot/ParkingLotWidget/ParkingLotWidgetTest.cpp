/*
 * Drives the parking-lot host widget through a gtest fixture that swaps its collaborators for
 * fakes. A fake user manager supplies login state and rights, page factories hand back fake pages
 * whose busy flag the test sets, and a plugin source feeds the view store. SetUp installs all of
 * these before the view store is initialised. TearDown undoes them after deleting the host, so its
 * pages and the relay parented to it go before the store and controller singletons. Each test
 * builds the host with MakeHost, whose post-login update decides the tabs, then checks tab keys,
 * working state, clearing, the tab column's drawing, alarm events or the parking-data relay.
 */
#include "FakeUserManager.h"
#include "FakeViews.h"
#include "HostPages.h"

#include "controller/ParkingLot/PLSearch/BackupVehicleInfoObject.h"
#include "controller/Public/ClientUserRightController.h"
#include "controller/Public/ParkingDataNotifyController.h"
#include "controller/Public/PublicClientController.h"
#include "controller/Public/ShowParkingLotAlarmEvent.h"
#include "controller/Public/UserEvent.h"
#include "logical/ParkingLot/ParkingDataNotify/ParkingDataNotify.h"
#include "ui/MainWindow/MainWindowManager.h"
#include "ui/MainWindow/ViewStoregeManager.h"
#include "ui/ParkingLot/Alarm/AlarmModuleWidget.h"
#include "ui/ParkingLot/ParkingLotWidget/ParkingLotWidget.h"
#include "ui/ParkingLot/TabWidget/BaseTabWidget.h"

#include <CorvelGUIToolkit/TabScene.h>
#include <CorvelGUIToolkit/TabView.h>
#include <TestSupport/EventLoops.h>
#include <TestSupport/Look.h>
#include <TestSupport/Screenshot.h>
#include <TestSupport/Skin.h>
#include <TestSupport/TempProgramFolder.h>

#include <QCoreApplication>
#include <QHelpEvent>
#include <QPointer>
#include <QSignalSpy>
#include <QToolTip>

#include <Linkmoor/PESRecords.h>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

using namespace ParkingLot;
using CStore = CViewStoregeManager;

namespace {

// The tab keys are read from the view store once, at static initialisation, and serve both to
// register page factories and to compare against each tab's data.
const QString kTracking = CStore::GetVehicleTrackingName();
const QString kSearch = CStore::GetVehicleSearchName();
const QString kAlarm = CStore::GetAlarmCenterName();
const QString kHealth = CStore::GetHealthName();
const QString kSystem = CStore::GetSystemName();
const QString kPlate = CStore::GetLicensePlateName();

// host and the three pages are QPointer, so they turn null when Qt deletes the widgets; tests use
// that to check deletion, and TearDown can delete a host a test already deleted, since deleting
// null does nothing.
class ParkingLotWidgetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(lwtest::LoadSkin());
        // The controller is made with no parent and is removed again through DeleteInstance in
        // TearDown.
        CPublicClientController* controller = CPublicClientController::CreateInstance(nullptr);
        // Rights checks go to the fake users, so a test sets users.rights and users.loggedIn
        // before MakeHost to choose the tabs.
        controller->GetRightController()->SetUserManager(&users);
        users.loggedIn = true;
        // The worker callbacks only append to log, which lets StopWorking's order of calls be
        // compared, with "worker stop" expected last.
        CParkingLotWidget::SetCommandWorker([this] { log << QStringLiteral("worker start"); },
                                            [this] { log << QStringLiteral("worker stop"); });
        // Each factory bumps made and keeps a QPointer to the page it builds, so tests can reach
        // the page and count how many times the host asked for one.
        CParkingLotWidget::SetPageFactory(kTracking, [this](QWidget* parent) {
            ++made;
            tracking = new lwtest::BusyTracking(parent, &log);
            return tracking.data();
        });
        CParkingLotWidget::SetPageFactory(kSearch, [this](QWidget* parent) {
            ++made;
            search = new lwtest::BusySearch(parent, &log);
            return search.data();
        });
        CParkingLotWidget::SetPageFactory(kHealth, [this](QWidget* parent) {
            ++made;
            health = new lwtest::BusyHealth(parent, &log);
            return health.data();
        });
        // The lambda returns the vector by value on each call, so a test can change plugins
        // between UnInit and Init and the next Init sees the new list.
        CStore::SetPluginSource([this] { return plugins; });
        // Init runs only after the plugin source is set; the rights test repeats UnInit and Init
        // around every change to plugins.
        CStore::Instance()->Init();
    }

    void TearDown() override
    {
        // The host goes first, taking its pages and its relay with it, before the view store is
        // uninitialised and the singletons are removed.
        delete host.data();
        CStore::Instance()->UnInit();
        CStore::SetPluginSource(nullptr);
        // Factories and worker are reset to null so lambdas that capture this fixture are not
        // called once it is gone.
        for (const QString& key : {kTracking, kSearch, kHealth})
            CParkingLotWidget::SetPageFactory(key, nullptr);
        CParkingLotWidget::SetCommandWorker(nullptr, nullptr);
        // Removes the backup singleton that the working test creates.
        CBackupVehicleInfoObject::DeleteInstance();
        CPublicClientController::Instance()->GetRightController()->SetUserManager(nullptr);
        CPublicClientController::DeleteInstance();
    }

    // Each call overwrites host without deleting the previous one, so a test that builds several
    // hosts deletes each before the next.
    CParkingLotWidget* MakeHost()
    {
        host = new CParkingLotWidget;
        host->UpdateAfterLogin();
        return host;
    }

    // AllTabCount counts hidden tabs too, so the list holds every tab's key in bar order, which is
    // what the rights table compares.
    QStringList TabKeys() const
    {
        QStringList keys;
        CorvelGUIToolkit::CTabScene* scene = host->GetTabWidget()->GetTabScene();
        for (int i = 0; i < scene->AllTabCount(); ++i)
            keys << scene->TabData(i).toString();
        return keys;
    }

    lwtest::TempProgramFolder folder;
    lwtest::FakeUserManager users;
    std::vector<tessel::IClientAppPluginAPI*> plugins;
    QPointer<CParkingLotWidget> host;
    QPointer<lwtest::BusyTracking> tracking;
    QPointer<lwtest::BusySearch> search;
    QPointer<lwtest::BusyHealth> health;
    // Ordered record of worker and page stop calls.
    QStringList log;
    // Number of pages the factories have built.
    int made = 0;
};

// Each row sets login state, rights and whether the plate plugin is present, rebuilds the store
// and a host, and expects exactly those keys in that order with one stacked page per tab. For
// example, rights {60005} alone give only kSystem, while adding 60007 also brings kSearch, so the
// search tab depends on more than one right.
TEST_F(ParkingLotWidgetTest, RightsDecideWhichTabsAppearInTheirFixedOrder)
{
    // The plugin and its view are built once, outside the loop; their page belongs to the plugin
    // and survives each host.
    lwtest::FakeView plateView(QStringLiteral("LicensePlate"));
    lwtest::FakeAppUI plateUi(&plateView);
    lwtest::FakeAppPlugin platePlugin("Platescope", &plateUi);

    struct Row {
        const char* name;
        bool loggedIn;
        std::set<int> rights;
        bool plugin;
        QStringList keys;
    };
    const Row rows[] = {
        {"everything, no plug-in", true, {60003, 60004, 60005, 60006, 60007}, false,
         {kTracking, kSearch, kAlarm, kHealth, kSystem}},
        {"everything with the plate plug-in", true, {60003, 60004, 60005, 60006, 60007}, true,
         {kPlate, kTracking, kSearch, kAlarm, kHealth, kSystem}},
        {"plug-in but no plate right", true, {60003}, true, {kTracking, kSystem}},
        {"tracking and search", true, {60003, 60005}, false, {kTracking, kSearch, kSystem}},
        {"search alone", true, {60005}, false, {kSystem}},
        {"search with the plate right", true, {60005, 60007}, false, {kSearch, kSystem}},
        {"the demo operator", true, {60001, 60002, 60003, 60005, 60006}, false, {kTracking, kSearch, kHealth, kSystem}},
        {"nobody logged in", false, {60003, 60004}, false, {kSystem}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // UnInit comes before plugins is cleared, so the Init below sees only this row's plugin.
        CStore::Instance()->UnInit();
        plugins.clear();
        if (row.plugin) {
            // The fake view is started before Init, so its widget exists by the time the store is
            // initialised.
            plateView.OnViewsStarted();
            plugins.push_back(&platePlugin);
        }
        CStore::Instance()->Init();
        users.loggedIn = row.loggedIn;
        users.rights = row.rights;
        MakeHost();
        EXPECT_EQ(row.keys, TabKeys());
        EXPECT_EQ(row.keys.size(), host->GetTabWidget()->PageCount());
        // The plate page must keep its own object name and must not be counted among the host's
        // work widgets.
        if (row.plugin && row.keys.contains(kPlate)) {
            EXPECT_EQ(QStringLiteral("pLPRWidget"), plateView.GetWidget()->objectName());
            EXPECT_FALSE(host->GetWorkWidgets().contains(plateView.GetWidget()));
        }
        // The host is deleted at the end of each row, so the next row starts from a new one.
        delete host.data();
        // The plug-in's page outlives the host: it belongs to the plug-in.
        if (row.plugin)
            EXPECT_NE(nullptr, plateView.GetWidget());
    }
}

TEST_F(ParkingLotWidgetTest, WorkingTextsAndStopsFollowThePagesAndTheBackup)
{
    // These rights make all three factory pages exist; the test dereferences tracking, search and
    // health directly.
    users.rights = {60003, 60005, 60006};
    MakeHost();
    EXPECT_FALSE(host->IsWorking());
    EXPECT_EQ(QString(), host->GetWorkingText());

    // The backup singleton is created with no parent; TearDown deletes it.
    CBackupVehicleInfoObject::CreateInstance(nullptr)->SetBackingUp(true);
    tracking->busy = true;
    search->busy = true;
    health->busy = true;
    EXPECT_TRUE(host->IsWorking());
    // The expected text joins the backup's sentence and the busy pages' sentences in a fixed
    // order, with no separator between them.
    EXPECT_EQ(QStringLiteral("Back up Plate Log.Current is previewing.Currently being playback."),
              host->GetWorkingText());

    // The log is cleared so only the calls made by StopWorking are compared.
    log.clear();
    host->StopWorking();
    EXPECT_FALSE(CBackupVehicleInfoObject::CurrentInstance()->IsBackingUp());
    // Pages stop in the order search, tracking, health, then the command worker; the backup flag
    // is cleared as well.
    EXPECT_EQ((QStringList{"search", "tracking", "health", "worker stop"}), log);
    EXPECT_FALSE(host->IsWorking());
}

// ClearData must emit SignalClearData once and leave no pages or tabs. After that, two login
// updates each build the three factory pages (made reaches 6), yet only one set of five pages
// remains, and the page from before the clear is deleted. The host's tab widget is also the one
// the main window manager holds.
TEST_F(ParkingLotWidgetTest, ClearingEmptiesTheStackAndTwoSwitchesLeaveOnePageSet)
{
    users.rights = {60003, 60004, 60005, 60006};
    MakeHost();
    QSignalSpy cleared(host.data(), &CParkingLotWidget::SignalClearData);
    QPointer<QWidget> oldTracking = tracking.data();
    host->ClearData();
    EXPECT_EQ(1, cleared.count());
    EXPECT_EQ(0, host->GetTabWidget()->PageCount());
    EXPECT_EQ(0, host->GetTabWidget()->GetTabCount());
    EXPECT_FALSE(host->IsWorking());

    made = 0;
    host->UpdateAfterLogin();
    host->UpdateAfterLogin();
    EXPECT_TRUE(oldTracking.isNull());
    EXPECT_EQ(6, made); // three made pages, twice
    EXPECT_EQ(5, host->GetWorkWidgets().size());
    EXPECT_EQ(5, host->GetTabWidget()->PageCount());
    EXPECT_EQ(host->GetTabWidget(), CMainWindowManager::Instance()->GetTabWidget());
}

// The tab column shows each module's icon above its name; names wrap to fit
// the 64-pixel column, and one that still does not fit is elided with the
// whole name as the cell's tool tip.
TEST_F(ParkingLotWidgetTest, TabColumnShowsWholeReadableNamesUnderTheirIcons)
{
    users.rights = {60003, 60004, 60005, 60006};
    MakeHost();
    // A fixed size and a shown host make the view lay out real cells and give the grab pixels to
    // sample.
    host->resize(1280, 768);
    host->show();
    CorvelGUIToolkit::CTabView* view = host->GetTabWidget()->GetTabView();
    CorvelGUIToolkit::CTabScene* scene = host->GetTabWidget()->GetTabScene();
    ASSERT_EQ(5, scene->AllTabCount());
    const QImage image = lwtest::GrabScreenshot(host, QStringLiteral("parkinglot_tab_column"));
    // The screenshot is of the host, so view coordinates are shifted by the view's origin inside
    // the host.
    const QPoint origin = view->mapTo(host, QPoint(0, 0));
    for (int i = 0; i < scene->AllTabCount(); ++i) {
        SCOPED_TRACE(scene->TabText(i).toStdString());
        const QRect cell = view->ButtonRect(i);
        EXPECT_EQ(64, cell.width());
        const QStringList lines = view->NameLines(i);
        EXPECT_GE(lines.size(), 1);
        EXPECT_LE(lines.size(), 2);
        for (const QString& line : lines)
            EXPECT_LE(view->fontMetrics().horizontalAdvance(line), cell.width() - 4) << line.toStdString();
        EXPECT_FALSE(view->IsNameElided(i)) << "the module names fit in two lines";
        // The icon asked for is the selected one only for the current tab.
        EXPECT_FALSE(scene->TabIcon(i, i == scene->CurrentIndex()).isNull());
        // The name is readable on the cell: its colour against the cell's.
        const bool current = i == scene->CurrentIndex();
        const QColor text = view->palette().color(current ? QPalette::HighlightedText : QPalette::WindowText);
        // The background is sampled 2 pixels in from the cell's bottom-right corner, away from the
        // icon and the text.
        const QColor back = image.pixelColor(origin + cell.topLeft() + QPoint(cell.width() - 2, cell.height() - 2));
        // The name's colour must reach a contrast of at least 4.5 to 1 against that pixel.
        EXPECT_GE(lwtest::ContrastRatio(text, back), 4.5) << text.name().toStdString() << " on " << back.name().toStdString();
    }
    // A name too long for two lines is elided, and the cell's tool tip gives it whole.
    const QString longName = QStringLiteral("Parking Guidance Statistics Overview");
    // AddTab appends a tab with empty icons and returns its index.
    const int index = scene->AddTab(QIcon(), QIcon(), longName);
    EXPECT_TRUE(view->IsNameElided(index));
    EXPECT_EQ(2, view->NameLines(index).size());
    // U+2026 is the horizontal ellipsis, so the second line must end in it.
    EXPECT_TRUE(view->NameLines(index).last().endsWith(QChar(0x2026)));
    const QPoint at = view->ButtonRect(index).center();
    // A tool-tip help event sent at the cell's centre makes the view show its tip, which
    // QToolTip::text then reads.
    QHelpEvent help(QEvent::ToolTip, at, view->mapToGlobal(at));
    QCoreApplication::sendEvent(view, &help);
    EXPECT_EQ(longName, QToolTip::text());
    // The tip is hidden so it does not carry over into later tests.
    QToolTip::hideText();
}

TEST_F(ParkingLotWidgetTest, TheShowAlarmEventBringsTheAlarmPageForwardWhenThereIsOne)
{
    // With these rights the alarm tab sits at index 1 of the bar, which the check below relies on.
    users.rights = {60003, 60004};
    MakeHost();
    auto* alarm = qobject_cast<CAlarmModuleWidget*>(host->GetTabWidget()->WidgetByKey(kAlarm));
    ASSERT_NE(nullptr, alarm);
    // The alarm page's inner tab is moved off 0 first, so a return to 0 shows the event took
    // effect.
    alarm->OnTabChanged(1);
    ASSERT_EQ(1, alarm->GetCurrentTabIndex()) << "Search";
    QSignalSpy shown(alarm, &CAlarmModuleWidget::SignalChangeToAlarmUI);
    // PostEvent only queues the event; ProcessQtEvents delivers it before the checks.
    CPublicClientController::PostEvent(new CUserEvent<CShowParkingLotAlarmEvent>(nullptr));
    lwtest::ProcessQtEvents();
    EXPECT_EQ(0, alarm->GetCurrentTabIndex());
    ASSERT_GE(shown.count(), 1);
    EXPECT_TRUE(shown.first().at(0).toBool());
    EXPECT_EQ(1, host->GetTabWidget()->GetTabScene()->CurrentIndex());
    lwtest::SaveScreenshot(host, QStringLiteral("parkinglot_host_alarm"));

    // Without an alarm tab nothing is touched and the event is still consumed.
    users.rights = {60003};
    host->UpdateAfterLogin();
    const int current = host->GetTabWidget()->GetTabScene()->CurrentIndex();
    CUserEvent<CShowParkingLotAlarmEvent> event(nullptr);
    EXPECT_TRUE(QCoreApplication::sendEvent(CPublicClientController::Instance(), &event));
    EXPECT_EQ(current, host->GetTabWidget()->GetTabScene()->CurrentIndex());
}

TEST_F(ParkingLotWidgetTest, LeavingTheAlarmPageTellsItBeforeTheNewPageIsHandled)
{
    users.rights = {60003, 60004};
    MakeHost();
    auto* alarm = qobject_cast<CAlarmModuleWidget*>(host->GetTabWidget()->WidgetByKey(kAlarm));
    ASSERT_NE(nullptr, alarm);
    QSignalSpy changes(alarm, &CAlarmModuleWidget::SignalChangeToAlarmUI);
    CorvelGUIToolkit::CTabScene* scene = host->GetTabWidget()->GetTabScene();
    // Moving the bar to the alarm tab emits SignalChangeToAlarmUI(true); moving back to 0 emits it
    // with false.
    scene->SetCurrentIndex(1);
    ASSERT_EQ(1, changes.count());
    EXPECT_TRUE(changes.at(0).at(0).toBool());
    // Selecting the current tab again does nothing.
    host->OnTabChanged(1);
    EXPECT_EQ(1, changes.count());
    scene->SetCurrentIndex(0);
    ASSERT_EQ(2, changes.count());
    EXPECT_FALSE(changes.at(1).at(0).toBool());
}

TEST_F(ParkingLotWidgetTest, TheHostMakesTheParkingDataRelayItsPagesListenTo)
{
    using Relay = CorvelGUIToolkit::CObjectSingleton<CParkingDataNotifyController>;
    // An earlier test may have left a relay, so it is removed first and the host must then make
    // its own.
    Relay::DeleteInstance();
    ASSERT_EQ(nullptr, Relay::Instance());
    MakeHost();
    CParkingDataNotifyController* relay = Relay::Instance();
    ASSERT_NE(nullptr, relay) << "made before the pages";
    EXPECT_EQ(host.data(), relay->parent());
    // Instance(nullptr) must return the existing relay rather than make a second one.
    EXPECT_EQ(relay, CParkingDataNotifyController::Instance(nullptr)) << "asking again finds the same relay";

    // A space count pushed to the hub reaches the screens through it.
    std::vector<std::tuple<std::string, int, int>> counts;
    // host is the connection's context object, so the connection goes when the host is deleted.
    QObject::connect(relay, &CParkingDataNotifyController::SignalParkingSpace, host.data(),
                     [&](std::string lot, int remain, int total) { counts.emplace_back(lot, remain, total); });
    ParkingSpaceCount count;
    count.strParkingLotGUID = "PL-1";
    count.nTotal = 120;
    count.nRemain = 35;
    CParkingDataNotify::Instance()->NotifyParkingSpace(count);
    ASSERT_EQ(1u, counts.size());
    // The signal's arguments come as lot, remain, total, so 35 precedes 120 even though the record
    // holds the total first.
    EXPECT_EQ(std::make_tuple(std::string("PL-1"), 35, 120), counts[0]);

    // The relay goes with its host and stops listening.
    delete host.data();
    // Deleting the host deletes the relay it parents, the singleton becomes null, and a later
    // notification reaches no one, leaving counts at 1.
    EXPECT_EQ(nullptr, Relay::Instance());
    CParkingDataNotify::Instance()->NotifyParkingSpace(count);
    EXPECT_EQ(1u, counts.size());
}

} // namespace
