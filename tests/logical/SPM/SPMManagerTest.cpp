/*
 * Checks the central-server manager without logging in. It covers which remembered servers the
 * manager holds from the LoggedCMS table and which one is current, how adds and log-outs are
 * reported through observer notifications and the last error, and which service URLs it returns.
 * All tests share one program folder and database, and each starts from an empty table and an
 * empty manager. An observer records notifications, and a replaced report hook records failed
 * assertions. Exec and Rows open their own connection to change or read the table directly.
 */
#include "logical/SPM/SPMManager.h"

#include "controller/DBOperation/BaseDBConn.h"
#include "controller/DBOperation/SQLite3Recordset.h"
#include "controller/Service/Protobuf/SPMClient/Digest.h"
#include "controller/Service/Protobuf/SPMClient/SPMWebClient.h"
#include "logical/SPM/SPMInfoStruct.h"

#include "sitesim/CentralServer.h"

#include "vuzi_interface.pb.h"

#include <Plinth/Assert.h>
#include <Plinth/Error.h>
#include <Plinth/MessageLoop.h>
#include <TestSupport/EventLoops.h>
#include <TestSupport/TempProgramFolder.h>
#include <tessel/ICmsManager.h>
#include <tessel/Types.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

using ParkingLot::CSPM;
using ParkingLot::CSPMManager;

// The local database's shared connection opens its file once, so the whole
// binary shares one program folder; each test starts from an empty table.
lwtest::TempProgramFolder& Folder()
{
    static lwtest::TempProgramFolder* s_folder = [] {
        auto* folder = new lwtest::TempProgramFolder;
        std::filesystem::copy_file(LW_TEST_BENCHMARK_DB, folder->path() + "ParkingLotClient");
        return folder;
    }();
    return *s_folder;
}

// Same recorder as in the log-in tests, without Clear; the mutex guards the list against delivery
// from another thread.
class CRecorder : public tessel::ICmsManagerObserver {
public:
    void UpdateCmsManagerState(const Param& param) override
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_params.push_back(param);
    }
    std::vector<Param> Params()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_params;
    }

private:
    std::mutex m_lock;
    std::vector<Param> m_params;
};

class SPMManagerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        Folder();
        Plinth::CMessageLoopForNotify::Instance().Start();
    }

    void SetUp() override
    {
        // Empties the table before the manager is cleared, so no test sees rows left by an earlier
        // one.
        Exec("DELETE FROM LoggedCMS");
        Manager().Clear();
        Manager().AddObserver(&m_recorder);
        // Records the expression of each failed assertion so tests can expect specific ones; the
        // previous hook is kept and restored in TearDown.
        m_previous = Plinth::AssertEx::SetReportHook(
            [this](const char* expression, const char*, int) { m_asserts.emplace_back(expression); });
    }

    void TearDown() override
    {
        Plinth::AssertEx::SetReportHook(m_previous);
        lwtest::DrainNotifyLoop();
        Manager().RemoveObserverAndWait(&m_recorder);
        Manager().Clear();
        // Clear must leave nothing held, whatever the test added.
        EXPECT_TRUE(Manager().IsEmpty());
    }

    static CSPMManager& Manager() { return CSPMManager::Instance(); }

    static void Exec(const std::string& sql)
    {
        ParkingLot::CBaseDBConn connection("ParkingLotClient");
        ASSERT_TRUE(connection.Execute(sql));
    }

    // Joins the first column of every row, each followed by ';': IDs 2 and 3 give "2;3;", no rows
    // give "", and a failed query gives "error".
    static std::string Rows(const std::string& sql)
    {
        ParkingLot::CBaseDBConn connection("ParkingLotClient");
        Sqlite3DO::CSQLite3Recordset rs;
        std::string out;
        if (!connection.Execute(sql, rs))
            return "error";
        for (; !rs.IsEOF(); rs.MoveNext())
            out += rs.GetString(0) + ";";
        return out;
    }

    void Remember(int id, const std::string& address, int port)
    {
        // Every row gets the same LastLoginTime, so recency among these rows is decided by
        // something other than the time; StartUpHoldsTheTenNewest shows the higher ID counts as
        // newer.
        Exec("INSERT INTO LoggedCMS (ID, IPAddress, Port, LastLoginTime, Name) VALUES (" + std::to_string(id) + ", '"
             + address + "', " + std::to_string(port) + ", '1718092800', 'site')");
    }

    void Hold(unsigned id, const std::string& address, std::uint16_t port)
    {
        // Puts a server straight into the manager without writing a row to the table.
        ASSERT_TRUE(Manager().Add(id, std::make_shared<CSPM>(id, "site", address, "", port)));
    }

    CRecorder m_recorder;
    std::vector<std::string> m_asserts;
    Plinth::AssertEx::ReportHook m_previous;
};

TEST_F(SPMManagerTest, ServiceUrlIsThatOfTheNewestRememberedServer)
{
    const struct {
        const char* name;
        std::vector<int> remembered;
        std::vector<unsigned> held;
        bool found;
        std::string url;
    } cases[] = {
        {"nothing remembered", {}, {3}, false, "unchanged"},
        {"newest held", {3, 5}, {3, 5}, true, "http://10.0.0.5:8080/vuzi/Service4ClientServlet/Service"},
        {"newest not held", {3, 7}, {3}, false, "unchanged"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Exec("DELETE FROM LoggedCMS");
        Manager().Clear();
        m_asserts.clear();
        for (int id : c.remembered)
            Remember(id, "10.0.0." + std::to_string(id), 8080);
        for (unsigned id : c.held)
            Hold(id, "10.0.0." + std::to_string(id), 8080);
        std::string url = "unchanged";
        EXPECT_EQ(c.found, Manager().GetServiceUrl(url));
        EXPECT_EQ(c.url, url);
        // A successful lookup asserts nothing; a failed one asserts exactly once.
        EXPECT_EQ(c.found ? std::vector<std::string>{} : std::vector<std::string>{"spSPM.get() != NULL"}, m_asserts);
    }
}

TEST_F(SPMManagerTest, NobodyIsCurrentBeforeALogIn)
{
    Hold(1, "127.0.0.1", 80);
    EXPECT_FALSE(Manager().GetCurrentSPM());
    EXPECT_EQ(-1, Manager().GetCurrentSPMId());
    tessel::WebServiceInfo info;
    info.sessionId = "untouched";
    EXPECT_FALSE(Manager().GetWebServiceInfo(info));
    // A failed lookup leaves the caller's info untouched.
    EXPECT_EQ("untouched", info.sessionId);

    // What the current server will hand out once one is current.
    CSPM spm(4, "site", "10.1.2.3", "", 81);
    spm.SetSessionId("session");
    ASSERT_TRUE(spm.GetWebServiceInfo(info));
    EXPECT_EQ("session", info.sessionId);
    EXPECT_EQ("http://10.1.2.3:81/services/CmsWebService", info.cmsServiceUrl);
    EXPECT_EQ("http://10.1.2.3:81/parking/services/WebService4ClientService", info.clientServiceUrl);
    EXPECT_EQ(-1, spm.GetNetZoneId());
    // The lists are not emptied on failure: sizes 1 and 2 are kept.
    std::vector<tessel::SPMLprVehicleList> vehicles(1);
    EXPECT_FALSE(spm.GetLprVehicleList(vehicles));
    EXPECT_EQ(1u, vehicles.size());
    std::vector<std::shared_ptr<ParkingLot::CCamera>> cameras(2);
    EXPECT_FALSE(spm.GetCamerasInArea(cameras, -1));
    EXPECT_EQ(2u, cameras.size());
}

TEST_F(SPMManagerTest, EmptyTableHoldsNothing)
{
    // An empty table loads nothing, so ReloadSPM returns false and nothing becomes current.
    EXPECT_FALSE(Manager().ReloadSPM());
    EXPECT_TRUE(Manager().IsEmpty());
    EXPECT_EQ(-1, Manager().GetCurrentSPMId());
    std::vector<ParkingLot::SPMInfoStruct> infos;
    EXPECT_FALSE(Manager().GetAllSPMInfo(infos));
}

TEST_F(SPMManagerTest, StartUpHoldsTheTenNewestAndMakesTheNewestCurrent)
{
    // Twelve rows; only ten are held.
    for (int id = 1; id <= 12; ++id)
        Remember(id, "10.0.0." + std::to_string(id), 80);
    ASSERT_TRUE(Manager().ReloadSPM());
    std::vector<ParkingLot::SPMInfoStruct> infos;
    ASSERT_TRUE(Manager().GetAllSPMInfo(infos));
    ASSERT_EQ(10u, infos.size());
    // Held oldest first: rows 1 and 2 drop out, IDs 3 to 12 remain, and 12, the newest, becomes
    // current.
    EXPECT_EQ(3u, infos.front().id);
    EXPECT_EQ(12u, infos.back().id);
    EXPECT_EQ("10.0.0.12", infos.back().address);
    EXPECT_EQ(12, Manager().GetCurrentSPMId());
}

TEST_F(SPMManagerTest, AddingAHeldServerIsRefused)
{
    Remember(1, "127.0.0.1", 8081);
    ASSERT_TRUE(Manager().ReloadSPM());
    Plinth::Error::ClearLastError();
    EXPECT_FALSE(Manager().AddSPM("again", "127.0.0.1", 8081));
    // A duplicate address and port is refused with error {0, 653}, no row is written and no
    // notification is sent.
    EXPECT_EQ((Plinth::Error::ErrorCode{0, 653}), Plinth::Error::GetLastError());
    EXPECT_EQ("1;", Rows("SELECT ID FROM LoggedCMS"));
    lwtest::DrainNotifyLoop();
    EXPECT_TRUE(m_recorder.Params().empty());
}

TEST_F(SPMManagerTest, AnUnresolvableAddressIsRefused)
{
    Plinth::Error::ClearLastError();
    EXPECT_FALSE(Manager().AddSPM("nowhere", "no-such-host.invalid", 80));
    // An address that does not resolve is refused with {0, 3} before any row is written.
    EXPECT_EQ((Plinth::Error::ErrorCode{0, 3}), Plinth::Error::GetLastError());
    EXPECT_EQ("", Rows("SELECT ID FROM LoggedCMS"));
}

TEST_F(SPMManagerTest, AddingARememberedServerMakesItTheNewest)
{
    Remember(1, "127.0.0.1", 8081);
    Remember(2, "127.0.0.2", 8082);
    ASSERT_TRUE(Manager().ReloadSPM());
    // ClearSPM drops the held servers but keeps the current id.
    Manager().ClearSPM();
    EXPECT_EQ(2, Manager().GetCurrentSPMId()); // the current server stays

    const std::shared_ptr<CSPM> spm = Manager().AddSPM("first", "127.0.0.1", 8081);
    ASSERT_TRUE(spm);
    // Adding an address and port that row 1 already holds replaces that row: row 1 goes, the new
    // one gets ID 3 and a fresh LastLoginTime, and it becomes the newest, so the service URL is
    // built from it.
    EXPECT_EQ(3u, spm->GetID());
    EXPECT_EQ("2;3;", Rows("SELECT ID FROM LoggedCMS ORDER BY ID"));
    EXPECT_EQ("127.0.0.1;", Rows("SELECT IPAddress FROM LoggedCMS WHERE ID = 3"));
    EXPECT_NE("1718092800;", Rows("SELECT LastLoginTime FROM LoggedCMS WHERE ID = 3"));
    std::string url;
    ASSERT_TRUE(Manager().GetServiceUrl(url));
    EXPECT_EQ("http://127.0.0.1:8081/vuzi/Service4ClientServlet/Service", url);
    lwtest::DrainNotifyLoop();
    const auto params = m_recorder.Params();
    ASSERT_EQ(1u, params.size());
    // The add posts one notification, of type 0, carrying the new id.
    EXPECT_EQ(0, params[0].type);
    EXPECT_EQ(3, params[0].id);
}

TEST_F(SPMManagerTest, AddressesAndNamesAreBoundNotSpliced)
{
    Remember(1, "127.0.0.1", 8081);
    // The name with quotes and a statement must be stored exactly as given, and row 1 must
    // survive.
    ASSERT_TRUE(Manager().AddSPM("o'brien'); DELETE FROM LoggedCMS; --", "127.0.0.1", 8082));
    EXPECT_EQ("1;2;", Rows("SELECT ID FROM LoggedCMS ORDER BY ID"));
    EXPECT_EQ("o'brien'); DELETE FROM LoggedCMS; --;", Rows("SELECT Name FROM LoggedCMS WHERE ID = 2"));
}

TEST_F(SPMManagerTest, LogoutIsRefusedForServersNotHeldOrNotLoggedIn)
{
    Hold(5, "127.0.0.1", 80);
    EXPECT_FALSE(Manager().Logout(9));
    EXPECT_FALSE(Manager().Logout(5));
    lwtest::DrainNotifyLoop();
    const auto params = m_recorder.Params();
    // Refused log-outs still notify with type 7 and progress 0: error 3 for id 9, which is not
    // held, and error 2 for held id 5, which is not logged in.
    ASSERT_EQ(2u, params.size());
    EXPECT_EQ((std::vector<int>{7, 9, 0, 3}),
              (std::vector<int>{params[0].type, params[0].id, params[0].progress, params[0].error}));
    EXPECT_EQ((std::vector<int>{7, 5, 0, 2}),
              (std::vector<int>{params[1].type, params[1].id, params[1].progress, params[1].error}));
}

TEST_F(SPMManagerTest, ConfigurationNoticesReachTheObservers)
{
    Manager().NotifyConfigChanged(42, "plates", 3);
    Manager().NotifyServerConfigChanged();
    lwtest::DrainNotifyLoop();
    const auto params = m_recorder.Params();
    ASSERT_EQ(2u, params.size());
    // A configuration change carries its id, text and value with progress 100; the
    // server-configuration notice has the fixed values checked on the next line.
    EXPECT_EQ((std::vector<int>{9, 42, 100, 0, 3}),
              (std::vector<int>{params[0].type, params[0].id, params[0].progress, params[0].error, params[0].value}));
    EXPECT_EQ("plates", params[0].text);
    EXPECT_EQ((std::vector<int>{16, 16, 106, 0, -1}),
              (std::vector<int>{params[1].type, params[1].id, params[1].progress, params[1].error, params[1].value}));
}

TEST_F(SPMManagerTest, WebClientLogsInToTheServerTheManagerNames)
{
    sitesim::CCentralServer server;
    ASSERT_TRUE(server.Start());
    // The only remembered and held server is the test server, so the web client logs in there.
    Remember(2, "127.0.0.1", server.Port());
    Hold(2, "127.0.0.1", static_cast<std::uint16_t>(server.Port()));

    QUILLON_VUZI_INTERFACE::LoginReq login;
    login.set_name("admin");
    login.set_password(Md5UpperHex(Md5UpperHex("Admin12345") + "nimda"));
    login.set_address("127.0.0.1");
    login.set_port(8950);
    login.set_url("");
    login.set_mode(QUILLON_VUZI_INTERFACE::LoginReq::Normal);
    rpc_protobuf::SPMUserLogin result;
    EXPECT_EQ(0, Plinth::CSingleton<rpc_protobuf::CSPMWebClient>::Instance().Login(login, result));
    // A direct web-client log-in sends exactly one request and no version query.
    EXPECT_EQ(1u, server.Requests().size());
}

TEST_F(SPMManagerTest, AServerTheDatabaseDoesNotTakeIsNeitherHeldNorAnnounced)
{
    Remember(1, "127.0.0.1", 8081);
    // A full disk, as the database reports it: every new row is refused.
    Exec("CREATE TRIGGER refuse_servers BEFORE INSERT ON LoggedCMS BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    struct Case {
        const char* name;
        int port;
    };
    const Case cases[] = {{"a new server", 8082}, {"the remembered one again", 8081}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Manager().ClearSPM();
        Plinth::Error::ClearLastError();
        EXPECT_FALSE(Manager().AddSPM("site", "127.0.0.1", static_cast<std::uint16_t>(c.port)));
        EXPECT_EQ(4, Plinth::Error::GetLastError().module) << "the local database's failure";
        EXPECT_NE(0, Plinth::Error::GetLastError().code);
        // Row 1 stays even when its own address is added again, which
        // AddingARememberedServerMakesItTheNewest shows would otherwise replace it.
        EXPECT_EQ("1;", Rows("SELECT ID FROM LoggedCMS")) << "the remembered row stays";
        std::vector<ParkingLot::SPMInfoStruct> infos;
        Manager().GetAllSPMInfo(infos);
        for (const auto& info : infos)
            EXPECT_NE(c.port, info.port);
    }
    // SetUp deletes rows but not triggers, so the trigger must be dropped here or later inserts
    // would fail.
    Exec("DROP TRIGGER refuse_servers");
    lwtest::DrainNotifyLoop();
    // Neither refused add sent a notification.
    EXPECT_TRUE(m_recorder.Params().empty());
}

} // namespace
