// The car-parking task executor against the simulated site: an operator
// logged in at the test central server, a park event server of the site
// that checks that session, and car parks with and without it.
#include "logical/ParkingLot/CarParkingTask.h"

#include "controller/Service/Protobuf/SPMClient/SPMWebClient.h"
#include "controller/Util/BaseMainThreadSynch.h"
#include "logical/Common/InterfaceSet.h"
#include "logical/ParkingLot/CarParkingTaskImpl.h"
#include "logical/ParkingLot/Charge/ChargeRuleData.h"
#include "logical/ParkingLot/Entrace/Parking.h"
#include "logical/ParkingLot/ParkingMgr.h"
#include "logical/ParkingLot/Ramp/RampData.h"
#include "logical/ParkingLot/Ramp/RampIPC.h"
#include "logical/ParkingLot/Ramp/RampFactory.h"
#include "logical/ParkingLot/Entrace/Entrance.h"
#include "logical/ParkingLot/Entrace/ParkingHooks.h"
#include "logical/PhysicalResource/BaseServer/BaseServer.h"
#include "logical/PhysicalResource/Server/PESServer.h"
#include "logical/PhysicalResource/Server/PESServerManager.h"
#include "logical/SPM/SPMManager.h"
#include "logical/SPMWorkThread.h"
#include "logical/User/UserManager.h"
#include "tests/logical/Common/AssertRecorder.h"
#include "tests/logical/PhysicalResource/LogCapture.h"

#include <Linkmoor/ParkEventServerCommWrapper.h>
#include <Plinth/MessageLoop.h>
#include <StandinProbe/StandinProbe.h>
#include <TestSupport/EventLoops.h>
#include <TestSupport/TempProgramFolder.h>
#include <sitesim/CentralServer.h>
#include <sitesim/CentralSite.h>
#include <sitesim/pes/ConsoleRequests.h>
#include <sitesim/pes/ParkEventServer.h>

#include "logical/ParkingLot/TaskData.h"

#include <QThread>

#include <gtest/gtest.h>

#include <chrono>
#include <clocale>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <tuple>
#include <type_traits>
#include <vector>

namespace {

// The executor's own threads (by their names): thread id and name.
std::set<std::string> ExecutorThreads()
{
    // Each directory under /proc/self/task is one thread of this process, and its comm file holds
    // that thread's name. The thread id goes into each entry, so a thread that is replaced by a
    // new one with the same name still changes the set.
    std::set<std::string> threads;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream comm(entry.path() / "comm");
        std::string name;
        std::getline(comm, name);
        // rfind starting at position 0 only matches at index 0, so this is a prefix test: only
        // threads whose name begins with "carparking" are counted.
        if (name.rfind("carparking", 0) == 0)
            threads.insert(entry.path().filename().string() + " " + name);
    }
    return threads;
}


using namespace ParkingLot;
using Console = sitesim::CConsoleRequests;
using Clock = std::chrono::steady_clock;

// kLot names kPES as its park event server. kLotWithoutPES has no server id, and the tests use it
// for the paths that must not reach the park event server.
const char* const kLot = "lot-1";
const char* const kLotWithoutPES = "lot-2";
const char* const kPES = "pes-1";

class CarParkingTaskTest : public ::testing::Test {
protected:
    // The order matters. The program folder and its copied database come first, then the work
    // thread, the notify loop and the main-thread dispatcher. The simulated servers start next,
    // then the operator logs in. The PES and the car parks are registered after that, and the
    // executor starts last, once everything it looks up is in place.
    static void SetUpTestSuite()
    {
        s_folder = new lwtest::TempProgramFolder;
        std::filesystem::copy_file(LW_TEST_BENCHMARK_DB, s_folder->path() + "ParkingLotClient");
        CSPMWorkThread::Instance().Start();
        Plinth::CMessageLoopForNotify::Instance().Start();
        s_dispatcher = new CBaseMainThreadSynch;
        s_dispatcher->Start();
        CInterfaceSet::Instance().SetMainThreadSynch(s_dispatcher);
        Plinth::CSingleton<rpc_protobuf::CSPMWebClient>::Instance().Init();
        s_central = new sitesim::CCentralServer;
        ASSERT_TRUE(s_central->Start());
        // The callback runs each time the park event server checks a session, not at construction.
        // It therefore sees sessions that the central site creates at the later Login. A session
        // id the central site does not know is refused.
        s_pes = new sitesim::CParkEventServer(
            [](const std::string&, const std::string& sessionId) { return s_central->Site().HasSession(sessionId); });
        ASSERT_TRUE(s_pes->Start());
        int error = 0;
        // The error code written by Init is not checked here.
        linkmoor::CParkEventServerCommWrapper::Instance().Init(error);

        // The operator logs in as the console does.
        const std::shared_ptr<CSPM> spm =
            CSPMManager::Instance().AddSPM("site", "127.0.0.1", static_cast<std::uint16_t>(s_central->Port()));
        ASSERT_TRUE(spm);
        ASSERT_TRUE(CSPMManager::Instance().Login(spm->GetID(), "admin", "Admin12345", 2, "127.0.0.1", ""));
        // Login does not set the current SPM at once, so this polls until it appears.
        ASSERT_TRUE(lwtest::WaitUntil([] { return CSPMManager::Instance().GetCurrentSPM() != nullptr; }));
        // s_user is kept so the update and alarm cases can check the operator id and name carried
        // in each request.
        ASSERT_TRUE(CUserManager::Instance().GetCurrentUser(s_user));

        ServerConfigStruct config;
        config.base.cmsId = static_cast<int>(spm->GetID());
        config.base.serverId = 31;
        config.base.serverType = tessel::Device::ParkEventServer;
        config.base.name = "PES";
        config.base.address = "127.0.0.1";
        config.port = s_pes->Port();
        // indexCode, spareText and the manager key are all kPES, the same id the lot stores in
        // strPESId. This is how a task on kLot finds this server.
        config.indexCode = kPES;
        config.spareText = kPES;
        // The server object is built from the simulated PES port. It is registered below, so the
        // executor can send to it.
        s_server = std::make_shared<CPESServer>(config, std::vector<CPESServer::NetInfo>{}, 7100, s_pes->Port());
        ASSERT_TRUE(CPESServerManager::Instance().Add(kPES, s_server));

        ParkingLotData lot;
        lot.strId = kLot;
        lot.strPESId = kPES;
        // The lot is created with no charge rules and no entrances. The tests only need it to
        // resolve to its park event server.
        ASSERT_TRUE(CParkingMgr::Instance().Add(
            kLot, std::make_shared<CParking>(lot, std::vector<ChargeRuleData>{}, std::vector<std::shared_ptr<CPairEntrace>>{})));
        ParkingLotData bare;
        bare.strId = kLotWithoutPES;
        ASSERT_TRUE(CParkingMgr::Instance().Add(kLotWithoutPES,
                                                std::make_shared<CParking>(bare, std::vector<ChargeRuleData>{},
                                                                           std::vector<std::shared_ptr<CPairEntrace>>{})));
        // The executor is started once for the whole suite. Every test shares it and its threads.
        Task().Start();
    }

    // The executor stops first, so no task thread touches the lots or servers being cleared. The
    // notify loop is drained before the main-thread synch is unset. The PES is deleted before the
    // central server, because its session callback reads s_central.
    static void TearDownTestSuite()
    {
        Task().Stop();
        CParkingMgr::Instance().Clear();
        CPESServerManager::Instance().Clear();
        s_server.reset();
        CSPMWorkThread::Instance().Stop();
        CUserManager::Instance().RemoveAllUsers();
        CUserManager::Instance().SetCurrentUser(0);
        CSPMManager::Instance().Clear();
        lwtest::DrainNotifyLoop();
        CInterfaceSet::Instance().SetMainThreadSynch(nullptr);
        s_dispatcher->Stop();
        lwtest::ProcessQtEvents();
        delete s_dispatcher;
        delete s_pes;
        delete s_central;
        // The folder stays: singletons may still read the program folder at exit.
    }

    void SetUp() override
    {
        // A positive handle means the PES login succeeded. Several tests log out on purpose, so
        // each test logs in again here.
        ASSERT_GE(s_server->SynchLogin(), 1);
        s_pes->Console().Clear();
        s_pes->Console().RefuseKind("");
    }

    // Task and Sim are shorthands for the executor singleton and the simulated console's request
    // recorder.
    static CCarParkingTask& Task() { return CCarParkingTask::Instance(); }
    static Console& Sim() { return s_pes->Console(); }

    // The requests of a kind that reached the server, once `count` came.
    static std::vector<Console::Request> Arrived(const std::string& kind, std::size_t count = 1)
    {
        // The wait's result is ignored. On timeout this returns whatever has arrived, and the
        // caller's size assertion then reports the shortfall.
        lwtest::WaitUntil([&] { return Sim().Requests(kind).size() >= count; });
        return Sim().Requests(kind);
    }

    // Every field gets a distinct value, so the mapping checks can tell which source field feeds
    // which output. For example, extraText1 "t1" must come out as strOwnerName and extraValue2 22
    // as nCountry.
    static Console::Vehicle Vehicle(const std::string& id, const std::string& plate)
    {
        Console::Vehicle v;
        v.recordId = id;
        v.parkingLotId = kLot;
        v.laneId = "lane-9";
        v.direction = 1;
        v.plateNo = plate;
        v.parkingType = 2;
        v.extraValue1 = 11;
        v.passTime = 1700000000;
        v.extraText1 = "t1";
        v.extraText2 = "t2";
        v.extraText3 = "t3";
        v.extraText4 = "before-url";
        v.vehiclePictureUrl = "/pic/" + id;
        v.extraValue2 = 22;
        v.extraValue3 = 33;
        return v;
    }

    // These are suite-wide objects, created in SetUpTestSuite and shared by every test. s_folder
    // is never deleted.
    static lwtest::TempProgramFolder* s_folder;
    static CBaseMainThreadSynch* s_dispatcher;
    static sitesim::CCentralServer* s_central;
    static sitesim::CParkEventServer* s_pes;
    static std::shared_ptr<CPESServer> s_server;
    static UserInfoStruct s_user;
};

lwtest::TempProgramFolder* CarParkingTaskTest::s_folder = nullptr;
CBaseMainThreadSynch* CarParkingTaskTest::s_dispatcher = nullptr;
sitesim::CCentralServer* CarParkingTaskTest::s_central = nullptr;
sitesim::CParkEventServer* CarParkingTaskTest::s_pes = nullptr;
std::shared_ptr<CPESServer> CarParkingTaskTest::s_server;
UserInfoStruct CarParkingTaskTest::s_user;

// Runs one task of each kind, 1 to 11, through Execute. Where a request is expected, it checks
// that exactly one request of that kind reached the park event server with the task's fields.
TEST_F(CarParkingTaskTest, EveryKindReachesTheParkEventServerWithItsFields)
{
    // kind is the request kind the simulated console should record. A null kind means the case is
    // checked only by its return value, plus the arming check after the loop.
    struct Case {
        const char* name;
        std::function<bool()> run;
        const char* kind;
        std::function<void(const Console::Request&)> check;
    };
    // One result record is shared by every case through the lambdas' reference capture.
    TaskReturnData out;
    const std::vector<Case> cases = {
        {"1 vehicle query",
         [&] {
             QueryLastPassVehicleData t;
             t.strParkingLotId = kLot;
             t.strPlateNo = "AB123";
             return Task().Execute(out, t);
         },
         "vehicle_query",
         [](const Console::Request& r) {
             EXPECT_EQ(r.parkingLotId, kLot);
             EXPECT_EQ(r.plateNo, "AB123");
             // A plain plate query carries value 0.
             EXPECT_EQ(r.value, 0);
         }},
        {"2 space query",
         [&] {
             QueryParkingSpaceData t;
             t.strParkingLotId = kLot;
             return Task().Execute(out, t);
         },
         "space_count_query", [](const Console::Request& r) { EXPECT_EQ(r.parkingLotId, kLot); }},
        {"3 plate to the park event server",
         [&] {
             UpdatePlateNoToCMSData t;
             t.strParkingLotId = kLot;
             t.nDirection = 1;
             t.strVehicleId = "rec-3";
             t.strPlateNo = "XY987";
             return Task().Execute(out, t);
         },
         "vehicle_update",
         [](const Console::Request& r) {
             EXPECT_EQ(r.recordId, "rec-3");
             EXPECT_EQ(r.direction, 1);
             EXPECT_EQ(r.plateNo, "XY987");
             // A plate update carries pass type -1 and an empty charge alongside the plate, so
             // only the plate is set.
             EXPECT_EQ(r.passType, -1);
             EXPECT_EQ(r.charge, "");
             EXPECT_EQ(r.operatorId, s_user.userId);
             EXPECT_EQ(r.operatorName, s_user.userName);
         }},
        {"4 pass type",
         [&] {
             UpdatePassTypeToCMSData t;
             t.strParkingLotId = kLot;
             t.nDirection = 1;
             t.nPassType = 2;
             t.strVehicleId = "rec-4";
             return Task().Execute(out, t);
         },
         "vehicle_update",
         [](const Console::Request& r) {
             EXPECT_EQ(r.recordId, "rec-4");
             EXPECT_EQ(r.passType, 2);
             // A pass-type update carries an empty plate.
             EXPECT_EQ(r.plateNo, "");
             EXPECT_EQ(r.operatorName, s_user.userName);
         }},
        {"5 fee 12.5",
         [&] {
             UpdateChargeToCMSData t;
             t.strParkingLotId = kLot;
             t.nDirection = 1;
             t.dCharge = 12.5;
             t.strVehicleId = "rec-5";
             t.strEntryVehicleId = "rec-entry";
             t.tmEntryTime = 1700001234;
             t.strChargeRuleId = "rule-2";
             return Task().Execute(out, t);
         },
         "vehicle_update",
         [](const Console::Request& r) {
             // The fee is sent as text with two decimals: 12.5 becomes "12.50", and 0 becomes
             // "0.00" in the next case.
             EXPECT_EQ(r.charge, "12.50");
             EXPECT_EQ(r.recordId, "rec-5");
             EXPECT_EQ(r.entryRecordId, "rec-entry");
             EXPECT_EQ(r.entryTime, 1700001234);
             EXPECT_EQ(r.chargeRuleId, "rule-2");
             EXPECT_EQ(r.passType, -1);
             EXPECT_EQ(r.operatorId, s_user.userId);
         }},
        {"5 fee 0",
         [&] {
             UpdateChargeToCMSData t;
             t.strParkingLotId = kLot;
             t.strVehicleId = "rec-0";
             return Task().Execute(out, t);
         },
         "vehicle_update", [](const Console::Request& r) { EXPECT_EQ(r.charge, "0.00"); }},
        {"6 alarm acknowledgement an hour behind",
         [&] {
             // A time difference of -3600 s shifts the reported confirm time one hour back. It is
             // reset straight after Execute, so the later cases send current times.
             CSPMManager::Instance().GetCurrentSPM()->SetTimeDifference(-3600);
             AlarmAckData t;
             t.strParkingLotId = kLot;
             t.strAlarmId = "alarm-6";
             t.strRemark = "checked";
             const bool ok = Task().Execute(out, t);
             CSPMManager::Instance().GetCurrentSPM()->SetTimeDifference(0);
             return ok;
         },
         "alarm_confirm",
         [](const Console::Request& r) {
             EXPECT_EQ(r.alarmId, "alarm-6");
             EXPECT_EQ(r.remark, "checked");
             EXPECT_EQ(r.operatorId, s_user.userId);
             // The expected time is taken when the check runs, after the request arrived. The
             // 5-second tolerance covers that delay: now = T gives an expected value of T - 3600 ±
             // 5.
             const std::int64_t expected = static_cast<std::int64_t>(std::time(nullptr)) - 3600;
             EXPECT_NEAR(static_cast<double>(r.confirmTime), static_cast<double>(expected), 5.0);
         }},
        {"7 barrier",
         [&] {
             BarrierCtrlData t;
             t.strParkingLotId = kLot;
             t.strGatewayId = "gate-7";
             t.nDirection = 1;
             t.nCommand = 3;
             return Task().Execute(out, t);
         },
         "barrier_control",
         [](const Console::Request& r) {
             EXPECT_EQ(r.gatewayId, "gate-7");
             EXPECT_EQ(r.direction, 1);
             EXPECT_EQ(r.command, 3);
         }},
        {"8 log-in",
         [&] {
             // The server is logged out first, so the log-in task must really log in again. The
             // case passes only if Execute succeeds and the server then reports a log-in.
             s_server->Logout(false);
             LoginPESData t;
             t.strParkingLotId = kLot;
             return Task().Execute(out, t) && s_server->IsLoggedIn();
         },
         nullptr, nullptr},
        {"9 arming",
         [&] {
             GuardPESData t;
             t.strParkingLotId = kLot;
             t.strGatewayId = "gate-9";
             t.nGuardMode = 1;
             t.bArm = true;
             return Task().Execute(out, t);
         },
         nullptr, nullptr},
        {"10 manual snapshot",
         [&] {
             ManualSnapCtrlData t;
             t.strParkingLotId = kLot;
             t.strGatewayId = "gate-10";
             t.nDirection = 1;
             t.strSnapParam = "param";
             return Task().Execute(out, t);
         },
         "manual_snap",
         [](const Console::Request& r) {
             EXPECT_EQ(r.gatewayId, "gate-10");
             EXPECT_EQ(r.direction, 1);
             EXPECT_EQ(r.extra, "param");
         }},
        {"11 manual snapshot confirmation",
         [&] {
             ManualSnapConfirm t;
             t.strParkingLotId = kLot;
             t.strGatewayId = "gate-11";
             t.strVehicleId = "snap-1";
             t.strPlateNo = "CD456";
             t.nConfirm = 1;
             return Task().Execute(out, t);
         },
         "manual_snap_confirm",
         [](const Console::Request& r) {
             EXPECT_EQ(r.recordId, "snap-1");
             EXPECT_EQ(r.confirm, 1);
             EXPECT_EQ(r.plateNo, "CD456");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The log-in case leaves a new session, and other cases may run after a logout, so each
        // case first makes sure a valid handle exists.
        ASSERT_GE(s_server->SynchLogin(), 1);
        // Both recorders are emptied, so Arrived counts only this case's requests and a size of 1
        // proves one request per task.
        Sim().Clear();
        s_pes->ClearRequests();
        EXPECT_TRUE(c.run());
        if (c.kind) {
            const auto arrived = Arrived(c.kind);
            ASSERT_EQ(arrived.size(), 1u);
            EXPECT_TRUE(arrived[0].accepted);
            c.check(arrived[0]);
        }
    }
    // Arming reaches the server through the log-in's connection.
    bool armed = false;
    // A gateway counts as armed if any session holds the (lot, gateway) pair. Arming is not
    // recorded as a console request.
    for (const auto& session : s_pes->Sessions())
        armed = armed || session.armedGateways.count({kLot, "gate-9"}) > 0;
    EXPECT_TRUE(armed);
}

// With bUpdateToCMS set, the plate correction goes to the central server instead. That is why a
// lot without a park event server still succeeds and no vehicle_update is recorded.
TEST_F(CarParkingTaskTest, PlateCorrectionGoesToTheCentralServerWhenAsked)
{
    UpdatePlateNoToCMSData t;
    t.strParkingLotId = kLotWithoutPES; // needs no park event server
    t.strVehicleId = "RC00000001";
    t.strPlateNo = "B-XY 1";
    t.bUpdateToCMS = true;
    TaskReturnData out;
    EXPECT_TRUE(Task().Execute(out, t));
    const auto corrections = s_central->Site().PlateCorrections();
    ASSERT_EQ(corrections.count("RC00000001"), 1u);
    EXPECT_EQ(corrections.at("RC00000001"), "B-XY 1");
    EXPECT_TRUE(Sim().Requests("vehicle_update").empty());

    // The central site only corrects records it knows, so an unknown record id makes Execute
    // answer false.
    t.strVehicleId = "no-such-record";
    EXPECT_FALSE(Task().Execute(out, t)) << "the central server's refusal";
}

// A lot with no PES id and an unknown lot both fail before any request is sent. Each path is
// recognised by its exact log text, typos included, so changing those messages breaks this test.
TEST_F(CarParkingTaskTest, ACarParkWithoutParkEventServerSendsNothing)
{
    lwtest::CRootLogCapture log;
    TaskReturnData out;
    BarrierCtrlData barrier;
    barrier.strParkingLotId = kLotWithoutPES;
    EXPECT_FALSE(Task().Execute(out, barrier));
    EXPECT_TRUE(log.Contains("][find park suc, but the pesid is empty]"));
    LoginPESData login;
    login.strParkingLotId = "no-such-lot";
    EXPECT_FALSE(Task().Execute(out, login));
    EXPECT_TRUE(log.Contains("][find park faild, the parkguid is no-such-lot.]"));
    EXPECT_TRUE(Sim().Requests().empty());
}

TEST_F(CarParkingTaskTest, AFailedSendAnswersFalseAndLogsTheFee)
{
    // Without a log-in handle the fee task fails before sending. The absence of the send-failure
    // log line shows that no send was attempted.
    s_server->Logout(false); // the handle is no longer valid; the server keeps no log-in
    lwtest::CRootLogCapture log;
    TaskReturnData out;
    UpdateChargeToCMSData fee;
    fee.strParkingLotId = kLot;
    fee.dCharge = 3;
    EXPECT_FALSE(Task().Execute(out, fee));
    EXPECT_FALSE(log.Contains("UpdateChargeToPES FAIL")) << "no handle: nothing was sent";

    // In the second half a handle exists but its connection is dropped. The wait ensures the comm
    // wrapper already marks the handle invalid, so the send itself fails and logs.
    const int handle = s_server->SynchLogin();
    ASSERT_GE(handle, 1);
    s_pes->DropConnections();
    ASSERT_TRUE(lwtest::WaitUntil(
        [&] { return !linkmoor::CParkEventServerCommWrapper::Instance().IsCommModuleValid(handle); }));
    EXPECT_FALSE(Task().Execute(out, fee));
    EXPECT_TRUE(log.Contains("UpdateChargeToPES FAIL"));
}

// Checks how a vehicle query's answer is turned into charge records, and that each query only uses
// the answer to its own plate.
TEST_F(CarParkingTaskTest, VehicleQueryTakesOnlyItsOwnAnswer)
{
    TaskReturnData out;
    QueryLastPassVehicleData query;
    query.strParkingLotId = kLot;
    {
        SCOPED_TRACE("answered");
        Console::VehicleScript script;
        script.vehicles = {Vehicle("rec-a", "AB123"), Vehicle("rec-b", "AB123")};
        Sim().ScriptVehicleQuery("AB123", script);
        query.strPlateNo = "AB123";
        ASSERT_TRUE(Task().Execute(out, query));
        // Two scripted vehicles give two records, in the order they were scripted.
        ASSERT_EQ(out.vecChargeInfo.size(), 2u);
        const ChargeInfoData& info = out.vecChargeInfo[0];
        EXPECT_EQ(info.strRecordId, "rec-a");
        EXPECT_EQ(info.strParkingLotId, kLot);
        EXPECT_EQ(info.strGateWayId, "lane-9");
        EXPECT_EQ(info.strPhone, "t2");
        EXPECT_EQ(info.strDepartment, "t3");
        EXPECT_EQ(info.nCountry, 22);
        EXPECT_EQ(info.strOwnerName, "t1");
        EXPECT_EQ(info.nVehicleListType, 2);
        EXPECT_EQ(info.tmPassTime, 1700000000);
        EXPECT_EQ(info.nDirection, 1);
        EXPECT_EQ(info.strPlateNo, "AB123");
        EXPECT_EQ(info.strVehiclePicUrl, "/pic/rec-a");
        EXPECT_EQ(info.strPlatePicUrl, "before-url");
        EXPECT_EQ(info.nReleaseType, 11);
        EXPECT_EQ(info.nGender, 33);
        EXPECT_EQ(info.nReserved, 0);
        // Each record gets a freshly made key of 38 characters in braces. Two records of one
        // answer must not share a key.
        EXPECT_EQ(info.strKey.size(), 38u);
        EXPECT_EQ(info.strKey.front(), '{');
        EXPECT_EQ(info.strKey.back(), '}');
        EXPECT_NE(info.strKey, out.vecChargeInfo[1].strKey);
    }
    {
        SCOPED_TRACE("unanswered: true after the wait, with nothing");
        Console::VehicleScript never;
        never.mode = Console::VehicleScript::Never;
        Sim().ScriptVehicleQuery("SILENT", never);
        query.strPlateNo = "SILENT";
        TaskReturnData silent;
        const Clock::time_point start = Clock::now();
        EXPECT_TRUE(Task().Execute(silent, query));
        // Execute still answers true when no answer comes, but only after waiting. The 100 ms
        // slack allows for timer granularity around kVehicleWaitMs.
        EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(CCarParkingTaskImpl::kVehicleWaitMs - 100));
        // A fresh result record is passed in. The check makes sure the executor does not fill it
        // with records left from the answered query above.
        EXPECT_TRUE(silent.vecChargeInfo.empty()) << "not the previous query's records";
    }
    {
        SCOPED_TRACE("a late answer to an earlier query is not taken");
        Console::VehicleScript late;
        late.mode = Console::VehicleScript::Delayed;
        // The LATE1 answer is delayed past the executor's wait, so the first query gives up empty.
        // The answer then lands while the NOW1 query is waiting.
        late.delayMs = CCarParkingTaskImpl::kVehicleWaitMs + 1500;
        late.vehicles = {Vehicle("rec-late", "LATE1")};
        Sim().ScriptVehicleQuery("LATE1", late);
        Console::VehicleScript twice;
        twice.mode = Console::VehicleScript::Twice;
        twice.vehicles = {Vehicle("rec-now", "NOW1")};
        // The Twice script answers NOW1 two times. A single record in the result shows that the
        // duplicate answer and the stray LATE1 answer are both ignored.
        Sim().ScriptVehicleQuery("NOW1", twice);

        query.strPlateNo = "LATE1";
        TaskReturnData first;
        EXPECT_TRUE(Task().Execute(first, query));
        EXPECT_TRUE(first.vecChargeInfo.empty());
        // The server answers LATE1 while this query waits, then this one (twice).
        query.strPlateNo = "NOW1";
        TaskReturnData second;
        EXPECT_TRUE(Task().Execute(second, query));
        ASSERT_EQ(second.vecChargeInfo.size(), 1u);
        EXPECT_EQ(second.vecChargeInfo[0].strRecordId, "rec-now");
    }
}

// Drives each CRampIPC relay operation at an entry and an exit. Each must send one barrier_control
// request and leave the simulated relay in the expected state.
TEST_F(CarParkingTaskTest, CameraRelayCommandsGoThroughTheFirstWorkThread)
{
    struct Case {
        const char* name;
        std::function<bool(CRampIPC&)> operation;
        int command;
        Console::Relay relay;
    };
    const std::vector<Case> cases = {
        {"Open", [](CRampIPC& r) { return r.Open(); }, 1, Console::Relay::Pulsed},
        {"Release", [](CRampIPC& r) { return r.Release(); }, 1, Console::Relay::Pulsed},
        {"KeepOpen", [](CRampIPC& r) { return r.KeepOpen(true); }, 3, Console::Relay::KeptOpen},
        {"KeepOpen false", [](CRampIPC& r) { return r.KeepOpen(false); }, 2, Console::Relay::Closed},
        {"Close", [](CRampIPC& r) { return r.Close(); }, 0, Console::Relay::Closed},
    };
    for (bool entry : {true, false}) {
        RampIPCData data;
        data.strParkingLotId = kLot;
        data.strGatewayId = "gate-R";
        data.bEntry = entry;
        CRampIPC ramp(data);
        EXPECT_TRUE(ramp.Init());
        // An entry ramp uses direction 0 and an exit ramp uses direction 1.
        const int direction = entry ? 0 : 1;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (entry ? " at the entry" : " at the exit"));
            // Only the console recorder is cleared between cases, which is all Arrived reads. The
            // relay state carries over, so KeepOpen(false) is checked right after the relay was
            // kept open.
            Sim().Clear();
            EXPECT_TRUE(c.operation(ramp));
            const auto arrived = Arrived("barrier_control");
            ASSERT_EQ(arrived.size(), 1u);
            EXPECT_EQ(arrived[0].parkingLotId, kLot);
            EXPECT_EQ(arrived[0].gatewayId, "gate-R");
            EXPECT_EQ(arrived[0].direction, direction);
            EXPECT_EQ(arrived[0].command, c.command);
            EXPECT_EQ(Sim().RelayState(kLot, "gate-R", direction), c.relay);
        }
    }
}

TEST_F(CarParkingTaskTest, LanesGetTheirControllerFromTheFactory)
{
    // The global hooks are saved and restored at the end. In between, lane factories are installed
    // and the resource-right check always passes, so rights cannot block the barrier.
    const ParkingHooks saved = GetParkingHooks();
    InstallLaneFactories();
    ParkingHooks hooks = GetParkingHooks();
    hooks.checkResourceRight = [](int, const std::string&) { return true; };
    SetParkingHooks(hooks);

    EntranceData lane;
    lane.strParkingLotId = kLot;
    lane.strGatewayId = "gate-L";
    lane.nDirection = 1;
    lane.bBarrierEnabled = true;
    // Barrier type 3 gives the lane a controller that drives the barrier through the park event
    // server. For this exit lane, opening sends direction 1 with command 1.
    lane.nBarrierType = 3;
    lane.ipcRampData.strParkingLotId = kLot;
    lane.ipcRampData.strGatewayId = "gate-L";
    lane.ipcRampData.bEntry = false;
    {
        // The lane lives in its own scope, so it is destroyed before the unknown-type lane is
        // built.
        CEntrance exit(lane);
        EXPECT_TRUE(exit.OpenBarrier());
        const auto arrived = Arrived("barrier_control");
        ASSERT_EQ(arrived.size(), 1u);
        EXPECT_EQ(arrived[0].gatewayId, "gate-L");
        EXPECT_EQ(arrived[0].direction, 1);
        EXPECT_EQ(arrived[0].command, 1);
        EXPECT_FALSE(exit.ShowLED("AB123", "1h", 1.0, "")) << "the lane's screen is not enabled";
    }
    lane.nBarrierType = 7;
    // CreateRamp yields nothing for type 7. A lane built with that type then has no controller,
    // and OpenBarrier fails.
    EXPECT_FALSE(CreateRamp(lane)) << "no controller for an unknown type";
    CEntrance none(lane);
    EXPECT_FALSE(none.OpenBarrier());
    SetParkingHooks(saved);
}

// A posted plate update on the lot without a PES fails. Its callback must run on the thread that
// runs the test, here taken as the GUI thread, and report the task id, type 3 and error 1.
TEST_F(CarParkingTaskTest, AFailedTaskWithCallbackReportsOnTheGUIThread)
{
    const QThread* gui = QThread::currentThread();
    std::vector<CCarParkingTaskParam::Param> results;
    bool onGui = true;
    UpdatePlateNoToCMSData t;
    t.strTaskId = "task-3";
    t.strParkingLotId = kLotWithoutPES;
    t.strVehicleId = "rec-x";
    ASSERT_TRUE(Task().PostTask(
        t,
        [&](const CCarParkingTaskParam::Param& p) {
            // onGui starts true and is ANDed on every call, so one call on another thread is
            // enough to fail the check.
            onGui = onGui && QThread::currentThread() == gui;
            results.push_back(p);
        },
        false));
    ASSERT_TRUE(lwtest::WaitUntil([&] { return !results.empty(); }));
    EXPECT_TRUE(onGui);
    EXPECT_EQ(results[0].strTaskId, "task-3");
    EXPECT_EQ(results[0].nType, 3);
    EXPECT_EQ(results[0].nError, 1);
    EXPECT_TRUE(results[0].data.vecChargeInfo.empty());

    // Started already: a second Start starts nothing. The executor's two
    // threads stay the same threads.
    const std::set<std::string> threads = ExecutorThreads();
    // The running executor has exactly two threads named with the carparking prefix. After a
    // second Start, the same thread ids and names remain.
    EXPECT_EQ(threads.size(), 2u);
    Task().Start();
    EXPECT_EQ(ExecutorThreads(), threads);
    GuardPESData guard;
    guard.strParkingLotId = kLot;
    guard.strGatewayId = "gate-P";
    guard.bArm = true;
    // The guard task is posted without a callback. The test only checks that it still runs and
    // that the request reaches the server.
    EXPECT_TRUE(Task().PostTask(guard, true));
    EXPECT_TRUE(lwtest::WaitUntil([&] {
        // This searches the server's own request list, not the console recorder, for a guard
        // request to gate-P.
        for (const auto& r : s_pes->Requests())
            if (r.kind == "guard" && r.gatewayId == "gate-P")
                return true;
        return false;
    }));
}

TEST_F(CarParkingTaskTest, TheFeeKeepsItsPointUnderACommaLocale)
{
    // setlocale may overwrite the string it returned on the next call, so the name is copied
    // before the locale is changed.
    const char* previous = std::setlocale(LC_ALL, nullptr);
    const std::string saved = previous ? previous : "C";
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "no comma-decimal locale installed";
    // Both the C locale and the C++ global locale are set to use a decimal comma, so either
    // formatting path would show a comma if it followed the locale.
    std::locale::global(std::locale("de_DE.UTF-8"));
    UpdateChargeToCMSData fee;
    fee.strParkingLotId = kLot;
    fee.dCharge = 7.25;
    TaskReturnData out;
    const bool ok = Task().Execute(out, fee);
    // Both locales are restored before any assertion, so a failure does not leave later tests
    // running under the comma locale.
    std::locale::global(std::locale::classic());
    std::setlocale(LC_ALL, saved.c_str());
    EXPECT_TRUE(ok);
    const auto arrived = Arrived("vehicle_update");
    ASSERT_EQ(arrived.size(), 1u);
    // The fee must keep a decimal point: 7.25 is sent as "7.25", not "7,25".
    EXPECT_EQ(arrived[0].charge, "7.25");
}

// The task records: each kind's type, the defaults the table gives, and a
// copy that keeps every field, the caller's tag included.
TEST(TaskRecordsTest, TypesDefaultsAndCopies)
{
    // TaskData cannot be built on its own. The table below fixes each kind's type number, 1 to 11,
    // and the type numbers the other tests expect, such as 3 for the plate update.
    static_assert(std::is_abstract_v<ParkingLot::TaskData>, "only the kinds are made");
    const std::vector<std::pair<int, int>> types = {
        {ParkingLot::QueryLastPassVehicleData().GetType(), 1}, {ParkingLot::QueryParkingSpaceData().GetType(), 2},
        {ParkingLot::UpdatePlateNoToCMSData().GetType(), 3},   {ParkingLot::UpdatePassTypeToCMSData().GetType(), 4},
        {ParkingLot::UpdateChargeToCMSData().GetType(), 5},    {ParkingLot::AlarmAckData().GetType(), 6},
        {ParkingLot::BarrierCtrlData().GetType(), 7},          {ParkingLot::LoginPESData().GetType(), 8},
        {ParkingLot::GuardPESData().GetType(), 9},             {ParkingLot::ManualSnapCtrlData().GetType(), 10},
        {ParkingLot::ManualSnapConfirm().GetType(), 11}};
    for (const auto& type : types)
        EXPECT_EQ(type.first, type.second);

    const ParkingLot::UpdatePassTypeToCMSData passType;
    // A pass-type update defaults to -1, the same value the plate and fee updates send for pass
    // type.
    EXPECT_EQ(passType.nPassType, -1);
    EXPECT_EQ(passType.nDirection, 0);
    EXPECT_TRUE(passType.strTaskId.empty() && passType.strParkingLotId.empty() && passType.strVehicleId.empty());
    const ParkingLot::UpdateChargeToCMSData charge;
    EXPECT_EQ(charge.dCharge, 0.0);
    EXPECT_EQ(charge.tmEntryTime, 0);
    EXPECT_EQ(charge.nDirection, 0);
    EXPECT_TRUE(charge.strEntryVehicleId.empty() && charge.strChargeRuleId.empty());
    EXPECT_TRUE(ParkingLot::TaskReturnData().vecChargeInfo.empty());

    ParkingLot::UpdateChargeToCMSData fee;
    fee.strTaskId = "pass-17";
    fee.strParkingLotId = "PL-1";
    fee.nDirection = 1;
    fee.dCharge = 12.5;
    fee.strVehicleId = "rec-2";
    fee.strEntryVehicleId = "rec-1";
    // A negative entry time checks that the copy keeps signed values unchanged.
    fee.tmEntryTime = -5;
    fee.strChargeRuleId = "rule-3";
    const ParkingLot::UpdateChargeToCMSData copy(fee);
    // std::tie compares all the fields in one expectation. Any field the copy drops or changes
    // makes it fail.
    EXPECT_EQ(std::tie(copy.strTaskId, copy.strParkingLotId, copy.nDirection, copy.dCharge, copy.strVehicleId,
                       copy.strEntryVehicleId, copy.tmEntryTime, copy.strChargeRuleId),
              std::tie(fee.strTaskId, fee.strParkingLotId, fee.nDirection, fee.dCharge, fee.strVehicleId,
                       fee.strEntryVehicleId, fee.tmEntryTime, fee.strChargeRuleId));
    ParkingLot::ManualSnapConfirm confirm;
    confirm.strTaskId = "snap";
    confirm.strParkingLotId = "PL-2";
    confirm.strGatewayId = "G";
    confirm.strVehicleId = "rec-9";
    confirm.strPlateNo = "AB-1";
    confirm.nConfirm = 1;
    ParkingLot::ManualSnapConfirm assigned;
    // Assignment is checked separately from copy construction, including the caller's task id.
    assigned = confirm;
    EXPECT_EQ(std::tie(assigned.strTaskId, assigned.strParkingLotId, assigned.strGatewayId, assigned.strVehicleId,
                       assigned.strPlateNo, assigned.nConfirm),
              std::tie(confirm.strTaskId, confirm.strParkingLotId, confirm.strGatewayId, confirm.strVehicleId,
                       confirm.strPlateNo, confirm.nConfirm));
}

} // namespace
