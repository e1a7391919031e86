#pragma once

// The plate plug-in's parts against the simulated event server, with the
// host's managers played by small fakes handed to the plug-in's interface
// set as the host hands its own.

#include "FakeManagers.h"

#include "Platescope/InterfaceSet.h"

#include <Linkmoor/EventServerCommWrapper.h>
#include <sitesim/es/EventServer.h>

#include <TestSupport/EventLoops.h>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

namespace lwtest {

constexpr int kPlateCms = 7;
constexpr int kPlateUser = 9;
const char kPlateSession[] = "session-of-user-9";

inline linkmoor::EventServerCommWrapper& Link()
{
    return Plinth::CSingleton<linkmoor::EventServerCommWrapper>::Instance();
}

class PlatescopeFixture : public ::testing::Test {
public:
    void SetUp() override
    {
        ASSERT_TRUE(m_es.Start());
        int error = 0;
        ASSERT_TRUE(Link().Init(error));
        Reset();
    }

    // Every module closed, no fault, the fakes as a good log-in leaves them.
    void Reset()
    {
        Link().UninitAllCommModule();
        m_es.SetRefuseModule(sitesim::CEventServer::kPlateModule, false);
        m_cms = CFakeCmsManager();
        m_events = CFakeEventServerManager();
        m_events.servers.resize(1);
        m_events.servers[0].serverId = 31;
        m_events.netInfo.address = "127.0.0.1";
        m_events.netInfo.dataPort = m_es.Port();
        m_events.netInfo.httpPort = 1; // not the one the link uses
        m_users = CFakeUserManager();
        m_users.user.userId = kPlateUser;
        m_users.user.userName = "admin";
        m_users.user.sessionId = kPlateSession;
        HandOver(&m_cms, &m_events, &m_users);
    }

    void TearDown() override
    {
        Link().UninitAllCommModule();
        Link().Uninit();
        HandOver(nullptr, nullptr, nullptr);
    }

    static void HandOver(tessel::ICmsManager* cms, tessel::IEventServerManager* events, tessel::IUserManager* users)
    {
        Platescope::CInterfaceSet& set = Platescope::CInterfaceSet::Instance();
        set.SetCmsManager(cms);
        set.SetEventServerManager(events);
        set.SetUserManager(users);
    }

    // The plate modules open at the simulated server.
    int PlateModules() const
    {
        int count = 0;
        for (const auto& module : m_es.Modules())
            count += module.moduleType == sitesim::CEventServer::kPlateModule ? 1 : 0;
        return count;
    }

    // Subscribes the camera through the plug-in's module, as the live view will.
    bool Subscribe(const std::string& camera)
    {
        std::vector<std::string> failed;
        return Link().SubscribeLPR(kPlateCms, {camera}, true, failed);
    }

    sitesim::CEventServer m_es{[](unsigned userId, const std::string& session) {
        return userId == static_cast<unsigned>(kPlateUser) && session == kPlateSession;
    }};
    CFakeCmsManager m_cms;
    CFakeEventServerManager m_events;
    CFakeUserManager m_users;
};

} // namespace lwtest
