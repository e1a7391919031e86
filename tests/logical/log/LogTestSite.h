#pragma once

// The test central server with an operator logged in through the
// central-server manager, and the log worker and notification loops running,
// for the log searches and saves. One per test program.

#include "controller/Service/Protobuf/SPMClient/SPMWebClient.h"
#include "controller/Util/BaseMainThreadSynch.h"
#include "logical/Common/InterfaceSet.h"
#include "logical/LogWorkThread.h"
#include "logical/SPM/SPM.h"
#include "logical/SPM/SPMManager.h"
#include "logical/SPMWorkThread.h"
#include "logical/User/UserManager.h"
#include "logical/log/LogManager.h"

#include "sitesim/CentralServer.h"
#include "sitesim/CentralSite.h"
#include "sitesim/RecordedRequest.h"

#include <Plinth/MessageLoop.h>
#include <TestSupport/EventLoops.h>
#include <TestSupport/TempProgramFolder.h>
#include <tessel/ICmsManager.h>
#include <tessel/ILogManager.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace lwtest {

// Records the log manager's notifications.
class CLogNotifications : public tessel::ILogManagerObserver {
public:
    using Param = tessel::ILogManagerObserver::Param;

    void OnLogManagerState(const Param& param) override
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_params.push_back(param);
    }
    std::vector<std::pair<int, int>> Take()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        std::vector<std::pair<int, int>> out;
        for (const Param& p : m_params)
            out.emplace_back(p.kind, p.code);
        m_params.clear();
        return out;
    }
    // Waits until the log worker has run everything queued so far and its
    // notifications were delivered.
    static bool Settle()
    {
        return ParkingLot::CLogWorkThread::Instance().WaitForIdle() && DrainNotifyLoop();
    }

private:
    std::mutex m_lock;
    std::vector<Param> m_params;
};

class CLogTestSite {
public:
    CLogTestSite()
    {
        std::filesystem::copy_file(LW_TEST_BENCHMARK_DB, m_folder.path() + "ParkingLotClient");
        ParkingLot::CSPMWorkThread::Instance().Start();
        ParkingLot::CLogWorkThread::Instance().Start();
        Plinth::CMessageLoopForNotify::Instance().Start();
        m_dispatcher.Start();
        ParkingLot::CInterfaceSet::Instance().SetMainThreadSynch(&m_dispatcher);
        WebClient().Init();
        // Its start-up binds it to this (the GUI) thread.
        ParkingLot::CLogManager::Instance().Init();
        m_server.Start();
    }

    ~CLogTestSite()
    {
        LogOut();
        ParkingLot::CSPMWorkThread::Instance().Stop();
        ParkingLot::CLogWorkThread::Instance().Stop();
        DrainNotifyLoop();
        ParkingLot::CLogManager::Instance().Uninit();
        ParkingLot::CInterfaceSet::Instance().SetMainThreadSynch(nullptr);
        m_dispatcher.Stop();
        ProcessQtEvents();
        ParkingLot::CSPMManager::Instance().Clear();
    }

    static rpc_protobuf::CSPMWebClient& WebClient()
    {
        return Plinth::CSingleton<rpc_protobuf::CSPMWebClient>::Instance();
    }

    sitesim::CCentralServer& Server() { return m_server; }

    // Logs "admin" in; the server becomes current. True when it succeeded.
    bool LogIn()
    {
        ParkingLot::CSPMManager& manager = ParkingLot::CSPMManager::Instance();
        if (!m_spm)
            m_spm = manager.AddSPM("site", "127.0.0.1", static_cast<std::uint16_t>(m_server.Port()));
        if (!m_spm || !manager.Login(m_spm->GetID(), "admin", "Admin12345", 2, "127.0.0.1", ""))
            return false;
        return WaitUntil([&] { return manager.GetCurrentSPM() != nullptr || !m_spm->IsLoginRequested(); })
            && manager.GetCurrentSPM() != nullptr;
    }

    void LogOut()
    {
        ParkingLot::CSPMManager& manager = ParkingLot::CSPMManager::Instance();
        if (manager.GetCurrentSPM())
            manager.Logout(manager.GetCurrentSPM()->GetID());
        ParkingLot::CSPMWorkThread::Instance().WaitForIdle();
        DrainNotifyLoop();
    }

    // Logs out and forgets the server: none is current afterwards.
    void DropServer()
    {
        LogOut();
        ParkingLot::CSPMManager::Instance().Clear();
        m_spm.reset();
    }

    std::shared_ptr<ParkingLot::CSPM> SPM() const { return m_spm; }

    // The messages of one method the server received since the last call.
    template <class Message>
    std::vector<Message> Received(const std::string& method)
    {
        std::vector<Message> out;
        for (const auto& request : m_server.Requests()) {
            if (request.method == method && request.message)
                out.push_back(dynamic_cast<const Message&>(*request.message));
        }
        return out;
    }
    std::size_t RequestCount()
    {
        return m_server.Requests().size();
    }

private:
    TempProgramFolder m_folder;
    ParkingLot::CBaseMainThreadSynch m_dispatcher;
    sitesim::CCentralServer m_server;
    std::shared_ptr<ParkingLot::CSPM> m_spm;
};

} // namespace lwtest
