// The lanes and the strip wired as the vehicle monitoring page wires them,
// fed by the simulated park event server: pushed entries and exits with
// their pictures reach their lanes and the strip in order, the exit is
// charged (its entry asked for off the GUI thread) and passed; and a page
// that goes while a card's detail dialog and a lane's plate correction wait
// are open leaves nothing behind.
#include "LaneSite.h"

#include "FakeUserManager.h"

#include "controller/Public/ParkingDataNotifyController.h"
#include "logical/ParkingLot/CarParkingTask.h"
#include "logical/ParkingLot/Charge/ChargeRuleData.h"
#include "logical/ParkingLot/Entrace/Entrance.h"
#include "logical/ParkingLot/Entrace/PairEntrace.h"
#include "logical/ParkingLot/Entrace/Parking.h"
#include "logical/ParkingLot/ParkingMgr.h"
#include "logical/ParkingLot/Ramp/RampPulse.h"
#include "logical/ParkingLot/TaskData.h"
#include "logical/System/SystemConfig.h"
#include "logical/System/SystemManager.h"
#include "ui/ParkingLot/Public/DetailVehicleInfo/LicensePlate.h"
#include "ui/ParkingLot/Public/DetailVehicleInfo/VehiclePass.h"
#include "ui/ParkingLot/VehicleMonitoring/ExitWidget.h"
#include "ui/ParkingLot/VehicleMonitoring/GuiTools/ChargingWidget.h"
#include "ui/ParkingLot/VehicleMonitoring/GuiTools/Vehicle.h"
#include "ui/ParkingLot/VehicleMonitoring/VehicleBrowse.h"

#include <CorvelGUIToolkit/BaseDialog.h>
#include <CorvelGUIToolkit/ChaseDialog.h>
#include <CorvelGUIToolkit/FilterLineEdit.h>
#include <CorvelGUIToolkit/ModalScript.h>
#include <Plinth/TimeUtil.h>
#include <TestSupport/EventLoops.h>
#include <TestSupport/Screenshot.h>
#include <TestSupport/Skin.h>
#include <sitesim/AnswerHold.h>
#include <sitesim/CentralSite.h>
#include <sitesim/Fault.h>
#include <sitesim/pes/ConsoleRequests.h>
#include <sitesim/pes/ParkEventServer.h>
#include <sitesim/pes/PesPushes.h>

#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace ParkingLot;
using namespace std::chrono_literals;
using CorvelGUIToolkit::CModalScript;
using lwtest::DetailSite;
using lwtest::LaneSite;
using lwtest::LaneSpec;

// Two lanes over the strip, named and connected as the page does it.
class CLanesPage : public QWidget {
public:
    CLanesPage()
    {
        auto* grid = new QGridLayout(this);
        entry = new CExitWidget(this);
        entry->setObjectName(QStringLiteral("m_pWidgetEntrance"));
        exit = new CExitWidget(this);
        exit->setObjectName(QStringLiteral("m_pWidgetExit"));
        strip = new CVehicleBrowse(this);
        strip->setFixedHeight(200);
        grid->addWidget(entry, 0, 0);
        grid->addWidget(exit, 0, 1);
        grid->addWidget(strip, 1, 0, 1, 2);
        for (CExitWidget* lane : {exit, entry}) {
            lane->InitLaneKind();
            QObject::connect(lane, &CExitWidget::SignalDetailVehicleInfo, strip, &CVehicleBrowse::OnAddVehicleInfo);
            QObject::connect(lane, &CExitWidget::SignalUpdateDetailVehicleInfo, strip,
                             &CVehicleBrowse::OnUpdateVehicleInfo);
        }
        resize(1500, 700);
    }
    void SetGateWay(const std::string& id)
    {
        for (CExitWidget* lane : {entry, exit}) {
            lane->Clear();
            lane->SetGateWay(id);
        }
        strip->Clear();
    }

    CExitWidget* entry;
    CExitWidget* exit;
    CVehicleBrowse* strip;
};

class LanesSiteTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(lwtest::LoadSkin());
        LaneSite::SetUp();
    }
    void SetUp() override
    {
        DetailSite::Reset();
        CSystemManager::Instance().GetSystemConfig()->SetScreenDivision(0);
        LaneSite::Reset(LaneSpec{1}, LaneSpec{1});
        m_page = new CLanesPage;
        m_page->SetGateWay(lwtest::kLaneGateway);
        m_page->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_page.data()));
    }
    void TearDown() override
    {
        DetailSite::Pes().Console().SetAnswerHold(nullptr); // a test that ended early
        delete m_page.data();
        lwtest::ProcessQtEvents();
        (void)details::WaitPulsesEnded(3000);
        EXPECT_EQ(CModalScript::PendingCount(), 0);
        CModalScript::Reset();
    }

    // Pushes the passage (an exit with its matched entry) from the park
    // event server to the consoles that armed the gateway.
    static void Push(const PlateInfo& passage)
    {
        std::vector<linkmoor::wire::VehicleRecord> records{LaneSite::Record(passage.struPlateBaseInfo)};
        if (!passage.struMatchPlateBaseInfo.strGuid.empty())
            records.push_back(LaneSite::Record(passage.struMatchPlateBaseInfo));
        ASSERT_EQ(DetailSite::Pes().Push(lwtest::kLaneLot, lwtest::kLaneGateway, sitesim::MakePassagePush(records)),
                  1);
    }

    QPointer<CLanesPage> m_page;
};

TEST_F(LanesSiteTest, PushedPassagesReachTheirLanesAndTheStripInOrder)
{
    const PlateInfo entry = LaneSite::Passage("E2E-IN", "E2E 100", 0, 1, 0, 1767614400 - 3725);
    Push(entry);
    ASSERT_TRUE(lwtest::WaitUntil([this] { return m_page->strip->GetVehicleInfos().size() == 1; }));
    EXPECT_EQ(m_page->entry->GetLicensePlateData().struPlateBaseInfo.strGuid, "E2E-IN");
    EXPECT_EQ(LaneSite::Relay().Read(9, 3s), std::string("O(001,1)\0", 9)) << "released on arrival";
    EXPECT_EQ(LaneSite::Relay().Read(9, 3s), std::string("O(001,0)\0", 9));

    PlateInfo exit = LaneSite::Passage("E2E-OUT", "E2E 100", 1, 0, 0);
    exit.struMatchPlateBaseInfo = entry.struPlateBaseInfo;
    Push(exit);
    ASSERT_TRUE(lwtest::WaitUntil([this] { return m_page->strip->GetVehicleInfos().size() == 2; }));
    CExitWidget* exitLane = m_page->exit;
    EXPECT_EQ(exitLane->GetLicensePlateData().struPlateBaseInfo.strGuid, "E2E-OUT");
    const double fee = exitLane->GetChargingWidget()->GetChargeAmount();
    EXPECT_GT(fee, 0) << "charged by the hour from its entry";
    EXPECT_EQ(exitLane->GetChargingWidget()->GetEntranceTime(), entry.struPlateBaseInfo.tmPassTime)
        << "the entry the server matched";

    // The strip: newest first, with the lanes' pictures.
    const auto& records = m_page->strip->GetVehicleInfos();
    EXPECT_EQ(records.at(0).strGuid, "E2E-OUT");
    EXPECT_EQ(records.at(1).strGuid, "E2E-IN");
    EXPECT_EQ(records.at(0).strChargeAmount, QString::number(fee, 'f', 2).toStdString());
    EXPECT_EQ(records.at(1).qstrReleaseType, QStringLiteral("Release"));
    EXPECT_EQ(records.at(1).strGatewayId, lwtest::kLaneGateway);
    EXPECT_EQ(records.at(1).strParkingLotName, "Lane park");
    for (const DetailVehicleInfoStruct& record : records)
        EXPECT_FALSE(record.pixVehicle.isNull()) << record.strGuid;
    EXPECT_EQ(m_page->strip->GetCards().at(0)->GetRecordId(), "E2E-OUT");

    // The fee at the site, then Pass at the exit.
    ASSERT_TRUE(lwtest::WaitUntil([] {
        for (const auto& r : DetailSite::Pes().Console().Requests("vehicle_update"))
            if (r.recordId == "E2E-OUT" && r.entryRecordId == "E2E-IN")
                return true;
        return false;
    }));
    exitLane->findChild<QPushButton*>(QStringLiteral("m_pBtnPass"))->click();
    EXPECT_EQ(LaneSite::Relay().Read(9, 3s), std::string("O(002,1)\0", 9));
    ASSERT_TRUE(lwtest::WaitUntil([] {
        for (const auto& r : DetailSite::Pes().Console().Requests("vehicle_update"))
            if (r.recordId == "E2E-OUT" && r.passType == 2)
                return true;
        return false;
    }));
    EXPECT_EQ(m_page->strip->GetVehicleInfos().at(0).qstrReleaseType, QStringLiteral("Manual"));

    lwtest::SaveScreenshot(m_page->entry, QStringLiteral("Lanes_Entrance"));
    lwtest::SaveScreenshot(exitLane, QStringLiteral("Lanes_Exit"));
    lwtest::SaveScreenshot(m_page->strip, QStringLiteral("Lanes_Strip"));
    lwtest::SaveScreenshot(m_page.data(), QStringLiteral("Lanes_Page"));
    // No empty bands in the lanes: the plate row keeps its own height and
    // the picture takes the rest of the panel.
    for (QWidget* lane : {static_cast<QWidget*>(m_page->entry), static_cast<QWidget*>(exitLane)}) {
        auto* panel = lane->findChild<QWidget*>(QStringLiteral("m_pFramePass"));
        auto* pass = lane->findChild<QWidget*>(QStringLiteral("m_pFrameVehiclePass"));
        auto* plate = lane->findChild<QWidget*>(QStringLiteral("m_pFrameLicensePlate"));
        ASSERT_TRUE(panel && pass && plate);
        EXPECT_LE(plate->height(), plate->sizeHint().height() + 10);
        EXPECT_GE(pass->height() + plate->height(), panel->height() - 20);
    }
}

// The park event server holds the exit's entry answer: the lane takes the
// passage and the GUI thread runs on while the answer is held, and the
// passage is finished once it comes; a newer passage that comes meanwhile
// waits for it.
TEST_F(LanesSiteTest, TheExitWaitsForASlowEntryAnswerOffTheGuiThreadAndANewerPassageWaitsForIt)
{
    using Console = sitesim::CConsoleRequests;
    CExitWidget* exitLane = m_page->exit;
    CChargingWidget* charging = exitLane->GetChargingWidget();
    QPushButton* pass = exitLane->findChild<QPushButton*>(QStringLiteral("m_pBtnPass"));
    exitLane->SetLEDInterval(200); // the screen's messages follow each other quickly
    const auto hold = std::make_shared<sitesim::CAnswerHold>();
    DetailSite::Pes().Console().SetAnswerHold(hold);
    // The park event server knows the entry of `plate`.
    const auto knownEntry = [](const std::string& plate, const std::string& entryId) {
        Console::Vehicle entry;
        entry.recordId = entryId;
        entry.parkingLotId = lwtest::kLaneLot;
        entry.plateNo = plate;
        entry.passTime = 1767614400 - 3725;
        entry.extraText1 = "Owner " + entryId;
        Console::VehicleScript script;
        script.vehicles = {entry};
        DetailSite::Pes().Console().ScriptVehicleQuery(plate, script);
    };
    // A free exit released on arrival, without an entry matched by the server.
    const auto unmatchedExit = [](const std::string& id, const std::string& plate) {
        PlateInfo exit = LaneSite::Passage(id, plate, 1, /*released*/ 1, /*temporary: free*/ 2);
        exit.struMatchPlateBaseInfo = PlateBaseInfo();
        return exit;
    };
    // The entry query of `plate` reached the server, which holds its answer.
    const auto heldQuery = [&hold](const std::string& plate) {
        for (const auto& r : DetailSite::Pes().Console().Requests("vehicle_query"))
            if (r.plateNo == plate)
                return hold->Held() == 1;
        return false;
    };
    const auto feeReports = [](const std::string& id) {
        std::vector<sitesim::CConsoleRequests::Request> out;
        for (const auto& r : DetailSite::Pes().Console().Requests("vehicle_update"))
            if (r.recordId == id && r.passType <= 0 && !r.charge.empty())
                out.push_back(r);
        return out;
    };

    // What the GUI thread does, in order.
    std::vector<std::string> effects;
    QObject context;
    QObject::connect(charging, &CChargingWidget::SignalUpdateChargeAmount, &context,
                     [&](double) { effects.push_back("fee"); });
    QObject::connect(exitLane, &CExitWidget::SignalUpdateDetailVehicleInfo, &context,
                     [&](const DetailVehicleInfoStruct& update) {
                         if (update.bReleaseTypeChanged)
                             effects.push_back("opened " + update.strGuid);
                     });
    QObject::connect(exitLane, &CExitWidget::SignalDetailVehicleInfo, &context,
                     [&](const DetailVehicleInfoStruct& info) { effects.push_back("strip " + info.strGuid); });

    knownEntry("SLOW 1", "SLOW1-IN");
    hold->Close();
    Push(unmatchedExit("SLOW1-OUT", "SLOW 1"));
    // Back on the GUI thread while the answer is held, the query still waiting.
    ASSERT_TRUE(lwtest::WaitUntil([&] { return heldQuery("SLOW 1"); }));
    EXPECT_TRUE(charging->IsQueryPending()) << "the query gave up";
    EXPECT_TRUE(effects.empty()) << "nothing of the passage before its answer";
    EXPECT_FALSE(pass->isEnabled());
    effects.push_back("released");
    hold->Open();
    ASSERT_TRUE(lwtest::WaitUntil([&] { return effects.size() == 4; }));
    EXPECT_EQ(effects, (std::vector<std::string>{"released", "fee", "opened SLOW1-OUT", "strip SLOW1-OUT"}))
        << "free by its entry: opened on arrival";
    EXPECT_TRUE(pass->isEnabled());
    EXPECT_EQ(charging->GetChosenEntrance().strRecordId, "SLOW1-IN") << "the held answer's entry";
    EXPECT_EQ(LaneSite::Relay().Read(9, 3s), std::string("O(002,1)\0", 9));
    EXPECT_EQ(LaneSite::Relay().Read(9, 3s), std::string("O(002,0)\0", 9));
    std::string led;
    EXPECT_TRUE(lwtest::WaitUntil([&] { return (led = LaneSite::NextLedText(LaneSite::ExitLed(), 20ms)).rfind("SLOW 1|", 0) == 0; }));
    EXPECT_NE(led.find("|" + Plinth::TimeUtil::TimeT2StrDatetime(1767614400 - 3725) + "|"), std::string::npos)
        << led << ": the answer's entry time on the screen";
    ASSERT_TRUE(lwtest::WaitUntil([&] { return !feeReports("SLOW1-OUT").empty(); }));
    EXPECT_EQ(feeReports("SLOW1-OUT").back().entryRecordId, "SLOW1-IN");
    // Its release is the passage's last request: none is on its way when the
    // server holds its answers again.
    ASSERT_TRUE(lwtest::WaitUntil([] {
        for (const auto& r : DetailSite::Pes().Console().Requests("vehicle_update"))
            if (r.recordId == "SLOW1-OUT" && r.passType == 1)
                return true;
        return false;
    }));

    // A newer passage while the answer is held waits for it: both are
    // finished (fee report, opening, screen, strip), in arrival order.
    effects.clear();
    knownEntry("SLOW 2", "SLOW2-IN");
    QObject::connect(CParkingDataNotifyController::Instance(), &CParkingDataNotifyController::SignalLicensePlateData,
                     &context, [&](const PlateInfo& info) {
                         if (info.struPlateBaseInfo.strGuid == "NEXT-OUT")
                             effects.push_back(std::string("arrived NEXT-OUT") +
                                               (charging->IsQueryPending() ? " while waiting" : ""));
                     });
    hold->Close();
    Push(unmatchedExit("SLOW2-OUT", "SLOW 2"));
    ASSERT_TRUE(lwtest::WaitUntil([&] { return heldQuery("SLOW 2"); }));
    Push(LaneSite::Passage("NEXT-OUT", "NEXT 3", 1, 0, /*list vehicle: by the hour*/ 0));
    ASSERT_TRUE(lwtest::WaitUntil([&] { return !effects.empty(); }));
    lwtest::ProcessQtEvents(100);
    EXPECT_EQ(effects, std::vector<std::string>{"arrived NEXT-OUT while waiting"});
    EXPECT_EQ(1, hold->Held());
    effects.push_back("released");
    hold->Open();
    ASSERT_TRUE(lwtest::WaitUntil(
        [&] { return std::find(effects.begin(), effects.end(), "strip NEXT-OUT") != effects.end(); }, 10s));
    lwtest::ProcessQtEvents(100);
    EXPECT_FALSE(hold->Overran());
    ASSERT_EQ(effects.size(), 7u) << ::testing::PrintToString(effects);
    EXPECT_EQ(effects.at(0), "arrived NEXT-OUT while waiting");
    EXPECT_EQ(effects.at(1), "released");
    EXPECT_EQ(effects.at(2), "fee");
    EXPECT_EQ(effects.at(3), "opened SLOW2-OUT") << "free by its entry: opened";
    EXPECT_EQ(effects.at(4), "strip SLOW2-OUT");
    EXPECT_EQ(effects.at(5), "fee");
    EXPECT_EQ(effects.at(6), "strip NEXT-OUT");
    EXPECT_FALSE(charging->IsQueryPending());
    EXPECT_EQ(exitLane->GetLicensePlateData().struPlateBaseInfo.strGuid, "NEXT-OUT");
    EXPECT_EQ(charging->GetChosenEntrance().strRecordId, "NEXT-OUT-in");
    EXPECT_TRUE(pass->isEnabled());
    EXPECT_EQ(LaneSite::Relay().Read(9, 3s), std::string("O(002,1)\0", 9)) << "the free exit opened";
    EXPECT_EQ(LaneSite::Relay().Read(9, 3s), std::string("O(002,0)\0", 9));
    EXPECT_EQ(LaneSite::Relay().ReadAvailable(100ms), "") << "the paying exit waits for Pass";

    // The fee reports, each with its own entry, in order.
    ASSERT_TRUE(lwtest::WaitUntil([&] { return !feeReports("NEXT-OUT").empty(); }));
    std::vector<std::string> reported;
    for (const auto& r : DetailSite::Pes().Console().Requests("vehicle_update"))
        if ((r.recordId == "SLOW2-OUT" || r.recordId == "NEXT-OUT") && r.passType <= 0 && !r.charge.empty())
            reported.push_back(r.recordId + "/" + r.entryRecordId);
    EXPECT_EQ(reported, (std::vector<std::string>{"SLOW2-OUT/SLOW2-IN", "NEXT-OUT/NEXT-OUT-in"}));

    // The screen shows both, oldest first.
    std::vector<std::string> shown;
    EXPECT_TRUE(lwtest::WaitUntil([&] {
        const std::string text = LaneSite::NextLedText(LaneSite::ExitLed(), 20ms);
        if (text.rfind("SLOW 2|", 0) == 0 || text.rfind("NEXT 3|", 0) == 0)
            shown.push_back(text.substr(0, 6));
        return shown.size() == 2;
    }, 10s));
    EXPECT_EQ(shown, (std::vector<std::string>{"SLOW 2", "NEXT 3"}));

    // The strip and its cards: newest first, the older exit with its fee and release.
    const auto& records = m_page->strip->GetVehicleInfos();
    ASSERT_GE(records.size(), 3);
    EXPECT_EQ(records.at(0).strGuid, "NEXT-OUT");
    EXPECT_EQ(records.at(1).strGuid, "SLOW2-OUT");
    EXPECT_EQ(records.at(2).strGuid, "SLOW1-OUT");
    EXPECT_EQ(records.at(1).qstrReleaseType, QStringLiteral("Release"));
    EXPECT_DOUBLE_EQ(std::stod(records.at(1).strChargeAmount), std::stod(feeReports("SLOW2-OUT").back().charge));
    EXPECT_FALSE(records.at(1).pixVehicle.isNull());
    const auto& cards = m_page->strip->GetCards();
    ASSERT_GE(cards.size(), 2);
    EXPECT_EQ(cards.at(0)->GetRecordId(), "NEXT-OUT");
    EXPECT_EQ(cards.at(1)->GetRecordId(), "SLOW2-OUT");
    DetailSite::Pes().Console().SetAnswerHold(nullptr);
}

TEST_F(LanesSiteTest, ASnapshotResultWhileAnExitWaitsForItsEntryIsShownOnceTheExitIsFinished)
{
    using Console = sitesim::CConsoleRequests;
    CExitWidget* exitLane = m_page->exit;
    Console::Vehicle entry;
    entry.recordId = "WAIT-IN";
    entry.parkingLotId = lwtest::kLaneLot;
    entry.plateNo = "WAIT 1";
    entry.passTime = 1767614400 - 600;
    Console::VehicleScript script;
    script.mode = Console::VehicleScript::Delayed;
    script.delayMs = 800;
    script.vehicles = {entry};
    DetailSite::Pes().Console().ScriptVehicleQuery("WAIT 1", script);
    PlateInfo exit = LaneSite::Passage("WAIT-OUT", "WAIT 1", 1, 0, /*list vehicle: by the hour*/ 0);
    exit.struMatchPlateBaseInfo = PlateBaseInfo();
    Push(exit);
    ASSERT_TRUE(lwtest::WaitUntil([] {
        for (const auto& r : DetailSite::Pes().Console().Requests("vehicle_query"))
            if (r.plateNo == "WAIT 1")
                return true;
        return false;
    }));
    ASSERT_TRUE(exitLane->GetChargingWidget()->IsQueryPending());

    // The result comes on the GUI thread while the exit's entry is asked for.
    emit CParkingDataNotifyController::Instance()->SignalManualSnapResult(LaneSite::Snapshot("snap-w", "NoPlate", 1));
    EXPECT_FALSE(exitLane->IsManualSnapPending()) << "it waits behind the exit";
    ASSERT_TRUE(lwtest::WaitUntil([this] { return !m_page->strip->GetVehicleInfos().isEmpty(); }));
    EXPECT_EQ(m_page->strip->GetVehicleInfos().at(0).strGuid, "WAIT-OUT");
    bool reported = false;
    for (const auto& r : DetailSite::Pes().Console().Requests("vehicle_update"))
        reported |= r.recordId == "WAIT-OUT" && r.entryRecordId == "WAIT-IN" && !r.charge.empty();
    EXPECT_TRUE(reported) << "the exit's fee went to the server";
    // Then the snapshot, for the operator to answer.
    EXPECT_TRUE(exitLane->IsManualSnapPending());
    EXPECT_EQ(exitLane->GetLicensePlate()->GetPlateInfo().strGuid, "snap-w");
    EXPECT_EQ(exitLane->GetLicensePlate()->GetPlateInfo().nMode, 1);
}

// The operator corrects the exit's plate from the keyboard and the next car
// comes in the middle of it: what was typed never reaches the new car's
// passage, the new car shows itself, and the operator is told.
TEST_F(LanesSiteTest, AnEditOpenWhenTheNextCarComesNeverWritesOntoIt)
{
    CExitWidget* exitLane = m_page->exit;
    CLicensePlate* plate = exitLane->GetLicensePlate();
    const auto shows = [plate](const char* id) { return plate->GetPlateInfo().strGuid == id; };
    const auto corrections = [] {
        std::vector<std::string> sent;
        for (const auto& r : DetailSite::Pes().Console().Requests("vehicle_update"))
            if (!r.plateNo.empty())
                sent.push_back(r.recordId + "=" + r.plateNo);
        for (const auto& c : DetailSite::Central().Site().PlateCorrections())
            sent.push_back(c.first + "=" + c.second);
        return sent;
    };
    // Keys as the keyboard delivers them to the console's window: each to
    // whatever has the window's focus when it comes (a notice window that
    // pops up does not take the keyboard from the operator).
    const auto focused = [this] {
        QWidget* widget = m_page->focusWidget();
        return widget ? widget : static_cast<QWidget*>(m_page.data());
    };
    const auto type = [&focused](const QString& keys) {
        for (const QChar key : keys)
            QTest::keyClick(focused(), key.toLatin1());
    };

    Push(LaneSite::Passage("EDIT-A", "DM 3E 248", 1));
    ASSERT_TRUE(lwtest::WaitUntil([&] { return shows("EDIT-A"); }));
    m_page->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_page.data()));
    lwtest::CNotices notices;
    auto* edit = plate->findChild<CorvelGUIToolkit::CFilterLineEdit*>(QStringLiteral("m_pLineEditLicensePlate"));
    auto* button = plate->findChild<QPushButton*>(QStringLiteral("m_pBtnModifyLicensePlate"));
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_EQ(focused(), edit);
    QTest::keyClick(focused(), Qt::Key_A, Qt::ControlModifier);
    type(QStringLiteral("DM"));
    lwtest::SaveScreenshot(m_page.data(), QStringLiteral("Lanes_EditBeforeTheNextCar"));

    Push(LaneSite::Passage("EDIT-B", "DM 3A 100", 1));
    ASSERT_TRUE(lwtest::WaitUntil([&] { return shows("EDIT-B"); }));
    EXPECT_EQ(plate->findChild<QLabel*>(QStringLiteral("m_pLabelLicensePlateEx"))->text(), QStringLiteral("DM 3A 100"));
    const QString told = QStringLiteral("Another vehicle is shown: the plate correction DM for DM 3E 248 was not saved.");
    EXPECT_TRUE(notices.corner.contains(told)) << notices.corner.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(notices.events.contains(told)) << "kept in the event list";
    lwtest::SaveScreenshot(m_page.data(), QStringLiteral("Lanes_EditWhenTheNextCarCame"));

    // The operator goes on typing and confirms.
    type(QStringLiteral(" 3E 249"));
    QTest::keyClick(focused(), Qt::Key_Return);
    // Whatever was posted before has been sent, its result handled, and the
    // server has read it (one link, in order).
    bool settled = false;
    UpdatePlateNoToCMSData barrier;
    barrier.strParkingLotId = "no-such-lot";
    ASSERT_TRUE(CCarParkingTask::Instance().PostTask(
        barrier, [&settled](const CCarParkingTaskParam::Param&) { settled = true; }, false));
    ASSERT_TRUE(lwtest::WaitUntil([&settled] { return settled; }));
    const std::size_t queries = DetailSite::Pes().Console().Requests("space_count_query").size();
    QueryParkingSpaceData query;
    query.strParkingLotId = lwtest::kLaneLot;
    TaskReturnData out;
    ASSERT_TRUE(CCarParkingTask::Instance().Execute(out, query));
    ASSERT_TRUE(lwtest::WaitUntil(
        [queries] { return DetailSite::Pes().Console().Requests("space_count_query").size() > queries; }));
    EXPECT_TRUE(corrections().empty()) << ::testing::PrintToString(corrections());
    EXPECT_EQ(notices.corner.value(notices.corner.size() - 1), told) << "the last word the operator sees";
    EXPECT_TRUE(CModalScript::Transcript().isEmpty()) << "nothing was sent to wait for";
    EXPECT_TRUE(shows("EDIT-B"));
    EXPECT_EQ(plate->GetPlateInfo().qstrPlate, QStringLiteral("DM 3A 100"));
    const auto& records = m_page->strip->GetVehicleInfos();
    ASSERT_EQ(records.size(), 2);
    EXPECT_EQ(records.at(0).strLicensePlate, "DM 3A 100");
    EXPECT_EQ(records.at(1).strLicensePlate, "DM 3E 248");
}

// Car park "lot-n" of the same park event server with gateway "gate-n"
// (lanes "gate-n-in" and "gate-n-out", no barrier), beside the lanes' car
// park: another gateway for the operator to pick.
const char kOtherLot[] = "lot-n";
const char kOtherGateway[] = "gate-n";

void AddOtherGateway()
{
    CParkingMgr::Instance().Remove(kOtherLot);
    ParkingLotData lot;
    lot.strId = kOtherLot;
    lot.strName = "Other park";
    lot.strPESId = "pes-1";
    const auto lane = [](int direction) {
        EntranceData data;
        data.strGatewayId = kOtherGateway;
        data.strGatewayName = "Gate N";
        data.strPassageId = std::string(kOtherGateway) + (direction == 0 ? "-in" : "-out");
        data.strParkingLotId = kOtherLot;
        data.nDirection = direction;
        data.nBarrierType = 0;
        return std::make_shared<CEntrance>(data);
    };
    ChargeRuleData free;
    free.id = "r-temp-n";
    free.parkingType = TemporaryVehicle;
    free.feeType = 2;
    ASSERT_TRUE(CParkingMgr::Instance().Add(
        kOtherLot, std::make_shared<CParking>(lot, std::vector<ChargeRuleData>{free},
                                              std::vector<std::shared_ptr<CPairEntrace>>{
                                                  std::make_shared<CPairEntrace>(lane(0), lane(1))})));
}

// The operator picks another gateway while an exit waits for its entry and
// another exit waits behind it: the entry's answer, when it comes, is
// dropped, the exit behind goes with the old gateway, and the new gateway's
// exit lane takes its own passages at once.
TEST_F(LanesSiteTest, AGatewayChangeWhileAnExitWaitsForItsEntryDropsTheAnswerAndThePassageBehind)
{
    using Console = sitesim::CConsoleRequests;
    AddOtherGateway();
    CExitWidget* exitLane = m_page->exit;
    CChargingWidget* charging = exitLane->GetChargingWidget();
    std::vector<std::string> strip; // the passages the lanes handed to the strip
    for (CExitWidget* lane : {m_page->entry, m_page->exit})
        QObject::connect(lane, &CExitWidget::SignalDetailVehicleInfo, m_page.data(),
                         [&strip](const DetailVehicleInfoStruct& info) { strip.push_back(info.strGuid); });
    std::vector<std::string> arrived;
    QObject::connect(CParkingDataNotifyController::Instance(), &CParkingDataNotifyController::SignalLicensePlateData,
                     m_page.data(),
                     [&arrived](const PlateInfo& info) { arrived.push_back(info.struPlateBaseInfo.strGuid); });
    const auto reported = [](const std::string& id) {
        for (const auto& r : DetailSite::Pes().Console().Requests("vehicle_update"))
            if (r.recordId == id)
                return true;
        return false;
    };

    // The park event server knows the entry, and holds its answer.
    Console::Vehicle entry;
    entry.recordId = "WAIT2-IN";
    entry.parkingLotId = lwtest::kLaneLot;
    entry.plateNo = "WAIT 2";
    entry.passTime = 1767614400 - 600;
    Console::VehicleScript script;
    script.vehicles = {entry};
    DetailSite::Pes().Console().ScriptVehicleQuery("WAIT 2", script);
    const auto hold = std::make_shared<sitesim::CAnswerHold>();
    DetailSite::Pes().Console().SetAnswerHold(hold);
    hold->Close();

    // A free exit released on arrival, its entry asked for; another behind it.
    PlateInfo waiting = LaneSite::Passage("WAIT2-OUT", "WAIT 2", 1, 1, 2);
    waiting.struMatchPlateBaseInfo = PlateBaseInfo();
    Push(waiting);
    ASSERT_TRUE(lwtest::WaitUntil([] {
        for (const auto& r : DetailSite::Pes().Console().Requests("vehicle_query"))
            if (r.plateNo == "WAIT 2")
                return true;
        return false;
    }));
    ASSERT_TRUE(charging->IsQueryPending());
    Push(LaneSite::Passage("BEHIND-OUT", "BEHIND 3", 1, 1, 2));
    ASSERT_TRUE(lwtest::WaitUntil([&] { return arrived.size() == 2; }));
    EXPECT_TRUE(strip.empty()) << "both wait for the entry's answer";

    // Another gateway, then the answer.
    CParkingMgr::Instance().SetCurPairEntrace(kOtherGateway);
    m_page->SetGateWay(kOtherGateway);
    hold->Open();
    ASSERT_TRUE(lwtest::WaitUntil([&] { return !charging->IsQueryPending(); }));
    lwtest::ProcessQtEvents(100);
    EXPECT_FALSE(hold->Overran());
    EXPECT_TRUE(strip.empty()) << ::testing::PrintToString(strip);
    EXPECT_EQ(exitLane->GetLicensePlateData().struPlateBaseInfo.strGuid, "");
    EXPECT_EQ(charging->GetChosenEntrance().strRecordId, "") << "the answer was dropped";
    EXPECT_TRUE(charging->GetCandidates().empty()) << "the answer was dropped";
    EXPECT_FALSE(reported("WAIT2-OUT"));
    EXPECT_FALSE(reported("BEHIND-OUT"));
    EXPECT_EQ(LaneSite::Relay().ReadAvailable(100ms), "") << "no barrier opened for them";

    // The new gateway's own exit lands at once.
    PlateInfo own = LaneSite::Passage("OWN-OUT", "OWN 4", 1, 0, 2);
    for (PlateBaseInfo* record : {&own.struPlateBaseInfo, &own.struMatchPlateBaseInfo})
        record->strParkingLotGUID = kOtherLot;
    own.struPlateBaseInfo.strEntranceGUID = std::string(kOtherGateway) + "-out";
    own.struMatchPlateBaseInfo.strEntranceGUID = std::string(kOtherGateway) + "-in";
    emit CParkingDataNotifyController::Instance()->SignalLicensePlateData(own);
    ASSERT_TRUE(lwtest::WaitUntil([&] { return !strip.empty(); }));
    EXPECT_EQ(strip, std::vector<std::string>{"OWN-OUT"});
    EXPECT_EQ(exitLane->GetLicensePlateData().struPlateBaseInfo.strGuid, "OWN-OUT");
    DetailSite::Pes().Console().SetAnswerHold(nullptr);
    CParkingMgr::Instance().SetCurPairEntrace(lwtest::kLaneGateway);
    CParkingMgr::Instance().Remove(kOtherLot);
}

TEST_F(LanesSiteTest, APageGoneWhileADetailDialogAndACorrectionWaitAreOpenLeavesNothingBehind)
{
    Push(LaneSite::Passage("GONE-IN", "GONE 1", 0));
    ASSERT_TRUE(lwtest::WaitUntil([this] { return m_page->strip->GetVehicleInfos().size() == 1; }));

    // The executor's first thread is kept busy, so the lane's correction waits.
    sitesim::Fault slow;
    slow.delay = 400ms;
    DetailSite::Central().SetFault("SaveModifyPlateLicense", slow);
    UpdatePlateNoToCMSData blocker;
    blocker.bUpdateToCMS = true;
    blocker.strVehicleId = "BLOCK";
    blocker.strPlateNo = "BLOCK";
    ASSERT_TRUE(CCarParkingTask::Instance().PostTask(blocker, [](const CCarParkingTaskParam::Param&) {}, false));

    QPointer<CorvelGUIToolkit::CBaseDialog> detail;
    QPointer<QDialog> wait;
    // The lane's wait box runs; meanwhile the operator opens a card's details,
    // and while that dialog runs the page goes (a user switch).
    CModalScript::PushHandler([&](QDialog* box) {
        wait = box;
        QTimer::singleShot(20, box, [&] {
            CModalScript::PushHandler([&](QDialog* d) {
                detail = static_cast<CorvelGUIToolkit::CBaseDialog*>(d);
                QTimer::singleShot(20, d, [&] { delete m_page.data(); });
                QTimer::singleShot(20000, d, [d] { d->reject(); });
                return d->QDialog::exec();
            });
            m_page->strip->GetCards().at(0)->ShowDetail();
        });
        QTimer::singleShot(20000, box, [box] { static_cast<CorvelGUIToolkit::CChaseDialog*>(box)->GetCancelBtn()->click(); });
        return box->QDialog::exec();
    });
    CLicensePlate* plate = m_page->entry->GetLicensePlate();
    plate->findChild<QPushButton*>(QStringLiteral("m_pBtnModifyLicensePlate"))->click();
    plate->findChild<CorvelGUIToolkit::CFilterLineEdit*>(QStringLiteral("m_pLineEditLicensePlate"))->setText("GONE 2");
    plate->findChild<QPushButton*>(QStringLiteral("m_pBtnConfirm"))->click();

    EXPECT_TRUE(m_page.isNull());
    EXPECT_TRUE(detail.isNull());
    EXPECT_TRUE(wait.isNull());
    // The correction still reaches the server; its result finds no lane.
    EXPECT_TRUE(lwtest::WaitUntil([] {
        for (const auto& r : DetailSite::Pes().Console().Requests("vehicle_update"))
            if (r.recordId == "GONE-IN" && r.plateNo == "GONE 2")
                return true;
        return false;
    }));
    lwtest::ProcessQtEvents(100);
    EXPECT_EQ(CModalScript::Transcript().size(), 2);
}

} // namespace
