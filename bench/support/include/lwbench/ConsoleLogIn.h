#pragma once

// The console's side of a benchmark against the simulated central server: a
// fresh home holding the benchmark database, the work threads and
// dispatcher, and the administrator's log-in. Needs LW_BENCHMARK_DB and the
// source root on the include path; Qt Core only.

#include "controller/Service/Protobuf/SPMClient/HttpTransport.h"
#include "controller/Service/Protobuf/SPMClient/SPMWebClient.h"
#include "controller/Util/BaseMainThreadSynch.h"
#include "logical/Common/InterfaceSet.h"
#include "logical/SPM/SPMManager.h"
#include "logical/SPMWorkThread.h"

#include <Plinth/MessageLoop.h>
#include <lwbench/TemporaryFolder.h>

#include <log4cxx/basicconfigurator.h>
#include <log4cxx/logger.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace lwbench {

// Quiet logging, a new home (`pattern` as for mkdtemp) with the benchmark
// database in it, and HTTP ready.
inline bool PrepareConsoleHome(const std::string& pattern)
{
    log4cxx::BasicConfigurator::configure();
    log4cxx::Logger::getRootLogger()->setLevel(log4cxx::Level::getError());
    std::string folder = MakeTemporaryFolder(pattern);
    if (folder.empty())
        return false;
    folder += "/";
    setenv("LOTWARDEN_HOME", folder.c_str(), 1);
    std::filesystem::copy_file(LW_BENCHMARK_DB, folder + "ParkingLotClient");
    rpc_protobuf::HttpGlobalInit();
    return true;
}

// The central server's work thread and the GUI thread's dispatcher.
inline std::unique_ptr<ParkingLot::CBaseMainThreadSynch> StartConsoleThreads()
{
    using namespace ParkingLot;
    CSPMWorkThread::Instance().Start();
    Plinth::CMessageLoopForNotify::Instance().Start();
    // The work loops (plate link, alarm link, ...) as the program starts them.
    Plinth::StartWorkLoops();
    auto dispatcher = std::make_unique<CBaseMainThreadSynch>();
    dispatcher->Start();
    CInterfaceSet::Instance().SetMainThreadSynch(dispatcher.get());
    Plinth::CSingleton<rpc_protobuf::CSPMWebClient>::Instance().Init();
    return dispatcher;
}

// Asks the central server on loopback `port` for the administrator's log-in.
inline bool StartLogIn(int port)
{
    using namespace ParkingLot;
    const std::shared_ptr<CSPM> spm =
        CSPMManager::Instance().AddSPM("site", "127.0.0.1", static_cast<std::uint16_t>(port));
    return spm && CSPMManager::Instance().Login(spm->GetID(), "admin", "Admin12345", 2, "127.0.0.1", "");
}

inline bool LoggedIn()
{
    const std::shared_ptr<ParkingLot::CSPM> current = ParkingLot::CSPMManager::Instance().GetCurrentSPM();
    return current && current->IsLogin();
}

} // namespace lwbench
