// The server-manager adapters: copies of the value records, new server
// adapters that the caller gives back, and each kind's departures.

#include "logical/Delegate/Server/CVRServerManagerDelegate.h"
#include "logical/Delegate/Server/EventServerManagerDeletage.h"
#include "logical/Delegate/Server/NVRServerManagerDelegate.h"
#include "logical/Delegate/Server/PESManagerDeletage.h"
#include "logical/Delegate/Server/SMSManagerDeletage.h"
#include "logical/Delegate/Server/StorageServerManagerDelegate.h"
#include "logical/PhysicalResource/Server/CVRServerManager.h"
#include "logical/PhysicalResource/Server/EventServerManager.h"
#include "logical/PhysicalResource/Server/NVRServerManager.h"
#include "logical/PhysicalResource/Server/PESServerManager.h"
#include "logical/PhysicalResource/Server/SMSManager.h"
#include "logical/PhysicalResource/Server/StorageServerManager.h"
#include "tests/logical/Common/AssertRecorder.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace ParkingLot;

// Port 8000 plus the id lets a record identify its server, for example 8007 for id 7; the name
// defaults to "Server <id>".
ServerConfigStruct ServerConfig(int serverId, int type, const std::string& name = "")
{
    ServerConfigStruct config;
    config.base.cmsId = 7;
    config.base.serverId = serverId;
    config.base.serverType = type;
    config.base.name = name.empty() ? "Server " + std::to_string(serverId) : name;
    config.port = static_cast<std::uint16_t>(8000 + serverId);
    return config;
}

// Passes Extra to the server constructor after the config and an empty list of Server::NetInfo, so
// each server type gets its own extra ports.
template <class Server, class... Extra>
std::shared_ptr<Server> Make(int serverId, int type, Extra... extra)
{
    return std::make_shared<Server>(ServerConfig(serverId, type), std::vector<typename Server::NetInfo>{}, extra...);
}

// Registers the server in the Manager singleton under its id and returns the test's own pointer,
// so use_count shows how many holders the manager and its adapters add.
template <class Manager, class Server, class... Extra>
std::shared_ptr<Server> AddTo(int serverId, int type, Extra... extra)
{
    std::shared_ptr<Server> server = Make<Server>(serverId, type, extra...);
    Manager::Instance().Add(static_cast<unsigned>(serverId), server);
    return server;
}

std::vector<int> Ids(const std::vector<tessel::BaseServerStruct>& records)
{
    std::vector<int> ids;
    for (const auto& r : records)
        ids.push_back(r.serverId);
    return ids;
}
// Copy-constructs a BaseServerStruct from each record, so any record type that converts to it can
// be checked by id.
template <class Record>
std::vector<int> Ids(const std::vector<Record>& records)
{
    return Ids(std::vector<tessel::BaseServerStruct>(records.begin(), records.end()));
}

class ServerManagerDelegateTest : public ::testing::Test {
protected:
    // All six singletons are emptied, so servers added by one test never show up in the next.
    void TearDown() override
    {
        CCVRServerManager::Instance().Clear();
        CNVRServerManager::Instance().Clear();
        CStorageServerManager::Instance().Clear();
        CSMSManager::Instance().Clear();
        CEventServerManager::Instance().Clear();
        CPESServerManager::Instance().Clear();
    }
};

TEST_F(ServerManagerDelegateTest, RecordsAreCopiesInIdOrder)
{
    CCVRServerManagerDelegate cvrs;
    CStorageServerManagerDelegate storages;
    std::vector<tessel::CVRServerStruct> cvrRecords;
    std::vector<tessel::StorageServerStruct> storageRecords;
    EXPECT_FALSE(cvrs.GetAllServerStructs(cvrRecords)) << "no server yet";
    EXPECT_FALSE(storages.GetAllServerStructs(storageRecords));

    std::shared_ptr<CCVRServer> seven = AddTo<CCVRServerManager, CCVRServer>(7, tessel::Device::CVRServer);
    // Added as 7 and then 3, yet the records below come back in id order.
    AddTo<CCVRServerManager, CCVRServer>(3, tessel::Device::CVRServer);
    AddTo<CStorageServerManager, CStorageServer>(7, tessel::Device::StorageServer, 554, 80);
    AddTo<CStorageServerManager, CStorageServer>(3, tessel::Device::StorageServer, 554, 80);

    EXPECT_TRUE(cvrs.GetAllServerStructs(cvrRecords));
    EXPECT_EQ(Ids(cvrRecords), (std::vector<int>{3, 7}));
    // One stale record, id 99, is left in place to show whether the next call clears or appends.
    cvrRecords.resize(1);
    cvrRecords[0].serverId = 99;
    EXPECT_TRUE(cvrs.GetServerStructsOfCms(cvrRecords, 12345)) << "any central-server id";
    EXPECT_EQ(Ids(cvrRecords), (std::vector<int>{99, 3, 7})) << "the CVR adapter appends";
    storageRecords.resize(1);
    EXPECT_TRUE(storages.GetAllServerStructs(storageRecords));
    EXPECT_EQ(Ids(storageRecords), (std::vector<int>{3, 7})) << "the storage adapter replaces";

    tessel::CVRServerStruct record;
    // Port 8007 is 8000 plus id 7, and a newly added server counts as online.
    EXPECT_TRUE(cvrs.GetServerStruct(record, 0, 7));
    EXPECT_EQ(record.port, 8007);
    EXPECT_TRUE(record.online);
    seven->UpdateOnlineStatus(false, 3);
    EXPECT_TRUE(record.online) << "a copy";
    record.name = "untouched";
    // An unknown id fails and leaves the caller's record untouched, and no adapter is handed out
    // for it.
    EXPECT_FALSE(cvrs.GetServerStruct(record, 0, 4711));
    EXPECT_EQ(record.name, "untouched");
    EXPECT_EQ(cvrs.GetServer(0, 4711), nullptr);
}

TEST_F(ServerManagerDelegateTest, HandedOutAdaptersHoldTheirServersUntilReleased)
{
    CNVRServerManagerDelegate nvrs;
    CPESManagerDeletage pess;
    CSMSManagerDeletage smss;
    CStorageServerManagerDelegate storages;
    CCVRServerManagerDelegate cvrs;
    std::vector<tessel::INVRServer*> nvrAdapters;
    std::vector<tessel::IParkEventServer*> pesAdapters;
    std::vector<tessel::IStreamMediaServer*> smsAdapters;
    std::vector<tessel::IStorageServer*> storageAdapters;
    EXPECT_FALSE(nvrs.GetAllServers(nvrAdapters));
    EXPECT_FALSE(pess.GetAllServers(pesAdapters));
    EXPECT_FALSE(smss.GetAllServers(smsAdapters));
    EXPECT_FALSE(storages.GetAllServers(storageAdapters));

    std::shared_ptr<CNVRServer> a = AddTo<CNVRServerManager, CNVRServer>(5, tessel::Device::NVRServer);
    std::shared_ptr<CNVRServer> b = AddTo<CNVRServerManager, CNVRServer>(2, tessel::Device::NVRServer);
    ASSERT_TRUE(nvrs.GetAllServers(nvrAdapters));
    ASSERT_EQ(nvrAdapters.size(), 2u);
    EXPECT_EQ(nvrAdapters[0]->GetID(), 2);
    // Three holders: the test, the manager and the adapter just handed out.
    EXPECT_EQ(a.use_count(), 3);

    // The manager drops its hold, but the adapters keep their servers alive.
    CNVRServerManager::Instance().Clear();
    EXPECT_EQ(nvrAdapters[1]->GetName(), "Server 5") << "the adapter keeps answering";
    for (tessel::INVRServer* adapter : nvrAdapters)
        EXPECT_TRUE(nvrs.ReleaseServer(adapter));
    // Releasing null is accepted.
    EXPECT_TRUE(nvrs.ReleaseServer(nullptr));
    // After every release, only the test still holds each server.
    EXPECT_EQ(a.use_count(), 1);
    EXPECT_EQ(b.use_count(), 1);

    // The CVR adapter hands out single servers only.
    std::shared_ptr<CCVRServer> cvr = AddTo<CCVRServerManager, CCVRServer>(4, tessel::Device::CVRServer);
    // A single null entry shows that the call leaves the vector unchanged.
    std::vector<tessel::ICVRServer*> cvrAdapters(1, nullptr);
    AssertRecorder asserts;
    // Answers true with a "0" report and fills nothing.
    EXPECT_TRUE(cvrs.GetAllServers(cvrAdapters));
    EXPECT_EQ(cvrAdapters.size(), 1u) << "left as it was";
    EXPECT_EQ(asserts.Texts(), std::vector<std::string>{"0"});
    tessel::ICVRServer* single = cvrs.GetServer(0, 4);
    ASSERT_NE(single, nullptr);
    // The single adapter adds one holder, and releasing it takes that hold away again.
    EXPECT_EQ(cvr.use_count(), 3);
    cvrs.ReleaseServer(single);
    EXPECT_EQ(cvr.use_count(), 2);
}

TEST_F(ServerManagerDelegateTest, ParkEventServersAreFoundById)
{
    CPESManagerDeletage pess;
    // Servers are registered under their index code, named "PES <code>", with two sharing id 8.
    auto make = [](const std::string& indexCode, int serverId) {
        ServerConfigStruct config = ServerConfig(serverId, tessel::Device::ParkEventServer, "PES " + indexCode);
        config.spareText = indexCode;
        auto server = std::make_shared<CPESServer>(config, std::vector<CPESServer::NetInfo>{}, 7100, 7200);
        CPESServerManager::Instance().Add(indexCode, server);
    };
    make("pes-b", 8);
    make("pes-a", 8);
    make("pes-c", 3);

    tessel::ParkEventServerStruct record;
    // Both pes-b and pes-a have id 8, and the one with the lowest index code, pes-a, is picked;
    // its command port is the 7200 given to the constructor.
    EXPECT_TRUE(pess.GetServerStruct(record, 0, 8));
    EXPECT_EQ(record.name, "PES pes-a") << "the lowest index code of that id";
    EXPECT_EQ(record.commandPort, 7200);
    tessel::IParkEventServer* adapter = pess.GetServer(0, 8);
    ASSERT_NE(adapter, nullptr);
    EXPECT_EQ(adapter->GetName(), "PES pes-a");
    pess.ReleaseServer(adapter);
    EXPECT_EQ(pess.GetServer(0, 4711), nullptr);

    std::vector<tessel::ParkEventServerStruct> records(2);
    // The two placeholders are replaced by all three records, sorted by index code.
    EXPECT_TRUE(pess.GetAllServerStructs(records));
    EXPECT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].name, "PES pes-a") << "index-code order";
    AssertRecorder asserts;
    // Fails and leaves the three records in place.
    EXPECT_FALSE(pess.GetServerStructsOfCms(records, 7));
    EXPECT_EQ(records.size(), 3u);
}

TEST_F(ServerManagerDelegateTest, TheEventServerIsTheOneWithTheLowestId)
{
    CEventServerManagerDeletage events;
    tessel::EventServerStruct record;
    record.name = "untouched";
    std::vector<tessel::EventServerStruct> records(2);
    // With no event server, every look-up fails; GetAllServerStructs leaves the vector alone,
    // while GetServerStructsOfCms empties it first.
    EXPECT_FALSE(events.GetServerStruct(record, 0, 1));
    EXPECT_FALSE(events.GetAllServerStructs(records));
    EXPECT_EQ(records.size(), 2u) << "untouched";
    EXPECT_FALSE(events.GetServerStructsOfCms(records, 7));
    EXPECT_TRUE(records.empty()) << "emptied first";
    EXPECT_EQ(events.GetServer(0, 1), nullptr);

    AddTo<CEventServerManager, CEventServer>(9, tessel::Device::EventServer, 7302);
    AddTo<CEventServerManager, CEventServer>(6, tessel::Device::EventServer, 7301);
    // With ids 9 and 6 registered, asking for 9 still yields server 6 with port 7301.
    EXPECT_TRUE(events.GetServerStruct(record, 0, 9));
    EXPECT_EQ(record.serverId, 6) << "whatever id is asked";
    EXPECT_EQ(record.port, 7301);
    EXPECT_TRUE(events.GetAllServerStructs(records));
    // Only that one server is listed, not both.
    EXPECT_EQ(Ids(records), std::vector<int>{6});
    tessel::IEventServer* adapter = events.GetServer(0, 12345);
    ASSERT_NE(adapter, nullptr);
    EXPECT_EQ(adapter->GetID(), 6);
    events.ReleaseServer(adapter);

    std::vector<tessel::IEventServer*> adapters;
    // Fails even with two servers registered.
    EXPECT_FALSE(events.GetServersOfCms(adapters, 7));
}

class CSMSManagerRecorder : public tessel::ISMSManagerObserver {
public:
    // Records the kind of each notification, in arrival order.
    void OnSMSManagerNotify(const Param& param) override { kinds.push_back(param.kind); }
    std::vector<int> kinds;
};

TEST_F(ServerManagerDelegateTest, OnlyTheStreamMediaManagerKeepsObservers)
{
    CSMSManagerDeletage smss;
    CSMSManagerRecorder observer;
    EXPECT_FALSE(smss.AddObserver(nullptr));
    EXPECT_TRUE(smss.AddObserver(&observer));
    tessel::ISMSManagerObserver::Param param;
    param.kind = 4;
    // The notification is sent on the manager singleton, not on the adapter, yet it reaches the
    // observer added through the adapter.
    CSMSManager::Instance().NotifyObservers(&tessel::ISMSManagerObserver::OnSMSManagerNotify, param);
    EXPECT_EQ(observer.kinds, std::vector<int>{4}) << "registered with the manager";
    // After the waiting removal, a second notification no longer reaches the observer.
    EXPECT_TRUE(smss.RemoveObserverAndWait(&observer));
    CSMSManager::Instance().NotifyObservers(&tessel::ISMSManagerObserver::OnSMSManagerNotify, param);
    EXPECT_EQ(observer.kinds.size(), 1u);

    CCVRServerManagerDelegate cvrs;
    EXPECT_TRUE(cvrs.AddObserver(nullptr)) << "nothing is registered";
    EXPECT_TRUE(cvrs.RemoveObserver(nullptr));
}

class CEventServerManagerRecorder : public tessel::IEventServerManagerObserver {
public:
    void OnEventServerManagerNotify(const Param& param) override { kinds.push_back(param.kind); }
    std::vector<int> kinds;
};

// The event-server manager has an observer list of its own; its adapter
// registers with it like the stream-media adapter.
TEST_F(ServerManagerDelegateTest, EventServerManagerForwardsObservers)
{
    CEventServerManagerDeletage events;
    CEventServerManagerRecorder observer;
    // Null is refused both ways here, unlike the CVR adapter above.
    EXPECT_FALSE(events.AddObserver(nullptr));
    EXPECT_FALSE(events.RemoveObserver(nullptr));
    ASSERT_TRUE(events.AddObserver(&observer));
    tessel::IEventServerManagerObserver::Param param;
    param.kind = 3;
    CEventServerManager::Instance().NotifyObservers(&tessel::IEventServerManagerObserver::OnEventServerManagerNotify,
                                                   param);
    EXPECT_EQ(observer.kinds, std::vector<int>{3}) << "registered with the manager";
    // The notification is sent on this thread, so a plain removal is enough to stop the next one.
    EXPECT_TRUE(events.RemoveObserver(&observer));
    CEventServerManager::Instance().NotifyObservers(&tessel::IEventServerManagerObserver::OnEventServerManagerNotify,
                                                   param);
    EXPECT_EQ(observer.kinds.size(), 1u);
}

} // namespace
