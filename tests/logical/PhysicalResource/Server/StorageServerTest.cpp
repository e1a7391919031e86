// Storage servers: the connection to the picture service, made once for
// concurrent picture downloads at the HTTP port of the current central
// server's zone, and the library references each attempt takes and gives
// back.

#include "ServerTestSupport.h"

#include "logical/PhysicalResource/Server/StorageServer.h"
#include "logical/PhysicalResource/Server/StorageServerManager.h"

#include <StandinProbe/StandinProbe.h>
#include <sitesim/storage/PictureService.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

namespace {

using namespace lwtest;
using namespace ParkingLot;

using StorageNetInfo = CStorageServer::NetInfo;

class StorageServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CStorageServerManager::Instance(); // sets up the picture-storage library
        ASSERT_TRUE(service.Start());
    }

    // Zone 5 reaches the picture service; zone 6 names an address that
    // does not resolve.
    std::shared_ptr<CStorageServer> Make()
    {
        const std::vector<StorageNetInfo> entries = {{true, "127.0.0.1", 5, 1, service.Port(), 554, 161},
                                              {false, "", 6, 2, 3, 4, 5}};
        return std::make_shared<CStorageServer>(ServerConfig(9, tessel::Device::StorageServer), entries, 554,
                                                service.Port());
    }

    static long Count(const std::vector<std::string>& entries, const std::string& prefix)
    {
        return std::count_if(entries.begin(), entries.end(),
                             [&](const std::string& e) { return e.rfind(prefix, 0) == 0; });
    }

    sitesim::CPictureService service;
};

TEST_F(StorageServerTest, ConcurrentDownloadsShareOneConnection)
{
    CSimulatedSession session(1, "s", 5);
    StandinProbe::ScopedProbe probe;
    std::shared_ptr<CStorageServer> server = Make();
    std::vector<int> handles(8, -1);
    std::vector<std::thread> threads;
    for (int& handle : handles)
        threads.emplace_back([&server, &handle] { handle = server->GetConnectSSHandle(); });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_NE(handles[0], 0);
    EXPECT_EQ(std::count(handles.begin(), handles.end(), handles[0]), 8);
    EXPECT_EQ(StandinProbe::Entries(),
              (std::vector<std::string>{"Spoolwick::vs_init()",
                                        "Spoolwick::vs_conn_pms(127.0.0.1, " + std::to_string(service.Port()) + ")"}))
        << "the HTTP port of the zone's entry";
    EXPECT_EQ(server->GetStorageServerStruct().port, 554) << "the record carries the RTSP port";

    StandinProbe::ClearEntries();
    server.reset();
    EXPECT_EQ(StandinProbe::Entries(), (std::vector<std::string>{"Spoolwick::vs_disconn(" +
                                                                 std::to_string(handles[0]) + ")",
                                                                 "Spoolwick::vs_fini()"}));
}

TEST_F(StorageServerTest, EveryFailedAttemptGivesItsLibraryReferenceBack)
{
    StandinProbe::ScopedProbe probe;
    std::shared_ptr<CStorageServer> server = Make();
    struct Case {
        const char* what;
        int zone; // -1: no central server is current
        bool refuse;
        bool connects;
        bool triesToConnect;
    };
    const std::vector<Case> cases = {
        {"no central server is current", -1, false, false, false},
        {"the zone's address does not resolve", 6, false, false, false},
        {"the picture service refuses", 5, true, false, true},
        {"the next call tries again", 5, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CSimulatedSession session = c.zone == -1 ? CSimulatedSession::None() : CSimulatedSession(1, "s", c.zone);
        service.SetRefuseClients(c.refuse);
        StandinProbe::ClearEntries();
        const int handle = server->GetConnectSSHandle();
        EXPECT_EQ(handle != 0, c.connects);
        const std::vector<std::string> entries = StandinProbe::Entries();
        EXPECT_EQ(Count(entries, "Spoolwick::vs_init("), 1);
        EXPECT_EQ(Count(entries, "Spoolwick::vs_fini("), c.connects ? 0 : 1);
        EXPECT_EQ(Count(entries, "Spoolwick::vs_conn_pms("), c.triesToConnect ? 1 : 0);
    }
    StandinProbe::ClearEntries();
    EXPECT_NE(server->GetConnectSSHandle(), 0);
    EXPECT_TRUE(StandinProbe::Entries().empty()) << "connected: no library call";
}

} // namespace
