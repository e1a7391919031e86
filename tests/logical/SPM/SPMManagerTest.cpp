#include "logical/SPM/SPMManager.h"

#include "controller/DBOperation/BaseDBConn.h"
#include "controller/Service/Protobuf/SPMClient/Digest.h"
#include "controller/Service/Protobuf/SPMClient/SPMWebClient.h"

#include "sitesim/CentralServer.h"

#include "vuzi_interface.pb.h"

#include <Plinth/Assert.h>
#include <TestSupport/TempProgramFolder.h>
#include <tessel/Types.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using ParkingLot::CSPM;
using ParkingLot::CSPMManager;

// Each test gets a program folder with the shipped database and an empty
// manager.
class SPMManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::copy_file(LW_TEST_BENCHMARK_DB, m_folder.path() + "ParkingLotClient");
        ASSERT_TRUE(Manager().Init());
        m_previous = Plinth::AssertEx::SetReportHook(
            [this](const char* expression, const char*, int) { m_asserts.emplace_back(expression); });
    }

    void TearDown() override
    {
        Plinth::AssertEx::SetReportHook(m_previous);
        EXPECT_TRUE(Manager().Uninit());
        EXPECT_TRUE(Manager().IsEmpty());
    }

    static CSPMManager& Manager() { return CSPMManager::Instance(); }

    void Remember(int id, const std::string& address, int port)
    {
        ParkingLot::CBaseDBConn connection("ParkingLotClient");
        ASSERT_TRUE(connection.Execute("INSERT INTO LoggedCMS (ID, IPAddress, Port, LastLoginTime, Name) VALUES ("
                                       + std::to_string(id) + ", '" + address + "', " + std::to_string(port)
                                       + ", '2024-06-11 08:00:00', 'site')"));
    }

    void Hold(unsigned id, const std::string& address, std::uint16_t port)
    {
        ASSERT_TRUE(Manager().Add(id, std::make_shared<CSPM>(id, "site", address, "", port)));
    }

    lwtest::TempProgramFolder m_folder;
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
        ParkingLot::CBaseDBConn("ParkingLotClient").Execute("DELETE FROM LoggedCMS");
        Manager().Clear();
        m_asserts.clear();
        for (int id : c.remembered)
            Remember(id, "10.0.0." + std::to_string(id), 8080);
        for (unsigned id : c.held)
            Hold(id, "10.0.0." + std::to_string(id), 8080);
        std::string url = "unchanged";
        EXPECT_EQ(c.found, Manager().GetServiceUrl(url));
        EXPECT_EQ(c.url, url);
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
    EXPECT_EQ("untouched", info.sessionId);

    // What the current server will hand out once one is current.
    CSPM spm(4, "site", "10.1.2.3", "", 81);
    spm.SetSessionId("session");
    ASSERT_TRUE(spm.GetWebServiceInfo(info));
    EXPECT_EQ("session", info.sessionId);
    EXPECT_EQ("http://10.1.2.3:81/services/CmsWebService", info.cmsServiceUrl);
    EXPECT_EQ("http://10.1.2.3:81/parking/services/WebService4ClientService", info.clientServiceUrl);
    EXPECT_EQ(-1, spm.GetNetZoneId());
}

TEST_F(SPMManagerTest, WebClientLogsInToTheServerTheManagerNames)
{
    sitesim::CCentralServer server;
    ASSERT_TRUE(server.Start());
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
    EXPECT_EQ(1u, server.Requests().size());
}

} // namespace
