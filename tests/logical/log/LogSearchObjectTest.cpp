// The alarm and log search objects: they take the end of their own search
// only, report it as a signal on the GUI thread, and abandon a search when
// the central server reports a change of its configuration.
#include "LogTestSite.h"

#include "logical/log/AlarmSearchObject.h"
#include "logical/log/LogSearchObject.h"
#include "logical/log/ParkingLotAlarmLogSearchParamStruct.h"
#include "logical/log/ParkingLotLogSearchParamStruct.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

using ParkingLot::CAlarmSearchObject;
using ParkingLot::CBaseLogSearchObject;
using ParkingLot::CLogSearchObject;

// The page's side: every end signal, in order.
class CPageSignals {
public:
    // Each connection uses m_context as its context object. A signal emitted on another thread is
    // therefore queued, and the lambda runs on the thread owning m_context, the test's thread,
    // when Qt events are processed.
    explicit CPageSignals(CBaseLogSearchObject& object)
    {
        QObject::connect(&object, &CBaseLogSearchObject::SignalLogSearchSuccess, &m_context,
                         [this] { m_signals.push_back("success"); });
        QObject::connect(&object, &CBaseLogSearchObject::SignalLogSearchFail, &m_context,
                         [this](int code) { m_signals.push_back("fail " + std::to_string(code)); });
        QObject::connect(&object, &CBaseLogSearchObject::SignalForceClearData, &m_context,
                         [this] { m_signals.push_back("clear"); });
    }
    // Swaps the recorded signals out, so each check sees only what arrived since the previous
    // Take.
    std::vector<std::string> Take()
    {
        std::vector<std::string> out;
        out.swap(m_signals);
        return out;
    }
    // Polled by WaitUntil to detect the first signal.
    std::size_t Count() const { return m_signals.size(); }

private:
    QObject m_context;
    std::vector<std::string> m_signals;
};

class LogSearchObjectTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_site = new lwtest::CLogTestSite;
        ASSERT_TRUE(s_site->LogIn());
    }
    static void TearDownTestSuite()
    {
        delete s_site;
        s_site = nullptr;
    }
    // Only faults are reset here; this suite does not inspect recorded requests.
    void SetUp() override { s_site->Server().ClearFaults(); }
    // Lets any search still running end before its object and listeners go out of scope.
    void TearDown() override { Settle(); }

    // Lets the log worker, the notification loop and the GUI thread finish.
    static void Settle()
    {
        lwtest::CLogNotifications::Settle();
        // The search objects' signals reach the listeners only through queued Qt events, so these
        // are processed after the worker and the notification loop are done.
        lwtest::ProcessQtEvents(20);
    }

    // A fault with only a delay set holds back the method's answer; the searches below still
    // succeed once it arrives.
    static void Delay(const std::string& method, int ms)
    {
        sitesim::Fault slow;
        slow.delay = std::chrono::milliseconds(ms);
        s_site->Server().SetFault(method, slow);
    }

    static ParkingLot::ParkingLotLogSearchParamStruct OperationLogs()
    {
        ParkingLot::ParkingLotLogSearchParamStruct param;
        param.logKind = 1;
        param.minorType = -1;
        param.page = 1;
        param.pageSize = 10;
        return param;
    }

    static lwtest::CLogTestSite* s_site;
};

lwtest::CLogTestSite* LogSearchObjectTest::s_site = nullptr;

TEST_F(LogSearchObjectTest, EachObjectTakesOnlyTheEndOfItsOwnSearch)
{
    CAlarmSearchObject alarms;
    CLogSearchObject logs;
    CPageSignals alarmPage(alarms);
    CPageSignals logPage(logs);

    // The log page's search, while the alarm object is idle.
    ASSERT_TRUE(logs.StartSearch(OperationLogs()));
    EXPECT_TRUE(logs.IsSearching());
    EXPECT_FALSE(logs.StartSearch(OperationLogs())) << "one search at a time";
    // WaitUntil stops at the first signal; Settle afterwards lets any further one arrive, so a
    // duplicate end would fail the comparison.
    ASSERT_TRUE(lwtest::WaitUntil([&] { return logPage.Count() > 0; }));
    Settle();
    EXPECT_EQ((std::vector<std::string>{"success"}), logPage.Take());
    EXPECT_TRUE(alarmPage.Take().empty());
    EXPECT_FALSE(logs.IsSearching());

    // A failed alarm search reaches only its page, with the server's code.
    sitesim::Fault refused = sitesim::Fault::Make(sitesim::Fault::Kind::ErrorCode);
    refused.errorCode = 10010;
    s_site->Server().SetFault("QueryAlarmLogByPage", refused);
    ParkingLot::ParkingLotAlarmLogSearchParamStruct param;
    param.sourceKind = 1;
    param.page = 1;
    param.pageSize = 10;
    ASSERT_TRUE(alarms.StartSearch(param));
    ASSERT_TRUE(lwtest::WaitUntil([&] { return alarmPage.Count() > 0; }));
    Settle();
    EXPECT_EQ((std::vector<std::string>{"fail 10010"}), alarmPage.Take());
    EXPECT_TRUE(logPage.Take().empty());
    EXPECT_TRUE(alarms.StartSearch(param)) << "idle again after its end";
}

TEST_F(LogSearchObjectTest, ASavedOperationLogDuringASearchIsNotItsEnd)
{
    CLogSearchObject logs;
    CPageSignals page(logs);

    // A save while idle.
    tessel::ParkingLotOperationStruct record;
    record.logKind = 4;
    record.minorType = 18;
    ASSERT_TRUE(ParkingLot::CLogManager::Instance().StartAddParkingLotOperationLog(record));
    Settle();
    EXPECT_TRUE(page.Take().empty());

    // A slow save queued before the search ends while the object searches.
    Delay("SaveOperationLog", 300);
    ASSERT_TRUE(ParkingLot::CLogManager::Instance().StartAddParkingLotOperationLog(record));
    ASSERT_TRUE(logs.StartSearch(OperationLogs()));
    ASSERT_TRUE(lwtest::WaitUntil([&] { return page.Count() > 0; }));
    Settle();
    EXPECT_EQ((std::vector<std::string>{"success"}), page.Take());
}

TEST_F(LogSearchObjectTest, AConfigurationChangeAbandonsTheSearchUntilItEnds)
{
    CAlarmSearchObject alarms;
    CPageSignals page(alarms);
    ParkingLot::CSPMManager& spm = ParkingLot::CSPMManager::Instance();

    // While idle: nothing.
    spm.NotifyConfigChanged(1, "changed", 2);
    Settle();
    EXPECT_TRUE(page.Take().empty());

    // The 500 ms delay keeps the search running when the change notice arrives.
    Delay("QueryAlarmLogByPage", 500);
    ParkingLot::ParkingLotAlarmLogSearchParamStruct param;
    param.sourceKind = 2;
    param.page = 1;
    param.pageSize = 10;
    ASSERT_TRUE(alarms.StartSearch(param));
    spm.NotifyConfigChanged(1, "changed", 2);
    ASSERT_TRUE(lwtest::WaitUntil([&] { return page.Count() >= 2; }));
    // The change produces a failure with code 650 and a clear signal at once, while the search
    // itself keeps running and blocks a new start.
    EXPECT_EQ((std::vector<std::string>{"fail 650", "clear"}), page.Take());
    EXPECT_TRUE(alarms.IsSearching());
    EXPECT_FALSE(alarms.StartSearch(param)) << "the abandoned search still runs";

    // Its own end follows as usual.
    ASSERT_TRUE(lwtest::WaitUntil([&] { return page.Count() > 0; }));
    Settle();
    EXPECT_EQ((std::vector<std::string>{"success"}), page.Take());
    EXPECT_FALSE(alarms.IsSearching());
    // Faults are cleared so the next search runs without the delay.
    s_site->Server().ClearFaults();
    EXPECT_TRUE(alarms.StartSearch(param));
}

TEST_F(LogSearchObjectTest, ARefusedSearchLeavesTheObjectIdle)
{
    CLogSearchObject logs;
    CPageSignals page(logs);
    // With the log worker stopped, the start is refused and the object stays idle instead of being
    // marked as searching.
    ParkingLot::CLogWorkThread::Instance().Stop();
    EXPECT_FALSE(logs.StartSearch(OperationLogs()));
    EXPECT_FALSE(logs.IsSearching());
    ParkingLot::CLogWorkThread::Instance().Start();
    // Restarted and settled to show that the refused search sends no signal later.
    Settle();
    EXPECT_TRUE(page.Take().empty());
    EXPECT_TRUE(logs.StartSearch(OperationLogs()));
}

} // namespace
