/*
 * Drives CFrameReader against a CFrameServer whose Pusher handler sends numbered frames. The
 * reader runs its own thread, passing each received frame to the first callback in order and
 * reporting the end of the connection once through the second. SSeen collects both under a mutex
 * so the test thread can poll them. Stop, called from another thread or from inside a callback,
 * ends reading without a disconnect report and without closing the connection, and the reader may
 * be destroyed from its own disconnect callback.
 */
#include "StandinNet/Connect.h"
#include "StandinNet/FrameConnection.h"
#include "StandinNet/FrameReader.h"
#include "StandinNet/FrameServer.h"

#include "LoopbackPeer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

using namespace StandinNet;
using StandinNetTest::ConnectTo;
using StandinNetTest::kWaitMs;
using StandinNetTest::WaitUntil;

namespace {

// What a reader's callbacks saw, read from the test thread.
struct SSeen {
    // Guards both vectors: callbacks write them on the reader's thread while the test thread reads
    // the counts.
    std::mutex mutex;
    std::vector<std::string> frames;
    std::vector<EResult> disconnects;

    std::size_t FrameCount()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return frames.size();
    }
    std::size_t DisconnectCount()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return disconnects.size();
    }
};

// Pushes `count` frames named "push N", then either hangs up or stays on
// until the client goes away.
CFrameServer::Handler Pusher(int count, bool hangUp)
{
    // With hangUp the handler returns right after the pushes, which ends the connection; otherwise
    // it keeps receiving, through time-outs, until the client closes.
    return [count, hangUp](const std::shared_ptr<CFrameConnection>& connection) {
        for (int i = 1; i <= count; ++i)
            connection->SendFrame("push " + std::to_string(i));
        if (hangUp)
            return;
        std::string frame;
        while (connection->ReceiveFrame(frame, kWaitMs) != EResult::Closed) {
        }
    };
}

} // namespace

TEST(FrameReader, DeliversPushesInOrderThenReportsTheDisconnectOnce)
{
    CFrameServer server(Pusher(3, true));
    ASSERT_TRUE(server.Start()) << server.LastErrorText();
    auto connection = ConnectTo(server);
    ASSERT_TRUE(connection);

    SSeen seen;
    CFrameReader reader(
        connection,
        [&](std::string& frame) {
            std::lock_guard<std::mutex> lock(seen.mutex);
            seen.frames.push_back(frame);
        },
        [&](EResult reason) {
            std::lock_guard<std::mutex> lock(seen.mutex);
            seen.disconnects.push_back(reason);
        });
    ASSERT_TRUE(reader.Start());
    // A second Start while running is refused.
    EXPECT_FALSE(reader.Start());

    ASSERT_TRUE(WaitUntil([&] { return seen.DisconnectCount() > 0; }));
    // Stop is called only after the thread has ended on its own, and must not add a second
    // disconnect report.
    ASSERT_TRUE(WaitUntil([&] { return !reader.IsRunning(); }));
    reader.Stop();
    std::lock_guard<std::mutex> lock(seen.mutex);
    EXPECT_EQ(seen.frames, (std::vector<std::string>{"push 1", "push 2", "push 3"}));
    EXPECT_EQ(seen.disconnects, std::vector<EResult>{EResult::Closed});
}

TEST(FrameReader, StopFromAnotherThreadEndsQuietlyAndKeepsTheConnection)
{
    CFrameServer server(Pusher(0, false));
    ASSERT_TRUE(server.Start()) << server.LastErrorText();
    auto connection = ConnectTo(server);
    ASSERT_TRUE(connection);

    SSeen seen;
    CFrameReader reader(
        connection, [&](std::string&) { seen.frames.emplace_back(); },
        [&](EResult reason) { seen.disconnects.push_back(reason); });
    ASSERT_TRUE(reader.Start());
    reader.Stop();
    EXPECT_FALSE(reader.IsRunning());
    EXPECT_EQ(seen.FrameCount(), 0u);
    EXPECT_EQ(seen.DisconnectCount(), 0u);
    // Stop leaves the connection open.
    EXPECT_TRUE(connection->IsOpen());
}

TEST(FrameReader, StopFromInsideACallbackLeavesLaterFramesOnTheConnection)
{
    CFrameServer server(Pusher(3, false));
    ASSERT_TRUE(server.Start()) << server.LastErrorText();
    auto connection = ConnectTo(server);
    ASSERT_TRUE(connection);

    SSeen seen;
    CFrameReader* readerPointer = nullptr;
    CFrameReader reader(
        connection,
        [&](std::string& frame) {
            {
                std::lock_guard<std::mutex> lock(seen.mutex);
                seen.frames.push_back(frame);
            }
            readerPointer->Stop();
        },
        [&](EResult reason) {
            std::lock_guard<std::mutex> lock(seen.mutex);
            seen.disconnects.push_back(reason);
        });
    // Set before Start, so the frame callback can reach the reader it runs under.
    readerPointer = &reader;
    ASSERT_TRUE(reader.Start());
    ASSERT_TRUE(WaitUntil([&] { return seen.FrameCount() > 0; }));
    ASSERT_TRUE(WaitUntil([&] { return !reader.IsRunning(); }));
    // Stop again, after the reader stopped itself inside the callback.
    reader.Stop();

    // Read without the lock because the reader has stopped.
    EXPECT_EQ(seen.frames, std::vector<std::string>{"push 1"});
    EXPECT_EQ(seen.DisconnectCount(), 0u);
    std::string frame;
    // The pushes after the first were not taken by the reader and are still waiting on the
    // connection.
    ASSERT_EQ(connection->ReceiveFrame(frame, kWaitMs), EResult::Ok);
    EXPECT_EQ(frame, "push 2");
}

TEST(FrameReader, MayBeDestroyedFromItsOwnDisconnectCallback)
{
    CFrameServer server(Pusher(1, true));
    ASSERT_TRUE(server.Start()) << server.LastErrorText();
    auto connection = ConnectTo(server);
    ASSERT_TRUE(connection);

    std::unique_ptr<CFrameReader> reader;
    std::atomic<bool> destroyed{false};
    reader = std::make_unique<CFrameReader>(
        connection, [](std::string&) {},
        [&](EResult) {
            // Destroys the reader from its own disconnect callback; destroyed becomes true only if
            // reset returns.
            reader.reset();
            destroyed = true;
        });
    ASSERT_TRUE(reader->Start());
    EXPECT_TRUE(WaitUntil([&] { return destroyed.load(); }));
}
