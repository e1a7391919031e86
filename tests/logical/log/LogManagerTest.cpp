// The log manager against the test central server: the requests of its
// searches as the server received them, the stored result, and the saves.
#include "LogTestSite.h"

#include "logical/log/LogManager.h"
#include "logical/log/LogSearchData.h"
#include "logical/log/ParkingLotAlarmLogSearchParamStruct.h"
#include "logical/log/ParkingLotLogSearchParamStruct.h"

#include "../PhysicalResource/LogCapture.h"

#include "vuzi_interface.pb.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

namespace pi = QUILLON_VUZI_INTERFACE;
using ParkingLot::CLogManager;
using ParkingLot::ParkingLotAlarmLogSearchParamStruct;
using ParkingLot::ParkingLotLogSearchParamStruct;
using Notices = std::vector<std::pair<int, int>>; // kind, code

// Shares one logged-in test site across the suite. Each test starts with the server's faults and
// recorded requests cleared, and collects the log manager's notifications in m_notices, which is
// attached only while the test runs.
class LogManagerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Built once for the suite, because the worker threads and managers it starts are reached
        // through Instance() and stay running for every test.
        s_site = new lwtest::CLogTestSite;
        ASSERT_TRUE(s_site->LogIn());
    }
    static void TearDownTestSuite()
    {
        delete s_site;
        s_site = nullptr;
    }

    void SetUp() override
    {
        // Faults and requests left by an earlier test would otherwise fail this test's searches or
        // show up in Received and RequestCount.
        s_site->Server().ClearFaults();
        s_site->Server().ClearRequests();
        Manager().AddObserver(&m_notices);
    }
    void TearDown() override
    {
        // Settling before the observer is removed lets the test's last queued operation deliver
        // its notification to m_notices before it is detached.
        lwtest::CLogNotifications::Settle();
        Manager().RemoveObserverAndWait(&m_notices);
    }

    static CLogManager& Manager() { return CLogManager::Instance(); }

    // Runs the search and returns its notifications.
    Notices Search(const ParkingLotAlarmLogSearchParamStruct& param)
    {
        // The start call only queues the search. Settle waits for the log worker to go idle and
        // the notification loop to drain, so Take returns exactly this search's (kind, code)
        // pairs, such as (0, 0) for success or (1, 10000) for a server error.
        EXPECT_TRUE(Manager().StartSearchParkingLotAlarmLog(param));
        lwtest::CLogNotifications::Settle();
        return m_notices.Take();
    }
    Notices Search(const ParkingLotLogSearchParamStruct& param)
    {
        EXPECT_TRUE(Manager().StartSearchParkingLotNonAlarmLog(param));
        lwtest::CLogNotifications::Settle();
        return m_notices.Take();
    }

    // Kind 1 selects operation logs and kind 2 system logs; minorType -1 means every minor type,
    // for which no minor type is put into the request.
    static ParkingLotLogSearchParamStruct OperationLogs(int logKind)
    {
        ParkingLotLogSearchParamStruct param;
        param.logKind = logKind;
        param.minorType = -1;
        param.page = 1;
        param.pageSize = 20;
        return param;
    }

    static lwtest::CLogTestSite* s_site;
    lwtest::CLogNotifications m_notices;
};

lwtest::CLogTestSite* LogManagerTest::s_site = nullptr;

// First in this program: nothing has been searched yet.
TEST_F(LogManagerTest, ResultStoreKeepsTotalAndPageAcrossAFailureAndEntriesForTheirHolders)
{
    CLogManager::LogSearchDataList entries;
    int total = 0;
    int page = 0;
    // Before any search the store already answers true, with no entries and -1 for both total and
    // page.
    ASSERT_TRUE(Manager().GetLogSearchResult(entries, total, page));
    EXPECT_TRUE(entries.empty());
    EXPECT_EQ(-1, total);
    EXPECT_EQ(-1, page);

    // The demo site's operation logs.
    ParkingLotLogSearchParamStruct param = OperationLogs(1);
    // Page 2 of two-entry pages returns two entries only because the demo site holds more than two
    // operation logs, which the total check below confirms.
    param.pageSize = 2;
    param.page = 2;
    EXPECT_EQ((Notices{{0, 0}}), Search(param));
    CLogManager::LogSearchDataList held;
    ASSERT_TRUE(Manager().GetLogSearchResult(held, total, page));
    ASSERT_EQ(2u, held.size());
    EXPECT_EQ(2, page);
    EXPECT_GT(total, 2);
    for (const auto& entry : held) {
        // An operation-log entry reports log type 4, and its logKind holds the server's main type
        // 3200 rather than the search's kind 1.
        ASSERT_EQ(4, entry->GetLogType());
        EXPECT_EQ(3200, static_cast<const ParkingLot::CParkingLotOperationLogSearchData&>(*entry).m_data.logKind);
    }

    // System logs are stored as kind 6.
    EXPECT_EQ((Notices{{0, 0}}), Search(OperationLogs(2)));
    ASSERT_TRUE(Manager().GetLogSearchResult(entries, total, page));
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(6, entries.front()->GetLogType());
    EXPECT_EQ(4200, static_cast<const ParkingLot::CParkingLogSystemLogSearchData&>(*entries.front()).m_data.logKind);
    // Kept to show that the failed search below leaves the total of this last successful search in
    // place.
    const int systemTotal = total;

    // A failure after a success: no entries, the earlier total and page.
    sitesim::Fault refused = sitesim::Fault::Make(sitesim::Fault::Kind::ErrorCode);
    // The code 10000 comes back as the failure notification's code; the failed search reuses the
    // earlier page-2 operation parameters.
    refused.errorCode = 10000;
    s_site->Server().SetFault("QueryOperationLogByPage", refused);
    EXPECT_EQ((Notices{{1, 10000}}), Search(param));
    ASSERT_TRUE(Manager().GetLogSearchResult(entries, total, page));
    EXPECT_TRUE(entries.empty());
    EXPECT_EQ(systemTotal, total);
    // Page 1 is the page of the system-log search before it, not the page 2 the failed search
    // asked for.
    EXPECT_EQ(1, page);

    // What was handed out before stays readable for its holder.
    for (const auto& entry : held)
        EXPECT_FALSE(static_cast<const ParkingLot::CParkingLotOperationLogSearchData&>(*entry).m_data.logId.empty());
}

TEST_F(LogManagerTest, AlarmAndEventLogSearchesSendTheirRequests)
{
    // Each row holds a search's inputs and the values expected in its request: sourceKind 0 goes
    // to QueryParkingAlarmLogByPage, and any other kind goes to QueryAlarmLogByPage.
    struct Row {
        const char* name;
        int sourceKind;
        int eventFlag;
        int confirmStatus;
        int alarmLevel;
        std::vector<std::string> sourceIds;
        // What goes out.
        int mainType;
        int searchType;
        int sentConfirm; // as int or text
        int sentLevel;
        std::vector<int> sentIds; // QueryAlarmLogByPage only
    };
    // The rows fix the mappings. eventFlag 0 sends searchType 1 and a nonzero flag sends 0.
    // confirmStatus 0, 1 and 2 send -1, 0 and 1. alarmLevel 0 sends -1 and other levels pass
    // through. sourceKind 5 sends main type 4. QueryAlarmLogByPage ids come from a leading number,
    // so "12a" gives 12, "a12" and "" give 0, " -5" gives -5, and values beyond int clamp to
    // INT_MAX or INT_MIN.
    const Row rows[] = {
        {"car-park alarms, all states and levels", 0, 0, 0, 0, {"lot-1", "12a"}, 0, 1, -1, -1, {}},
        {"car-park events, confirmed, high", 0, 1, 1, 1, {}, 0, 0, 0, 1, {}},
        {"camera alarms, unconfirmed, medium", 1, 0, 2, 2, {"12", "12a", "a12", ""}, 1, 1, 1, 2, {12, 12, 0, 0}},
        {"server events, ids out of range", 2, 7, 0, 3, {"99999999999", "-99999999999", " -5"}, 2, 0, -1, 3,
         {INT_MAX, INT_MIN, -5}},
        {"linkage alarms go as device alarms", 5, 0, 1, 0, {"7"}, 4, 1, 0, -1, {7}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Cleared for each row so that Received sees only this row's request.
        s_site->Server().ClearRequests();
        ParkingLotAlarmLogSearchParamStruct param;
        param.sourceKind = row.sourceKind;
        param.startTime = 1700000000;
        param.endTime = 1800000000;
        param.sourceIds = row.sourceIds;
        // Both minor types must reach the request; the parking request's list is compared in full,
        // the other request's only by count.
        param.minorTypes = {60104, 9100};
        param.eventFlag = row.eventFlag;
        param.page = 3;
        param.pageSize = 15;
        param.alarmName = "Gate";
        param.confirmStatus = row.confirmStatus;
        param.alarmLevel = row.alarmLevel;
        param.eventId = "EV-1";
        const Notices notices = Search(param);
        ASSERT_EQ(1u, notices.size());
        EXPECT_EQ(0, notices[0].first) << "the demo site answers every search";

        const pi::LogParam* logParam = nullptr;
        if (row.sourceKind == 0) {
            const auto sent = s_site->Received<pi::QueryParkingAlarmLogByPageReq>("QueryParkingAlarmLogByPage");
            ASSERT_EQ(1u, sent.size());
            EXPECT_TRUE(s_site->Received<pi::QueryAlarmLogByPageReq>("QueryAlarmLogByPage").empty());
            const pi::QueryParkingAlarmLogByPageReq& request = sent[0];
            EXPECT_EQ(s_site->WebClient().GetSessionId(), request.sessionid()) << "the session, not \"-1\"";
            EXPECT_EQ(row.searchType, request.searchtype());
            EXPECT_EQ(row.sentConfirm, request.confirmstatus());
            EXPECT_EQ(row.sentLevel, request.alarmlevel());
            // Parking-alarm requests carry the source ids as the given strings, without parsing.
            EXPECT_EQ(row.sourceIds, std::vector<std::string>(request.sourceid().begin(), request.sourceid().end()));
            EXPECT_EQ("EV-1", request.eventid());
            EXPECT_EQ("Gate", request.alarmname());
            EXPECT_EQ(3u, request.page());
            EXPECT_EQ(15u, request.page_size());
            logParam = &request.logparam();
            EXPECT_EQ(row.mainType, logParam->main_type());
            EXPECT_EQ((std::vector<unsigned>{60104, 9100}),
                      std::vector<unsigned>(logParam->minor_type().begin(), logParam->minor_type().end()));
            EXPECT_EQ(1700000000u, logParam->start_time());
            EXPECT_EQ(1800000000u, logParam->end_time());
        } else {
            const auto sent = s_site->Received<pi::QueryAlarmLogByPageReq>("QueryAlarmLogByPage");
            ASSERT_EQ(1u, sent.size());
            EXPECT_TRUE(s_site->Received<pi::QueryParkingAlarmLogByPageReq>("QueryParkingAlarmLogByPage").empty());
            const pi::QueryAlarmLogByPageReq& request = sent[0];
            EXPECT_EQ(s_site->WebClient().GetSessionId(), request.sessionid());
            EXPECT_EQ(row.searchType, request.searchtype());
            // Here the confirm status is a text field that must be present even when it is "-1";
            // for example, row 3's confirmStatus 2 goes out as "1".
            ASSERT_TRUE(request.has_confirmstatus());
            EXPECT_EQ(std::to_string(row.sentConfirm), request.confirmstatus());
            EXPECT_EQ(row.sentLevel, request.alarmlevel());
            EXPECT_EQ(row.sentIds, std::vector<int>(request.sourceid().begin(), request.sourceid().end()));
            EXPECT_EQ("Gate", request.alarmname());
            EXPECT_EQ(3u, request.page());
            EXPECT_EQ(15u, request.page_size());
            EXPECT_EQ(row.mainType, request.logparam().main_type());
            EXPECT_EQ(2, request.logparam().minor_type_size());
        }
    }
}

TEST_F(LogManagerTest, AlarmSearchResultsAndFailures)
{
    // Every camera alarm of the demo site, first page.
    ParkingLotAlarmLogSearchParamStruct param;
    // Source kind 1 selects camera alarms, which are answered through QueryAlarmLogByPage and
    // stored as log type 5.
    param.sourceKind = 1;
    param.page = 1;
    param.pageSize = 5;
    param.confirmStatus = 0;
    param.alarmLevel = 0;
    EXPECT_EQ((Notices{{0, 0}}), Search(param));
    CLogManager::LogSearchDataList entries;
    int total = 0;
    int page = 0;
    Manager().GetLogSearchResult(entries, total, page);
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(5, entries.front()->GetLogType());
    EXPECT_EQ(1, page);

    // Captures the root logger's text from here on, so the failure lines below can be matched.
    lwtest::CRootLogCapture log;
    // A dropped connection reaches the observer as code 10051, and the same code is written to the
    // log.
    s_site->Server().SetFault("QueryAlarmLogByPage", sitesim::Fault::Make(sitesim::Fault::Kind::DropConnection));
    EXPECT_EQ((Notices{{1, 10051}}), Search(param));
    EXPECT_TRUE(log.Contains("QueryAlarmLogByPage return false.The error code = 10051."));
    sitesim::Fault refused = sitesim::Fault::Make(sitesim::Fault::Kind::ErrorCode);
    refused.errorCode = 10010;
    s_site->Server().SetFault("QueryParkingAlarmLogByPage", refused);
    // Switching to kind 0 routes the search to QueryParkingAlarmLogByPage, whose refusal code
    // 10010 is both notified and logged.
    param.sourceKind = 0;
    EXPECT_EQ((Notices{{1, 10010}}), Search(param));
    EXPECT_TRUE(log.Contains("QueryParkingAlarmLogByPage return false.The error code = 10010."));
    // A failed search leaves the stored entries empty.
    Manager().GetLogSearchResult(entries, total, page);
    EXPECT_TRUE(entries.empty());

    // A source kind the protocol does not know fails without a request.
    s_site->Server().ClearRequests();
    // Kind 6 fails with code 3 before any request is sent, which the freshly cleared request list
    // shows.
    param.sourceKind = 6;
    EXPECT_EQ((Notices{{1, 3}}), Search(param));
    EXPECT_EQ(0u, s_site->RequestCount());
}

TEST_F(LogManagerTest, OperationAndSystemLogSearchesSendTheirRequests)
{
    ParkingLotLogSearchParamStruct param = OperationLogs(1);
    param.userIds = {1, 2};
    param.elementIds = {"cam-1", "cam-2"};
    param.startTime = 1600000000;
    param.endTime = 1900000000;
    // Notifications are not checked here; only the two requests the server recorded matter.
    Search(param);
    // The same parameters, user and element ids included, are reused for a system-log search with
    // one minor type.
    param.logKind = 2;
    param.minorType = 1;
    Search(param);
    const auto sent = s_site->Received<pi::QueryOperationLogByPageReq>("QueryOperationLogByPage");
    ASSERT_EQ(2u, sent.size());

    // Operation logs, every minor type: none is sent.
    EXPECT_EQ(pi::SystemLogParam::OperationlogType, sent[0].logparam().main_type());
    EXPECT_EQ(0, sent[0].logparam().minor_type_size());
    EXPECT_EQ((std::vector<std::string>{"cam-1", "cam-2"}),
              std::vector<std::string>(sent[0].elementid().begin(), sent[0].elementid().end()));
    EXPECT_EQ((std::vector<int>{1, 2}), std::vector<int>(sent[0].userid().begin(), sent[0].userid().end()));
    EXPECT_EQ(s_site->WebClient().GetSessionId(), sent[0].sessionid());
    EXPECT_EQ(1600000000u, sent[0].logparam().start_time());
    EXPECT_EQ(1900000000u, sent[0].logparam().end_time());

    // System logs: no element ids even when given.
    EXPECT_EQ(pi::SystemLogParam::SystemType, sent[1].logparam().main_type());
    ASSERT_EQ(1, sent[1].logparam().minor_type_size());
    EXPECT_EQ(1u, sent[1].logparam().minor_type(0));
    EXPECT_EQ(0, sent[1].elementid_size());

    // Any other log kind sends nothing, stores nothing, and ends well.
    s_site->Server().ClearRequests();
    // Kind 3 still notifies success (0, 0) without contacting the server, and the stored result
    // stays empty.
    EXPECT_EQ((Notices{{0, 0}}), Search(OperationLogs(3)));
    EXPECT_EQ(0u, s_site->RequestCount());
    CLogManager::LogSearchDataList entries;
    int total = 0;
    int page = 0;
    Manager().GetLogSearchResult(entries, total, page);
    EXPECT_TRUE(entries.empty());
}

TEST_F(LogManagerTest, SavesNotifyTheServersCodeAndATransportFailureOnlyLogs)
{
    tessel::ParkingLotOperationStruct log;
    log.logId = "L-1";
    log.elementId = "cam-1";
    log.elementName = "Gate camera";
    log.elementType = 35;
    log.logKind = 4;
    log.minorType = 19;
    log.text = "AB123 -> AB128";
    log.time = 1750000000;
    log.userId = 1;
    log.address = "127.0.0.1";
    // The save is only queued; once settled, a successful save notifies kind 9 with code 0.
    ASSERT_TRUE(Manager().StartAddParkingLotOperationLog(log));
    lwtest::CLogNotifications::Settle();
    EXPECT_EQ((Notices{{9, 0}}), m_notices.Take());
    // The site keeps the record's log kind 4 under main type 3200, with the text unchanged.
    const auto saved = s_site->Server().Site().OperationLogs().back();
    EXPECT_EQ("L-1", saved.id);
    EXPECT_EQ(3200, saved.mainType);
    EXPECT_EQ("AB123 -> AB128", saved.text);

    sitesim::Fault refused = sitesim::Fault::Make(sitesim::Fault::Kind::ErrorCode);
    refused.errorCode = 10009;
    s_site->Server().SetFault("SaveOperationLog", refused);
    ASSERT_TRUE(Manager().StartAddParkingLotOperationLog(log));
    lwtest::CLogNotifications::Settle();
    EXPECT_EQ((Notices{{9, 10009}}), m_notices.Take()) << "a server error is still a save's answer";

    lwtest::CRootLogCapture capture;
    // When the connection drops, no notification is sent; only the log line with error code 0
    // records the failure.
    s_site->Server().SetFault("SaveOperationLog", sitesim::Fault::Make(sitesim::Fault::Kind::DropConnection));
    ASSERT_TRUE(Manager().StartAddParkingLotOperationLog(log));
    lwtest::CLogNotifications::Settle();
    EXPECT_TRUE(m_notices.Take().empty());
    EXPECT_TRUE(capture.Contains("DoSaveData return false.The error code = 0."));
}

TEST_F(LogManagerTest, IntToStringWritesDecimalText)
{
    // Both int extremes are checked, including INT_MIN, whose magnitude has no positive int
    // counterpart.
    EXPECT_EQ("-1", ParkingLot::IntToString(-1));
    EXPECT_EQ("0", ParkingLot::IntToString(0));
    EXPECT_EQ("2147483647", ParkingLot::IntToString(INT_MAX));
    EXPECT_EQ("-2147483648", ParkingLot::IntToString(INT_MIN));
}

} // namespace
