// The web client's wrappers against the simulated central server on loopback.
#include "controller/Service/Protobuf/SPMClient/SPMWebClient.h"

#include "controller/Service/Protobuf/SPMClient/Digest.h"
#include "controller/Service/Protobuf/SPMClient/SymmetricCipher.h"

#include "sitesim/CentralServer.h"
#include "sitesim/CentralSite.h"
#include "sitesim/RpcRegistry.h"
#include "sitesim/SiteDescription.h"

#include "vuzi_interface.pb.h"

#include <Plinth/Assert.h>

#include <Plinth/Encrypt.h>

#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace {

namespace pi = QUILLON_VUZI_INTERFACE;
namespace pm = QUILLON_VUZI_MESSAGE;
using namespace rpc_protobuf;
using sitesim::Fault;
using sitesim::RecordedRequest;

// The code a wrapper writes when the exchange itself failed (an unreadable body, HTTP 500, a
// dropped connection), as opposed to a code the server returned.
constexpr int kCommError = 10051;

// Same password hashing as the server checks: the MD5 upper-hex digest of the password's MD5
// upper-hex digest followed by the reversed name.
pi::LoginReq NormalLogin(const std::string& name, const std::string& password)
{
    pi::LoginReq request;
    request.set_name(name);
    request.set_password(Md5UpperHex(Md5UpperHex(password) + std::string(name.rbegin(), name.rend())));
    request.set_address("127.0.0.1");
    request.set_port(8950);
    request.set_url("");
    request.set_mode(pi::LoginReq::Normal);
    return request;
}

// Makes the server answer with code instead of its result; a nonzero page limits that to one page
// number, as the page-3 cases show by getting pages 1 and 2 unharmed.
Fault CodeFault(int code, int page = 0)
{
    Fault fault = Fault::Make(Fault::Kind::ErrorCode);
    fault.errorCode = code;
    fault.page = page;
    return fault;
}

// Sets ParkingLotSource with zero start and end times and returns the same pointer so it can be
// used inline.
pi::LogParam* AllTimes(pi::LogParam* param)
{
    param->set_main_type(pi::LogParam::ParkingLotSource);
    param->set_start_time(0);
    param->set_end_time(0);
    return param;
}

// Page 1 of 50 with session "-1"; the session test expects the client to send the real session in
// this field instead.
pi::QueryAlarmLogByPageReq AlarmSearch()
{
    pi::QueryAlarmLogByPageReq request;
    request.set_page(1);
    request.set_page_size(50);
    request.set_sessionid("-1");
    AllTimes(request.mutable_logparam());
    request.set_alarmname("");
    request.set_searchtype(1);
    request.set_alarmlevel(0);
    return request;
}

pi::QueryParkingAlarmLogByPageReq ParkingAlarmSearch()
{
    pi::QueryParkingAlarmLogByPageReq request;
    request.set_page(1);
    request.set_page_size(50);
    request.set_sessionid("-1");
    request.set_searchtype(0);
    AllTimes(request.mutable_logparam());
    request.set_alarmname("");
    request.set_confirmstatus(-1);
    request.set_alarmlevel(0);
    return request;
}

pi::QueryOperationLogByPageReq OperationSearch()
{
    pi::QueryOperationLogByPageReq request;
    request.set_page(1);
    request.set_page_size(50);
    pi::SystemLogParam* param = request.mutable_logparam();
    param->set_main_type(pi::SystemLogParam::OperationlogType);
    param->set_start_time(0);
    param->set_end_time(0);
    request.set_sessionid("-1");
    return request;
}

// mutable_vehicle_record creates the nested message, so it is present in the request although all
// its fields keep their defaults.
pi::GetVehicleRecordsByPageReq RecordSearch(int page, int pageSize)
{
    pi::GetVehicleRecordsByPageReq request;
    request.set_page(page);
    request.set_page_size(pageSize);
    request.mutable_vehicle_record();
    return request;
}

// The session "-1" is replaced by the client, and the nested parameter message is made present but
// left at its defaults.
pi::QueryVehicleRecognitionDataReq RecognitionSearch(int page, int pageSize)
{
    pi::QueryVehicleRecognitionDataReq request;
    request.set_sessionid("-1");
    request.set_page(page);
    request.set_pagesize(pageSize);
    request.mutable_vehiclerecognitionparam();
    return request;
}

// Collects the assertions reported while it lives.
class AssertRecorder {
public:
    // Swaps in a hook that records the expression text and keeps the hook it replaced for the
    // destructor; the lock covers reports made on other threads.
    AssertRecorder()
    {
        m_previous = Plinth::AssertEx::SetReportHook([this](const char* expression, const char*, int) {
            std::lock_guard<std::mutex> guard(m_lock);
            m_texts.emplace_back(expression);
        });
    }
    ~AssertRecorder() { Plinth::AssertEx::SetReportHook(m_previous); }
    std::vector<std::string> Texts()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_texts;
    }

private:
    Plinth::AssertEx::ReportHook m_previous;
    std::mutex m_lock;
    std::vector<std::string> m_texts;
};

// The client is a process-wide singleton, so each test points it at its own server in SetUp and
// removes the URL provider in TearDown, leaving no later test aimed at a stopped server.
class WebClientTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.Start());
        ProvideUrl(server.ServiceUrl());
        // The page cap outlives a test in the singleton and one test lowers it to 5, so it is
        // reset here.
        Client().SetMaxPages(CSPMWebClient::kDefaultMaxPages);
    }

    void TearDown() override { Client().SetServiceUrlProvider({}); }

    static CSPMWebClient& Client() { return Plinth::CSingleton<CSPMWebClient>::Instance(); }

    // The provider fills the URL and returns true; one login case swaps in a provider that returns
    // false.
    static void ProvideUrl(const std::string& url)
    {
        Client().SetServiceUrlProvider([url](std::string& out) {
            out = url;
            return true;
        });
    }

    void UseSite(const sitesim::SiteSize& size) { server.Site().Replace(sitesim::GenerateSite(size)); }

    // Logs in as admin, then clears the recorded requests so that later checks see only the calls
    // under test; returns the new session id.
    std::string LogIn()
    {
        SPMUserLogin login;
        EXPECT_EQ(0, Client().Login(NormalLogin("admin", "Admin12345"), login));
        server.ClearRequests();
        return login.m_strSessionId;
    }

    std::vector<RecordedRequest> Requests(const std::string& method) const
    {
        std::vector<RecordedRequest> found;
        for (const RecordedRequest& request : server.Requests()) {
            if (request.method == method)
                found.push_back(request);
        }
        return found;
    }

    // The page numbers (and sizes) asked of `method`, in order.
    std::vector<std::pair<int, int>> PagesAsked(const std::string& method) const
    {
        std::vector<std::pair<int, int>> pages;
        for (const RecordedRequest& request : Requests(method)) {
            const auto* message = request.message.get();
            const auto* descriptor = message->GetDescriptor();
            const auto* reflection = message->GetReflection();
            auto read = [&](const char* name) {
                const auto* field = descriptor->FindFieldByName(name);
                if (!field)
                    return -1;
                // A uint32 value is narrowed to int; any other field type is read as int32.
                return field->cpp_type() == google::protobuf::FieldDescriptor::CPPTYPE_UINT32
                           ? static_cast<int>(reflection->GetUInt32(*message, field))
                           : reflection->GetInt32(*message, field);
            };
            const int size = descriptor->FindFieldByName("page_size") ? read("page_size") : read("pageSize");
            pages.emplace_back(read("page"), size);
        }
        return pages;
    }

    sitesim::CCentralServer server;
};

// What a wrapper returned, how many records it produced, and the error code it wrote.
struct Outcome {
    int result = 0;
    std::size_t records = 0;
    int code = 0;
};

// ---------------------------------------------------------------------------
// Page walks

TEST_F(WebClientTest, PageWalksFollowThePagingRules)
{
    // An empty request: each walk builds its own page requests, and every one must ask for
    // kPageSize records.
    const pi::ServerReq any;
    auto cameras = [&] {
        // Each lambda runs one wrapper on a fresh list and packs its result, record count and
        // code.
        SPMDataList<SPMCamera> list(nullptr);
        const int result = Client().GetCamerasByPage(any, list);
        return Outcome{result, list.m_vecData.size(), list.m_nErrorCode};
    };
    auto devices = [&] {
        SPMDataList<SPMEncodeDevice> list(nullptr);
        const int result = Client().GetEncodeDevicesByPage(any, list);
        return Outcome{result, list.m_vecData.size(), list.m_nErrorCode};
    };
    auto users = [&] {
        SPMDataList<SPMUserInfo> list(nullptr);
        const int result = Client().GetUsersByPage(any, list);
        return Outcome{result, list.m_vecData.size(), list.m_nErrorCode};
    };
    auto alarmInputs = [&] {
        SPMDataList<SPMIO> list(nullptr);
        const int result = Client().GetAlarmInputsPage(any, list);
        return Outcome{result, list.m_vecData.size(), list.m_nErrorCode};
    };
    auto groups = [&] {
        SPMDataList<SPMGroup> list(nullptr);
        const int result = Client().GetGroupsByPage(any, list);
        return Outcome{result, list.m_vecData.size(), list.m_nErrorCode};
    };
    auto vehicleLists = [&] {
        SPMDataList<tessel::SPMLprVehicleList> list(nullptr);
        const int result = Client().FetchVehicleListByPage(any, list);
        return Outcome{result, list.m_vecData.size(), list.m_nErrorCode};
    };
    auto cameraStates = [&] {
        SPMCameraStatusList list;
        pi::QueryCamerasStateReq request;
        request.set_search_type(0);
        request.set_resource_id(-1);
        const int result = Client().QueryCameraState(request, list);
        return Outcome{result, list.m_vecData.size(), list.m_nErrorCode};
    };
    auto deviceStates = [&] {
        SPMEncodeDeviceStatusList list;
        pi::GetDeviceStatusReq request;
        request.set_search_type(0);
        request.set_resource_id(0);
        const int result = Client().GetDeviceStatus(request, list);
        return Outcome{result, list.m_vecData.size(), list.m_nErrorCode};
    };

    // Big has 450 cameras and users; exact has 400 cameras, a whole number of 200-record pages.
    sitesim::SiteSize big;
    big.cameras = 450;
    big.users = 450;
    big.encodeDevices = 4;
    sitesim::SiteSize exact = big;
    exact.cameras = 400;
    const sitesim::SiteSize demo;
    // A multiple of 200: the server answers the page after the last with 30001.
    sitesim::SiteSize exactDevices = demo;
    exactDevices.encodeDevices = 400;
    sitesim::SiteSize exactLists = demo;
    exactLists.vehicleLists = 400;

    // With 200 records per page, 450 cameras arrive as 200 + 200 + 50 and the short page ends the
    // walk; 400 cameras fill pages 1 and 2 fully, so a third request is needed to learn there are
    // no more. Whether a first-page 30001 ends as an empty success or a failure differs by
    // wrapper, as the cases show.
    const struct {
        const char* name;
        sitesim::SiteSize size;
        const char* method;
        Fault fault;
        std::function<Outcome()> walk;
        std::vector<int> pages;
        Outcome expected;
    } cases[] = {
        {"450 cameras: three pages", big, "GetCamerasByPage", Fault(), cameras, {1, 2, 3}, {0, 450, 0}},
        {"400 cameras: the empty third page ends the walk", exact, "GetCamerasByPage", Fault(), cameras, {1, 2, 3},
         {0, 400, 0}},
        {"400 cameras: 30001 on the third page ends it too", exact, "GetCamerasByPage", CodeFault(30001, 3), cameras,
         {1, 2, 3}, {0, 400, 0}},
        {"cameras: 30001 first is an empty success", big, "GetCamerasByPage", CodeFault(30001), cameras, {1},
         {0, 0, 0}},
        {"devices: 30001 first fails", big, "GetEncodeDevicesByPage", CodeFault(30001), devices, {1},
         {-1, 0, 30001}},
        {"vehicle lists: 30001 first fails", demo, "FetchVehicleListByPage", CodeFault(30001), vehicleLists, {1},
         {-1, 0, 30001}},
        {"400 devices: 30001 on the third page ends the walk", exactDevices, "GetEncodeDevicesByPage",
         CodeFault(30001, 3), devices, {1, 2, 3}, {0, 400, 0}},
        {"400 vehicle lists: 30001 on the third page ends the walk", exactLists, "FetchVehicleListByPage",
         CodeFault(30001, 3), vehicleLists, {1, 2, 3}, {0, 400, 0}},
        {"users: 30001 first is an empty success", big, "GetUsersByPage", CodeFault(30001), users, {1}, {0, 0, 0}},
        {"alarm inputs: 30001 first is an empty success", demo, "GetAlarmInputsPage", CodeFault(30001), alarmInputs,
         {1}, {0, 0, 0}},
        {"areas: 30001 first is an empty success", demo, "GetGroupsByPage", CodeFault(30001), groups, {1}, {0, 0, 0}},
        {"camera states: 30001 first is an empty success", demo, "QueryCameraState", CodeFault(30001), cameraStates,
         {1}, {0, 0, 0}},
        {"device states: 30001 first is an empty success", demo, "GetDeviceStatus", CodeFault(30001), deviceStates,
         {1}, {0, 0, 0}},
        {"users: failure on page 2 keeps page 1", big, "GetUsersByPage", CodeFault(30003, 2), users, {1, 2},
         {-1, 200, 30003}},
        {"cameras: a broken page 2 keeps page 1 with 10051", big, "GetCamerasByPage",
         [] {
             Fault fault = Fault::Make(Fault::Kind::GarbageBody);
             fault.page = 2;
             return fault;
         }(),
         cameras, {1, 2}, {-1, 200, kCommError}},
    };
    // Each case loads its site, logs in again (which clears the requests), drops the last case's
    // fault, then sets its own.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UseSite(c.size);
        LogIn();
        server.ClearFaults();
        server.SetFault(c.method, c.fault);
        const Outcome outcome = c.walk();
        EXPECT_EQ(c.expected.result, outcome.result);
        EXPECT_EQ(c.expected.records, outcome.records);
        EXPECT_EQ(c.expected.code, outcome.code);
        std::vector<int> pages;
        // Every page request must also ask for kPageSize records.
        for (const auto& page : PagesAsked(c.method)) {
            pages.push_back(page.first);
            EXPECT_EQ(CSPMWebClient::kPageSize, page.second);
        }
        EXPECT_EQ(c.pages, pages);
    }
}

TEST_F(WebClientTest, EndlessFullPagesFailInsteadOfFillingMemory)
{
    sitesim::SiteSize size;
    size.cameras = 450;
    UseSite(size);
    LogIn();

    // A server that ignores the page number repeats page 1.
    server.SetFault("GetCamerasByPage", Fault::Make(Fault::Kind::IgnorePage));
    SPMDataList<SPMCamera> repeated(nullptr);
    EXPECT_EQ(-1, Client().GetCamerasByPage(pi::ServerReq(), repeated));
    EXPECT_EQ(kCommError, repeated.m_nErrorCode);
    EXPECT_EQ(200u, repeated.m_vecData.size());
    EXPECT_EQ(2u, Requests("GetCamerasByPage").size());

    // A server that makes up new full pages for ever.
    server.ClearFaults();
    server.ClearRequests();
    // Makes up a full page for any page number, with ids continuing from (page - 1) * size + 1, so
    // no page repeats and none is short; only the page cap ends the walk.
    server.Registry().Add("GetCamerasByPage", +[](sitesim::RpcContext&, const pi::GetCamerasReq& request,
                                                  pi::GetCameraRsp& response) {
        response.mutable_response_info()->set_error_code(pi::CMS_SUCCESSED);
        for (int i = 0; i < request.page_size(); ++i) {
            pm::CameraInfo* camera = response.add_info_array();
            camera->set_id((request.page() - 1) * request.page_size() + i + 1);
            camera->set_channel_no(1);
            camera->set_channel_type(pm::CameraInfo::DIGIT);
            camera->set_connect_type(pm::CameraInfo::TCP);
            camera->set_device_id(1);
            camera->set_index_code("cam");
            camera->set_device_indexcode("dev");
            camera->set_multi_stream_pro(1);
            camera->set_name("camera");
            camera->set_stream_type(pm::CameraInfo::MainStream);
            camera->set_storage_server_id(0);
            camera->set_is_enabled(1);
            camera->set_is_arming(false);
        }
    });
    // With a cap of 5 the walk makes five requests, keeps 5 * 200 = 1000 cameras and fails with
    // kCommError.
    Client().SetMaxPages(5);
    SPMDataList<SPMCamera> endless(nullptr);
    EXPECT_EQ(-1, Client().GetCamerasByPage(pi::ServerReq(), endless));
    EXPECT_EQ(kCommError, endless.m_nErrorCode);
    EXPECT_EQ(1000u, endless.m_vecData.size());
    EXPECT_EQ(5u, Requests("GetCamerasByPage").size());
}

TEST_F(WebClientTest, CountedWalkCoversExactlyTheCallersPage)
{
    sitesim::SiteSize size;
    size.records = 700;
    UseSite(size);
    LogIn();

    // Each case maps the caller's page and size to the server requests it takes; every request's
    // first record, (page - 1) * size + 1, is the next record wanted.
    const struct {
        int page;
        int pageSize;
        std::vector<std::pair<int, int>> requests;
        int firstRecord;
        int records;
    } cases[] = {
        {1, 20, {{1, 20}}, 1, 20},
        {2, 200, {{2, 200}}, 201, 200},
        {1, 450, {{1, 200}, {2, 200}, {9, 50}}, 1, 450},
        {2, 300, {{3, 150}, {4, 150}}, 301, 300},
        {3, 300, {{4, 200}}, 601, 100}, // the site ends at 700
        {5, 211, {{212, 4}}, 845, 0}, // past the end: nothing
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "page " << c.page << " of " << c.pageSize);
        server.ClearRequests();
        ParkingLot::VehicleRecordList result;
        EXPECT_EQ(0, Client().GetVehicleRecordsByPage(RecordSearch(c.page, c.pageSize), result));
        EXPECT_EQ(c.requests, PagesAsked("GetVehicleRecordsByPage"));
        ASSERT_EQ(static_cast<std::size_t>(c.records), result.m_vecData.size());
        for (int i = 0; i < c.records; ++i) {
            char id[16];
            std::snprintf(id, sizeof(id), "PR%08d", c.firstRecord + i);
            ASSERT_EQ(id, result.m_vecData[static_cast<std::size_t>(i)].m_strRecordId) << "record " << i;
        }
        // The total is the site's full count, whatever page was asked.
        EXPECT_EQ(700, result.m_nTotal);
    }

    // The recognition search walks the same way and carries the session.
    server.ClearRequests();
    SPMPageList<ParkingLot::VehicleRecognitionData> rows;
    EXPECT_EQ(0, Client().QueryVehicleRecognitionData(RecognitionSearch(1, 250), rows));
    // Page 1 of 250: page 1 of 200 gives records 1 to 200, then page 5 of 50 starts at (5 - 1) *
    // 50 + 1 = 201.
    EXPECT_EQ((std::vector<std::pair<int, int>>{{1, 200}, {5, 50}}), PagesAsked("QueryVehicleRecognitionData"));
    ASSERT_EQ(250u, rows.m_vecData.size());
    EXPECT_EQ("RC00000250", rows.m_vecData.back().m_strVehicleId);

    // 30001 to a later request: the server has nothing more, and the walk
    // keeps what came (the first request's 30001 still fails it).
    Fault laterRequest = CodeFault(30001);
    // skip passes over the first request, so the code hits the second one and the walk keeps the
    // first request's 200 rows.
    laterRequest.skip = 1;
    server.SetFault("QueryVehicleRecognitionData", laterRequest);
    SPMPageList<ParkingLot::VehicleRecognitionData> ended;
    EXPECT_EQ(0, Client().QueryVehicleRecognitionData(RecognitionSearch(1, 250), ended));
    EXPECT_EQ(200u, ended.m_vecData.size());
    server.SetFault("QueryVehicleRecognitionData", CodeFault(30001));
    SPMPageList<ParkingLot::VehicleRecognitionData> none;
    EXPECT_EQ(-1, Client().QueryVehicleRecognitionData(RecognitionSearch(1, 250), none));
    EXPECT_EQ(30001, none.m_nErrorCode);
    server.ClearFaults();
}

// ---------------------------------------------------------------------------
// Session

TEST_F(WebClientTest, LoginKeepsTheSessionForHeadersAndBodyFields)
{
    SPMUserLogin login;
    login.m_strUserName = "admin";
    ASSERT_EQ(0, Client().Login(NormalLogin("admin", "Admin12345"), login));
    const std::string session = login.m_strSessionId;
    // The session id is 32 characters; the next lines check the user fields the login reply
    // filled.
    ASSERT_EQ(32u, session.size());
    EXPECT_EQ(session, Client().GetSessionId());
    EXPECT_EQ(1, login.m_nUserId);
    EXPECT_EQ(1, login.m_nNetZoneId);
    EXPECT_EQ(50, login.m_nPtzPriority);
    server.ClearRequests();

    const pi::ServerReq any;
    SPMDataList<SPMUserInfo> users(nullptr);
    EXPECT_EQ(0, Client().GetUsersByPage(any, users));
    SPMDataList<SPMGroup> groups(nullptr);
    EXPECT_EQ(0, Client().GetGroupsByPage(any, groups));
    SPMDataList<SPMParkingLotInfo> lots(nullptr);
    EXPECT_EQ(0, Client().GetAllParkingLots(any, lots));
    SPMPageList<ParkingLot::ParkingLotAlarmLogStruct> alarms;
    EXPECT_EQ(0, Client().QueryAlarmLogByPage(AlarmSearch(), alarms));
    SPMPageList<ParkingLot::ParkingLotAlarmLogStruct> parkingAlarms;
    EXPECT_EQ(0, Client().QueryParkingAlarmLogByPage(ParkingAlarmSearch(), parkingAlarms));
    SPMPageList<tessel::ParkingLotOperationStruct> operations;
    EXPECT_EQ(0, Client().QueryOperationLogByPage(OperationSearch(), operations));
    SPMPageList<ParkingLot::VehicleRecognitionData> rows;
    EXPECT_EQ(0, Client().QueryVehicleRecognitionData(RecognitionSearch(1, 20), rows));

    // For each method, how to read the session field from its recorded request body; the field is
    // named session_id or sessionid depending on the type.
    const struct {
        const char* method;
        std::function<std::string(const google::protobuf::Message&)> body;
    } bodies[] = {
        {"GetUsersByPage", [](const auto& m) { return dynamic_cast<const pi::GetUsersReq&>(m).session_id(); }},
        {"GetGroupsByPage", [](const auto& m) { return dynamic_cast<const pi::GetGroupsByPageReq&>(m).session_id(); }},
        {"GetAllParkingLots",
         [](const auto& m) { return dynamic_cast<const pi::GetAllParkingLotsReq&>(m).session_id(); }},
        {"FetchChargingRule",
         [](const auto& m) { return dynamic_cast<const pi::FetchChargingRuleReq&>(m).session_id(); }},
        {"QueryAlarmLogByPage",
         [](const auto& m) { return dynamic_cast<const pi::QueryAlarmLogByPageReq&>(m).sessionid(); }},
        {"QueryParkingAlarmLogByPage",
         [](const auto& m) { return dynamic_cast<const pi::QueryParkingAlarmLogByPageReq&>(m).sessionid(); }},
        {"QueryOperationLogByPage",
         [](const auto& m) { return dynamic_cast<const pi::QueryOperationLogByPageReq&>(m).sessionid(); }},
        {"QueryVehicleRecognitionData",
         [](const auto& m) { return dynamic_cast<const pi::QueryVehicleRecognitionDataReq&>(m).sessionid(); }},
    };
    for (const auto& b : bodies) {
        SCOPED_TRACE(b.method);
        const auto requests = Requests(b.method);
        ASSERT_FALSE(requests.empty());
        for (const RecordedRequest& request : requests) {
            // A request without the header compares as "none" and fails visibly.
            EXPECT_EQ(session, request.Header("brnSessionID").value_or("none"));
            ASSERT_TRUE(request.message);
            EXPECT_EQ(session, b.body(*request.message));
        }
    }
    // Every car park got its rules through the nested request, into the same list.
    ASSERT_FALSE(lots.m_vecData.empty());
    for (const SPMParkingLotInfo& lot : lots.m_vecData)
        EXPECT_EQ(3u, lot.m_vecChargingRules.size()) << lot.m_strIndexCode;
}

TEST_F(WebClientTest, LoginFailuresKeepTheSessionAndReportTheCode)
{
    const std::string session = LogIn();
    pi::LoginReq domain = NormalLogin("admin", "");
    std::string enciphered;
    // The domain form sends the password enciphered to Base64 with the symmetric cipher, not
    // hashed.
    ASSERT_EQ(0, CSymmetricCipher().EncryptToBase64("Admin12345", enciphered));
    domain.set_password(enciphered);
    domain.set_mode(pi::LoginReq::AdOtherUser);

    const struct {
        const char* name;
        pi::LoginReq request;
        bool serverKnown;
        int result;
        int code;
        int remainingTries;
    } cases[] = {
        {"wrong password", NormalLogin("admin", "wrong"), true, -1, pi::CMS_PWD_ERROR, 4},
        {"unknown user", NormalLogin("nobody", "x"), true, -1, pi::CMS_USERNAME_ERROR, 0},
        {"no remembered server", NormalLogin("admin", "Admin12345"), false, -1, kCommError, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.serverKnown)
            Client().SetServiceUrlProvider([](std::string&) { return false; });
        SPMUserLogin login;
        EXPECT_EQ(c.result, Client().Login(c.request, login));
        EXPECT_EQ(c.code, login.m_nErrorCode);
        EXPECT_EQ(c.remainingTries, login.m_nRemainingTries);
        EXPECT_EQ(session, Client().GetSessionId());
        // Restored after every case, including those that did not replace it.
        ProvideUrl(server.ServiceUrl());
    }

    // The domain-account form logs in too.
    SPMUserLogin login;
    EXPECT_EQ(0, Client().Login(domain, login));
    // The domain login succeeds and replaces the session.
    EXPECT_NE(session, Client().GetSessionId());
}

TEST_F(WebClientTest, VerifyCodeGoesToTheChosenServerAndLogsIn)
{
    sitesim::CCentralServer other;
    ASSERT_TRUE(other.Start());
    pi::GetVerifyCodeReq request;
    request.set_mac_address("00:11:22:33:44:55");
    request.set_verify_size(4);
    request.set_width(100);
    request.set_height(36);
    SPMVerifyCode code;
    // An explicit URL sends this request to the other server only, which the request counts below
    // confirm.
    ASSERT_EQ(0, Client().GetVerifyCode(request, code, other.ServiceUrl()));
    std::string picture; // Base64 text of a BMP
    ASSERT_TRUE(Plinth::Encrypt::Base64Decode_8Bit(code.m_strPicture, picture));
    EXPECT_EQ("BM", picture.substr(0, 2));
    EXPECT_FALSE(code.m_strUuid.empty());
    EXPECT_EQ(1u, other.Requests().size());
    EXPECT_TRUE(server.Requests().empty());

    // The log-in asks the manager for its server again.
    const std::string issued = server.Site().IssueVerifyCode("00:11:22:33:44:55", 4);
    pi::LoginWithVerifyCodeReq wrong;
    *wrong.mutable_request_info() = NormalLogin("admin", "Admin12345");
    // Picks a value certain to differ from the issued code.
    wrong.set_verify_code(issued == "0000" ? "1111" : "0000");
    wrong.set_mac_address("00:11:22:33:44:55");
    SPMUserLogin refused;
    EXPECT_EQ(-1, Client().LoginWithVerifyCode(wrong, refused));
    EXPECT_EQ(pi::CMS_CODE_VERIFY_FAIL, refused.m_nErrorCode);

    pi::LoginWithVerifyCodeReq right = wrong;
    // A fresh code is issued for the same MAC and sent with the otherwise identical request.
    right.set_verify_code(server.Site().IssueVerifyCode("00:11:22:33:44:55", 4));
    SPMUserLogin login;
    EXPECT_EQ(0, Client().LoginWithVerifyCode(right, login));
    EXPECT_EQ(login.m_strSessionId, Client().GetSessionId());
    // The login went to the server the provider gives, not to the one that served the picture.
    EXPECT_EQ(1u, other.Requests().size());
}

// After the channel was pointed elsewhere (a verify code from another
// server, a failed user switch), ReapplyUrl gives it the kept URL again.
TEST_F(WebClientTest, ReapplyUrlPointsTheChannelBackAtTheKeptServer)
{
    const std::string session = LogIn();
    sitesim::CCentralServer other;
    ASSERT_TRUE(other.Start());
    pi::GetVerifyCodeReq code;
    code.set_mac_address("00:11:22:33:44:55");
    code.set_verify_size(4);
    code.set_width(100);
    code.set_height(36);
    SPMVerifyCode picture;
    ASSERT_EQ(0, Client().GetVerifyCode(code, picture, other.ServiceUrl()));
    other.ClearRequests();

    pi::OnlineHeartbeatReq heartbeat;
    heartbeat.set_session_id(session);
    int errorCode = 0;
    // The result is not checked: this call is meant to reach the other server, which shows where
    // the channel points.
    Client().OnlineHeartbeat(heartbeat, errorCode);
    EXPECT_EQ(1u, other.Requests().size()) << "still pointed at the other server";
    EXPECT_TRUE(Requests("OnlineHeartbeat").empty());

    // After this the heartbeat reaches the fixture's server, and the other server gets no further
    // request.
    Client().ReapplyUrl();
    EXPECT_EQ(0, Client().OnlineHeartbeat(heartbeat, errorCode));
    EXPECT_EQ(1u, Requests("OnlineHeartbeat").size());
    EXPECT_EQ(1u, other.Requests().size());
}

TEST_F(WebClientTest, LogoutKeepsTheSessionOnlyWhenSwitchingUser)
{
    const struct {
        const char* name;
        bool switchUser;
        bool keeps;
    } cases[] = {{"log-out", false, false}, {"user switch", true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string session = LogIn();
        pi::LogoutReq request;
        request.set_session_id(session);
        SPMUserLogout logout;
        bool switchUser = c.switchUser;
        // switchUser is passed by pointer, and the client keeps the session id only when it is
        // true.
        EXPECT_EQ(0, Client().Logout(request, logout, &switchUser));
        EXPECT_EQ(0, logout.m_nErrorCode);
        EXPECT_EQ(c.keeps ? session : std::string(), Client().GetSessionId());
        // In both cases the server closes the session.
        EXPECT_FALSE(server.Site().HasSession(session));

        // The channel sends what the client keeps.
        server.ClearRequests();
        SPMDataList<tessel::SPMCurrentTime> times(nullptr);
        Client().GetCMSCurrentTime(pi::ServerReq(), times);
        const auto requests = Requests("GetCMSCurrentTime");
        ASSERT_EQ(1u, requests.size());
        // After a plain log-out the next request carries an empty brnSessionID; after a user
        // switch it carries the closed session.
        EXPECT_EQ(c.keeps ? session : std::string(), requests[0].Header("brnSessionID").value_or("none"));
    }

    // A closed session is refused with the server's code; a lost exchange writes none.
    const std::string session = LogIn();
    pi::LogoutReq stale;
    stale.set_session_id("0123456789ABCDEF0123456789ABCDEF");
    SPMUserLogout refused;
    bool switchUser = false;
    // The server refuses an unknown session with its own code, and the client keeps its current
    // session.
    EXPECT_EQ(-1, Client().Logout(stale, refused, &switchUser));
    EXPECT_EQ(pi::CMS_USERSESSION_NOT_EXIST, refused.m_nErrorCode);
    EXPECT_EQ(session, Client().GetSessionId());

    server.SetFault("Logout", Fault::Make(Fault::Kind::DropConnection));
    pi::LogoutReq request;
    request.set_session_id(session);
    SPMUserLogout lost;
    // A value the server never sends, so the check below can show a lost exchange writes no code.
    lost.m_nErrorCode = -7;
    EXPECT_EQ(-1, Client().Logout(request, lost, &switchUser));
    EXPECT_EQ(-7, lost.m_nErrorCode);
    EXPECT_EQ(session, Client().GetSessionId());
}

// ---------------------------------------------------------------------------
// Saves and bad input

TEST_F(WebClientTest, SaveOperationLogHandsBackTheServersCode)
{
    // Login first: the saves and the query below need a session.
    LogIn();
    tessel::ParkingLotOperationStruct entry;
    entry.logId = "OL-saved";
    entry.elementId = "CAM000001";
    entry.elementName = "Encoder 1 camera 1";
    entry.elementType = 0;
    entry.logKind = 4;
    entry.minorType = 200;
    entry.text = "Live view started";
    entry.time = 1718092800;
    entry.userId = 1;
    entry.address = "127.0.0.1";

    const struct {
        const char* name;
        Fault fault;
        int result;
        int code;
    } cases[] = {
        {"saved", Fault(), 0, 0},
        {"nothing selected", CodeFault(30001), 0, 30001},
        {"refused", CodeFault(30003), 0, 30003},
        {"no reply", Fault::Make(Fault::Kind::GarbageBody), -1, -7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.SetFault("SaveOperationLog", c.fault);
        int code = -7;
        EXPECT_EQ(c.result, Client().SaveOperationLog(entry, code));
        EXPECT_EQ(c.code, code);
    }
    server.ClearFaults();

    SPMPageList<tessel::ParkingLotOperationStruct> found;
    ASSERT_EQ(0, Client().QueryOperationLogByPage(OperationSearch(), found));
    ASSERT_FALSE(found.m_vecData.empty());
    // Saved by the first call, and by the last one whose reply was lost.
    EXPECT_EQ(2, std::count_if(found.m_vecData.begin(), found.m_vecData.end(),
                               [](const tessel::ParkingLotOperationStruct& log) { return log.logId == "OL-saved"; }));
}

// The same site change is used twice: once for a field the client converts by hand and once for a
// field the reply schema itself checks.
TEST_F(WebClientTest, UnknownEnumerationValuesNeverCrash)
{
    // A value the converter has no case for: reported, the default kept.
    sitesim::SiteDescription site = sitesim::GenerateSite();
    site.encodeDevices[0].registerType = 4; // tether
    site.encodeDevices[0].port = 8000;
    server.Site().Replace(site);
    LogIn();
    {
        AssertRecorder asserts;
        SPMDataList<SPMEncodeDevice> devices(nullptr);
        EXPECT_EQ(0, Client().GetEncodeDevicesByPage(pi::ServerReq(), devices));
        ASSERT_EQ(site.encodeDevices.size(), devices.m_vecData.size());
        // The unknown register type leaves the default login mode, and the port stays 0 rather
        // than the site's 8000; exactly one assertion "0" is reported.
        EXPECT_EQ(tessel::LoginParam().loginMode, devices.m_vecData[0].m_stLoginParam.loginMode);
        EXPECT_EQ(0, devices.m_vecData[0].m_stLoginParam.port);
        EXPECT_EQ(std::vector<std::string>{"0"}, asserts.Texts());
    }

    // A value the schema does not list in a required field: the reply does
    // not parse, which is a failed exchange.
    site.cameras[0].connectType = 9;
    server.Site().Replace(site);
    SPMDataList<SPMCamera> cameras(nullptr);
    EXPECT_EQ(-1, Client().GetCamerasByPage(pi::ServerReq(), cameras));
    EXPECT_EQ(kCommError, cameras.m_nErrorCode);
    EXPECT_TRUE(cameras.m_vecData.empty());
}

// ---------------------------------------------------------------------------
// The whole protocol

// How a wrapper reports a failed exchange.
enum class Reports {
    Code,        // -1 with 10051 or the server's code
    ReplyCode,   // 0 with the server's code when a reply came, else -1 without a code
    CodeIfReply, // -1; the server's code when a reply came, none otherwise
    Nothing,     // -1 without any code
};

// reports defaults to Code, the behaviour most wrappers share.
struct Wrapper {
    const char* name;
    std::function<Outcome()> call;
    Reports reports = Reports::Code;
};

// Every wrapper once (the log-ins aside), against the logged-in session.
std::vector<Wrapper> AllWrappers(const std::string& session, sitesim::CCentralServer& server)
{
    // The client is looked up on each call, and the server is held by pointer so the [=] captures
    // copy only that pointer and the session; the server must outlive the returned wrappers.
    const auto client = []() -> CSPMWebClient& { return Plinth::CSingleton<CSPMWebClient>::Instance(); };
    sitesim::CCentralServer* const pServer = &server;
    const pi::ServerReq any;
    return {
        {"GetVerifyCode",
         [=] {
             pi::GetVerifyCodeReq request;
             request.set_mac_address("abcdefg");
             request.set_verify_size(4);
             request.set_width(100);
             request.set_height(36);
             SPMVerifyCode code;
             // An empty URL sends the request to the server the provider gives, which the success
             // test needs.
             const int result = client().GetVerifyCode(request, code, "");
             // Records is 1 when a picture came, so the success test's records > 0 checks the
             // picture.
             return Outcome{result, code.m_strPicture.empty() ? 0u : 1u, code.m_nErrorCode};
         }},
        {"OnlineHeartbeat",
         [=] {
             pi::OnlineHeartbeatReq request;
             request.set_session_id(session);
             int code = 0;
             // The heartbeat returns no data, so records is fixed at 1.
             return Outcome{client().OnlineHeartbeat(request, code), 1, code};
         }},
        {"GetProtocolVersion",
         [=] {
             SPMVerifyCode version;
             const int result = client().GetProtocolVersion(pi::GetProtocolVersionReq(), version);
             // The version comes back in m_strPicture; records is 1 only for "1.0".
             return Outcome{result, version.m_strPicture == "1.0" ? 1u : 0u, version.m_nErrorCode};
         }},
        {"GetUsersByPage",
         [=] {
             SPMDataList<SPMUserInfo> list(nullptr);
             return Outcome{client().GetUsersByPage(any, list), list.m_vecData.size(), list.m_nErrorCode};
         }},
        {"GetUserPermission",
         [=] {
             pi::GetUserPermissionReq request;
             request.set_user_id(1);
             SPMDataList<SPMPermission> list(nullptr);
             const int result = client().GetUserPermission(request, list);
             // Counts the rights of the single permission entry; any other number of entries
             // counts 0.
             return Outcome{result, list.m_vecData.size() == 1 ? list.m_vecData[0].m_mapRights.size() : 0,
                            list.m_nErrorCode};
         }},
        {"GetEncodeDevicesByPage",
         [=] {
             SPMDataList<SPMEncodeDevice> list(nullptr);
             return Outcome{client().GetEncodeDevicesByPage(any, list), list.m_vecData.size(), list.m_nErrorCode};
         }},
        {"GetCamerasByPage",
         [=] {
             SPMDataList<SPMCamera> list(nullptr);
             return Outcome{client().GetCamerasByPage(any, list), list.m_vecData.size(), list.m_nErrorCode};
         }},
        {"GetAlarmInputsPage",
         [=] {
             SPMDataList<SPMIO> list(nullptr);
             return Outcome{client().GetAlarmInputsPage(any, list), list.m_vecData.size(), list.m_nErrorCode};
         }},
        {"GetGroupsByPage",
         [=] {
             SPMDataList<SPMGroup> list(nullptr);
             return Outcome{client().GetGroupsByPage(any, list), list.m_vecData.size(), list.m_nErrorCode};
         }},
        {"FetchVehicleListByPage",
         [=] {
             SPMDataList<tessel::SPMLprVehicleList> list(nullptr);
             return Outcome{client().FetchVehicleListByPage(any, list), list.m_vecData.size(), list.m_nErrorCode};
         }},
        {"GetAllParkingLots with FetchChargingRule",
         [=] {
             SPMDataList<SPMParkingLotInfo> list(nullptr);
             const int result = client().GetAllParkingLots(any, list);
             std::size_t rules = 0;
             for (const auto& lot : list.m_vecData)
                 rules += lot.m_vecChargingRules.size() * (lot.m_vecGateways.empty() ? 0 : 1);
             return Outcome{result, rules, list.m_nErrorCode};
         }},
        {"FetchChargingRule",
         [=] {
             SPMDataList<SPMParkingLotInfo> list(nullptr);
             // The list is filled beforehand with the car park the request names, and its rules
             // are expected in that entry.
             list.m_vecData.resize(1);
             list.m_vecData[0].m_strIndexCode = "PL0001";
             pi::FetchChargingRuleReq request;
             request.set_session_id(session);
             request.add_parkinglotid_array("PL0001");
             const int result = client().FetchChargingRule(request, list);
             return Outcome{result, list.m_vecData[0].m_vecChargingRules.size(), list.m_nErrorCode};
         }},
        {"GetAllEventsByPage",
         [=] {
             SPMDataList<SPMEvent> list(nullptr);
             return Outcome{client().GetAllEventsByPage(any, list), list.m_vecData.size(), list.m_nErrorCode};
         }},
        {"GetCMSCurrentTime",
         [=] {
             SPMDataList<tessel::SPMCurrentTime> list(nullptr);
             const int result = client().GetCMSCurrentTime(any, list);
             // Records is 1 only for a single entry whose time text is 19 characters long.
             return Outcome{result, list.m_vecData.size() == 1 && list.m_vecData[0].time.size() == 19 ? 1u : 0u,
                            list.m_nErrorCode};
         }},
        {"GetSystemConfig",
         [=] {
             SPMDataList<tessel::SPMSystemConfig> list(nullptr);
             return Outcome{client().GetSystemConfig(any, list), list.m_vecData.size(), list.m_nErrorCode};
         }},
        {"GetAllCVRs",
         [=] {
             SPMDataList<SPMCVRServer> list(nullptr);
             return Outcome{client().GetAllCVRs(any, list), list.m_vecData.size(), list.m_nErrorCode};
         }},
        {"GetAllNVRs",
         [=] {
             SPMDataList<SPMNVRServer> list(nullptr);
             return Outcome{client().GetAllNVRs(any, list), list.m_vecData.size(), list.m_nErrorCode};
         }},
        {"GetAllSSs",
         [=] {
             SPMDataList<SPMStorageServer> list(nullptr);
             return Outcome{client().GetAllSSs(any, list), list.m_vecData.size(), list.m_nErrorCode};
         }},
        {"GetEventServer",
         [=] {
             SPMDataList<SPMEventServer> list(nullptr);
             return Outcome{client().GetEventServer(any, list), list.m_vecData.size(), list.m_nErrorCode};
         }},
        {"GetAllStreamMediaServers",
         [=] {
             SPMDataList<SPMStreamMediaServer> list(nullptr);
             return Outcome{client().GetAllStreamMediaServers(any, list), list.m_vecData.size(), list.m_nErrorCode};
         }},
        {"GetAllParkingEventServer",
         [=] {
             SPMDataList<SPMPESServer> list(nullptr);
             return Outcome{client().GetAllParkingEventServer(any, list), list.m_vecData.size(), list.m_nErrorCode};
         }},
        {"QueryParkingAlarmLogByPage",
         [=] {
             SPMPageList<ParkingLot::ParkingLotAlarmLogStruct> list;
             const int result = client().QueryParkingAlarmLogByPage(ParkingAlarmSearch(), list);
             // Rows count only when the list reports page 1.
             return Outcome{result, list.m_nPage == 1 ? list.m_vecData.size() : 0, list.m_nErrorCode};
         }},
        {"QueryAlarmLogByPage",
         [=] {
             SPMPageList<ParkingLot::ParkingLotAlarmLogStruct> list;
             const int result = client().QueryAlarmLogByPage(AlarmSearch(), list);
             return Outcome{result, list.m_nPage == 1 ? list.m_vecData.size() : 0, list.m_nErrorCode};
         }},
        {"QueryOperationLogByPage",
         [=] {
             SPMPageList<tessel::ParkingLotOperationStruct> list;
             return Outcome{client().QueryOperationLogByPage(OperationSearch(), list), list.m_vecData.size(),
                            list.m_nErrorCode};
         }},
        {"SaveOperationLog",
         [=] {
             tessel::ParkingLotOperationStruct entry;
             entry.logId = "OL-any";
             int code = 0;
             // Records is fixed at 1; the result and code follow the ReplyCode rule.
             return Outcome{client().SaveOperationLog(entry, code), 1, code};
         },
         Reports::ReplyCode},
        {"GetVehicleRecordsByPage",
         [=] {
             ParkingLot::VehicleRecordList list;
             return Outcome{client().GetVehicleRecordsByPage(RecordSearch(1, 20), list), list.m_vecData.size(),
                            list.m_nErrorCode};
         }},
        {"QueryVehicleRecognitionData",
         [=] {
             SPMPageList<ParkingLot::VehicleRecognitionData> list;
             return Outcome{client().QueryVehicleRecognitionData(RecognitionSearch(1, 20), list),
                            list.m_vecData.size(), list.m_nErrorCode};
         }},
        {"SaveModifyPlateLicense",
         [=] {
             pi::SaveModifyPlateLicenseReq request;
             request.mutable_modified_vehicle_info_4_lpr()->set_vehicle_string_id("RC00000001");
             request.mutable_modified_vehicle_info_4_lpr()->set_vehicle_plate_license("B-XY 1");
             int code = 0;
             const int result = client().SaveModifyPlateLicense(request, code);
             // Counts the correction the server stored for that record id, which shows the save
             // reached the server.
             return Outcome{result, pServer->Site().PlateCorrections().count("RC00000001"), code};
         }},
        {"QueryCameraState",
         [=] {
             SPMCameraStatusList list;
             pi::QueryCamerasStateReq request;
             request.set_search_type(0);
             request.set_resource_id(-1);
             return Outcome{client().QueryCameraState(request, list), list.m_vecData.size(), list.m_nErrorCode};
         }},
        {"GetDeviceStatus",
         [=] {
             SPMEncodeDeviceStatusList list;
             pi::GetDeviceStatusReq request;
             request.set_search_type(0);
             request.set_resource_id(0);
             return Outcome{client().GetDeviceStatus(request, list), list.m_vecData.size(), list.m_nErrorCode};
         }},
        {"QueryDeviceConnectStatus",
         [=] {
             SPMEncodeDeviceNetworkStatusList list;
             return Outcome{client().QueryDeviceConnectStatus(pi::QueryAllDeviceConnectStatusReq(), list),
                            list.m_vecData.size(), list.m_nErrorCode};
         }},
        {"QueryCvrStatus",
         [=] {
             pi::QueryCvrStatusReq request;
             request.mutable_serverstatusreqparam()->set_search_type(0);
             SPMCVRServerStatusList list;
             return Outcome{client().QueryCvrStatus(request, list), list.m_vecData.size(), list.m_nErrorCode};
         }},
        {"QueryNvrStatus with QueryRecordStatusByStorageType",
         [=] {
             pi::QueryNvrStatusReq request;
             request.mutable_serverstatusreqparam()->set_search_type(0);
             SPMNVRServerStatusList list;
             const int result = client().QueryNvrStatus(request, list);
             // Counts the record states nested in the first NVR entry, which come from a second
             // request.
             return Outcome{result, list.m_vecData.empty() ? 0 : list.m_vecData[0].m_vecRecordStates.size(),
                            list.m_nErrorCode};
         }},
        {"QuerySSStatus",
         [=] {
             pi::QuerySSStatusReq request;
             request.mutable_serverstatusreqparam()->set_search_type(0);
             SPMStorageServerStatusList list;
             return Outcome{client().QuerySSStatus(request, list), list.m_vecData.size(), list.m_nErrorCode};
         }},
        {"QueryStreamServerStatus",
         [=] {
             pi::QueryStreamServerStatusReq request;
             request.mutable_serverstatusreqparam()->set_search_type(0);
             SPMStreamServerStatusList list;
             return Outcome{client().QueryStreamServerStatus(request, list), list.m_vecData.size(),
                            list.m_nErrorCode};
         }},
        {"GetDashBoard",
         [=] {
             SPMDashBoardOverview overview;
             const int result = client().GetDashBoard(pi::GetDashBoardReq(), overview);
             return Outcome{result, static_cast<std::size_t>(overview.m_nOnlineCameras), overview.m_nErrorCode};
         }},
        {"QueryPESStatus",
         [=] {
             pi::QueryPESStatusReq request;
             request.mutable_serverstatusreqparam()->set_search_type(0);
             SPMPESServerStatusList list;
             return Outcome{client().QueryPESStatus(request, list), list.m_vecData.size(), list.m_nErrorCode};
         }},
        {"QueryRecordStatusByStorageType",
         [=] {
             pi::QueryRecordStatusBySTypeReq request;
             request.set_storagetype(4);
             request.set_storageid(1);
             SPMRecordStatusList states;
             // The wrapper returns only a list and writes no code, hence code 0 and
             // Reports::Nothing.
             return Outcome{client().QueryRecordStatusByStorageType(request, states), states.size(), 0};
         },
         Reports::Nothing},
        {"Logout",
         [=] {
             pi::LogoutReq request;
             request.set_session_id(session);
             SPMUserLogout logout;
             bool switchUser = false;
             // Kept last: the log-out closes on the server the session that every wrapper before
             // it still uses.
             return Outcome{client().Logout(request, logout, &switchUser), 1, logout.m_nErrorCode};
         },
         Reports::CodeIfReply},
    };
}

TEST_F(WebClientTest, EveryWrapperRunsAgainstTheServer)
{
    // One log-in covers all wrappers; the session it returns is captured by each of them.
    LogIn();
    for (const Wrapper& wrapper : AllWrappers(Client().GetSessionId(), server)) {
        SCOPED_TRACE(wrapper.name);
        const Outcome outcome = wrapper.call();
        EXPECT_EQ(0, outcome.result);
        EXPECT_EQ(0, outcome.code);
        // Each wrapper must produce something: rows, a picture, a count, or a fixed 1 for calls
        // with no data.
        EXPECT_GT(outcome.records, 0u);
    }
}

// A request nested in a reply's conversion that fails fails the wrapper
// with its code; 30001 there means "none" and keeps the success.
TEST_F(WebClientTest, NestedFailuresFailTheirWrapper)
{
    LogIn();
    auto lots = [] {
        SPMDataList<SPMParkingLotInfo> list(nullptr);
        const int result = Plinth::CSingleton<CSPMWebClient>::Instance().GetAllParkingLots(pi::ServerReq(), list);
        return Outcome{result, list.m_vecData.size(), list.m_nErrorCode};
    };
    auto nvrs = [] {
        pi::QueryNvrStatusReq request;
        request.mutable_serverstatusreqparam()->set_search_type(0);
        SPMNVRServerStatusList list;
        const int result = Plinth::CSingleton<CSPMWebClient>::Instance().QueryNvrStatus(request, list);
        return Outcome{result, list.m_vecData.size(), list.m_nErrorCode};
    };
    auto cvrs = [] {
        pi::QueryCvrStatusReq request;
        request.mutable_serverstatusreqparam()->set_search_type(0);
        SPMCVRServerStatusList list;
        const int result = Plinth::CSingleton<CSPMWebClient>::Instance().QueryCvrStatus(request, list);
        return Outcome{result, list.m_vecData.size(), list.m_nErrorCode};
    };
    const struct {
        const char* name;
        const char* nested;
        Fault fault;
        std::function<Outcome()> call;
        int result;
        int code;
    } cases[] = {
        {"car parks: charging rules refused", "FetchChargingRule", CodeFault(30003), lots, -1, 30003},
        {"car parks: charging rules unreadable", "FetchChargingRule", Fault::Make(Fault::Kind::GarbageBody), lots, -1,
         kCommError},
        {"car parks: no charging rules", "FetchChargingRule", CodeFault(30001), lots, 0, 0},
        {"NVR states: record states refused", "QueryRecordStatusByStorageType", CodeFault(30003), nvrs, -1, 30003},
        {"NVR states: record states dropped", "QueryRecordStatusByStorageType",
         Fault::Make(Fault::Kind::DropConnection), nvrs, -1, kCommError},
        {"NVR states: no record states", "QueryRecordStatusByStorageType", CodeFault(30001), nvrs, 0, 0},
        {"CVR states: record states refused", "QueryRecordStatusByStorageType", CodeFault(30003), cvrs, -1, 30003},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.ClearFaults();
        server.SetFault(c.nested, c.fault);
        const Outcome outcome = c.call();
        EXPECT_EQ(c.result, outcome.result);
        EXPECT_EQ(c.code, outcome.code);
        // The parent records that came before the nested failure stay in the list.
        EXPECT_GT(outcome.records, 0u) << "the records that came are kept";
        // The nested request was really sent, so the outcome comes from its fault.
        EXPECT_FALSE(Requests(c.nested).empty());
    }
    server.ClearFaults();
}

// Every wrapper against every kind of failed exchange, on every RPC at once.
TEST_F(WebClientTest, EveryWrapperFailsWithTheCodeOfItsFault)
{
    // Replied tells whether the server sent a readable reply carrying a code, as against a broken
    // exchange.
    const struct {
        const char* name;
        Fault fault;
        int code; // the code a wrapper that reports one writes
        bool replied;
    } kinds[] = {
        {"the server's error code", CodeFault(30003), 30003, true},
        {"HTTP 500", Fault::Make(Fault::Kind::HttpStatus), kCommError, false},
        {"a garbage body", Fault::Make(Fault::Kind::GarbageBody), kCommError, false},
        {"a dropped connection", Fault::Make(Fault::Kind::DropConnection), kCommError, false},
    };
    const google::protobuf::ServiceDescriptor* service = pi::ClientService::descriptor();
    for (const auto& kind : kinds) {
        // Logs in before setting faults, since faults on every method would break the login too;
        // the last wrapper logs out, so each kind needs a new session.
        LogIn();
        const std::string session = Client().GetSessionId();
        // The fault is set on every method of the service, so requests nested inside a wrapper
        // fail as well.
        for (int i = 0; i < service->method_count(); ++i)
            server.SetFault(service->method(i)->name(), kind.fault);
        for (const Wrapper& wrapper : AllWrappers(session, server)) {
            SCOPED_TRACE(std::string(wrapper.name) + " with " + kind.name);
            const Outcome outcome = wrapper.call();
            // For SaveOperationLog, code 30003 gives 0 with 30003 and HTTP 500 gives -1 with 0; a
            // Logout with HTTP 500 gives -1 and leaves its code at 0.
            switch (wrapper.reports) {
            case Reports::Code:
                EXPECT_EQ(-1, outcome.result);
                EXPECT_EQ(kind.code, outcome.code);
                break;
            case Reports::ReplyCode:
                EXPECT_EQ(kind.replied ? 0 : -1, outcome.result);
                EXPECT_EQ(kind.replied ? kind.code : 0, outcome.code);
                break;
            case Reports::CodeIfReply:
                EXPECT_EQ(-1, outcome.result);
                EXPECT_EQ(kind.replied ? kind.code : 0, outcome.code);
                break;
            case Reports::Nothing:
                EXPECT_EQ(-1, outcome.result);
                break;
            }
        }
        // Cleared so the next kind's login is not refused by this kind's fault.
        server.ClearFaults();
    }
}

} // namespace
