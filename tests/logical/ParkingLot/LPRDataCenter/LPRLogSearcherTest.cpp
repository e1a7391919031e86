// Plate-record searches against the simulated central server: the request
// fields, the rows with their defaults, the time-range check, 30001, a
// failed search keeping the last total and page, and stopping.

#include "AssertRecorder.h"

#include "controller/Service/Protobuf/LocalData/SPMLocalData.h"
#include "controller/Service/Protobuf/SPMClient/Digest.h"
#include "controller/Service/Protobuf/SPMClient/SPMWebClient.h"
#include "logical/ParkingLot/LPRDataCenter/LPRLogSearcher.h"

#include "sitesim/CentralServer.h"
#include "sitesim/CentralSite.h"
#include "sitesim/SiteDescription.h"
#include "vuzi_interface.pb.h"

#include <Plinth/Error.h>
#include <Plinth/MessageLoop.h>
#include <TestSupport/EventLoops.h>

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <tuple>
#include <vector>

namespace {

using namespace ParkingLot;
namespace pi = QUILLON_VUZI_INTERFACE;
using SearchNotice = std::tuple<int, int, int>; // state, module, result

// Records search notices under a lock as they arrive from another thread. The condition variable
// wakes WaitForEnd on each one.
class CSearchRecorder : public CLPRLogSearcherObserver {
public:
    void OnLPRLogSearcherState(const Param& p) override
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_notices.emplace_back(p.nState, p.nModule, p.nResult);
        m_changed.notify_all();
    }
    // The notices of one search, once it ended.
    std::vector<SearchNotice> WaitForEnd()
    {
        std::unique_lock<std::mutex> guard(m_lock);
        // A search ends with state 1 or state 2. The wait stops at the first such notice, or after
        // 30 seconds, and either way returns and clears everything recorded so far.
        m_changed.wait_for(guard, std::chrono::seconds(30), [&] {
            for (const SearchNotice& n : m_notices)
                if (std::get<0>(n) == 1 || std::get<0>(n) == 2)
                    return true;
            return false;
        });
        std::vector<SearchNotice> out;
        out.swap(m_notices);
        return out;
    }

    std::vector<SearchNotice> Take()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        std::vector<SearchNotice> out;
        out.swap(m_notices);
        return out;
    }

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::vector<SearchNotice> m_notices;
};

// Replaces the generated site's records with two passage records and one recognition. The
// recognition uses the id of the site's first camera, or 0 if there is none.
sitesim::SiteDescription Site()
{
    sitesim::SiteDescription site = sitesim::GenerateSite();
    site.passageRecords.clear();
    site.recognitions.clear();
    sitesim::SitePassageRecord pass;
    pass.id = "PR-1";
    pass.plate = "AB123";
    pass.vehicleType = 1;
    pass.ownerName = "Ada";
    pass.gender = 1;
    pass.department = "Ops";
    pass.contact = "555";
    pass.color = 5;
    pass.country = 4;
    pass.releaseRule = 2;
    pass.passageType = 1;
    pass.vehicleImageUrl = "http://11/v.jpg";
    pass.plateImageUrl = "http://11/p.jpg";
    pass.charge = "12.50";
    pass.passTime = 1000;
    pass.parkingLot = "PL-1";
    pass.gatewayId = "GW-1";
    pass.stayTime = 3600;
    pass.vehicleListName = "Staff";
    site.passageRecords.push_back(pass);
    // The second record reuses pass, so it copies every field of PR-1 except id, plate and pass
    // time.
    pass.id = "PR-2";
    pass.plate = "CD456";
    pass.passTime = 2000;
    site.passageRecords.push_back(pass);

    sitesim::SiteRecognition seen;
    seen.id = "RC-1";
    seen.plate = "EF789";
    seen.vehicleType = 3;
    seen.vehicleColor = 2;
    seen.vehicleLogo = 7;
    seen.imageUrl = "http://12/r.jpg";
    seen.triggerTime = 1500;
    seen.cameraId = site.cameras.empty() ? 0 : site.cameras.front().id;
    seen.plateColor = 1;
    seen.vehicleListName = "Visitors";
    site.recognitions.push_back(seen);
    return site;
}

// Searches type 0 over 0 to 5000, a range that holds both pass times (1000, 2000) and the trigger
// time (1500). Results come as page 1 of 20.
PLLogQueryStruct PassQuery()
{
    PLLogQueryStruct query;
    query.nSearchType = 0;
    query.tmStart = 0;
    query.tmEnd = 5000;
    query.nPage = 1;
    query.nPageSize = 20;
    return query;
}

// The same range and page, but search type 1, which returns the recognition rows.
PLLogQueryStruct RecognitionQuery()
{
    PLLogQueryStruct query = PassQuery();
    query.nSearchType = 1;
    return query;
}

class LPRLogSearcherTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Plinth::CMessageLoopForNotify::Instance().Start();
        ASSERT_TRUE(server.Start());
        const std::string url = server.ServiceUrl();
        // The web client is a singleton, so it is pointed at this test's server here. TearDown
        // resets the provider so that nothing later reaches a server that has stopped.
        Client().SetServiceUrlProvider([url](std::string& out) {
            out = url;
            return true;
        });
        pi::LoginReq login;
        login.set_name("admin");
        const std::string name = "admin";
        // The password sent is the upper-hex MD5 of the password's upper-hex MD5 followed by the
        // user name reversed.
        login.set_password(Md5UpperHex(Md5UpperHex("Admin12345") +
                                                     std::string(name.rbegin(), name.rend())));
        login.set_address("127.0.0.1");
        login.set_port(8950);
        login.set_url("");
        login.set_mode(pi::LoginReq::Normal);
        rpc_protobuf::SPMUserLogin result;
        ASSERT_EQ(0, Client().Login(login, result));
        // Clears the login request, so the tests see only search requests.
        server.ClearRequests();
        searcher.AddObserver(&recorder);
    }

    void TearDown() override
    {
        // The observer is removed and pending notices drained before the recorder is destroyed.
        // Members go in reverse order, so the searcher goes first.
        searcher.RemoveObserver(&recorder);
        lwtest::DrainNotifyLoop();
        Client().SetServiceUrlProvider({});
    }

    static rpc_protobuf::CSPMWebClient& Client()
    {
        return Plinth::CSingleton<rpc_protobuf::CSPMWebClient>::Instance();
    }

    std::vector<SearchNotice> Search(const PLLogQueryStruct& query)
    {
        EXPECT_TRUE(searcher.StartSearch(query));
        std::vector<SearchNotice> notices = recorder.WaitForEnd();
        lwtest::DrainNotifyLoop();
        return notices;
    }

    template <class Request>
    Request LastRequest(const std::string& method)
    {
        Request found;
        // Keeps the last request of the given method, or a default message if none was recorded.
        // The dynamic_cast throws std::bad_cast if that method's message is of another type.
        for (const sitesim::RecordedRequest& request : server.Requests()) {
            if (request.method == method && request.message)
                found.CopyFrom(dynamic_cast<const Request&>(*request.message));
        }
        return found;
    }

    std::vector<PLLogStruct> Rows(int* total = nullptr, int* page = nullptr)
    {
        std::vector<PLLogStruct> rows;
        // Both values start at -7, so a total or page that GetSearchResult left unset shows up as
        // -7.
        int t = -7, p = -7;
        EXPECT_TRUE(searcher.GetSearchResult(rows, &t, &p));
        if (total)
            *total = t;
        if (page)
            *page = p;
        return rows;
    }

    sitesim::CCentralServer server{Site()};
    CSearchRecorder recorder;
    CLPRLogSearcher searcher;
};

TEST_F(LPRLogSearcherTest, PassSearchRequestFields)
{
    struct Case {
        const char* name;
        std::string lot, gateway, plate;
        int country;
        // These are the expected request fields. A car park is sent only when given, and the
        // gateway only when given.
        std::vector<std::string> lots; // sent
        bool gatewaySent;
        int countrySent;
    };
    // The country is sent as 0 to 1, 3 to 4 and -1 to -1: one more than asked, except that -1 is
    // kept.
    const std::vector<Case> cases = {
        {"car park with its entrance pair", "PL-1", "GW-1", "", 0, {"PL-1"}, true, 1},
        {"car park alone", "PL-1", "", "", 0, {"PL-1"}, false, 1},
        {"gateway alone", "", "GW-1", "AB", -1, {}, true, -1},
        {"neither", "", "", "", 3, {}, false, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PLLogQueryStruct query = PassQuery();
        query.strParkingLotGUID = c.lot;
        query.strGatewayGUID = c.gateway;
        query.strPlateNo = c.plate;
        query.nCountry = c.country;
        query.vecVehicleListIds = {"VL-1", "VL-2"};
        server.ClearRequests();
        // A pass search gives state 3 then state 1, both with module 100 and result 0.
        EXPECT_EQ(Search(query), (std::vector<SearchNotice>{{3, 100, 0}, {1, 100, 0}}));
        const auto request = LastRequest<pi::GetVehicleRecordsByPageReq>("GetVehicleRecordsByPage");
        const auto& param = request.vehicle_record();
        EXPECT_EQ(std::vector<std::string>(param.parking_lot_id().begin(), param.parking_lot_id().end()), c.lots);
        EXPECT_EQ(param.has_gateway_id(), c.gatewaySent);
        EXPECT_FALSE(param.has_passage_id());
        EXPECT_EQ(param.has_plate_license(), !c.plate.empty());
        // -1 is sent, not left out (left out, it would read -1 as well).
        EXPECT_TRUE(param.has_country());
        EXPECT_EQ(static_cast<int>(param.country()), c.countrySent);
        EXPECT_EQ(param.vehiclelistid_size(), 2);
        EXPECT_EQ(param.start_time(), 0);
        EXPECT_EQ(param.end_time(), 5000);
    }
}

TEST_F(LPRLogSearcherTest, RecognitionSearchRequestFields)
{
    const int camera = Site().recognitions.front().cameraId;
    PLLogQueryStruct query = RecognitionQuery();
    // 2147483647 is the largest 32-bit int. It reaches the int64 camera list unchanged.
    query.vecCameraIds = {camera, 2147483647};
    query.nRecogVehicleType = 3;
    query.nVehicleLogo = 7;
    query.nPlateColor = 1;
    query.nVehicleColor = 2;
    // A recognition search starts with state 0 instead of the pass search's state 3.
    EXPECT_EQ(Search(query), (std::vector<SearchNotice>{{0, 100, 0}, {1, 100, 0}}));
    const auto request = LastRequest<pi::QueryVehicleRecognitionDataReq>("QueryVehicleRecognitionData");
    const auto& param = request.vehiclerecognitionparam();
    EXPECT_TRUE(param.has_platelicense()) << "an empty plate is sent";
    EXPECT_EQ(std::vector<std::int64_t>(param.listcameraid().begin(), param.listcameraid().end()),
              (std::vector<std::int64_t>{camera, 2147483647}));
    EXPECT_EQ(param.vehicletype(), 3);
    EXPECT_EQ(param.vehiclelogo(), 7);
    EXPECT_EQ(param.platecolor(), 1);
    EXPECT_EQ(param.vehiclecolor(), 2);
    EXPECT_EQ(Rows().size(), 1u);
    EXPECT_EQ(request.page(), 1);
    EXPECT_EQ(request.pagesize(), 20);
}

TEST_F(LPRLogSearcherTest, RowsOfBothKindsWithTheirDefaults)
{
    // Pass rows leave camera and recognition fields at defaults: camera -1, recognition vehicle
    // type -2, trigger time 0 and reserved -1.
    Search(PassQuery());
    int total = 0, page = 0;
    std::vector<PLLogStruct> rows = Rows(&total, &page);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(total, 2);
    EXPECT_EQ(page, 1);
    const PLLogStruct& pass = rows[0];
    EXPECT_EQ(pass.nSourceKind, 0);
    EXPECT_EQ(pass.strGuid, "PR-1");
    EXPECT_EQ(pass.strParkingLotGUID, "PL-1");
    EXPECT_EQ(pass.strGatewayGUID, "GW-1");
    EXPECT_EQ(pass.strPlateNo, "AB123");
    EXPECT_EQ(pass.strVehicleListName, "Staff");
    EXPECT_EQ(pass.strVehicleImageUrl, "http://11/v.jpg");
    EXPECT_EQ(pass.strPlateImageUrl, "http://11/p.jpg");
    EXPECT_EQ(pass.struOwnerInfo.strOwnerName, "Ada");
    EXPECT_EQ(pass.struOwnerInfo.strContact, "555");
    EXPECT_EQ(pass.struOwnerInfo.nGender, 1);
    EXPECT_EQ(pass.struOwnerInfo.strDepartment, "Ops");
    EXPECT_EQ(pass.struPassInfo.nVehicleColor, 5);
    EXPECT_EQ(pass.struPassInfo.nCountry, 3) << "the site's country 4 as a 0-based index";
    EXPECT_EQ(pass.struPassInfo.nPassageType, 1);
    EXPECT_EQ(pass.struPassInfo.nVehicleType, 1);
    EXPECT_EQ(pass.struPassInfo.nReleaseRule, 2);
    EXPECT_EQ(pass.struPassInfo.tmPassTime, 1000);
    EXPECT_EQ(pass.struPassInfo.strCharge, "12.50");
    EXPECT_EQ(pass.struPassInfo.tmStayTime, 3600);
    EXPECT_EQ(pass.nCameraId, -1);
    EXPECT_EQ(pass.strCameraName, "");
    EXPECT_EQ(pass.struRecogInfo.nRecogVehicleType, -2);
    EXPECT_EQ(pass.struRecogInfo.tmTriggerTime, 0);
    EXPECT_EQ(pass.nReserved, -1);

    Search(RecognitionQuery());
    // Recognition rows leave owner, plate image and car park empty, and fill pass fields with
    // fixed values: colour 4, country 28, pass time -1, release rule 1.
    rows = Rows(&total, &page);
    ASSERT_EQ(rows.size(), 1u);
    const PLLogStruct& seen = rows[0];
    EXPECT_EQ(seen.nSourceKind, 1);
    EXPECT_EQ(seen.strGuid, "RC-1");
    EXPECT_EQ(seen.strPlateNo, "EF789");
    EXPECT_EQ(seen.strVehicleListName, "Visitors");
    EXPECT_EQ(seen.strVehicleImageUrl, "http://12/r.jpg");
    EXPECT_FALSE(seen.strCameraName.empty());
    EXPECT_EQ(seen.struRecogInfo.nRecogVehicleColor, 2);
    EXPECT_EQ(seen.struRecogInfo.nRecogVehicleType, 3);
    EXPECT_EQ(seen.struRecogInfo.nVehicleLogo, 7);
    EXPECT_EQ(seen.struRecogInfo.nPlateColor, 1);
    EXPECT_EQ(seen.struRecogInfo.tmTriggerTime, 1500);
    EXPECT_EQ(seen.struOwnerInfo.nGender, 0);
    EXPECT_EQ(seen.struOwnerInfo.strOwnerName, "");
    EXPECT_EQ(seen.strPlateImageUrl, "");
    EXPECT_EQ(seen.strParkingLotGUID, "");
    EXPECT_EQ(seen.struPassInfo.nVehicleColor, 4);
    EXPECT_EQ(seen.struPassInfo.nCountry, 28);
    EXPECT_EQ(seen.struPassInfo.tmPassTime, -1);
    EXPECT_EQ(seen.struPassInfo.nReleaseRule, 1);
}

TEST_F(LPRLogSearcherTest, TimeRangeCheck)
{
    PLLogQueryStruct query = PassQuery();
    // A range whose start equals its end is accepted.
    query.tmStart = query.tmEnd = 1000;
    EXPECT_EQ(Search(query), (std::vector<SearchNotice>{{3, 100, 0}, {1, 100, 0}})) << "start = end";
    // A start after the end, or a negative start, is refused at once with last error {0, 3} and no
    // notice.
    for (auto range : {std::make_pair<std::int64_t, std::int64_t>(1000, 999), {-1, 1000}}) {
        query.tmStart = range.first;
        query.tmEnd = range.second;
        Plinth::Error::ClearLastError();
        EXPECT_FALSE(searcher.StartSearch(query));
        EXPECT_EQ(Plinth::Error::GetLastError(), (Plinth::Error::ErrorCode{0, 3}));
    }
    lwtest::DrainNotifyLoop();
    EXPECT_TRUE(recorder.Take().empty()) << "no notice for a refused range";
}

TEST_F(LPRLogSearcherTest, FailuresKeepTheLastTotalAndPage)
{
    PLLogQueryStruct query = PassQuery();
    query.nPage = 1;
    // With a page size of 1, the search returns one of the two rows while the total stays 2.
    query.nPageSize = 1;
    Search(query);
    int total = 0, page = 0;
    ASSERT_EQ(Rows(&total, &page).size(), 1u);
    ASSERT_EQ(total, 2);

    sitesim::Fault none = sitesim::Fault::Make(sitesim::Fault::Kind::ErrorCode);
    none.errorCode = 30001;
    server.SetFault("QueryVehicleRecognitionData", none);
    server.SetFault("GetVehicleRecordsByPage", none);
    // On 30001 a recognition search fails, but a pass search below succeeds with no rows and takes
    // the new page 2.
    EXPECT_EQ(Search(RecognitionQuery()), (std::vector<SearchNotice>{{0, 100, 0}, {2, 100, 30001}}))
        << "a recognition search fails on 30001";
    EXPECT_TRUE(Rows(&total, &page).empty());
    // The failed search left the total and page of the earlier search.
    EXPECT_EQ(total, 2);
    EXPECT_EQ(page, 1);
    query.nPage = 2;
    EXPECT_EQ(Search(query), (std::vector<SearchNotice>{{3, 100, 0}, {1, 100, 0}})) << "a pass search succeeds empty";
    EXPECT_TRUE(Rows(&total, &page).empty());
    EXPECT_EQ(page, 2);

    sitesim::Fault session = sitesim::Fault::Make(sitesim::Fault::Kind::ErrorCode);
    session.errorCode = 10010;
    server.SetFault("GetVehicleRecordsByPage", session);
    query.nPage = 5;
    EXPECT_EQ(Search(query), (std::vector<SearchNotice>{{3, 100, 0}, {2, 100, 10010}}));
    EXPECT_TRUE(Rows(&total, &page).empty());
    // The 10010 failure keeps page 2 from the empty pass search that succeeded before it.
    EXPECT_EQ(page, 2) << "the page of the last successful search";

    server.SetFault("GetVehicleRecordsByPage", sitesim::Fault::Make(sitesim::Fault::Kind::DropConnection));
    // Dropping the connection gives result 10051.
    EXPECT_EQ(Search(query), (std::vector<SearchNotice>{{3, 100, 0}, {2, 100, 10051}})) << "server unreachable";
}

TEST_F(LPRLogSearcherTest, StopStillEndsWithANotice)
{
    sitesim::Fault slow;
    slow.delay = std::chrono::milliseconds(300);
    // The 300 ms delay means the search is still running when StopSearch is called.
    server.SetFault("GetVehicleRecordsByPage", slow);
    ASSERT_TRUE(searcher.StartSearch(PassQuery()));
    searcher.StopSearch();
    // The stop does not cut the running request short: the search still ends with state 1, and its
    // two rows are kept.
    EXPECT_EQ(recorder.WaitForEnd(), (std::vector<SearchNotice>{{3, 100, 0}, {1, 100, 0}}));
    EXPECT_EQ(Rows().size(), 2u);
}

TEST(LPRLogSearcherParamTest, MetaTypeIsRegisteredUnderItsName)
{
    const int id = RegisterLPRLogSearcherParamMetaType();
    // QMetaType::type looks the type up by this name. The id it finds must equal the one the
    // registration returned.
    EXPECT_EQ(QMetaType::type("CLPRLogSearcherObserver::Param"), id);
}

} // namespace
