// The vehicle tracking page and its bar against the passage screens' test
// site: the free-space display, the barrier-control pop-up, the parking-lot
// bar's log-in, arming and spaces, and the page's layout by screen division
// with the day's passages from the central server.
#include "LaneSite.h"

#include "FakeUserManager.h"

#include "controller/ParkingLot/PLSearch/PLImageDownLoadControllor.h"
#include "controller/Public/ParkingDataNotifyController.h"
#include "logical/ParkingLot/Entrace/Entrance.h"
#include "logical/ParkingLot/Entrace/PairEntrace.h"
#include "logical/ParkingLot/Entrace/Parking.h"
#include "logical/ParkingLot/ParkingMgr.h"
#include "logical/ParkingLot/Ramp/RampPulse.h"
#include "logical/PhysicalResource/Server/PESServer.h"
#include "logical/PhysicalResource/Server/PESServerManager.h"
#include "logical/System/SystemConfig.h"
#include "logical/System/SystemManager.h"
#include "ui/ParkingLot/ParkingLotBar/GatewayControl.h"
#include "ui/ParkingLot/ParkingLotBar/LCDNumber.h"
#include "ui/ParkingLot/ParkingLotBar/LCDNumberFrame.h"
#include "ui/ParkingLot/ParkingLotBar/ParkingLotBarWidget.h"
#include "ui/ParkingLot/VehicleMonitoring/ExitWidget.h"
#include "ui/ParkingLot/VehicleMonitoring/GuiTools/Vehicle.h"
#include "ui/ParkingLot/VehicleMonitoring/VehicleBrowse.h"
#include "ui/ParkingLot/VehicleMonitoring/VehicleMonitoringWidget.h"

#include "vuzi_interface.pb.h"

#include <CorvelGUIToolkit/ComboBox.h>
#include <CorvelGUIToolkit/IConButton.h>
#include <CorvelGUIToolkit/ModalScript.h>
#include <CorvelGUIToolkit/SkinPicture.h>
#include <TestSupport/EventLoops.h>
#include <TestSupport/Look.h>
#include <TestSupport/Screenshot.h>
#include <TestSupport/Skin.h>
#include <sitesim/CentralSite.h>
#include <sitesim/Fault.h>
#include <sitesim/pes/ConsoleRequests.h>
#include <sitesim/pes/ParkEventServer.h>
#include <sitesim/pictures/PictureMaker.h>

#include <QAbstractItemView>
#include <QBuffer>
#include <QCursor>
#include <QDateTime>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTime>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <map>

namespace {

using namespace ParkingLot;
using namespace std::chrono_literals;
using lwtest::DetailSite;
using lwtest::LaneSite;
using lwtest::LaneSpec;

// Dereferences the system manager's config without a check. The tests set the screen division
// through it before building a bar or page, so what is built depends on the value set at that
// time.
tessel::CSystemConfig& TrackingConfig()
{
    return *CSystemManager::Instance().GetSystemConfig();
}

QImage Picture(const QLabel* label)
{
    // Copies the label's pixmap into a QImage, so it can be compared pixel for pixel with a skin
    // image by QImage equality.
    return label->pixmap(Qt::ReturnByValue).toImage();
}

QImage SkinImage(const char* path)
{
    // The expected images come from the loaded skin, so this only means something after
    // lwtest::LoadSkin, which each suite asserts in SetUpTestSuite.
    return CorvelGUIToolkit::SkinPixmap(QString::fromLatin1(path)).toImage();
}

// ---- The free-space display --------------------------------------------------

class FreeSpaceDisplay : public ::testing::Test {
protected:
    // Runs once per suite. A failed load aborts the setup, so no test compares against an unloaded
    // skin.
    static void SetUpTestSuite() { ASSERT_TRUE(lwtest::LoadSkin()); }

    // Gives one entry per digit stack, in the order the assertions read them: -1 for a hidden
    // stack, otherwise the stack's current index, which stands for the digit shown, so 85 reads
    // {8, 5}.
    static std::vector<int> Shown(const CLCDNumber* number)
    {
        std::vector<int> digits;
        for (const QStackedWidget* digit : number->GetDigits())
            digits.push_back(digit->isHidden() ? -1 : digit->currentIndex());
        return digits;
    }
};

// Stacks are added as a value needs more digits and are never removed. When a shorter value
// follows, the extra stacks stay but are hidden, and the size hint counts only the visible ones.
TEST_F(FreeSpaceDisplay, DigitStacksOnlyGrowAndTheHintFollowsTheVisibleOnes)
{
    CLCDNumberFrame frame;
    // A fresh frame has one stack per number showing 0, and the tooltip reads free/total.
    EXPECT_EQ(Shown(frame.GetFreeNumber()), std::vector<int>{0});
    EXPECT_EQ(Shown(frame.GetTotalNumber()), std::vector<int>{0});
    EXPECT_EQ(frame.toolTip(), QStringLiteral("0/0"));

    // 7 needs one free digit and 85 needs two, while 120 needs three total digits. The tooltip
    // follows the last call.
    frame.OnNum(7, 120);
    frame.OnNum(85, 120);
    EXPECT_EQ(Shown(frame.GetFreeNumber()), (std::vector<int>{8, 5}));
    EXPECT_EQ(Shown(frame.GetTotalNumber()), (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(frame.toolTip(), QStringLiteral("85/120"));

    // 105 grows the free number to three stacks. 5 then shows in the first stack and hides the
    // other two instead of deleting them.
    frame.OnNum(105, 120);
    frame.OnNum(5, 120);
    EXPECT_EQ(Shown(frame.GetFreeNumber()), (std::vector<int>{5, -1, -1})) << "kept, hidden";
    // With two stacks hidden, the free number's hint is one digit's 17 pixels. The frame's hint
    // adds another 17 and the total's three digits at 17 each, 85 in all.
    EXPECT_EQ(frame.GetFreeNumber()->minimumSizeHint().width(), 17);
    EXPECT_EQ(frame.minimumSizeHint().width(), 17 + 17 + 3 * 17);

    // Shown on the bar's background, as the bar shows it.
    QFrame bar;
    bar.setObjectName(QStringLiteral("CParkingLotBarWidget"));
    bar.setStyleSheet(QStringLiteral("background: #1f2a38;"));
    // The frame is parented to the bar through the layout, so it is destroyed with the
    // stack-allocated bar at the end of the test.
    auto* layout = new QGridLayout(&bar);
    auto* shown = new CLCDNumberFrame(&bar);
    layout->addWidget(shown);
    shown->OnNum(42, 120);
    bar.show();
    // Waits until the window is exposed, so the screenshot holds painted content.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
    lwtest::SaveScreenshot(&bar, QStringLiteral("FreeSpaceDisplay"));
}

// ---- The site of the bar and the pop-up ---------------------------------------

const char kSecondLot[] = "lot-b";

// Builds one lane of a gateway. Direction 0 is the entry, whose passage id ends in "-in"; any
// other direction is the exit, ending in "-out". The same lot, gateway and entry flag are written
// into all three ramp records, so none keeps a default lot or gateway.
std::shared_ptr<CEntrance> BarLane(const std::string& lot, const std::string& gateway, int direction, int barrier,
                                   bool enabled)
{
    EntranceData lane;
    lane.strGatewayId = gateway;
    lane.strGatewayName = gateway;
    lane.strPassageId = gateway + (direction == 0 ? "-in" : "-out");
    lane.strParkingLotId = lot;
    lane.nDirection = direction;
    lane.bBarrierEnabled = enabled;
    lane.nBarrierType = barrier;
    for (RampBaseData* ramp : std::initializer_list<RampBaseData*>{&lane.ipcRampData, &lane.serialRampData,
                                                                   &lane.winERampData}) {
        ramp->strParkingLotId = lot;
        ramp->strGatewayId = gateway;
        ramp->bEntry = direction == 0;
    }
    return std::make_shared<CEntrance>(lane);
}

// Car park "lot-b" ("Second park", the test park event server's) with gateways
// "gate-b1" and "gate-b2", beside the lanes' car park.
void AddSecondLot()
{
    // Removed first, so a car park left by an earlier test cannot collide with the Add asserted
    // below.
    CParkingMgr::Instance().Remove(kSecondLot);
    ParkingLotData lot;
    lot.strId = kSecondLot;
    lot.strName = "Second park";
    lot.strPESId = "pes-1";
    lot.nTotal = 50;
    // Remaining 60 exceeds the total 50. The refill test expects the bar to show (50, 50), with
    // free held to the total, until the server answers.
    lot.nRemaining = 60;
    std::vector<std::shared_ptr<CPairEntrace>> pairs;
    // Two gateways, each a pair of an entry and an exit lane, with barrier type 3 and the barrier
    // enabled.
    for (const char* gateway : {"gate-b1", "gate-b2"})
        pairs.push_back(std::make_shared<CPairEntrace>(BarLane(kSecondLot, gateway, 0, 3, true),
                                                       BarLane(kSecondLot, gateway, 1, 3, true)));
    // An ASSERT here returns from this helper only. The caller carries on, so a failed add shows
    // as this failure plus later mismatches.
    ASSERT_TRUE(CParkingMgr::Instance().Add(
        kSecondLot, std::make_shared<CParking>(lot, std::vector<ChargeRuleData>{}, pairs)));
}

using PesRequest = sitesim::CParkEventServer::Request;

// "login" or "guard <car park> <gateway> <kind> <arm>".
std::vector<std::string> LoginsAndGuards()
{
    // Keeps only log-ins and guard requests, in the order the park event server received them. A
    // guard becomes one string with its mode and its arm as 0 or 1, so a test can compare the
    // whole sequence in one EXPECT_EQ.
    std::vector<std::string> out;
    for (const PesRequest& r : DetailSite::Pes().Requests()) {
        if (r.kind == "login")
            out.push_back("login");
        else if (r.kind == "guard")
            out.push_back("guard " + r.parkingLotId + " " + r.gatewayId + " " + std::to_string(r.mode) + " " +
                          std::to_string(r.arm ? 1 : 0));
    }
    return out;
}

std::size_t SpaceQueries(const std::string& lot)
{
    // Counts console space queries for one car park; each bool comparison adds 0 or 1.
    std::size_t count = 0;
    for (const auto& r : DetailSite::Pes().Console().Requests("space_count_query"))
        count += r.parkingLotId == lot;
    return count;
}

class ParkingLotBarTest : public ::testing::Test {
protected:
    // Skin and lane site are set up once for the suite; SetUp then resets them for each test.
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(lwtest::LoadSkin());
        LaneSite::SetUp();
    }
    // The order matters. The detail site and division are reset before the lane site is rebuilt,
    // the second car park is added beside it, and rights 20001 and 20002 are granted on all three
    // gateways before any bar is built.
    void SetUp() override
    {
        DetailSite::Reset();
        TrackingConfig().SetScreenDivision(0);
        LaneSite::Reset();
        AddSecondLot();
        for (const char* gateway : {"gate-b1", "gate-b2", lwtest::kLaneGateway})
            for (int right : {20001, 20002})
                LaneSite::Users().resourceRights.insert({right, gateway});
        // Logged out, so that the first log-in of a refill reaches the server.
        std::shared_ptr<CPESServer> server;
        ASSERT_TRUE(CPESServerManager::Instance().Find(server, "pes-1"));
        server->Logout(false);
        // Cleared after the log-out, so each test's request lists start empty and hold only what
        // its own bar sent.
        DetailSite::Pes().ClearRequests();
        DetailSite::Pes().Console().Clear();
    }
    void TearDown() override
    {
        // The bar is destroyed first, then queued events are processed so deferred deletions run.
        // Running pulses then get up to 3000 ms to end, and the result is discarded, so a pulse
        // still running does not fail the test.
        m_bar.reset();
        lwtest::ProcessQtEvents();
        (void)details::WaitPulsesEnded(3000);
        CParkingMgr::Instance().Remove(kSecondLot);
        CorvelGUIToolkit::CModalScript::Reset();
    }

    void Build()
    {
        // Each build starts with an empty list of reported gateways.
        m_reported.clear();
        m_bar = std::make_unique<CParkingLotBarWidget>();
        // The pop-up test places the control just below this height.
        m_bar->resize(872, 29);
        // Every current-gateway id the bar emits is appended to m_reported. With the bar as
        // context object, the connection ends when the bar is destroyed.
        QObject::connect(m_bar.get(), &CParkingLotBarWidget::SignalCurrentGateWayGUID, m_bar.get(),
                         [this](const QString& id) { m_reported << id; });
    }
    // Controls are found by object name, so these return null if the bar names them differently.
    QComboBox* Selector() const { return m_bar->findChild<QComboBox*>(QStringLiteral("m_pComBoxGateWay")); }
    QWidget* ControlButton() const { return m_bar->findChild<QWidget*>(QStringLiteral("m_pFrameGatewayControl")); }
    CLCDNumberFrame* Spaces() const
    {
        return m_bar->findChild<CLCDNumberFrame*>(QStringLiteral("m_pFrameLCDNumber"));
    }
    // Free first, total second, matching the pairs the tests expect.
    std::pair<int, int> Shown() const
    {
        return {Spaces()->GetFreeNumber()->GetValue(), Spaces()->GetTotalNumber()->GetValue()};
    }
    static bool WaitRequests(std::size_t count)
    {
        // Waits for at least count requests, not exactly count. Each test waits, then compares the
        // full list to catch extras.
        return lwtest::WaitUntil([count] { return LoginsAndGuards().size() >= count; });
    }
    static void Space(const std::string& lot, int free, int total)
    {
        // Emits the notify controller's signal directly, as if the server had reported the spaces
        // of that car park.
        emit CParkingDataNotifyController::Instance()->SignalParkingSpace(lot, free, total);
    }

    std::unique_ptr<CParkingLotBarWidget> m_bar;
    QStringList m_reported;
    lwtest::CNotices m_notices;
};

TEST_F(ParkingLotBarTest, ARefillArmsOneGatewayPerCarParkThenTheFirstAsCurrent)
{
    // The server will answer 80 total and 30 free for lot-b, as the later check of (30, 80) on the
    // bar shows.
    DetailSite::Pes().Console().SetSpaceCount(kSecondLot, 80, 30);
    Build();
    m_bar->OnUpdateAfterSwitchUser();
    // The car park's own counts, free held to the total, until the server's answer.
    EXPECT_EQ(Shown(), std::make_pair(50, 50));
    // Car parks in id order: lot-1 (no gateway), lot-2 (no server), lot-b, lot-l.
    ASSERT_EQ(Selector()->count(), 3);
    EXPECT_EQ(Selector()->itemText(0), QStringLiteral("Second park: gate-b1"));
    // Each entry keeps the gateway id under Qt::UserRole and its name under Qt::UserRole + 1.
    // lot-l's gate comes last, matching the id order.
    EXPECT_EQ(Selector()->itemData(2, Qt::UserRole).toString(), QString::fromLatin1(lwtest::kLaneGateway));
    EXPECT_EQ(Selector()->itemData(2, Qt::UserRole + 1).toString(), QStringLiteral("Gate L"));
    // One log-in comes first. Then a mode-2 arm goes to the first gateway of each listed car park,
    // and a mode-1 arm to the current gateway, gate-b1, only.
    const std::vector<std::string> expected = {
        "login", "guard lot-b gate-b1 2 1", "guard lot-l gate-l 2 1", "guard lot-b gate-b1 1 1"};
    ASSERT_TRUE(WaitRequests(expected.size()));
    // The space query for lot-b is asynchronous too, so it is waited for separately.
    ASSERT_TRUE(lwtest::WaitUntil([] { return SpaceQueries(kSecondLot) == 1; }));
    EXPECT_EQ(LoginsAndGuards(), expected);
    // The bar reports its first current gateway exactly once during the refill.
    EXPECT_EQ(m_reported, QStringList{QStringLiteral("gate-b1")});
    EXPECT_EQ(CParkingMgr::Instance().GetCurPairEntrace()->GetId(), "gate-b1");
    // The counts move from the car park's own to the server's answer only after the reply arrives.
    ASSERT_TRUE(lwtest::WaitUntil([this] { return Shown() == std::make_pair(30, 80); }));
    EXPECT_TRUE(ControlButton()->isEnabled());

    // Another entry: the previous gateway disarmed first; the same entry sends nothing.
    DetailSite::Pes().ClearRequests();
    // Index 2 is gate-l. Switching sends the disarm of gate-b1 before the arm of gate-l.
    Selector()->setCurrentIndex(2);
    ASSERT_TRUE(WaitRequests(2));
    EXPECT_EQ(LoginsAndGuards(), (std::vector<std::string>{"guard lot-b gate-b1 1 0", "guard lot-l gate-l 1 1"}));
    // Choosing the current entry again emits nothing and sends nothing, so only two gateways are
    // ever reported.
    Selector()->setCurrentIndex(2);
    EXPECT_EQ(m_reported.size(), 2);

    // A switch of user: the clear disarms the alarm arming only; the refill
    // disarms nothing of the new list.
    DetailSite::Pes().ClearRequests();
    // Clearing empties the selector, disables the control button and zeroes the counts.
    m_bar->OnClearData();
    EXPECT_EQ(Selector()->count(), 0);
    EXPECT_FALSE(ControlButton()->isEnabled());
    EXPECT_EQ(Shown(), std::make_pair(0, 0));
    m_bar->OnUpdateAfterSwitchUser();
    // No log-in appears among the five requests expected: two mode-2 disarms from the clear, then
    // the same three arms as in the first refill.
    ASSERT_TRUE(WaitRequests(5));
    EXPECT_EQ(LoginsAndGuards(),
              (std::vector<std::string>{"guard lot-b gate-b1 2 0", "guard lot-l gate-l 2 0", "guard lot-b gate-b1 2 1",
                                        "guard lot-l gate-l 2 1", "guard lot-b gate-b1 1 1"}));
    EXPECT_TRUE(m_notices.corner.isEmpty()) << m_notices.corner.join(QLatin1Char('|')).toStdString();
}

// Each row sets the rights from scratch and may empty the car park manager. It then checks the
// entries, the button's enabled and shown state, and whether one gateway was reported.
TEST_F(ParkingLotBarTest, RightsAndCarParksDecideTheSelectorAndTheButton)
{
    struct Row {
        const char* name;
        bool view;
        bool barrier;
        bool carParks;
        int entries;
        bool buttonEnabled;
        bool buttonShown;
    };
    // Without right 20001, the selector stays empty yet the button is enabled. Without 20002, the
    // entries stay but the button is hidden. With no car parks, nothing is listed and the button
    // is disabled.
    const Row rows[] = {
        {"all rights", true, true, true, 3, true, true},
        {"no 20001", false, true, true, 0, true, true},
        {"no 20002", true, false, true, 3, true, false},
        {"no car parks", true, true, false, 0, false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        LaneSite::Users().resourceRights.clear();
        for (const char* gateway : {"gate-b1", "gate-b2", lwtest::kLaneGateway}) {
            if (row.view)
                LaneSite::Users().resourceRights.insert({20001, gateway});
            if (row.barrier)
                LaneSite::Users().resourceRights.insert({20002, gateway});
        }
        // Car parks removed for a row are kept here and added back at the end of the iteration, so
        // later rows and TearDown find them.
        std::map<std::string, std::shared_ptr<CParking>> kept;
        if (!row.carParks) {
            CParkingMgr::Instance().GetAll(kept);
            for (const auto& entry : kept)
                CParkingMgr::Instance().Remove(entry.first);
        }
        Build();
        m_bar->show();
        m_bar->OnUpdateAfterSwitchUser();
        EXPECT_EQ(Selector()->count(), row.entries);
        EXPECT_EQ(ControlButton()->isEnabled(), row.buttonEnabled);
        EXPECT_EQ(!ControlButton()->isHidden(), row.buttonShown);
        EXPECT_EQ(m_reported.size(), row.entries > 0 ? 1 : 0);
        // The bar is destroyed before the car parks return, so the re-adds happen with no bar
        // alive.
        m_bar.reset();
        for (const auto& entry : kept)
            ASSERT_TRUE(CParkingMgr::Instance().Add(entry.first, entry.second));
    }
}

// The gateway picker open, the pointer going down its rows: the row under the
// pointer, the one a click chooses, reads as well as the others.
TEST_F(ParkingLotBarTest, ThePickersRowUnderThePointerReads)
{
    Build();
    // In a page, as the console shows it: placing it there lets the skin's
    // rules reach the list the picker opens.
    QWidget page;
    auto* layout = new QVBoxLayout(&page);
    // Adding the bar to the layout reparents it to the page while m_bar still owns it; it is taken
    // back out at the end of the test.
    layout->addWidget(m_bar.get());
    page.resize(872, 400);
    page.show();
    m_bar->OnUpdateAfterSwitchUser();
    QComboBox* selector = Selector();
    ASSERT_EQ(selector->count(), 3);
    selector->showPopup();
    QAbstractItemView* list = selector->view();
    ASSERT_TRUE(lwtest::WaitUntil([list] { return list->isVisible(); }));
    lwtest::LookOptions cells;
    cells.itemViews = true;
    for (int row = 0; row < selector->count(); ++row) {
        SCOPED_TRACE(row);
        const QRect cell = list->visualRect(list->model()->index(row, 0));
        // The real cursor is moved over each cell and events are processed, so hovering, not a
        // programmatic selection, sets the current row.
        QCursor::setPos(list->viewport()->mapToGlobal(cell.center()));
        lwtest::ProcessQtEvents();
        ASSERT_EQ(list->currentIndex().row(), row) << "the pointer's row is the one a click chooses";
        lwtest::ExpectLooksRight(list->window(), QStringLiteral("GatewayPicker_pointer_on_row_%1").arg(row), cells);
    }
    selector->hidePopup();
    // Detached before the stack-allocated page is destroyed. Otherwise Qt would delete the bar as
    // the page's child, and m_bar would delete it a second time.
    layout->removeWidget(m_bar.get());
    m_bar->setParent(nullptr);
}

// Traced by row: 30 free of 20 shows (20, 20). -5 free shows 0. A negative total shows (0, 0). "
// lot-b  " is matched to lot-b once trimmed. Counts for the lane's car park leave the display at
// (7, 9).
TEST_F(ParkingLotBarTest, SpaceNotificationsAreClampedAndStoredPerCarPark)
{
    Build();
    m_bar->OnUpdateAfterSwitchUser(); // gate-b1 of lot-b is current
    struct Row {
        const char* lot;
        int free, total;
        std::pair<int, int> shown;
    };
    const Row rows[] = {
        {kSecondLot, 30, 20, {20, 20}},
        {kSecondLot, -5, 10, {0, 10}},
        {kSecondLot, 4, -1, {0, 0}},
        {" lot-b  ", 7, 9, {7, 9}},
        {lwtest::kLaneLot, 3, 40, {7, 9}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.lot);
        Space(row.lot, row.free, row.total);
        EXPECT_EQ(Shown(), row.shown);
    }
    // The other car park's counts were stored and show once it is current.
    Selector()->setCurrentIndex(2);
    // Switching to gate-l shows the 3 of 40 stored for its car park, without a new notification.
    EXPECT_EQ(Shown(), std::make_pair(3, 40));
}

// Traced by row: division 0 shows both frames with all buttons enabled, 360 high. Division 1 with
// only the exit flag shows the entrance frame with disabled buttons, 196 high. Division 2 shows
// only the exit, enabled. With no flag, both frames show, all disabled, 360 high.
TEST_F(ParkingLotBarTest, ThePopUpIsArrangedByDivisionBarrierFlagsAndFaults)
{
    struct Row {
        const char* name;
        int division;
        bool entryBarrier, exitBarrier;
        bool entranceShown, exitShown;
        bool entranceEnabled, exitEnabled;
        int height;
    };
    const Row rows[] = {
        {"both lanes", 0, true, true, true, true, true, true, 360},
        {"division 1, exit flag only", 1, false, true, true, false, false, false, 196},
        {"division 2", 2, true, true, false, true, false, true, 196},
        {"no flag: as it was", 1, false, false, true, true, false, false, 360},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The division is set and the sites rebuilt for each row with its barrier flags. Only
        // gate-l gets rights and the second car park is removed, so gate-l is the one entry.
        TrackingConfig().SetScreenDivision(row.division);
        DetailSite::Reset();
        LaneSite::Reset(LaneSpec{3, row.entryBarrier}, LaneSpec{3, row.exitBarrier});
        for (int right : {20001, 20002})
            LaneSite::Users().resourceRights.insert({right, lwtest::kLaneGateway});
        CParkingMgr::Instance().Remove(kSecondLot);
        Build();
        m_bar->show();
        m_bar->OnUpdateAfterSwitchUser(); // gate-l alone
        ASSERT_EQ(m_reported, QStringList{QString::fromLatin1(lwtest::kLaneGateway)});
        // Emits the button's clicked signal through the meta-object, opening the pop-up as a click
        // would.
        QMetaObject::invokeMethod(ControlButton(), "SignalClicked");
        CGatewayControl* control = m_bar->GetGatewayControl();
        ASSERT_NE(control, nullptr);
        EXPECT_TRUE(control->isVisible());
        EXPECT_EQ(control->height(), row.height);
        auto shown = [control](const char* name) { return !control->findChild<QWidget*>(name)->isHidden(); };
        auto enabled = [control](const char* name) {
            return control->findChild<QPushButton*>(name)->isEnabled();
        };
        EXPECT_EQ(shown("m_pFrameEntrance"), row.entranceShown);
        EXPECT_EQ(shown("m_pFrameExit"), row.exitShown);
        for (const char* name : {"m_pBtnEntranceSwitchOn", "m_pBtnEntranceSwitchOff", "m_pBtnEntranceAlwaysOn"})
            EXPECT_EQ(enabled(name), row.entranceEnabled) << name;
        for (const char* name : {"m_pBtnExitSwitchOn", "m_pBtnExitSwitchOff", "m_pBtnExitAlwaysOn"})
            EXPECT_EQ(enabled(name), row.exitEnabled) << name;
        // Below the bar, centred on its button.
        const QWidget* button = ControlButton();
        // Expected position: the point at the bar's bottom edge, with x at the button's centre
        // less half the pop-up width, mapped to global. For example, a 100-wide button at x 700
        // and a 240-wide pop-up put the pop-up at bar x 630.
        EXPECT_EQ(control->pos(), m_bar->mapToGlobal(QPoint(button->x() + button->width() / 2 - control->width() / 2,
                                                            m_bar->height())));
        // The look is compared for division 0 only.
        if (row.division == 0)
            lwtest::ExpectLooksRight(control, QStringLiteral("GatewayControl"));
        // The pop-up is closed and the bar dropped before the next row rebuilds the sites.
        control->close();
        m_bar.reset();
    }
}

// ---- The barrier-control pop-up ---------------------------------------------

class GatewayControlTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(lwtest::LoadSkin());
        LaneSite::SetUp();
    }
    void SetUp() override
    {
        DetailSite::Reset();
        m_control = std::make_unique<CGatewayControl>();
        // Both sets of buttons are enabled here; each test picks its lanes through
        // LaneSite::Reset.
        m_control->EnableEntranceButtons(true);
        m_control->EnableExitButtons(true);
    }
    void TearDown() override
    {
        m_control.reset();
        lwtest::ProcessQtEvents();
        (void)details::WaitPulsesEnded(3000);
    }
    QPushButton* Button(const char* name) const { return m_control->findChild<QPushButton*>(name); }
    QLabel* Lock(bool entrance) const
    {
        return m_control->findChild<QLabel*>(entrance ? "m_pframeLockEn" : "m_pframeLockEx");
    }
    // Returns the barrier commands the console received for one direction, in arrival order. These
    // tests use 0 for the entry and 1 for the exit.
    static std::vector<int> Commands(int direction)
    {
        std::vector<int> out;
        for (const auto& r : DetailSite::Pes().Console().Requests("barrier_control"))
            if (r.direction == direction)
                out.push_back(r.command);
        return out;
    }

    std::unique_ptr<CGatewayControl> m_control;
    lwtest::CNotices m_notices;
};

// Locking sends 3 and shows the locking picture. Opening while held keeps the Unlock text but
// switches the picture and sends 1. Unlocking sends 2, so the commands read {3, 1, 2}.
TEST_F(GatewayControlTest, LockAndUnlockAtTheCameraRelay)
{
    LaneSite::Reset();
    QPushButton* lock = Button("m_pBtnEntranceAlwaysOn");
    lock->click();
    EXPECT_EQ(lock->text(), QStringLiteral("Unlock"));
    EXPECT_EQ(Picture(Lock(true)), SkinImage(":/ParkingLot/Images/ParkingLot/locking_no.png"));
    // Commands reach the console asynchronously, hence the waits on the counts before comparing.
    ASSERT_TRUE(lwtest::WaitUntil([] { return Commands(0).size() == 1; }));
    EXPECT_EQ(Commands(0), std::vector<int>{3});

    // Open while held open: the hold stays.
    Button("m_pBtnEntranceSwitchOn")->click();
    EXPECT_EQ(lock->text(), QStringLiteral("Unlock"));
    EXPECT_EQ(Picture(Lock(true)), SkinImage(":/ParkingLot/Images/ParkingLot/unlocking_no.png"));

    lock->click();
    EXPECT_EQ(lock->text(), QStringLiteral("Lock"));
    ASSERT_TRUE(lwtest::WaitUntil([] { return Commands(0).size() == 3; }));
    EXPECT_EQ(Commands(0), (std::vector<int>{3, 1, 2}));

    // The exit block acts on the exit lane, also shown alone.
    m_control->ShowExitOnly();
    Button("m_pBtnExitSwitchOff")->click();
    ASSERT_TRUE(lwtest::WaitUntil([] { return Commands(1).size() == 1; }));
    EXPECT_EQ(Commands(1), std::vector<int>{0});
    EXPECT_EQ(Picture(Lock(false)), SkinImage(":/ParkingLot/Images/ParkingLot/locking_no.png"));
    EXPECT_TRUE(m_notices.corner.isEmpty());
}

TEST_F(GatewayControlTest, AFailedCommandNamesItsButtonAndChangesNothing)
{
    // With LaneSpec{0}, the lanes have no barrier controller, so each command fails.
    LaneSite::Reset(LaneSpec{0}, LaneSpec{0}); // no barrier controller
    QPushButton* lock = Button("m_pBtnEntranceAlwaysOn");
    lock->click();
    // A failed lock leaves the text and picture as they were. It raises one notice naming the
    // operation, both in the corner and among the events.
    EXPECT_EQ(lock->text(), QStringLiteral("Lock"));
    EXPECT_EQ(Picture(Lock(true)), SkinImage(":/ParkingLot/Images/ParkingLot/unlocking_no.png"));
    EXPECT_EQ(m_notices.corner, QStringList{QStringLiteral("Lock Operate failed!")});
    EXPECT_TRUE(m_notices.events.contains(QStringLiteral("Lock Operate failed!")));
    Button("m_pBtnExitSwitchOff")->click();
    // The exit's close fails the same way, and its notice names Closed.
    EXPECT_EQ(m_notices.corner.last(), QStringLiteral("Closed Operate failed!"));
}

TEST_F(GatewayControlTest, ASerialBarrierPulsesItsRelay)
{
    // LaneSpec{1} lanes drive a serial relay.
    LaneSite::Reset(LaneSpec{1}, LaneSpec{1});
    Button("m_pBtnEntranceSwitchOn")->click();
    // Opening writes an on frame, then an off frame. Each read takes 9 bytes, the 8 characters
    // plus the trailing NUL, within 3 seconds.
    EXPECT_EQ(LaneSite::Relay().Read(9, 3s), std::string("O(001,1)") + std::string(1, '\0'));
    EXPECT_EQ(LaneSite::Relay().Read(9, 3s), std::string("O(001,0)") + std::string(1, '\0'));
    EXPECT_TRUE(m_notices.corner.isEmpty());
}

TEST_F(GatewayControlTest, AFaultMarksOnlyItsSide)
{
    const QString tip = QStringLiteral("Barrier control is unavailable. Modify the barrier parameters via Web Client.");
    // The arguments read as side, then state: (true, true) faults the entrance, whose lock shows
    // the exception picture and the unavailability tip. The exit keeps its plain picture and has
    // no tip.
    m_control->SetBarrierFault(true, true);
    EXPECT_EQ(Picture(Lock(true)), SkinImage(":/ParkingLot/Images/ParkingLot/locking_exception.png"));
    EXPECT_EQ(Lock(true)->toolTip(), tip);
    EXPECT_EQ(Picture(Lock(false)), SkinImage(":/ParkingLot/Images/ParkingLot/unlocking_no.png"));
    EXPECT_TRUE(Lock(false)->toolTip().isEmpty());
    // Setting and then clearing the exit's fault leaves the entrance's tip in place.
    m_control->SetBarrierFault(false, true);
    m_control->SetBarrierFault(false, false);
    EXPECT_TRUE(Lock(false)->toolTip().isEmpty());
    EXPECT_EQ(Lock(true)->toolTip(), tip);
}

// ---- The page ---------------------------------------------------------------

// Stands in for the picture servers: every URL answers at once with a
// picture of its own.
class CFakeDownloader : public CPLImageDownLoadControllor {
public:
    // Records the batch size and keeps every URL ever started. It replaces the served images with
    // one 8x8 PNG per URL, filled with a colour from the URL's hash, so different URLs usually
    // give different pictures. The finished signal is queued, so it arrives only after this
    // returns and the event loop runs.
    bool StartDownLoad(const std::list<std::string>& urls) override
    {
        log.push_back("start " + std::to_string(urls.size()));
        started.insert(started.end(), urls.begin(), urls.end());
        // Only the latest batch is served; an earlier batch's images are gone once a new one
        // starts.
        m_images.clear();
        for (const std::string& url : urls) {
            QImage image(8, 8, QImage::Format_RGB32);
            image.fill(QColor::fromRgb(static_cast<QRgb>(std::hash<std::string>()(url))));
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, "PNG");
            m_images[url] = std::make_shared<QByteArray>(bytes);
        }
        QMetaObject::invokeMethod(this, [this] { emit SignalDownLoadFinished(); }, Qt::QueuedConnection);
        return true;
    }
    // Unknown URLs fail. spBlock shares the byte array, so pData stays valid after the next batch
    // clears the map.
    bool GetImage(ImageData& image, const std::string& url) override
    {
        const auto it = m_images.find(url);
        if (it == m_images.end())
            return false;
        image.strUrl = url;
        image.pData = it->second->constData();
        image.nDataLen = static_cast<std::uint32_t>(it->second->size());
        image.spBlock = it->second;
        return true;
    }
    // Stop is only logged, so tests can check that it came before a new start.
    void StopDownLoad() override { log.push_back("stop"); }

    // log interleaves "start <n>" and "stop" in call order; started collects URLs over all
    // batches.
    std::vector<std::string> log;
    std::vector<std::string> started;

private:
    std::map<std::string, std::shared_ptr<QByteArray>> m_images;
};

// Seconds before now of the index-th newest of <count> passages of today: a
// minute apart, closer together early in the day, so that none falls before
// local midnight (the page asks for midnight to now). In the first seconds
// of a day it waits until <count> of them fit, in the last half minute until
// the next day, so that the page's question is not asked of the next one.
std::int64_t TodayAgo(int index, int count = 1)
{
    // Worked example: at noon, sinceMidnight is 43200, so the step is min(60, 43199 / 20) = 60 and
    // index 19 lies 1200 s back. At 101 s past midnight with 20 passages, the step is 5 and index
    // 19 lies 100 s back, still after midnight.
    const auto sinceMidnight = [] { return QTime::currentTime().msecsSinceStartOfDay() / 1000; };
    // The wait is bounded at count + 40 seconds. Past that the loop gives up, and a step of 0 then
    // puts every passage at now.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(count + 40);
    while ((sinceMidnight() <= count || sinceMidnight() > 24 * 3600 - 30)
           && std::chrono::steady_clock::now() < deadline)
        QTest::qSleep(200);
    const std::int64_t step = std::min<std::int64_t>(60, (sinceMidnight() - 1) / count);
    return step * (index + 1);
}

sitesim::SitePassageRecord TodayRecord(const std::string& id, int direction, std::int64_t ago,
                                       const std::string& vehicleUrl)
{
    // Plate and owner are derived from the id. An empty vehicle URL also leaves the plate URL
    // empty, and only exits carry a charge of 7.50.
    sitesim::SitePassageRecord record;
    record.id = id;
    record.plate = "P " + id;
    record.ownerName = "Owner " + id;
    record.passageType = direction;
    record.vehicleImageUrl = vehicleUrl;
    record.plateImageUrl = vehicleUrl.empty() ? "" : vehicleUrl + "-plate";
    // passTime is ago seconds before now, in epoch seconds.
    record.passTime = std::time(nullptr) - ago;
    record.parkingLot = lwtest::kLaneLot;
    record.gatewayId = lwtest::kLaneGateway;
    record.passageId = direction == 0 ? lwtest::kEntryLane : lwtest::kExitLane;
    record.charge = direction == 1 ? "7.50" : "0.00";
    return record;
}

class VehicleTrackingPageTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(lwtest::LoadSkin());
        LaneSite::SetUp();
    }
    void SetUp() override
    {
        DetailSite::Reset();
        TrackingConfig().SetScreenDivision(0);
        LaneSite::Reset();
        // The original site is saved here so TearDown can restore it after tests replace the
        // passage records.
        m_original = DetailSite::Central().Site().Index()->Site();
        DetailSite::Central().ClearRequests();
    }
    void TearDown() override
    {
        // m_page is a QPointer. After a test has deleted the page, it is null here and the delete
        // does nothing.
        delete m_page.data();
        lwtest::ProcessQtEvents();
        (void)details::WaitPulsesEnded(3000);
        DetailSite::Central().Site().Replace(m_original);
        DetailSite::Central().ClearFaults();
        CorvelGUIToolkit::CModalScript::Reset();
    }

    void SetRecords(std::vector<sitesim::SitePassageRecord> records)
    {
        // Only the passage records change; the rest of the original site stays.
        sitesim::SiteDescription site = m_original;
        site.passageRecords = std::move(records);
        DetailSite::Central().Site().Replace(site);
    }
    void Build()
    {
        m_page = new CVehicleMonitoringWidget;
        m_downloader = new CFakeDownloader;
        // The fake downloader is installed before the first show, so downloads after the day's
        // query go through it.
        m_page->SetImageDownloader(m_downloader);
        m_page->resize(1500, 800);
    }
    void ShowAndWait()
    {
        m_page->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_page.data()));
        // After the query ends, events are processed once more, so the queued reply handling and
        // the downloader's queued signal can run.
        ASSERT_TRUE(lwtest::WaitUntil([this] { return !m_page->IsQueryPending(); }));
        lwtest::ProcessQtEvents();
    }
    // The passage types of the day's queries the central server received.
    static std::vector<int> QueriedTypes()
    {
        std::vector<int> out;
        for (const sitesim::RecordedRequest& r : DetailSite::Central().Requests()) {
            // Other methods, and requests without a parsed message, are skipped.
            if (r.method != "GetVehicleRecordsByPage" || !r.message)
                continue;
            const auto& request = static_cast<const QUILLON_VUZI_INTERFACE::GetVehicleRecordsByPageReq&>(*r.message);
            out.push_back(request.vehicle_record().passage_type());
            EXPECT_EQ(request.page(), 1);
            EXPECT_EQ(request.page_size(), 20);
            // From local midnight to now, of the current gateway's car park.
            const qint64 midnight = QDateTime(QDate::currentDate(), QTime(0, 0)).toSecsSinceEpoch();
            const qint64 now = QDateTime::currentSecsSinceEpoch();
            EXPECT_TRUE(request.vehicle_record().start_time() == midnight ||
                        request.vehicle_record().start_time() == midnight + 86400) // past midnight meanwhile
                << request.vehicle_record().start_time() - midnight;
            // The end time must lie within 5 s of the moment this check runs.
            EXPECT_LE(std::abs(request.vehicle_record().end_time() - now), 5);
            EXPECT_EQ(request.vehicle_record().parking_lot_id_size(), 1);
            if (request.vehicle_record().parking_lot_id_size() > 0)
                EXPECT_EQ(request.vehicle_record().parking_lot_id(0), lwtest::kLaneLot);
        }
        return out;
    }
    std::vector<std::string> StripIds() const
    {
        // Collected in strip order, which the tests compare with the reply's order.
        std::vector<std::string> ids;
        for (const DetailVehicleInfoStruct& record : m_page->GetBrowse()->GetVehicleInfos())
            ids.push_back(record.strGuid);
        return ids;
    }
    const DetailVehicleInfoStruct* StripRecord(const std::string& id) const
    {
        // Returns a pointer into the strip's current list; it stays usable only until the strip
        // changes.
        for (const DetailVehicleInfoStruct& record : m_page->GetBrowse()->GetVehicleInfos())
            if (record.strGuid == id)
                return &record;
        return nullptr;
    }

    sitesim::SiteDescription m_original;
    QPointer<CVehicleMonitoringWidget> m_page;
    CFakeDownloader* m_downloader = nullptr;
    lwtest::CNotices m_notices;
};

TEST_F(VehicleTrackingPageTest, TheFirstShowLaysOutByDivisionAndQueriesItsDirection)
{
    struct Row {
        int division;
        bool entryShown, exitShown;
        int sideMargin;
        int passageType;
    };
    // Division 0 shows both lanes with side margins of 10 and asks for passage type -1. Division 1
    // shows only the entry, with margins of 242 and type 0. Division 2 shows only the exit, with
    // margins of 242 and type 1.
    for (const Row& row : {Row{0, true, true, 10, -1}, Row{1, true, false, 242, 0}, Row{2, false, true, 242, 1}}) {
        SCOPED_TRACE(row.division);
        DetailSite::Central().ClearRequests();
        TrackingConfig().SetScreenDivision(row.division);
        Build();
        ShowAndWait();
        EXPECT_EQ(!m_page->GetEntranceLane()->isHidden(), row.entryShown);
        EXPECT_EQ(!m_page->GetExitLane()->isHidden(), row.exitShown);
        const auto* top = m_page->findChild<QGridLayout*>(QStringLiteral("m_pGLayoutFrameTop"));
        EXPECT_EQ(top->contentsMargins().left(), row.sideMargin);
        EXPECT_EQ(top->contentsMargins().right(), row.sideMargin);
        EXPECT_EQ(QueriedTypes(), std::vector<int>{row.passageType});
        if (row.division == 0) {
            // The two picture areas equally wide, the exit keeping its charging column.
            const QWidget* info = m_page->GetExitLane()->findChild<QFrame*>(QStringLiteral("m_pFrameInfo"));
            ASSERT_NE(info, nullptr);
            // Within 12 px, the entrance lane is as wide as the exit lane less its info column.
            EXPECT_NEAR(m_page->GetEntranceLane()->width(), m_page->GetExitLane()->width() - info->width(), 12);
        }

        // A second show without a change of the setting asks nothing.
        m_page->hide();
        m_page->show();
        lwtest::ProcessQtEvents(50);
        EXPECT_EQ(QueriedTypes().size(), 1u);
        // The QPointer becomes null, so TearDown's delete does nothing, and the next row builds a
        // new page.
        delete m_page.data();
    }
}

TEST_F(VehicleTrackingPageTest, TodaysPassagesFillTheStripInTheReplysOrderWithTheirPictures)
{
    std::vector<sitesim::SitePassageRecord> records;
    // Twenty passages, with even indexes as entries and odd ones as exits, and t0 the newest. t3
    // shares a URL and t7 has none.
    for (int i = 0; i < 20; ++i)
        records.push_back(TodayRecord("t" + std::to_string(i), i % 2, TodayAgo(i, 20),
                                      i == 3 ? "http://pic/shared" : i == 7 ? "" : "http://pic/" + std::to_string(i)));
    // One URL twice: its picture goes to the record nearer the front only.
    records[9].vehicleImageUrl = "http://pic/shared";
    // 26 hours ago lies before local midnight, outside the queried range, so it is not expected in
    // the strip.
    records.push_back(TodayRecord("yesterday", 0, 26 * 3600, "http://pic/old"));
    SetRecords(records);
    Build();
    ShowAndWait();
    ASSERT_TRUE(lwtest::WaitUntil([this] { return !m_downloader->started.empty(); }));
    lwtest::ProcessQtEvents(20);

    std::vector<std::string> expected;
    for (int i = 0; i < 20; ++i)
        expected.push_back("t" + std::to_string(i));
    // The strip holds exactly today's 20, in the reply's order t0 to t19.
    ASSERT_EQ(m_page->GetBrowse()->GetVehicleInfos().size(), 20) << "the strip";
    EXPECT_EQ(StripIds(), expected);
    // t1 is an exit, carrying the charge plus the gateway, car park and camera taken from the lane
    // site.
    const DetailVehicleInfoStruct* exit = StripRecord("t1");
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(exit->nDirection, 1);
    EXPECT_EQ(exit->strChargeAmount, "7.50");
    EXPECT_EQ(exit->strGatewayName, "Gate L");
    EXPECT_EQ(exit->strParkingLotName, "Lane park");
    EXPECT_EQ(exit->nCameraId, 7);

    // Each URL once, none empty; the shared picture only on the front record.
    std::vector<std::string> urls = m_downloader->started;
    // The shared URL is downloaded once and the empty one never. The page maps the shared URL to
    // t3, the record nearer the front than t9.
    EXPECT_EQ(std::count(urls.begin(), urls.end(), "http://pic/shared"), 1);
    EXPECT_EQ(std::count(urls.begin(), urls.end(), ""), 0);
    EXPECT_EQ(m_page->GetPicUrls().at("http://pic/shared").strGuid, "t3");
    ASSERT_TRUE(lwtest::WaitUntil([this] {
        const DetailVehicleInfoStruct* newest = StripRecord("t0");
        return newest && !newest->pixVehicle.isNull();
    }));
    // t3 gets the picture, while t9, which shares the URL, and t7, which has none, stay blank.
    // t0's plate picture comes from its derived -plate URL.
    EXPECT_FALSE(StripRecord("t3")->pixVehicle.isNull());
    EXPECT_TRUE(StripRecord("t9")->pixVehicle.isNull());
    EXPECT_TRUE(StripRecord("t7")->pixVehicle.isNull());
    EXPECT_FALSE(StripRecord("t0")->pixPlate.isNull());
    lwtest::SaveScreenshot(m_page.data(), QStringLiteral("VehicleTracking_TwoLanes"));
    lwtest::ExpectLooksRight(m_page.data(), QStringLiteral("VehicleTracking"));
}

// A live passage that comes while the day's passages are asked for is in
// their answer too; one that comes after the answer may be as well.
TEST_F(VehicleTrackingPageTest, EachPassageOnceWhenLiveAndTheDaysPassagesOverlap)
{
    SetRecords({TodayRecord("exit", 1, TodayAgo(0, 2), "http://pic/exit"),
                TodayRecord("entry", 0, TodayAgo(1, 2), "http://pic/entry")});
    const auto live = [](const std::string& id, int direction) {
        DetailVehicleInfoStruct info;
        info.strGuid = id;
        info.strLicensePlate = "P " + id;
        info.nDirection = direction;
        return info;
    };
    // The closed hold keeps the central server's answer back until Open, so live passages can be
    // added while the query is pending.
    const auto hold = std::make_shared<sitesim::CAnswerHold>();
    sitesim::Fault held;
    held.hold = hold;
    DetailSite::Central().SetFault("GetVehicleRecordsByPage", held);
    hold->Close();
    Build();
    m_page->show();
    // Waits for the request to be held before adding live passages.
    ASSERT_TRUE(lwtest::WaitUntil([&] { return hold->Held() == 1; }));
    m_page->GetBrowse()->OnAddVehicleInfo(live("exit", 1));
    m_page->GetBrowse()->OnAddVehicleInfo(live("later", 0));
    hold->Open();
    ASSERT_TRUE(lwtest::WaitUntil([this] { return !m_page->IsQueryPending(); }));
    lwtest::ProcessQtEvents();
    // The live "later" comes first, then the answer's records. "exit", which came both live and in
    // the answer, appears once.
    EXPECT_EQ(StripIds(), (std::vector<std::string>{"later", "exit", "entry"}));

    // The lane's own copy of a passage the answer already brought.
    m_page->GetBrowse()->OnAddVehicleInfo(live("entry", 0));
    // The lane's later copy of "entry" adds nothing.
    EXPECT_EQ(StripIds(), (std::vector<std::string>{"later", "exit", "entry"}));
    std::vector<std::string> cards;
    // Cards without a record id are skipped, so only filled cards are compared.
    for (CVehicle* card : m_page->GetBrowse()->GetCards())
        if (!card->GetRecordId().empty())
            cards.push_back(card->GetRecordId());
    EXPECT_EQ(cards, (std::vector<std::string>{"later", "exit", "entry"}));
}

TEST_F(VehicleTrackingPageTest, AGatewayChangeStopsTheDownloadAndTheSameGatewayDoesNothing)
{
    SetRecords({TodayRecord("g1", 0, TodayAgo(0), "http://pic/g1")});
    Build();
    ShowAndWait();
    // The first switch to the shown gateway is waited for, and the query count after it is the
    // baseline.
    m_page->OnGateWayChanged(QString::fromLatin1(lwtest::kLaneGateway));
    ASSERT_TRUE(lwtest::WaitUntil([this] { return !m_page->IsQueryPending(); }));
    const std::size_t queries = QueriedTypes().size();
    m_downloader->log.clear();

    // The same gateway again neither stops a download nor sends a query.
    m_page->OnGateWayChanged(QString::fromLatin1(lwtest::kLaneGateway));
    lwtest::ProcessQtEvents(20);
    EXPECT_TRUE(m_downloader->log.empty());
    EXPECT_EQ(QueriedTypes().size(), queries);

    // A different gateway stops the running download before anything else and hands its id to the
    // exit lane.
    m_page->OnGateWayChanged(QStringLiteral("gate-elsewhere"));
    ASSERT_FALSE(m_downloader->log.empty());
    EXPECT_EQ(m_downloader->log.front(), "stop");
    EXPECT_EQ(m_page->GetExitLane()->GetGateWay(), "gate-elsewhere");
    ASSERT_TRUE(lwtest::WaitUntil([this] { return !m_page->IsQueryPending(); }));
    EXPECT_TRUE(StripIds().empty()) << "no passage of that gateway";
}

TEST_F(VehicleTrackingPageTest, AnUnreachableCentralServerLeavesLanesAndStripEmptyWithoutAMessage)
{
    SetRecords({TodayRecord("u1", 0, TodayAgo(0), "http://pic/u1")});
    sitesim::Fault drop;
    // Every day's query has its connection dropped.
    drop.kind = sitesim::Fault::Kind::DropConnection;
    DetailSite::Central().SetFault("GetVehicleRecordsByPage", drop);
    Build();
    ShowAndWait();
    // Nothing is shown, nothing downloaded and no notice raised.
    EXPECT_TRUE(StripIds().empty());
    EXPECT_TRUE(m_downloader->started.empty());
    EXPECT_TRUE(m_notices.corner.isEmpty());
    EXPECT_TRUE(m_notices.events.isEmpty());
}

TEST_F(VehicleTrackingPageTest, AReplyForAGatewayNoLongerShownIsDropped)
{
    SetRecords({TodayRecord("late", 0, TodayAgo(0), "http://pic/late")});
    sitesim::Fault slow;
    // A 300 ms delay keeps the query pending right after the show.
    slow.delay = 300ms;
    DetailSite::Central().SetFault("GetVehicleRecordsByPage", slow);
    Build();
    m_page->show();
    ASSERT_TRUE(m_page->IsQueryPending());
    // Cleared while the query is pending, so the late reply must not fill the strip.
    m_page->OnClearData();
    ASSERT_TRUE(lwtest::WaitUntil([this] { return !m_page->IsQueryPending(); }));
    lwtest::ProcessQtEvents(20);
    EXPECT_TRUE(StripIds().empty());
}

} // namespace
