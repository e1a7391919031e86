// The network library's event-server half against the simulated event
// server: registration, unregistering under a running callback, reopening.
#include <Linkmoor/AlarmCommListener.h>
#include <Linkmoor/EventServerCommWrapper.h>
#include <Linkmoor/PESCommListener.h>
#include <LinkmoorWire/eventserver.pb.h>
#include <sitesim/es/EventServer.h>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>

namespace {

using linkmoor::EventServerCommWrapper;
using linkmoor::kModuleAlarm;

constexpr unsigned kCms = 3;
constexpr unsigned kUser = 9;

EventServerCommWrapper& Wrapper()
{
    return Plinth::CSingleton<EventServerCommWrapper>::Instance();
}

// Counts alarms; holds the library's thread inside OnAlarm while told to.
class CHoldingListener : public linkmoor::AlarmCommListener {
public:
    void OnAlarm(const linkmoor::EsNonManualAlarmMsg&) override
    {
        std::unique_lock<std::mutex> guard(m_lock);
        ++m_alarms;
        m_inside = true;
        m_changed.notify_all();
        m_changed.wait(guard, [this] { return !m_hold; });
        m_inside = false;
    }
    void Hold(bool hold)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_hold = hold;
        m_changed.notify_all();
    }
    bool WaitInside()
    {
        std::unique_lock<std::mutex> guard(m_lock);
        return m_changed.wait_for(guard, std::chrono::seconds(10), [this] { return m_inside; });
    }
    bool WaitAlarms(int count)
    {
        std::unique_lock<std::mutex> guard(m_lock);
        return m_changed.wait_for(guard, std::chrono::seconds(10), [&] { return m_alarms >= count; });
    }
    int Alarms()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_alarms;
    }
    bool Inside()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_inside;
    }

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    bool m_hold = false;
    bool m_inside = false;
    int m_alarms = 0;
};

class EventServerCommWrapperTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_es.Start());
        int error = -1;
        ASSERT_TRUE(Wrapper().Init(error));
        EXPECT_EQ(0, error);
    }
    void TearDown() override
    {
        m_listener.Hold(false);
        Wrapper().UnRegisterCommListener(kCms, kModuleAlarm, &m_listener);
        Wrapper().Uninit();
    }

    bool Open(const std::string& session = "live")
    {
        int error = -1;
        return Wrapper().InitCommModule(kCms, kModuleAlarm, "127.0.0.1", m_es.Port(), kUser, session, error);
    }

    sitesim::CEventServer m_es{[](unsigned userId, const std::string& session) {
        return userId == kUser && session == "live";
    }};
    CHoldingListener m_listener;
};

TEST_F(EventServerCommWrapperTest, RegistrationRefusesWhatCouldNeverBeCalled)
{
    linkmoor::PESCommListener other;
    EXPECT_FALSE(Wrapper().RegisterCommListener(kCms, kModuleAlarm, nullptr));
    EXPECT_FALSE(Wrapper().RegisterCommListener(kCms, kModuleAlarm, &other)); // another module's kind
    EXPECT_TRUE(Wrapper().RegisterCommListener(kCms, kModuleAlarm, &m_listener));
    EXPECT_TRUE(Wrapper().RegisterCommListener(kCms, kModuleAlarm, &m_listener)); // kept once
    EXPECT_TRUE(Wrapper().UnRegisterCommListener(kCms, kModuleAlarm, &m_listener));
    EXPECT_FALSE(Wrapper().UnRegisterCommListener(kCms, kModuleAlarm, &m_listener));
    Wrapper().Uninit();
    EXPECT_FALSE(Wrapper().RegisterCommListener(kCms, kModuleAlarm, &m_listener)); // not initialised
}

TEST_F(EventServerCommWrapperTest, OpeningReportsTheServersAnswer)
{
    int error = -1;
    EXPECT_FALSE(Wrapper().InitCommModule(kCms, kModuleAlarm, "127.0.0.1", m_es.Port(), kUser, "stale", error));
    EXPECT_EQ(linkmoor::kEsErrorSession, error);
    m_es.SetRefuseOpen(true);
    EXPECT_FALSE(Wrapper().InitCommModule(kCms, kModuleAlarm, "127.0.0.1", m_es.Port(), kUser, "live", error));
    EXPECT_EQ(linkmoor::kEsErrorRefused, error);
    EXPECT_FALSE(Wrapper().InitCommModule(kCms, kModuleAlarm, "", 0, kUser, "live", error));
    EXPECT_EQ(linkmoor::kEsErrorParameter, error);
    m_es.SetRefuseOpen(false);
    EXPECT_TRUE(Open());
    EXPECT_TRUE(Wrapper().IsCommModuleValid(kCms, kModuleAlarm));

    // Reopened as it was opened, on a new connection.
    m_es.DropConnections();
    ASSERT_TRUE(Wrapper().ReInitCommModule(kCms));
    EXPECT_TRUE(Wrapper().IsCommModuleValid(kCms, kModuleAlarm));
    EXPECT_EQ(1u, m_es.Modules().size());
    EXPECT_FALSE(Wrapper().ReInitCommModule(kCms + 1));
}

TEST_F(EventServerCommWrapperTest, UnregisteringWaitsForARunningCallback)
{
    ASSERT_TRUE(Wrapper().RegisterCommListener(kCms, kModuleAlarm, &m_listener));
    ASSERT_TRUE(Open());
    m_listener.Hold(true);
    ASSERT_EQ(1, m_es.PushAlarm(kCms, linkmoor::wire::EsAlarmPush()));
    ASSERT_TRUE(m_listener.WaitInside());

    auto unregistered = std::async(std::launch::async, [this] {
        return Wrapper().UnRegisterCommListener(kCms, kModuleAlarm, &m_listener);
    });
    EXPECT_EQ(std::future_status::timeout, unregistered.wait_for(std::chrono::milliseconds(200)));
    EXPECT_TRUE(m_listener.Inside());
    m_listener.Hold(false);
    ASSERT_EQ(std::future_status::ready, unregistered.wait_for(std::chrono::seconds(10)));
    EXPECT_TRUE(unregistered.get());
    EXPECT_FALSE(m_listener.Inside());

    // Not called again: a listener still registered hears the next alarm alone.
    CHoldingListener witness;
    ASSERT_TRUE(Wrapper().RegisterCommListener(kCms, kModuleAlarm, &witness));
    EXPECT_EQ(1, m_es.PushAlarm(kCms, linkmoor::wire::EsAlarmPush()));
    EXPECT_TRUE(witness.WaitAlarms(1));
    EXPECT_EQ(1, m_listener.Alarms());
    Wrapper().UnRegisterCommListener(kCms, kModuleAlarm, &witness);
}

} // namespace
