// Online and work status of every server kind: the record keeps each report,
// observers hear of a change of the online flag only, and of every stored
// work status (park event server: status record, kind 3), on the
// notification loop.

#include "ServerTestSupport.h"

#include "logical/PhysicalResource/Server/CVRServer.h"
#include "logical/PhysicalResource/Server/NVRServer.h"
#include "logical/PhysicalResource/Server/PESServer.h"
#include "logical/PhysicalResource/Server/StorageServer.h"
#include "logical/PhysicalResource/Server/StreamMediaServer.h"

#include <Plinth/MessageLoop.h>
#include <Plinth/Task.h>
#include <TestSupport/EventLoops.h>
#include <tessel/Types.h>

#include <gtest/gtest.h>

#include <future>
#include <memory>

namespace {

using namespace lwtest;
using namespace ParkingLot;

constexpr int kServerId = 42;

// How each kind is made and given a work status.
template <class Server>
struct Kind;

// The kinds whose work status is a `State` record, stored as kind 6.
template <class Server, class State>
struct WorkStatusKind {
    // Fills only cpuUsage, so the read-back through Work shows whether the record was stored.
    static void SetWork(Server& s, int cpu)
    {
        State w;
        w.cpuUsage = cpu;
        s.SetWorkStatus(w);
    }
    static int Work(const Server& s)
    {
        State w;
        s.GetWorkStatus(w);
        return w.cpuUsage;
    }
    static constexpr int kWorkKind = 6;
};

template <>
struct Kind<CNVRServer> : WorkStatusKind<CNVRServer, tessel::NVRServerWorkState> {
    static std::shared_ptr<CNVRServer> Make()
    {
        return std::make_shared<CNVRServer>(ServerConfig(kServerId, tessel::Device::NVRServer),
                                            std::vector<CNVRServer::NetInfo>{});
    }
};

template <>
struct Kind<CCVRServer> : WorkStatusKind<CCVRServer, tessel::CVRServerWorkState> {
    static std::shared_ptr<CCVRServer> Make()
    {
        return std::make_shared<CCVRServer>(ServerConfig(kServerId, tessel::Device::CVRServer),
                                            std::vector<CCVRServer::NetInfo>{});
    }
};

template <>
struct Kind<CStorageServer> : WorkStatusKind<CStorageServer, tessel::StorageServerWorkState> {
    static std::shared_ptr<CStorageServer> Make()
    {
        return std::make_shared<CStorageServer>(ServerConfig(kServerId, tessel::Device::StorageServer),
                                                std::vector<CStorageServer::NetInfo>{}, 554, 80);
    }
};

template <>
struct Kind<CStreamMediaServer> : WorkStatusKind<CStreamMediaServer, tessel::StreamMediaServerWorkState> {
    static std::shared_ptr<CStreamMediaServer> Make()
    {
        return std::make_shared<CStreamMediaServer>(ServerConfig(kServerId, tessel::Device::StreamMediaServer),
                                                    std::vector<CStreamMediaServer::NetInfo>{}, 554, 161, "");
    }
};

// The park event server stores its work status through SetStatus and GetStatus with its own
// record, announced as kind 3.
template <>
struct Kind<CPESServer> {
    static std::shared_ptr<CPESServer> Make()
    {
        return std::make_shared<CPESServer>(ServerConfig(kServerId, tessel::Device::ParkEventServer),
                                            std::vector<CPESServer::NetInfo>{}, 7000, 7001);
    }
    static void SetWork(CPESServer& s, int cpu)
    {
        tessel::ParkEventServerWorkState w;
        w.cpuUsage = cpu;
        s.SetStatus(w);
    }
    static int Work(const CPESServer& s)
    {
        tessel::ParkEventServerWorkState w;
        s.GetStatus(w);
        return w.cpuUsage;
    }
    static constexpr int kWorkKind = 3;
};

template <class Server>
bool IsOnline(const Server& s)
{
    return s.GetServerStruct().base.online;
}
template <>
bool IsOnline(const CPESServer& s)
{
    return s.GetPESServerStruct().online;
}

// Holds the loop it runs on until the gate opens.
class CGateTask : public Plinth::CTask {
public:
    // Blocks the notification loop so a notification posted afterwards waits until the gate opens.
    explicit CGateTask(std::shared_future<void> gate) : m_gate(std::move(gate)) {}
    void Run() override { m_gate.wait(); }

private:
    std::shared_future<void> m_gate;
};

template <class Server>
class ServerStatusTest : public ::testing::Test {
protected:
    void SetUp() override { Plinth::CMessageLoopForNotify::Instance().Start(); }
    // Draining before Stop means no notification from this test runs after it ends.
    void TearDown() override
    {
        DrainNotifyLoop();
        Plinth::CMessageLoopForNotify::Instance().Stop();
    }
};

using Kinds = ::testing::Types<CNVRServer, CCVRServer, CStorageServer, CStreamMediaServer, CPESServer>;
// Each typed test runs once for each of the five server kinds.
TYPED_TEST_SUITE(ServerStatusTest, Kinds);

TYPED_TEST(ServerStatusTest, OnlineNotifiesOnChangeOnlyAndWorkStatusAlways)
{
    using K = Kind<TypeParam>;
    std::shared_ptr<TypeParam> server = K::Make();
    CServerRecorder recorder;
    ASSERT_TRUE(server->AddObserver(&recorder));

    struct Report {
        bool online;
        int value;
        std::vector<int> kinds; // notified by this report
    };
    // Servers start online, so the first report changes nothing. Going offline sends kind 1,
    // staying offline sends nothing, and coming back online sends kind 0.
    const std::vector<Report> reports = {
        {true, 5, {}}, // created online: no change
        {false, 7, {1}},
        {false, 8, {}},
        {true, 0, {0}},
    };
    for (const Report& r : reports) {
        SCOPED_TRACE(testing::Message() << "online " << r.online << ", value " << r.value);
        recorder.Clear();
        server->UpdateOnlineStatus(r.online, r.value);
        // Notifications are posted to the loop, so it must be drained before the recorder is read.
        ASSERT_TRUE(DrainNotifyLoop());
        EXPECT_EQ(recorder.Kinds(), r.kinds);
        EXPECT_EQ(IsOnline(*server), r.online);
        EXPECT_EQ(server->GetRecordInt(), r.value) << "stored even without a change";
    }

    recorder.Clear();
    K::SetWork(*server, 30);
    // The same figures twice still give two notices.
    K::SetWork(*server, 30);
    ASSERT_TRUE(DrainNotifyLoop());
    const Notice work{kCmsId, kServerId, K::kWorkKind};
    EXPECT_EQ(recorder.Notices(), (std::vector<Notice>{work, work})) << "unchanged figures notify as well";
    EXPECT_EQ(K::Work(*server), 30);
    // No notice arrived on the test thread itself.
    EXPECT_TRUE(recorder.NoneOn(std::this_thread::get_id())) << "observers run on the notification loop";

    // A server that is gone before its notification runs notifies nobody.
    recorder.Clear();
    std::promise<void> gate;
    // With the loop held, the offline report's notice queues behind the gate. The server is reset
    // before the gate opens, so by the time the notice runs the server is gone and nothing reaches
    // the recorder.
    Plinth::CMessageLoopForNotify::Instance().PostTask(new CGateTask(gate.get_future().share()));
    server->UpdateOnlineStatus(false, 1);
    server.reset();
    gate.set_value();
    ASSERT_TRUE(DrainNotifyLoop());
    EXPECT_TRUE(recorder.Kinds().empty());
}

} // namespace
