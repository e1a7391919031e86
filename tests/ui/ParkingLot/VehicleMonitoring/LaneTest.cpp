// One lane at a time, fed as the parking-data relay feeds it: which passages
// it takes, the barrier by kind (camera relay at the site, serial relay on a
// pseudo-terminal, GPIO in a record file), the pass type and fee at the
// site, Pass and its right, manual snapshots, the LED screens and the keys.
#include "LaneSite.h"

#include "FakeUserManager.h"

#include "controller/Public/ParkingDataNotifyController.h"
#include "controller/Public/PublicClientController.h"
#include "logical/ParkingLot/CarParkingTask.h"
#include "logical/ParkingLot/Ramp/RampPulse.h"
#include "logical/ParkingLot/TaskData.h"
#include "logical/PhysicalResource/Server/PESServerManager.h"
#include "logical/System/KeyboardConfig.h"
#include "logical/System/SystemConfig.h"
#include "logical/System/SystemManager.h"
#include "ui/ParkingLot/Public/DetailVehicleInfo/LicensePlate.h"
#include "ui/ParkingLot/Public/DetailVehicleInfo/VehiclePass.h"
#include "ui/ParkingLot/VehicleMonitoring/ExitWidget.h"
#include "ui/ParkingLot/VehicleMonitoring/GuiTools/ChargingWidget.h"
#include "ui/ParkingLot/VehicleMonitoring/GuiTools/EntranceInfoWidget.h"
#include "ui/ParkingLot/VehicleMonitoring/VehicleBrowse.h"

#include <CorvelGUIToolkit/FilterLineEdit.h>
#include <CorvelGUIToolkit/ModalScript.h>
#include <TestSupport/EventLoops.h>
#include <TestSupport/Look.h>
#include <TestSupport/Screenshot.h>
#include <TestSupport/Skin.h>
#include <sitesim/pes/ConsoleRequests.h>
#include <sitesim/pes/ParkEventServer.h>

#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using namespace ParkingLot;
using namespace std::chrono_literals;
using lwtest::DetailSite;
using lwtest::LaneSite;
using lwtest::LaneSpec;
using Request = sitesim::CConsoleRequests::Request;

// LED interval for the screen tests, short enough for a queue of texts and the idle text after it
// to arrive within the tests' waits; Build otherwise uses 60000.
constexpr int kShortLedMs = 150;

// The serial relay command as the tests expect it on COM 21: "O(00", the relay number, a comma, 1
// to switch on or 0 to switch off, ")" and a zero byte. With a one-digit relay number this is 9
// bytes, the length every Read(9, ...) takes.
std::string Command(int relay, bool on)
{
    return std::string("O(00") + std::to_string(relay) + "," + (on ? "1" : "0") + ")" + std::string(1, '\0');
}

// The requests of one kind recorded by the simulated park event server's console.
std::vector<Request> Requests(const char* kind)
{
    return DetailSite::Pes().Console().Requests(kind);
}

// Waits until the park event server has everything the GUI thread sent so
// far: the link sends without waiting, in order, so a query sent now
// arrives after all of it.
void Fence()
{
    // Any new space query will do: the wait ends once the server's count of them exceeds `before`.
    const std::size_t before = Requests("space_count_query").size();
    QueryParkingSpaceData query;
    query.strParkingLotId = lwtest::kLaneLot;
    TaskReturnData out;
    ASSERT_TRUE(CCarParkingTask::Instance().Execute(out, query));
    ASSERT_TRUE(lwtest::WaitUntil([before] { return Requests("space_count_query").size() > before; }));
}

// The vehicle updates that reported a pass type (not the fee).
std::vector<int> PassTypes()
{
    std::vector<int> types;
    for (const Request& r : Requests("vehicle_update"))
        if (r.passType > 0)
            types.push_back(r.passType);
    return types;
}

// The vehicle updates that carry a charge but no pass type, that is the fee reports; their charge
// text is the fee with two decimals.
std::vector<std::string> FeeReports()
{
    std::vector<std::string> fees;
    for (const Request& r : Requests("vehicle_update"))
        if (r.passType <= 0 && !r.charge.empty())
            fees.push_back(r.charge);
    return fees;
}

tessel::CSystemConfig& Config()
{
    return *CSystemManager::Instance().GetSystemConfig();
}

// The keyboard table as it was, back at the end of the test.
class CKeyTable {
public:
    // Saves key types 4 to 31 on construction and writes them back on destruction, so a test can
    // change keys freely while the object lives.
    CKeyTable()
    {
        for (int type = kFirst; type < kCount; ++type)
            m_operations[type] = Keys().GetKeyOperation(type);
    }
    ~CKeyTable()
    {
        for (int type = kFirst; type < kCount; ++type)
            Keys().SetKeyOperation(type, m_operations[type]);
    }
    // No key passes either lane (the default table has keys for both).
    void ClearPassKeys()
    {
        // Operations 29 and 30 are the pass operations the tests bind to F2 for the entry and F3
        // for the exit; any key bound to either is set to 0.
        for (int type = kFirst; type < kCount; ++type)
            if (Keys().GetKeyOperation(type) == 29 || Keys().GetKeyOperation(type) == 30)
                Keys().SetKeyOperation(type, 0);
    }

private:
    static constexpr int kFirst = 4; // 0 to 3 are fixed
    static constexpr int kCount = 32;
    static tessel::CKeyboardConfig& Keys() { return *CSystemManager::Instance().GetKeyboardConfig(); }
    // Zero-initialised; indices below kFirst are never read or written.
    int m_operations[kCount] = {};
};

class LaneTest : public ::testing::Test {
protected:
    // LaneSite::SetUp returns at once after its first call in the process.
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(lwtest::LoadSkin());
        LaneSite::SetUp();
    }

    // Each test starts with the screen undivided and both pass hot keys off; the lanes and car
    // park come from Build, which every test must call before using a lane.
    void SetUp() override
    {
        DetailSite::Reset();
        Config().SetScreenDivision(0);
        Config().SetEnableEnterKey(false);
        Config().SetEnableExitKey(false);
    }

    // The widgets go first, then pending Qt events and barrier pulses are finished so none of them
    // reaches the next test; no modal script may be left pending.
    void TearDown() override
    {
        m_entry.reset();
        m_exit.reset();
        m_strip.reset();
        lwtest::ProcessQtEvents();
        (void)details::WaitPulsesEnded(3000);
        EXPECT_EQ(CorvelGUIToolkit::CModalScript::PendingCount(), 0);
        CorvelGUIToolkit::CModalScript::Reset();
    }

    // Both lanes and the strip as the page builds and wires them, on the
    // test gateway.
    void Build(const LaneSpec& entry = LaneSpec(), const LaneSpec& exit = LaneSpec(), int ledMs = 60000)
    {
        // Rebuilds the car park first, so the lanes below find gate-l with the requested barriers
        // when SetGateWay runs.
        LaneSite::Reset(entry, exit);
        m_strip = std::make_unique<CVehicleBrowse>();
        // 72 + 3 * 154 + 10 = 544 pixels wide by 164 high.
        m_strip->resize(72 + 3 * 154 + 10, 164);
        for (const bool isExit : {false, true}) {
            auto lane = std::make_unique<CExitWidget>();
            lane->setObjectName(isExit ? QStringLiteral("m_pWidgetExit") : QStringLiteral("m_pWidgetEntrance"));
            lane->InitLaneKind();
            lane->SetLEDInterval(ledMs);
            QObject::connect(lane.get(), &CExitWidget::SignalDetailVehicleInfo, m_strip.get(),
                             &CVehicleBrowse::OnAddVehicleInfo);
            QObject::connect(lane.get(), &CExitWidget::SignalUpdateDetailVehicleInfo, m_strip.get(),
                             &CVehicleBrowse::OnUpdateVehicleInfo);
            // Records, per lane, the id of each passage that lane sends to the strip; tests read
            // m_entrySent and m_exitSent to see which lane took a passage.
            QObject::connect(lane.get(), &CExitWidget::SignalDetailVehicleInfo, lane.get(),
                             [this, isExit](const DetailVehicleInfoStruct& info) {
                                 (isExit ? m_exitSent : m_entrySent).push_back(info.strGuid);
                             });
            lane->resize(699, 483);
            lane->SetGateWay(lwtest::kLaneGateway);
            (isExit ? m_exit : m_entry) = std::move(lane);
        }
        // Lets queued signals settle before the idle frames are read away, so a test's first
        // NextLedText sees the test's own text.
        lwtest::ProcessQtEvents();
        // The idle texts of SetGateWay.
        (void)LaneSite::NextLedText(LaneSite::EntryLed(), 500ms);
        (void)LaneSite::NextLedText(LaneSite::ExitLed(), 500ms);
    }

    static void Deliver(const PlateInfo& info)
    {
        // Emits the relay's signal directly, as if the park event server had pushed the passage;
        // both lanes receive it and each decides whether to take it.
        emit CParkingDataNotifyController::Instance()->SignalLicensePlateData(info);
    }
    static void DeliverSnapshot(const PlateManualSnapInfo& info)
    {
        emit CParkingDataNotifyController::Instance()->SignalManualSnapResult(info);
    }

    CExitWidget& Lane(int direction) { return direction == 0 ? *m_entry : *m_exit; }
    static QPushButton* Button(CExitWidget& lane, const char* name)
    {
        return lane.findChild<QPushButton*>(QString::fromLatin1(name));
    }
    // Finds the strip's record for a passage id, or null when the strip has none.
    const DetailVehicleInfoStruct* StripRecord(const std::string& id) const
    {
        for (const DetailVehicleInfoStruct& record : m_strip->GetVehicleInfos())
            if (record.strGuid == id)
                return &record;
        return nullptr;
    }

    std::unique_ptr<CExitWidget> m_entry, m_exit;
    std::unique_ptr<CVehicleBrowse> m_strip;
    std::vector<std::string> m_entrySent, m_exitSent;
    // Notices raised during the test, split into the corner and events lists that the tests check.
    lwtest::CNotices m_notices;
};

// ---- Which passages a lane takes --------------------------------------------

TEST_F(LaneTest, APassageTheLaneDoesNotServeChangesNothing)
{
    // Each row changes a fresh passage in one way that should keep both lanes out of it; division
    // is the screen division set for that row.
    struct Row {
        const char* name;
        int direction; // the lane
        std::function<void(PlateInfo&)> change;
        int division;
    };
    const Row rows[] = {
        {"another gateway", 0, [](PlateInfo& p) { p.struPlateBaseInfo.strEntranceGUID = "gate-x"; }, 0},
        {"another gateway (exit)", 1, [](PlateInfo& p) { p.struPlateBaseInfo.strEntranceGUID = "gate-x"; }, 0},
        {"the other direction", 0, [](PlateInfo& p) { p.struPlateBaseInfo.nDirection = 1; }, 0},
        {"a non-zero ignore flag", 0, [](PlateInfo& p) { p.struPlateBaseInfo.nSkipFlag = 1; }, 0},
        {"a non-zero ignore flag (exit)", 1, [](PlateInfo& p) { p.struPlateBaseInfo.nSkipFlag = 2; }, 0},
        {"screen division 1 at the exit", 1, [](PlateInfo&) {}, 1},
        {"screen division 2 at the entry", 0, [](PlateInfo&) {}, 2},
    };
    // Serial relays on both lanes, so any barrier opening would show up on the relay terminal.
    Build(LaneSpec{1}, LaneSpec{1});
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Config().SetScreenDivision(row.division);
        // Release type 1 on a free passage: taken, it would open the barrier at once.
        PlateInfo passage = LaneSite::Passage("F-1", "FILTER 1", row.direction, 1);
        row.change(passage);
        Deliver(passage);
        lwtest::ProcessQtEvents();
        // Neither lane may hold the passage, show its picture or enable Pass, and nothing may
        // reach the strip, the relay or the server.
        for (const int lane : {0, 1}) {
            EXPECT_TRUE(Lane(lane).GetLicensePlateData().struPlateBaseInfo.strGuid.empty());
            EXPECT_TRUE(Lane(lane).GetVehiclePass()->GetVehiclePassData().pixPicture.isNull());
            EXPECT_FALSE(Button(Lane(lane), "m_pBtnPass")->isEnabled());
        }
        EXPECT_TRUE(m_entrySent.empty() && m_exitSent.empty());
        EXPECT_TRUE(m_strip->GetVehicleInfos().isEmpty());
        EXPECT_EQ(LaneSite::Relay().ReadAvailable(50ms), "");
        // An empty vehicle_update list means something only after the fence.
        Fence();
        EXPECT_TRUE(Requests("vehicle_update").empty());
    }

    // A lane without a gateway takes nothing either.
    Config().SetScreenDivision(0);
    m_entry->Clear();
    Deliver(LaneSite::Passage("F-2", "FILTER 2", 0, 1));
    EXPECT_TRUE(m_entrySent.empty());
}

// ---- Entry passages and the barrier -------------------------------------------

TEST_F(LaneTest, AnEntryReleasedOnArrivalOpensItsBarrierByKind)
{
    struct Row {
        const char* name;
        int barrier;
        bool passTypeReported;
    };
    // barrier is the entry lane's barrierType; only the serial relay and GPIO kinds report the
    // pass type to the server, while the camera relay asks the server to open instead.
    for (const Row& row : {Row{"camera relay", 3, false}, Row{"serial relay", 1, true}, Row{"GPIO", 2, true}}) {
        SCOPED_TRACE(row.name);
        Build(LaneSpec{row.barrier});
        // Build does not empty the sent list, so each row clears it.
        m_entrySent.clear();
        Deliver(LaneSite::Passage("IN-1", "ENTER 1", 0, 1));
        switch (row.barrier) {
        case 3: {
            // The camera relay opens through a barrier_control request to the server, for the
            // entry at direction 0.
            ASSERT_TRUE(lwtest::WaitUntil([] { return !Requests("barrier_control").empty(); }));
            const Request open = Requests("barrier_control").front();
            EXPECT_EQ(open.command, 1) << "open";
            EXPECT_EQ(open.gatewayId, lwtest::kLaneGateway);
            EXPECT_EQ(open.direction, 0);
            break;
        }
        case 1:
            // Relay 1 is switched on and then off again, with one 9-byte command each.
            EXPECT_EQ(LaneSite::Relay().Read(9, 3s), Command(1, true));
            EXPECT_EQ(LaneSite::Relay().Read(9, 3s), Command(1, false));
            break;
        default:
            ASSERT_TRUE(details::WaitPulsesEnded(3000));
            EXPECT_EQ(LaneSite::GpioChanges(), "0 2 1\n0 2 0\n");
            break;
        }
        // Release type 1 marks the passage as released, shown as "Release" in the strip.
        EXPECT_EQ(m_entry->GetReleaseType(), 1);
        Fence();
        EXPECT_EQ(PassTypes(), row.passTypeReported ? std::vector<int>{1} : std::vector<int>{});
        ASSERT_EQ(m_entrySent, std::vector<std::string>{"IN-1"});
        ASSERT_NE(StripRecord("IN-1"), nullptr);
        EXPECT_EQ(StripRecord("IN-1")->qstrReleaseType, QStringLiteral("Release"));
        EXPECT_TRUE(Button(*m_entry, "m_pBtnPass")->isEnabled());
        EXPECT_FALSE(m_entry->GetVehiclePass()->GetVehiclePassData().pixPicture.isNull());
        EXPECT_EQ(m_entry->GetLicensePlate()->GetPlateInfo().qstrPlate, QStringLiteral("ENTER 1"));
    }
}

TEST_F(LaneTest, AFailedOpeningOrARefusedPassTypeLeavesThePassageNotReleased)
{
    // No barrier controller: the command fails, told in the event list only.
    Build(LaneSpec{0});
    Deliver(LaneSite::Passage("NB-1", "NOBAR 1", 0, 1));
    EXPECT_TRUE(m_notices.events.contains(QStringLiteral("SwitchOn Operate failed!")));
    EXPECT_FALSE(m_notices.corner.contains(QStringLiteral("SwitchOn Operate failed!")));
    EXPECT_EQ(m_entry->GetReleaseType(), 0);
    ASSERT_NE(StripRecord("NB-1"), nullptr);
    EXPECT_EQ(StripRecord("NB-1")->qstrReleaseType, QStringLiteral("Not Release"));

    // The pass type cannot be reported (the park event server is gone; a
    // refusal comes too late for the link, which sends without waiting): the
    // barrier stays open, not released.
    Build(LaneSpec{1});
    // Logging out of every park event server makes the pass type report fail after the relay has
    // already opened.
    CPESServerManager::Instance().LogoutAll();
    Deliver(LaneSite::Passage("RF-1", "REFUSE 1", 0, 1));
    // Only the opening is read; the closing command left on the terminal is drained by the next
    // Reset.
    EXPECT_EQ(LaneSite::Relay().Read(9, 3s), Command(1, true));
    EXPECT_TRUE(m_notices.corner.contains(QStringLiteral("UpdatePassType failed!")));
    EXPECT_TRUE(m_notices.events.contains(QStringLiteral("UpdatePassType failed!")));
    EXPECT_EQ(m_entry->GetReleaseType(), 0);
    EXPECT_EQ(StripRecord("RF-1")->qstrReleaseType, QStringLiteral("Not Release"));
}

TEST_F(LaneTest, TheEntryLaneAloneShowsItsOwnerAndEntry)
{
    Build(LaneSpec{1});
    // In single-lane mode the info and pass-line frames show, the operation frame hides, and the
    // adjust frame loses its bottom margin.
    m_entry->SetSingleLane(true);
    EXPECT_TRUE(m_entry->IsSingleLane());
    m_entry->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_entry.get()));
    EXPECT_TRUE(m_entry->findChild<QFrame*>(QStringLiteral("m_pFrameInfo"))->isVisible());
    EXPECT_TRUE(m_entry->findChild<QFrame*>(QStringLiteral("m_pFramePassLine"))->isVisible());
    EXPECT_FALSE(m_entry->findChild<QFrame*>(QStringLiteral("m_pFrameOperation"))->isVisible());
    EXPECT_EQ(m_entry->findChild<QFrame*>(QStringLiteral("m_pFrameAdjust"))->layout()->contentsMargins(),
              QMargins(10, 10, 10, 0));

    Deliver(LaneSite::Passage("SL-1", "SINGLE 1", 0));
    CEntranceInfoWidget* panel = m_entry->GetEntranceInfoWidget();
    const auto text = [panel](const char* name) { return panel->findChild<QLabel*>(QString::fromLatin1(name))->text(); };
    // The labels come from the passage: name, phone and department from its three extra texts, and
    // the lot and gateway names from LaneSite's car park.
    EXPECT_EQ(text("m_pLabelName"), QStringLiteral("Owner SL-1"));
    EXPECT_EQ(text("m_pLabelPhone"), QStringLiteral("555-0100"));
    EXPECT_EQ(text("m_pLabelGender"), QStringLiteral("Female"));
    EXPECT_EQ(text("m_pLabelDepartment"), QStringLiteral("Logistics"));
    EXPECT_EQ(text("m_pLabelParkingLot"), QStringLiteral("Lane park"));
    EXPECT_EQ(text("m_pLabelGateWayName"), QStringLiteral("Gate L"));
    EXPECT_EQ(text("m_pLabelEntranceTime"), QStringLiteral("2026-01-05 12:00:00"));
    EXPECT_FALSE(text("m_pLabelCountry").isEmpty());
    EXPECT_FALSE(text("m_pLabelParkingType").isEmpty());
    lwtest::ExpectLooksRight(m_entry.get(), QStringLiteral("ExitWidget_SingleEntrance"));
    // Clear empties the owner panel too.
    m_entry->Clear();
    EXPECT_EQ(text("m_pLabelName"), QString());
}

// ---- Exit passages, the fee and Pass ----------------------------------------

TEST_F(LaneTest, AFreeExitReleasedOnArrivalOpensAndPassOnlyReportsTheFee)
{
    Build(LaneSpec{1}, LaneSpec{1});
    // Release type 1 with parking type 2 on the exit gives charge type 2 and opens relay 2 on
    // arrival.
    Deliver(LaneSite::Passage("OUT-1", "FREE 1", 1, 1, /*temporary: free*/ 2));
    EXPECT_EQ(m_exit->GetChargeType(), 2);
    EXPECT_EQ(LaneSite::Relay().Read(9, 3s), Command(2, true));
    EXPECT_EQ(LaneSite::Relay().Read(9, 3s), Command(2, false));
    Fence();
    EXPECT_EQ(PassTypes(), std::vector<int>{1});
    // The console is cleared so the checks after Pass see only what Pass sends.
    DetailSite::Pes().Console().Clear();

    Button(*m_exit, "m_pBtnPass")->click();
    EXPECT_EQ(LaneSite::Relay().ReadAvailable(100ms), "") << "no second barrier command";
    Fence();
    EXPECT_TRUE(PassTypes().empty());
    // Pass on an already released free exit sends no barrier command and no pass type, only a fee
    // of 0.00.
    EXPECT_EQ(FeeReports(), std::vector<std::string>{"0.00"});
}

TEST_F(LaneTest, PassReleasesThePayingExitAndReportsPassTypeAndFee)
{
    Build(LaneSpec{1}, LaneSpec{1});
    // Release 0 leaves the barrier shut on arrival; parking type 0 gives charge type 0 and a fee
    // above zero.
    Deliver(LaneSite::Passage("OUT-2", "PAY 2", 1, 0, /*list vehicle: by the hour*/ 0));
    EXPECT_EQ(m_exit->GetChargeType(), 0);
    EXPECT_EQ(LaneSite::Relay().ReadAvailable(100ms), "") << "not released on arrival";
    const double fee = m_exit->GetChargingWidget()->GetChargeAmount();
    EXPECT_GT(fee, 0);
    Fence();
    DetailSite::Pes().Console().Clear();

    Button(*m_exit, "m_pBtnPass")->click();
    EXPECT_EQ(LaneSite::Relay().Read(9, 3s), Command(2, true));
    Fence();
    EXPECT_EQ(PassTypes(), std::vector<int>{2});
    // The report and the strip both carry the fee with two decimals, so 7.5 would become "7.50".
    EXPECT_EQ(FeeReports(), std::vector<std::string>{QString::number(fee, 'f', 2).toStdString()});
    // Release type 2 marks a passage released by Pass, shown as "Manual".
    EXPECT_EQ(m_exit->GetReleaseType(), 2);
    ASSERT_NE(StripRecord("OUT-2"), nullptr);
    EXPECT_EQ(StripRecord("OUT-2")->qstrReleaseType, QStringLiteral("Manual"));
    EXPECT_EQ(StripRecord("OUT-2")->strChargeAmount, QString::number(fee, 'f', 2).toStdString());
}

TEST_F(LaneTest, PassWithoutTheBarrierRightIsRefused)
{
    struct Row {
        const char* name;
        bool right;
        bool laneFlag;
    };
    for (const Row& row : {Row{"no right on the gateway", false, true}, Row{"the lane's barrier flag off", true, false}}) {
        SCOPED_TRACE(row.name);
        // LaneSpec{1, flag} builds a serial barrier with the lane's barrier flag taken from the
        // row.
        Build(LaneSpec{1, row.laneFlag}, LaneSpec{1, row.laneFlag});
        if (!row.right)
            LaneSite::Users().resourceRights.erase({20002, lwtest::kLaneGateway});
        Deliver(LaneSite::Passage("NR-1", "NORIGHT 1", 0));
        // Notices raised by the delivery are dropped, so the list holds only what Pass raises:
        // exactly one refusal.
        m_notices.corner.clear();
        Button(*m_entry, "m_pBtnPass")->click();
        EXPECT_EQ(m_notices.corner, QStringList{QStringLiteral("No Barrier Operation Privilege.")});
        EXPECT_EQ(LaneSite::Relay().ReadAvailable(100ms), "");
        Fence();
        EXPECT_TRUE(PassTypes().empty());
        EXPECT_TRUE(FeeReports().empty());
        EXPECT_EQ(m_entry->GetReleaseType(), 0);
    }
}

// ---- Manual snapshots ----------------------------------------------------------

TEST_F(LaneTest, ASnapshotWithoutAPlateWaitsForTheOperatorsAnswer)
{
    Build();
    // Capture on the entry lane sends one manual_snap request for gate-l, lot-l and direction 0,
    // then the lane waits.
    Button(*m_entry, "m_pBtnCapture")->click();
    ASSERT_TRUE(lwtest::WaitUntil([this] { return m_entry->IsManualSnapPending(); }));
    const auto snaps = Requests("manual_snap");
    ASSERT_EQ(snaps.size(), 1u);
    EXPECT_EQ(snaps.front().gatewayId, lwtest::kLaneGateway);
    EXPECT_EQ(snaps.front().parkingLotId, lwtest::kLaneLot);
    EXPECT_EQ(snaps.front().direction, 0);
    // Shown for the answer: the picture with its close button, the plate to type.
    EXPECT_EQ(m_entry->GetLicensePlate()->GetPlateInfo().nMode, 1);
    EXPECT_EQ(m_entry->GetLicensePlate()->GetPlateInfo().qstrPlate, QStringLiteral("NoPlate"));
    EXPECT_FALSE(m_entry->GetVehiclePass()->GetVehiclePassData().pixPicture.isNull());
    m_entry->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_entry.get()));
    QPushButton* close = m_entry->GetVehiclePass()->findChild<QPushButton*>(QStringLiteral("m_pCloseBtn"));
    ASSERT_NE(close, nullptr);
    EXPECT_TRUE(close->isVisible());
    lwtest::SaveScreenshot(m_entry.get(), QStringLiteral("ExitWidget_ManualSnapshot"));

    // The operator types the plate: confirmed with it.
    CLicensePlate* plate = m_entry->GetLicensePlate();
    // Modify, type, then Confirm: the confirmation carries 1, the typed plate and the snapshot's
    // own record id.
    plate->findChild<QPushButton*>(QStringLiteral("m_pBtnModifyLicensePlate"))->click();
    plate->findChild<CorvelGUIToolkit::CFilterLineEdit*>(QStringLiteral("m_pLineEditLicensePlate"))->setText("TYPED 1");
    plate->findChild<QPushButton*>(QStringLiteral("m_pBtnConfirm"))->click();
    Fence();
    auto confirms = Requests("manual_snap_confirm");
    ASSERT_EQ(confirms.size(), 1u);
    EXPECT_EQ(confirms.front().confirm, 1);
    EXPECT_EQ(confirms.front().plateNo, "TYPED 1");
    // rfind from position 0 is a starts-with test.
    EXPECT_EQ(confirms.front().recordId.rfind("snap-", 0), 0u) << "the snapshot's own record";
    EXPECT_FALSE(m_entry->IsManualSnapPending());

    // Another one, closed: dropped, both panels emptied.
    Button(*m_entry, "m_pBtnCapture")->click();
    ASSERT_TRUE(lwtest::WaitUntil([this] { return m_entry->IsManualSnapPending(); }));
    ASSERT_TRUE(close->isVisible());
    // Closing the waiting picture confirms with 0 and an empty plate and empties both panels; the
    // plate panel stays in mode 1.
    close->click();
    Fence();
    confirms = Requests("manual_snap_confirm");
    ASSERT_EQ(confirms.size(), 2u);
    EXPECT_EQ(confirms.back().confirm, 0);
    EXPECT_EQ(confirms.back().plateNo, "");
    EXPECT_TRUE(m_entry->GetVehiclePass()->GetVehiclePassData().pixPicture.isNull());
    EXPECT_TRUE(m_entry->GetLicensePlate()->GetPlateInfo().pixPlate.isNull());
    EXPECT_EQ(m_entry->GetLicensePlate()->GetPlateInfo().nMode, 1);
    EXPECT_FALSE(m_entry->IsManualSnapPending());
}

TEST_F(LaneTest, ASnapshotsOtherOutcomes)
{
    Build();
    // A plate was read: confirmed at once, not shown.
    sitesim::CConsoleRequests::SnapshotScript read;
    read.plateNo = "READ 1";
    DetailSite::Pes().Console().ScriptSnapshot(read);
    Button(*m_exit, "m_pBtnCapture")->click();
    ASSERT_TRUE(lwtest::WaitUntil([] { return !Requests("manual_snap_confirm").empty(); }));
    // A plate read by the device is confirmed with 1 and an empty plateNo, and the lane's plate
    // panel does not take it.
    EXPECT_EQ(Requests("manual_snap_confirm").front().confirm, 1);
    EXPECT_EQ(Requests("manual_snap_confirm").front().plateNo, "");
    EXPECT_NE(m_exit->GetLicensePlate()->GetPlateInfo().qstrPlate, QStringLiteral("READ 1"));
    EXPECT_FALSE(m_exit->IsManualSnapPending());

    // The device failed.
    sitesim::CConsoleRequests::SnapshotScript failed;
    // A failing device result makes the lane raise "Device Snap failed!" in both notice lists and
    // stop waiting.
    failed.result = 5;
    DetailSite::Pes().Console().ScriptSnapshot(failed);
    Button(*m_exit, "m_pBtnCapture")->click();
    ASSERT_TRUE(lwtest::WaitUntil([this] { return m_notices.corner.contains(QStringLiteral("Device Snap failed!")); }));
    EXPECT_TRUE(m_notices.events.contains(QStringLiteral("Device Snap failed!")));
    EXPECT_FALSE(m_exit->IsManualSnapPending());

    // A passage while one waits: the snapshot is dropped first.
    DetailSite::Pes().Console().ScriptSnapshot(sitesim::CConsoleRequests::SnapshotScript());
    Button(*m_exit, "m_pBtnCapture")->click();
    ASSERT_TRUE(lwtest::WaitUntil([this] { return m_exit->IsManualSnapPending(); }));
    // The fence and the clear make the next confirm the only one recorded.
    Fence();
    DetailSite::Pes().Console().Clear();
    // The id of the waiting snapshot, which the drop must name.
    const std::string waiting = m_exit->GetLicensePlate()->GetPlateInfo().strGuid;
    // An exit passage arrives while a snapshot waits: the snapshot is confirmed with 0 first, then
    // the passage replaces it in the plate panel, with the mode back at 0.
    Deliver(LaneSite::Passage("OUT-S", "AFTER 1", 1, 0, 2));
    Fence();
    ASSERT_EQ(Requests("manual_snap_confirm").size(), 1u);
    EXPECT_EQ(Requests("manual_snap_confirm").front().recordId, waiting);
    EXPECT_EQ(Requests("manual_snap_confirm").front().confirm, 0);
    EXPECT_EQ(m_exit->GetLicensePlate()->GetPlateInfo().qstrPlate, QStringLiteral("AFTER 1"));
    EXPECT_EQ(m_exit->GetLicensePlate()->GetPlateInfo().nMode, 0);

    // Results of another gateway or lane change nothing.
    DeliverSnapshot(LaneSite::Snapshot("snap-z", "NoPlate", 0));
    EXPECT_FALSE(m_exit->IsManualSnapPending());
    EXPECT_TRUE(m_entry->IsManualSnapPending());

    // The snapshot cannot be sent (the park event server is gone).
    CPESServerManager::Instance().LogoutAll();
    m_notices.corner.clear();
    Button(*m_exit, "m_pBtnCapture")->click();
    EXPECT_TRUE(m_notices.corner.contains(QStringLiteral("Manual Snap failed!")));
    EXPECT_FALSE(m_exit->IsManualSnapPending());
}

TEST_F(LaneTest, ALaneWithoutCameraHasNoManualSnapshot)
{
    // Camera-relay barriers with camera id -1 at the entry and 8 at the exit; Capture is disabled
    // for -1 and enabled for 8.
    Build(LaneSpec{3, true, -1}, LaneSpec{3, true, 8});
    EXPECT_FALSE(Button(*m_entry, "m_pBtnCapture")->isEnabled());
    EXPECT_EQ(m_entry->GetCameraId(), -1);
    EXPECT_TRUE(Button(*m_exit, "m_pBtnCapture")->isEnabled());
    EXPECT_EQ(m_exit->GetCameraId(), 8);
}

// ---- LED screens ---------------------------------------------------------------

TEST_F(LaneTest, ExitMessagesReachTheScreenInTurnThenTheIdleText)
{
    Build(LaneSpec{1}, LaneSpec{1}, kShortLedMs);
    // Three exit passages queue three texts on the exit screen.
    for (const char* id : {"L-1", "L-2", "L-3"})
        Deliver(LaneSite::Passage(id, std::string("LED ") + id, 1, 0, 0));
    // The passages' entry time, 3725 s before the default pass time.
    const std::string entered = "2026-01-05 10:57:55";
    for (const char* id : {"L-1", "L-2", "L-3"}) {
        std::string text;
        // Polls in 20 ms reads until a frame arrives; the texts must come in the order the
        // passages were delivered.
        ASSERT_TRUE(lwtest::WaitUntil([&] { return (text = LaneSite::NextLedText(LaneSite::ExitLed(), 20ms)) != "<no frame>"; }));
        EXPECT_EQ(text.substr(0, text.find('|')), std::string("LED ") + id);
        EXPECT_NE(text.find("|" + entered + "|"), std::string::npos) << text << ": the entry time as parking time";
    }
    std::string idle;
    ASSERT_TRUE(lwtest::WaitUntil([&] { return (idle = LaneSite::NextLedText(LaneSite::ExitLed(), 20ms)) != "<no frame>"; }));
    EXPECT_EQ(idle, "Goodbye");
    // After the idle text there is no frame for 400 ms, well over the 150 ms interval.
    EXPECT_EQ(LaneSite::NextLedText(LaneSite::ExitLed(), 400ms), "<no frame>") << "idle: the timer stops";
}

TEST_F(LaneTest, AnIdleEntryScreenShowsTheFreeSpacesHeldToTheTotal)
{
    Build(LaneSpec{1}, LaneSpec{1}, kShortLedMs);
    // 25 free out of 20: the screen shows the free count held to the total, and later shows a
    // negative count as 0.
    LaneSite::SetSpaces(20, 25);
    // Refreshed every interval.
    std::string text;
    // Frames already queued with the old count are skipped until one with a new text arrives.
    ASSERT_TRUE(lwtest::WaitUntil([&] {
        text = LaneSite::NextLedText(LaneSite::EntryLed(), 20ms);
        return text != "<no frame>" && text != "Free 0 of 0";
    }));
    EXPECT_EQ(text, "Free 20 of 20");
    LaneSite::SetSpaces(20, -3);
    ASSERT_TRUE(lwtest::WaitUntil([&] {
        text = LaneSite::NextLedText(LaneSite::EntryLed(), 20ms);
        return text != "<no frame>" && text != "Free 20 of 20";
    }));
    EXPECT_EQ(text, "Free 0 of 20");

    // A passage interrupts the idle text at once.
    Deliver(LaneSite::Passage("W-1", "WELCOME 1", 0));
    // Skips the remaining idle frames; the first other text must be the entry's display text.
    ASSERT_TRUE(lwtest::WaitUntil([&] {
        text = LaneSite::NextLedText(LaneSite::EntryLed(), 20ms);
        return text != "<no frame>" && text.rfind("Free", 0) != 0;
    }));
    EXPECT_EQ(text, "Welcome");
}

// ---- Keys ----------------------------------------------------------------------

TEST_F(LaneTest, ThePassButtonsNameTheirHotKey)
{
    tessel::CKeyboardConfig& keys = *CSystemManager::Instance().GetKeyboardConfig();
    // Restores the key table at the end of the test, whatever the rows change.
    CKeyTable saved;
    struct Row {
        const char* name;
        bool on;
        bool keySet;
        const char* entryText;
        const char* exitText;
    };
    const Row rows[] = {
        {"hot keys on", true, true, "Pass (F2)", "Pass (F3)"},
        {"hot keys off", false, true, "Pass", "Pass"},
        {"no key set", true, false, "Pass", "Pass"},
    };
    Build();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        saved.ClearPassKeys();
        // Key type 21 is F2 and 22 is F3; operation 29 passes the entry, 30 the exit, and 0 binds
        // nothing.
        ASSERT_TRUE(keys.SetKeyOperation(21, row.keySet ? 29 : 0)); // F2
        ASSERT_TRUE(keys.SetKeyOperation(22, row.keySet ? 30 : 0)); // F3
        Config().SetEnableEnterKey(row.on);
        Config().SetEnableExitKey(row.on);
        // The rows expect the button text to follow the new settings once each lane is hidden and
        // shown again.
        for (CExitWidget* lane : {m_entry.get(), m_exit.get()}) {
            lane->hide();
            lane->show();
        }
        // Both pass buttons of a lane name the same key; a key appears in the text only when hot
        // keys are on and a key is bound.
        for (const char* button : {"m_pBtnPass", "m_pBtnPass2"}) {
            EXPECT_EQ(Button(*m_entry, button)->text(), QString::fromLatin1(row.entryText));
            EXPECT_EQ(Button(*m_exit, button)->text(), QString::fromLatin1(row.exitText));
        }
        // A hot key in the text does not change the button's size.
        EXPECT_EQ(Button(*m_entry, "m_pBtnPass")->size(), QSize(110, 24));
    }
}

TEST_F(LaneTest, TheHotKeyAndTheJoystickPassOnlyThroughAUsableButton)
{
    tessel::CKeyboardConfig& keys = *CSystemManager::Instance().GetKeyboardConfig();
    CKeyTable saved;
    // Only F2 is bound, to the entry pass, and only the entry hot key is enabled; the exit key
    // stays off from SetUp.
    saved.ClearPassKeys();
    ASSERT_TRUE(keys.SetKeyOperation(21, 29)); // F2: entry pass
    Config().SetEnableEnterKey(true);
    Build(LaneSpec{1}, LaneSpec{1});
    m_entry->show();
    m_exit->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_entry.get()));
    CPublicClientController* client = CPublicClientController::Instance();

    // No passage yet: the buttons are disabled, nothing passes.
    emit client->SignalJoystickKeyboardCtrlType(OuterDeviceEntrancePass);
    QTest::keyClick(m_entry.get(), Qt::Key_F2);
    EXPECT_EQ(LaneSite::Relay().ReadAvailable(100ms), "");

    Deliver(LaneSite::Passage("K-1", "KEY 1", 0));
    QTest::keyClick(m_entry.get(), Qt::Key_F2);
    EXPECT_EQ(LaneSite::Relay().Read(9, 3s), Command(1, true)) << "the hot key passes";
    EXPECT_EQ(LaneSite::Relay().Read(9, 3s), Command(1, false));

    Deliver(LaneSite::Passage("K-2", "KEY 2", 0));
    // The exit pass goes to the exit lane, which has no passage, so nothing opens.
    emit client->SignalJoystickKeyboardCtrlType(OuterDeviceExitPass);
    EXPECT_EQ(LaneSite::Relay().ReadAvailable(100ms), "") << "28 is the exit lane's";
    emit client->SignalJoystickKeyboardCtrlType(OuterDeviceEntrancePass);
    EXPECT_EQ(LaneSite::Relay().Read(9, 3s), Command(1, true)) << "27 passes the entry";
    (void)LaneSite::Relay().Read(9, 3s);

    // A hidden lane's buttons are not usable.
    Deliver(LaneSite::Passage("K-3", "KEY 3", 0));
    m_entry->hide();
    emit client->SignalJoystickKeyboardCtrlType(OuterDeviceEntrancePass);
    EXPECT_EQ(LaneSite::Relay().ReadAvailable(100ms), "");

    // An exit passage that waits for Pass; the joystick's exit pass opens relay 2 even though the
    // exit hot key is off.
    Deliver(LaneSite::Passage("K-4", "KEY 4", 1, 0, 0));
    emit client->SignalJoystickKeyboardCtrlType(OuterDeviceExitPass);
    EXPECT_EQ(LaneSite::Relay().Read(9, 3s), Command(2, true)) << "28 passes the exit";
}

} // namespace
