/*
 * Runs CFrameServer on loopback and checks it with CFrameConnection clients: many clients at once,
 * a cap on live connections, a refuse mode, a close from the server side, Stop with handlers still
 * waiting, and a second Start on a used port. Each accepted connection gets the handler, mostly
 * Echo, and ConnectionCount tracks the live ones, so tests poll it with WaitUntil before acting on
 * a change. Connections the server will not serve are still accepted and then closed, so the
 * client connects fine and sees Closed on its first receive.
 */
#include "StandinNet/Connect.h"
#include "StandinNet/FrameConnection.h"
#include "StandinNet/FrameServer.h"

#include "LoopbackPeer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace StandinNet;
using StandinNetTest::ConnectTo;
using StandinNetTest::Echo;
using StandinNetTest::kWaitMs;
using StandinNetTest::WaitUntil;

namespace {

// True only when the send, the receive within kWaitMs and the comparison all succeed.
bool Echoes(CFrameConnection& client, const std::string& text)
{
    std::string answer;
    return client.SendFrame(text) == EResult::Ok && client.ReceiveFrame(answer, kWaitMs) == EResult::Ok
        && answer == text;
}

// Result of the next receive, used to see Closed on a connection the server dropped.
EResult NextResult(CFrameConnection& client)
{
    std::string frame;
    return client.ReceiveFrame(frame, kWaitMs);
}

} // namespace

TEST(FrameServer, ServesManyClientsAtOnce)
{
    CFrameServer server(Echo);
    ASSERT_TRUE(server.Start()) << server.LastErrorText();
    ASSERT_NE(server.Port(), 0);

    constexpr int kClients = 24;
    constexpr int kFrames = 40;
    std::atomic<int> echoed{0};
    std::atomic<bool> allIn{false};
    std::vector<std::thread> clients;
    // Each client thread connects, waits for allIn, then sends 40 frames; a failed connect just
    // ends the thread.
    for (int c = 0; c < kClients; ++c) {
        clients.emplace_back([&, c] {
            SConnectResult result = Connect("127.0.0.1", server.Port(), kWaitMs);
            if (!result)
                return;
            // Hold every connection open until all are in, so they overlap.
            WaitUntil([&] { return allIn.load(); });
            for (int f = 0; f < kFrames; ++f) {
                if (Echoes(*result.connection, "client " + std::to_string(c) + " frame " + std::to_string(f)))
                    ++echoed;
            }
        });
    }
    EXPECT_TRUE(WaitUntil([&] { return server.ConnectionCount() == kClients; }));
    // Set whether or not the wait above succeeded, so waiting client threads are always released.
    allIn = true;
    for (std::thread& client : clients)
        client.join();
    // 24 clients times 40 frames: 960 echoes.
    EXPECT_EQ(echoed, kClients * kFrames);
    // The threads released their connections on return, so the server's count must fall back to 0.
    EXPECT_TRUE(WaitUntil([&] { return server.ConnectionCount() == 0; }));
}

TEST(FrameServer, ConnectionsOverTheLimitAreClosedAtOnce)
{
    CFrameServer server(Echo);
    server.SetMaxConnections(2);
    ASSERT_TRUE(server.Start()) << server.LastErrorText();
    auto first = ConnectTo(server);
    auto second = ConnectTo(server);
    ASSERT_TRUE(first && second);
    ASSERT_TRUE(Echoes(*first, "1") && Echoes(*second, "2"));

    auto third = ConnectTo(server);
    ASSERT_TRUE(third);
    // The third is accepted and then closed at once, while the first is still served.
    EXPECT_EQ(NextResult(*third), EResult::Closed);
    EXPECT_TRUE(Echoes(*first, "still served"));

    // A freed place is given to the next client.
    first->Close();
    // Waits for the server to free the place before connecting again; connecting earlier could
    // find the limit still reached.
    ASSERT_TRUE(WaitUntil([&] { return server.ConnectionCount() == 1; }));
    auto fourth = ConnectTo(server);
    ASSERT_TRUE(fourth);
    EXPECT_TRUE(Echoes(*fourth, "4"));
}

TEST(FrameServer, RefuseModeClosesNewConnectionsOnly)
{
    CFrameServer server(Echo);
    ASSERT_TRUE(server.Start()) << server.LastErrorText();
    auto before = ConnectTo(server);
    ASSERT_TRUE(before && Echoes(*before, "before"));

    // Affects only connections made from here on.
    server.SetRefuseConnections(true);
    auto refused = ConnectTo(server);
    ASSERT_TRUE(refused);
    EXPECT_EQ(NextResult(*refused), EResult::Closed);
    EXPECT_TRUE(Echoes(*before, "kept"));

    server.SetRefuseConnections(false);
    auto after = ConnectTo(server);
    ASSERT_TRUE(after);
    EXPECT_TRUE(Echoes(*after, "after"));
}

TEST(FrameServer, DroppingAConnectionEndsItsHandlerAndTheClientSeesClosed)
{
    std::promise<std::shared_ptr<CFrameConnection>> accepted;
    std::promise<EResult> handlerResult;
    // The promises hand the server side of the connection and the handler's receive result to the
    // test thread.
    CFrameServer server([&](const std::shared_ptr<CFrameConnection>& connection) {
        accepted.set_value(connection);
        std::string frame;
        handlerResult.set_value(connection->ReceiveFrame(frame, 30000));
    });
    ASSERT_TRUE(server.Start()) << server.LastErrorText();
    auto client = ConnectTo(server);
    ASSERT_TRUE(client);

    auto serverSide = accepted.get_future();
    ASSERT_EQ(serverSide.wait_for(std::chrono::milliseconds(kWaitMs)), std::future_status::ready);
    // Closing the server side wakes the handler's 30 s receive with Closed, and the client also
    // sees Closed.
    serverSide.get()->Close();

    auto result = handlerResult.get_future();
    ASSERT_EQ(result.wait_for(std::chrono::milliseconds(kWaitMs)), std::future_status::ready);
    EXPECT_EQ(result.get(), EResult::Closed);
    EXPECT_EQ(NextResult(*client), EResult::Closed);
}

TEST(FrameServer, StopEndsLiveConnectionsAndDelayingHandlers)
{
    std::atomic<int> sleepsCut{0};
    std::atomic<int> parked{0};
    CFrameServer* serverPointer = nullptr;
    // The handler for the "delay" client waits in the server's SleepFor, and the one for the other
    // client waits in a receive; both waits last ten minutes.
    CFrameServer server([&](const std::shared_ptr<CFrameConnection>& connection) {
        std::string frame;
        if (connection->ReceiveFrame(frame, kWaitMs) != EResult::Ok)
            return;
        if (frame == "delay") {
            // An answer held back far longer than any test runs.
            ++parked;
            // SleepFor returning false counts a sleep cut short by Stop.
            if (!serverPointer->SleepFor(10 * 60 * 1000))
                ++sleepsCut;
            return;
        }
        ++parked;
        connection->ReceiveFrame(frame, 10 * 60 * 1000);
    });
    // Set before Start so handlers can call SleepFor.
    serverPointer = &server;
    ASSERT_TRUE(server.Start()) << server.LastErrorText();

    auto delayed = ConnectTo(server);
    auto waiting = ConnectTo(server);
    ASSERT_TRUE(delayed && waiting);
    ASSERT_EQ(delayed->SendFrame("delay"), EResult::Ok);
    ASSERT_EQ(waiting->SendFrame("wait"), EResult::Ok);
    // Both handlers are about to wait before Stop is called.
    ASSERT_TRUE(WaitUntil([&] { return parked == 2; }));

    auto stopped = std::async(std::launch::async, [&] { server.Stop(); });
    // Stop must finish within 30 s despite the ten-minute waits, cutting the sleep and ending both
    // connections.
    ASSERT_EQ(stopped.wait_for(std::chrono::seconds(30)), std::future_status::ready);
    EXPECT_EQ(sleepsCut, 1);
    EXPECT_FALSE(server.IsRunning());
    EXPECT_EQ(server.ConnectionCount(), 0u);
    EXPECT_EQ(NextResult(*delayed), EResult::Closed);
    EXPECT_EQ(NextResult(*waiting), EResult::Closed);
}

TEST(FrameServer, StartFailsOnAPortInUse)
{
    CFrameServer first(Echo);
    ASSERT_TRUE(first.Start()) << first.LastErrorText();
    CFrameServer second(Echo);
    // Start with an explicit port held by the first server fails and leaves error text.
    EXPECT_FALSE(second.Start(first.Port()));
    EXPECT_FALSE(second.LastErrorText().empty());
    EXPECT_FALSE(first.Start()) << "a running server cannot start twice";
}
