/*
 * A shared gtest fixture for the log-in screen tests. Once per suite, it builds a temporary
 * program folder that holds a copy of the benchmark database, starts the managers, the work
 * thread, the notification loop and a main-thread dispatcher, fixes the MAC address that user
 * sessions report, and starts a simulated central server. Each test starts with scripted dialogs,
 * the last tooltip, server faults and recorded server requests cleared. Each test ends only after
 * the work thread is idle and queued events and notifications are pumped. The static helpers read
 * the server's port, count its recorded requests and wait on a condition.
 */
#pragma once

// The log-in screens against the test central server: a fresh program
// folder with the shipped database, the log-in worker, the notification
// loop and the GUI dispatcher running, and sitesim on a loopback port.
#include "controller/Service/Protobuf/SPMClient/SPMWebClient.h"
#include "controller/Util/BaseMainThreadSynch.h"
#include "logical/Common/InterfaceSet.h"
#include "logical/SPM/DatabaseSession/LoggedUserManager.h"
#include "logical/SPM/SPMManager.h"
#include "logical/SPMWorkThread.h"
#include "logical/System/SystemManager.h"
#include "logical/User/UserManager.h"
#include "logical/User/WebserviceComm/SPMUserSession.h"

#include "sitesim/CentralServer.h"
#include "sitesim/CentralSite.h"

#include <CorvelGUIToolkit/ModalScript.h>
#include <CorvelGUIToolkit/ToolTip.h>
#include <Plinth/MessageLoop.h>
#include <TestSupport/EventLoops.h>
#include <TestSupport/TempProgramFolder.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace lwtest {

// The single address the user session's MAC source returns for the whole suite; TearDownTestSuite
// resets the source.
inline const char* kTestMac = "02:00:00:00:00:22";

class LoginSiteTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_folder = new TempProgramFolder;
        // The database copy is placed in the folder before any manager is initialised.
        std::filesystem::copy_file(LW_TEST_BENCHMARK_DB, s_folder->path() + "ParkingLotClient");
        ParkingLot::CSystemManager::Instance().Init();
        ParkingLot::CLoggedUserManager::Instance().Init();
        ParkingLot::CSPMWorkThread::Instance().Start();
        Plinth::CMessageLoopForNotify::Instance().Start();
        s_dispatcher = new ParkingLot::CBaseMainThreadSynch;
        s_dispatcher->Start();
        // The dispatcher is started before it is installed for the interface set;
        // TearDownTestSuite uninstalls it before stopping it.
        ParkingLot::CInterfaceSet::Instance().SetMainThreadSynch(s_dispatcher);
        Plinth::CSingleton<rpc_protobuf::CSPMWebClient>::Instance().Init();
        rpc_protobuf::SPMUserSession::SetMacAddressSource([] { return std::vector<std::string>{kTestMac}; });
        s_server = new sitesim::CCentralServer;
        ASSERT_TRUE(s_server->Start());
    }

    static void TearDownTestSuite()
    {
        // The work thread is stopped first, so the drain that follows handles whatever it posted
        // last.
        ParkingLot::CSPMWorkThread::Instance().Stop();
        DrainNotifyLoop();
        ParkingLot::CInterfaceSet::Instance().SetMainThreadSynch(nullptr);
        s_dispatcher->Stop();
        ProcessQtEvents();
        delete s_dispatcher;
        delete s_server;
        rpc_protobuf::SPMUserSession::SetMacAddressSource({});
    }

    void SetUp() override
    {
        CorvelGUIToolkit::CModalScript::Reset();
        CorvelGUIToolkit::CToolTip::ClearLast();
        s_server->ClearFaults();
        s_server->ClearRequests();
    }

    void TearDown() override
    {
        // Pending work finishes and its events and notifications are handled before the users are
        // removed. Then the removal's own notifications are drained and pumped again.
        ParkingLot::CSPMWorkThread::Instance().WaitForIdle();
        ProcessQtEvents();
        DrainNotifyLoop();
        ProcessQtEvents();
        CorvelGUIToolkit::CModalScript::Reset();
        // Nobody stays logged in past the test: the managers check that at exit.
        ParkingLot::CUserManager::Instance().RemoveAllUsers();
        ParkingLot::CUserManager::Instance().SetCurrentUser(0);
        ParkingLot::CSPMManager::Instance().Clear();
        ParkingLot::CLoggedUserManager::Instance().Clear();
        DrainNotifyLoop();
        ProcessQtEvents();
    }

    // The server reports its port in a wider type; it is narrowed to 16 bits here.
    static std::uint16_t Port() { return static_cast<std::uint16_t>(s_server->Port()); }

    static std::size_t CountOf(const std::string& method)
    {
        // Counts only the requests recorded since SetUp cleared them; with Login, Login, Logout
        // recorded, CountOf("Login") gives 2.
        std::size_t count = 0;
        for (const auto& request : s_server->Requests())
            count += request.method == method ? 1 : 0;
        return count;
    }

    // Pumps the GUI thread and the notification loop until pred holds.
    static bool Await(const std::function<bool()>& pred)
    {
        // pred is captured by reference and called only while WaitUntil runs, so it is always
        // alive. Notifications are drained before each check.
        return WaitUntil([&] {
            DrainNotifyLoop();
            return pred();
        });
    }

    static TempProgramFolder* s_folder;
    static ParkingLot::CBaseMainThreadSynch* s_dispatcher;
    static sitesim::CCentralServer* s_server;
};

inline TempProgramFolder* LoginSiteTest::s_folder = nullptr;
inline ParkingLot::CBaseMainThreadSynch* LoginSiteTest::s_dispatcher = nullptr;
inline sitesim::CCentralServer* LoginSiteTest::s_server = nullptr;

} // namespace lwtest
