// Across the server protocol, the logical core, devices and servers, car
// parks and the session: an operator logs in to the whole simulated site,
// the site is downloaded into the managers, the inspection logs in the car
// park's park event server and arms the chosen gateway, a pushed exit with
// its entry reaches the hub, and the exit screen's work follows: the fee by
// the car park's rule to the park event server, the exit barrier opened and
// the fee on the exit lane's screen, both on pseudo-terminals; a plate
// corrected at the park event server is what the record search finds.
#include "DownloadTestSupport.h"

#include "controller/Service/Protobuf/LocalData/SPMLocalData.h"
#include "controller/Service/Protobuf/SPMClient/SPMWebClient.h"
#include "vuzi_interface.pb.h"

#include "logical/Alarm/AlarmFactory.h"
#include "logical/AlarmWorkThread.h"
#include "logical/ParkEventServerComm/PESInspection.h"
#include "logical/ParkEventServerComm/ParkEventServerCommMgr.h"
#include "logical/ParkingLot/CarParkingTask.h"
#include "logical/ParkingLot/Charge/ParkingType.h"
#include "logical/ParkingLot/Entrace/Entrance.h"
#include "logical/ParkingLot/Entrace/PairEntrace.h"
#include "logical/ParkingLot/Entrace/Parking.h"
#include "logical/ParkingLot/ParkingDataNotify/ParkingDataNotify.h"
#include "logical/ParkingLot/ParkingDataNotify/ParkingDataNotifyListener.h"
#include "logical/ParkingLot/ParkingDataNotify/PlateInfo.h"
#include "logical/ParkingLot/ParkingMgr.h"
#include "logical/ParkingLot/Ramp/RampFactory.h"
#include "logical/ParkingLot/TaskData.h"
#include "logical/PhysicalResource/Server/PESServer.h"
#include "logical/PhysicalResource/Server/PESServerManager.h"

#include <Glowpanel/Glowpanel.h>
#include <Linkmoor/ParkEventServerCommWrapper.h>
#include <Portwain/Portwain.h>
#include <TestSupport/EventLoops.h>
#include <TestSupport/PseudoTerminal.h>
#include <sitesim/pes/ConsoleRequests.h>
#include <sitesim/pes/ParkEventServer.h>
#include <sitesim/pes/PesPushes.h>
#include <sitesim/site/WholeSite.h>

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <mutex>

namespace {

using namespace ParkingLot;
using namespace std::chrono_literals;

const char kLot[] = "PL0001";
const char kGateway[] = "GW0001-01";
const char kExitPassage[] = "PS0001-01-OUT";
const char kEntryPassage[] = "PS0001-01-IN";
constexpr int kBarrierPort = 7;
constexpr int kScreenPort = 8;

// The demo site, its first gateway's exit lane with a serial barrier and a
// serial screen; no other screen.
sitesim::SiteDescription Site()
{
    sitesim::SiteDescription site = sitesim::GenerateSite();
    for (sitesim::SiteParkingLot& lot : site.parkingLots)
        for (sitesim::SiteGateway& gateway : lot.gateways)
            for (sitesim::SitePassage& passage : gateway.passages) {
                passage.screen.enabled = false;
                if (passage.id != kExitPassage)
                    continue;
                passage.barrier.type = 1;
                passage.barrier.serialPort = kBarrierPort;
                passage.barrier.openRelay = 2;
                passage.barrier.closeRelay = 1;
                passage.screen.enabled = true;
                passage.screen.mode = 2;
                passage.screen.serialPort = kScreenPort;
                passage.screen.displayContent = "${licencePlate} Fee ${charges}";
            }
    return site;
}

class CPlates : public CParkingDataNotifyListener {
public:
    void OnLicensePlateRecord(const PlateInfo& info) override
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_plates.push_back(info);
    }
    void OnManualSnapResult(const PlateManualSnapInfo&) override {}
    void OnParkingSpaceCount(const ParkingSpaceCount&) override {}
    std::vector<PlateInfo> Plates() const
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_plates;
    }

private:
    mutable std::mutex m_lock;
    std::vector<PlateInfo> m_plates;
};

linkmoor::wire::VehicleRecord Passage(const std::string& id, const std::string& lane, int direction,
                                      std::int64_t passTime)
{
    linkmoor::wire::VehicleRecord r;
    r.set_record_id(id);
    r.set_parking_lot_id(kLot);
    r.set_lane_id(lane);
    r.set_direction(direction);
    r.set_plate_no("E2E-123");
    r.set_parking_type(2);
    r.set_pass_time(passTime);
    return r;
}

// The ids of the passage records the central server finds by that plate
// text, as the record search asks for them.
std::vector<std::string> RecordsFound(const std::string& plate, std::int64_t from, std::int64_t to)
{
    QUILLON_VUZI_INTERFACE::GetVehicleRecordsByPageReq request;
    request.set_page(1);
    request.set_page_size(20);
    request.mutable_vehicle_record()->set_plate_license(plate);
    request.mutable_vehicle_record()->set_start_time(from);
    request.mutable_vehicle_record()->set_end_time(to);
    VehicleRecordList list;
    std::vector<std::string> ids;
    if (Plinth::CSingleton<rpc_protobuf::CSPMWebClient>::Instance().GetVehicleRecordsByPage(request, list) == 0)
        for (const VehicleRecordData& record : list.m_vecData)
            ids.push_back(record.m_strRecordId + " " + record.m_strPlate);
    return ids;
}

TEST(WholeSiteTest, LogInDownloadArmAPassageServeTheExitAndCorrectItsPlate)
{
    // The lanes' devices, ready before the download builds the lanes.
    lwtest::CLoggedInSite& logged = lwtest::SharedSite(Site(), true);
    ASSERT_TRUE(logged.Ready());
    sitesim::CWholeSite& site = logged.Site();
    lwtest::PseudoTerminal barrierTty, screenTty;
    ASSERT_TRUE(barrierTty.IsOpen() && screenTty.IsOpen());
    lwtest::MapSerialPort(kBarrierPort, barrierTty.SlavePath());
    lwtest::MapSerialPort(kScreenPort, screenTty.SlavePath());
    ASSERT_EQ(SERIAL_PORT_Init(), 0);
    ASSERT_EQ(LED_Init(), LED_OK);
    InstallLaneFactories();

    // The whole site with its notices.
    lwtest::CNoticeRecorder recorder;
    bool started = false;
    const std::string notices = lwtest::RunDownload(recorder, started);
    ASSERT_TRUE(started);
    ASSERT_EQ(recorder.Notices().size(), 16u) << notices;
    EXPECT_EQ(recorder.Notices().back().nState, 0) << notices;
    std::shared_ptr<CParking> parking;
    ASSERT_TRUE(CParkingMgr::Instance().Find(parking, kLot));

    // The inspection logs in the car park's server and arms the chosen gateway.
    RegisterPlateMetaTypes();
    CAlarmWorkThread::Instance().Start();
    ASSERT_TRUE(CParkEventServerCommMgr::Instance().InitLib());
    CPlates plates;
    ASSERT_TRUE(CParkingDataNotify::Instance()->RegisterListener(&plates));
    CParkingMgr::Instance().SetCurPairEntrace(kGateway);
    sitesim::CParkEventServer* pes = site.ParkEventServerOf(kLot);
    ASSERT_NE(pes, nullptr);
    ASSERT_TRUE(lwtest::WaitUntil(
        [&] {
            CPESInspection().Inspect([] { return false; });
            return pes->IsArmed(kLot, kGateway);
        },
        20s));

    // An exit with its entry, two hours and five minutes apart.
    const std::int64_t exitTime = 1767614400;
    const std::int64_t entryTime = exitTime - (2 * 3600 + 5 * 60);
    ASSERT_EQ(pes->Push(kLot, kGateway,
                        sitesim::MakePassagePush({Passage("X-1", kExitPassage, 1, exitTime),
                                                  Passage("E-1", kEntryPassage, 0, entryTime)})),
              1);
    ASSERT_TRUE(lwtest::WaitUntil([&] { return !plates.Plates().empty(); }, 10s));
    const PlateInfo plate = plates.Plates().front();
    EXPECT_EQ(plate.struPlateBaseInfo.strPlateNo, "E2E-123");
    EXPECT_EQ(plate.struPlateBaseInfo.strGuid, "X-1");
    EXPECT_EQ(plate.struMatchPlateBaseInfo.strGuid, "E-1");

    // The exit screen: the fee by the car park's rule, sent as kind 5.
    double fee = 0;
    ASSERT_TRUE(parking->ChargeAmount(fee, static_cast<ParkingType>(plate.struPlateBaseInfo.nParkingType),
                                      plate.struMatchPlateBaseInfo.tmPassTime, plate.struPlateBaseInfo.tmPassTime));
    EXPECT_GT(fee, 0);
    char feeText[32];
    std::snprintf(feeText, sizeof feeText, "%.2f", fee);
    CCarParkingTask::Instance().Start();
    UpdateChargeToCMSData charge;
    charge.strParkingLotId = kLot;
    charge.nDirection = 1;
    charge.dCharge = fee;
    charge.strVehicleId = "X-1";
    charge.strEntryVehicleId = "E-1";
    charge.tmEntryTime = entryTime;
    charge.strChargeRuleId = parking->GetChargeRuleId(static_cast<ParkingType>(2));
    TaskReturnData out;
    EXPECT_TRUE(CCarParkingTask::Instance().Execute(out, charge));
    ASSERT_TRUE(lwtest::WaitUntil([&] { return !pes->Console().Requests("vehicle_update").empty(); }, 10s));
    const auto updates = pes->Console().Requests("vehicle_update");
    EXPECT_EQ(updates.front().charge, feeText);
    EXPECT_EQ(updates.front().recordId, "X-1");
    EXPECT_EQ(updates.front().entryRecordId, "E-1");

    // The exit barrier opens: the relay on, then off.
    std::shared_ptr<CPairEntrace> pair;
    ASSERT_TRUE(parking->FindPairEntrace(pair, kGateway));
    const std::shared_ptr<CEntrance> exitLane = pair->GetExit();
    ASSERT_TRUE(exitLane);
    EXPECT_TRUE(exitLane->OpenBarrier());
    EXPECT_EQ(barrierTty.Read(9, 3s), std::string("O(002,1)\0", 9));
    EXPECT_EQ(barrierTty.Read(9, 3s), std::string("O(002,0)\0", 9));

    // The fee on the exit lane's screen.
    EXPECT_TRUE(exitLane->ShowLED("E2E-123", "2:05", fee, ""));
    const std::string frame = screenTty.Read(477, 3s);
    EXPECT_NE(frame.find(std::string("E2E-123 Fee ") + feeText), std::string::npos) << "the screen shows the fee";

    // The operator corrects the exit's plate at the car park's server: the
    // central server's record search finds it by the new plate only.
    UpdatePlateNoToCMSData correction;
    correction.strParkingLotId = kLot;
    correction.nDirection = 1;
    correction.strVehicleId = "X-1";
    correction.strPlateNo = "E2E-987";
    EXPECT_TRUE(CCarParkingTask::Instance().Execute(out, correction));
    EXPECT_TRUE(lwtest::WaitUntil([&] { return !RecordsFound("E2E-987", entryTime, exitTime).empty(); }, 10s));
    EXPECT_EQ(RecordsFound("E2E-987", entryTime, exitTime), std::vector<std::string>{"X-1 E2E-987"});
    EXPECT_EQ(RecordsFound("E2E-123", entryTime, exitTime), std::vector<std::string>{"E-1 E2E-123"})
        << "the entry keeps its plate";
    EXPECT_EQ(pes->Console().PassagesMatching("E2E-987").size(), 1u) << "the server's own record too";

    CCarParkingTask::Instance().Stop();
    CParkingDataNotify::Instance()->UnregisterListener(&plates);
    CParkEventServerCommMgr::Instance().UninitLib();
    CAlarmFactory::SetConsumer(nullptr);
    CAlarmWorkThread::Instance().Stop();
    LED_Cleanup();
    SERIAL_PORT_Cleanup();
}

} // namespace
