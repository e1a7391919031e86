// The lanes and the strip wired as the vehicle monitoring page wires them,
// fed by the simulated park event server: pushed entries and exits with
// their pictures reach their lanes and the strip in order, the exit is
// charged and passed; and a page that goes while a card's detail dialog and
// a lane's plate correction wait are open leaves nothing behind.
#include "LaneSite.h"

#include "FakeUserManager.h"

#include "logical/ParkingLot/CarParkingTask.h"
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
#include <TestSupport/EventLoops.h>
#include <TestSupport/Screenshot.h>
#include <TestSupport/Skin.h>
#include <sitesim/CentralSite.h>
#include <sitesim/Fault.h>
#include <sitesim/pes/ConsoleRequests.h>
#include <sitesim/pes/ParkEventServer.h>
#include <sitesim/pes/PesPushes.h>

#include <QGridLayout>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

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
