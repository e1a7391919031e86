/*
 * Builds one simulated site for the whole test program through a gtest global environment. It sets
 * up a temporary program folder with a copy of the benchmark database, worker threads and a
 * main-thread dispatcher, a simulated central server and park event server, and an admin login. It
 * also adds one PES server and two car parks, only the first tied to that server, plus the client
 * controllers with a recording log. DetailSite's accessors hand tests these pieces, Reset clears
 * what one test leaves behind, and CNotices collects the messages CInformationMgr sends.
 */
#include "DetailSite.h"

#include "controller/Public/InformationMgr.h"
#include "controller/Public/PublicClientController.h"
#include "controller/Service/Protobuf/SPMClient/SPMWebClient.h"
#include "controller/Util/BaseMainThreadSynch.h"
#include "logical/Common/InterfaceSet.h"
#include "logical/ParkingLot/CarParkingTask.h"
#include "logical/ParkingLot/Charge/ChargeRuleData.h"
#include "logical/ParkingLot/Entrace/PairEntrace.h"
#include "logical/ParkingLot/Entrace/Parking.h"
#include "logical/ParkingLot/ParkingMgr.h"
#include "logical/PhysicalResource/BaseServer/BaseServer.h"
#include "logical/PhysicalResource/Server/PESServer.h"
#include "logical/PhysicalResource/Server/PESServerManager.h"
#include "logical/SPM/SPMManager.h"
#include "logical/SPMWorkThread.h"
#include "logical/User/UserManager.h"

#include <CorvelGUIToolkit/ModalScript.h>
#include <Datawick/LogicModels.h>
#include <Linkmoor/ParkEventServerCommWrapper.h>
#include <Plinth/MessageLoop.h>
#include <TestSupport/EventLoops.h>
#include <TestSupport/TempProgramFolder.h>
#include <sitesim/CentralSite.h>
#include <sitesim/pes/ConsoleRequests.h>

#include <gtest/gtest.h>

#include <QWidget>

#include <filesystem>
#include <memory>

namespace lwtest {

const char* const kLotWithPES = "lot-1";
const char* const kLotWithoutPES = "lot-2";

namespace {

using namespace ParkingLot;

// Index code of the one PES server. It is also the server's key in CPESServerManager and the PES
// id of the first car park.
const char kPES[] = "pes-1";

// Reached only through S(), whose function-local static is built on first use. SetUp fills the
// members, and TearDown deletes log and resets the owned servers.
struct State {
    TempProgramFolder* folder = nullptr; // kept to the end: singletons read it at exit
    std::unique_ptr<CBaseMainThreadSynch> dispatcher;
    std::unique_ptr<sitesim::CCentralServer> central;
    std::unique_ptr<sitesim::CParkEventServer> pes;
    std::shared_ptr<CPESServer> server;
    UserInfoStruct user;
    CRecordingLogController* log = nullptr;
    std::unique_ptr<QObject> datawickParent;
};

State& S()
{
    static State state;
    return state;
}

// Builds a car park with no charge rules and no entrances. A failed ASSERT here returns from
// AddCarPark only, so SetUp carries on.
void AddCarPark(const char* id, const char* name, const char* pes)
{
    ParkingLotData lot;
    lot.strId = id;
    lot.strName = name;
    lot.strPESId = pes;
    ASSERT_TRUE(CParkingMgr::Instance().Add(
        id, std::make_shared<CParking>(lot, std::vector<ChargeRuleData>{}, std::vector<std::shared_ptr<CPairEntrace>>{})));
}

class Environment : public ::testing::Environment {
public:
    void SetUp() override
    {
        State& s = S();
        s.folder = new TempProgramFolder;
        // The benchmark database is copied into the fresh program folder under the name
        // ParkingLotClient.
        std::filesystem::copy_file(LW_TEST_BENCHMARK_DB, s.folder->path() + "ParkingLotClient");
        CSPMWorkThread::Instance().Start();
        Plinth::CMessageLoopForNotify::Instance().Start();
        s.dispatcher = std::make_unique<CBaseMainThreadSynch>();
        s.dispatcher->Start();
        CInterfaceSet::Instance().SetMainThreadSynch(s.dispatcher.get());
        Plinth::CSingleton<rpc_protobuf::CSPMWebClient>::Instance().Init();
        // The central server starts first because the park event server checks each session
        // through a raw pointer to it. For the same reason TearDown destroys pes before central.
        s.central = std::make_unique<sitesim::CCentralServer>();
        ASSERT_TRUE(s.central->Start());
        sitesim::CCentralServer* central = s.central.get();
        s.pes = std::make_unique<sitesim::CParkEventServer>(
            [central](const std::string&, const std::string& sessionId) { return central->Site().HasSession(sessionId); });
        ASSERT_TRUE(s.pes->Start());
        int error = 0;
        // The error code filled in by Init is not checked.
        linkmoor::CParkEventServerCommWrapper::Instance().Init(error);

        const std::shared_ptr<CSPM> spm =
            CSPMManager::Instance().AddSPM("site", "127.0.0.1", static_cast<std::uint16_t>(s.central->Port()));
        ASSERT_TRUE(spm);
        ASSERT_TRUE(CSPMManager::Instance().Login(spm->GetID(), "admin", "Admin12345", 2, "127.0.0.1", ""));
        // Login is followed by a wait until CSPMManager reports a current SPM, and only then is
        // the current user read into the state.
        ASSERT_TRUE(WaitUntil([] { return CSPMManager::Instance().GetCurrentSPM() != nullptr; }));
        ASSERT_TRUE(CUserManager::Instance().GetCurrentUser(s.user));

        ServerConfigStruct config;
        config.base.cmsId = static_cast<int>(spm->GetID());
        config.base.serverId = 31;
        config.base.serverType = tessel::Device::ParkEventServer;
        config.base.name = "PES";
        config.base.address = "127.0.0.1";
        config.port = s.pes->Port();
        config.indexCode = kPES;
        config.spareText = kPES;
        s.server = std::make_shared<CPESServer>(config, std::vector<CPESServer::NetInfo>{}, 7100, s.pes->Port());
        ASSERT_TRUE(CPESServerManager::Instance().Add(kPES, s.server));
        AddCarPark(kLotWithPES, "Car park 1", kPES);
        AddCarPark(kLotWithoutPES, "Car park 2", "");
        CCarParkingTask::Instance().Start();

        CPublicClientController::CreateInstance(nullptr);
        s.log = new CRecordingLogController;
        CPublicClientController::Instance()->SetLocalLogController(s.log);
        s.datawickParent = std::make_unique<QObject>();
        Datawick::CPublicClientController::CreateInstance(s.datawickParent.get());
    }

    void TearDown() override
    {
        // Teardown mostly reverses SetUp. The log controller is detached before it is deleted, the
        // main-thread synch is cleared before the dispatcher stops, and pending Qt events are
        // processed before the dispatcher is destroyed.
        State& s = S();
        s.datawickParent.reset();
        CPublicClientController::Instance()->SetLocalLogController(nullptr);
        delete s.log;
        CPublicClientController::DeleteInstance();
        CCarParkingTask::Instance().Stop();
        CParkingMgr::Instance().Clear();
        CPESServerManager::Instance().Clear();
        s.server.reset();
        CSPMWorkThread::Instance().Stop();
        CUserManager::Instance().RemoveAllUsers();
        CUserManager::Instance().SetCurrentUser(0);
        CSPMManager::Instance().Clear();
        DrainNotifyLoop();
        CInterfaceSet::Instance().SetMainThreadSynch(nullptr);
        s.dispatcher->Stop();
        ProcessQtEvents();
        s.dispatcher.reset();
        s.pes.reset();
        s.central.reset();
    }
};

// Registers during static initialisation. gtest owns the Environment, runs SetUp before the first
// test and runs TearDown after the last.
const bool s_registered = (::testing::AddGlobalTestEnvironment(new Environment), true);

} // namespace

sitesim::CCentralServer& DetailSite::Central()
{
    // These accessors dereference the shared state, so they are valid only between SetUp and
    // TearDown.
    return *S().central;
}

sitesim::CParkEventServer& DetailSite::Pes()
{
    return *S().pes;
}

CRecordingLogController& DetailSite::Log()
{
    return *S().log;
}

int DetailSite::UserId()
{
    return S().user.userId;
}

std::string DetailSite::UserName()
{
    return S().user.userName;
}

void DetailSite::Reset()
{
    (void)s_registered;
    // Reset reads s_registered so the variable counts as used. It requires SynchLogin to return at
    // least 1 before clearing the console, central faults, logged entries and scripted dialogs.
    ASSERT_GE(S().server->SynchLogin(), 1);
    S().pes->Console().Clear();
    S().pes->Console().RefuseKind("");
    S().central->ClearFaults();
    S().log->entries.clear();
    CorvelGUIToolkit::CModalScript::Reset();
}

CNotices::CNotices() : m_pReceiver(new QObject)
{
    QObject::connect(CInformationMgr::Instance(), &CInformationMgr::SignalShowInformationAtScreenRightBottom,
                     m_pReceiver, [this](const QString& text, QWidget*, bool) { corner << text; });
    QObject::connect(CInformationMgr::Instance(), &CInformationMgr::SignalShowEventInfo, m_pReceiver,
                     [this](const QString& text) { events << text; });
}

CNotices::~CNotices()
{
    delete m_pReceiver;
}

} // namespace lwtest
