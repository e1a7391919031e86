/*
 * Checks CFrameConnection over loopback TCP, either against a CFrameServer running the Echo
 * handler or against a raw accepted socket that writes exact bytes and can be closed at will.
 * Frames are a length header followed by the payload, built here with CFrameDecoder::Encode. The
 * tests pin down which failures keep the connection open (an oversized send, a message that does
 * not parse, a receive time-out) and which close it (an oversized announced length, a peer close,
 * a send time-out, Close from another thread). Once it is closed, sends return Closed.
 */
#include "StandinNet/Connect.h"
#include "StandinNet/FrameConnection.h"
#include "StandinNet/FrameServer.h"
#include "StandinNet/ProtobufFrames.h"

#include "LoopbackPeer.h"

#include <google/protobuf/wrappers.pb.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <future>
#include <memory>
#include <string>

using namespace StandinNet;
using StandinNetTest::CRawListener;
using StandinNetTest::ConnectTo;
using StandinNetTest::Echo;
using StandinNetTest::kWaitMs;

namespace {

// A client connection and the raw socket of its far side.
struct SRawPair {
    // Declared first, so it exists before the constructor connects to its port and is destroyed
    // after the client.
    CRawListener listener;
    std::shared_ptr<CFrameConnection> client;
    // Raw descriptor of the accepted far side, -1 if the accept failed; tests that close it
    // themselves reset it to -1 so the destructor does not close it again.
    int peer = -1;

    SRawPair()
    {
        client = ConnectTo(listener.Port());
        peer = listener.Accept(kWaitMs);
    }
    ~SRawPair()
    {
        if (peer >= 0)
            ::close(peer);
    }
};

// Deterministic filler whose bytes vary along the string: i = 2 gives 262 & 0xff = 6, and the i /
// 251 term shifts the sequence every 251 bytes so it does not simply repeat every 256.
std::string Pattern(std::size_t size)
{
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 131 + i / 251) & 0xff);
    return bytes;
}

} // namespace

TEST(FrameConnection, FramesRoundTripThroughAServer)
{
    CFrameServer server(Echo);
    ASSERT_TRUE(server.Start()) << server.LastErrorText();
    auto client = ConnectTo(server.Port());
    ASSERT_TRUE(client);

    // From empty through one byte and embedded zero bytes to a frame of exactly the default
    // maximum, which must still be accepted; the 30 s receive limit leaves room for the large
    // frames.
    for (const std::string& frame : {std::string(), std::string("x"), std::string("\0\0\n\0", 4), Pattern(1 << 20),
                                     Pattern(kDefaultMaxFrameSize)}) {
        SCOPED_TRACE(testing::Message() << "frame of " << frame.size() << " bytes");
        ASSERT_EQ(client->SendFrame(frame), EResult::Ok) << client->LastErrorText();
        std::string echoed;
        ASSERT_EQ(client->ReceiveFrame(echoed, 30000), EResult::Ok) << client->LastErrorText();
        EXPECT_TRUE(echoed == frame);
    }

    // Frames sent back to back come back apart and in order.
    ASSERT_EQ(client->SendFrame("one"), EResult::Ok);
    ASSERT_EQ(client->SendFrame("two"), EResult::Ok);
    std::string first, second;
    ASSERT_EQ(client->ReceiveFrame(first, kWaitMs), EResult::Ok);
    ASSERT_EQ(client->ReceiveFrame(second, kWaitMs), EResult::Ok);
    EXPECT_EQ(first + "," + second, "one,two");
}

TEST(FrameConnection, MessagesRoundTripAndGarbageIsAnErrorNotAClose)
{
    CFrameServer server(Echo);
    ASSERT_TRUE(server.Start()) << server.LastErrorText();
    auto client = ConnectTo(server.Port());
    ASSERT_TRUE(client);

    google::protobuf::StringValue sent;
    sent.set_value("plate AB-123");
    ASSERT_EQ(SendMessage(*client, sent), EResult::Ok);
    google::protobuf::StringValue received;
    ASSERT_EQ(ReceiveMessage(*client, received, kWaitMs), EResult::Ok);
    EXPECT_EQ(received.value(), "plate AB-123");

    // A truncated length-delimited field does not parse.
    ASSERT_EQ(client->SendFrame(std::string("\x0a\x7f", 2)), EResult::Ok);
    // The frame arrives whole and only parsing fails, so the result is Error and the connection
    // stays usable for the next message.
    EXPECT_EQ(ReceiveMessage(*client, received, kWaitMs), EResult::Error);
    EXPECT_TRUE(client->IsOpen());
    ASSERT_EQ(SendMessage(*client, sent), EResult::Ok);
    EXPECT_EQ(ReceiveMessage(*client, received, kWaitMs), EResult::Ok);
}

TEST(FrameConnection, AnnouncedLengthOverTheMaximumClosesTheConnection)
{
    const struct {
        const char* name;
        std::size_t maxFrameSize;
        std::string header;
    } cases[] = {
        {"one over a small maximum", 1024, std::string("\0\0\x04\x01", 4)},
        {"4 GiB against the default", kDefaultMaxFrameSize, std::string("\xff\xff\xff\xff", 4)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SRawPair pair;
        ASSERT_TRUE(pair.client);
        ASSERT_GE(pair.peer, 0);
        pair.client->SetMaxFrameSize(c.maxFrameSize);
        // A whole frame followed by the bad header, so the frame ahead of it is still delivered
        // before the failure.
        ASSERT_TRUE(StandinNetTest::WriteAll(pair.peer, CFrameDecoder::Encode("fine") + c.header));

        std::string frame;
        ASSERT_EQ(pair.client->ReceiveFrame(frame, kWaitMs), EResult::Ok);
        EXPECT_EQ(frame, "fine");
        // Failing on an announced length closes the connection: the peer sees end of stream and
        // later sends return Closed.
        EXPECT_EQ(pair.client->ReceiveFrame(frame, kWaitMs), EResult::TooLarge);
        EXPECT_FALSE(pair.client->IsOpen());
        EXPECT_FALSE(pair.client->LastErrorText().empty());
        EXPECT_TRUE(StandinNetTest::SeesEof(pair.peer, kWaitMs));
        EXPECT_EQ(pair.client->SendFrame("late"), EResult::Closed);
    }
}

TEST(FrameConnection, SendingOverTheMaximumIsRefusedButKeepsTheConnection)
{
    SRawPair pair;
    ASSERT_TRUE(pair.client);
    pair.client->SetMaxFrameSize(8);
    // Refused without closing the connection; a frame of exactly the maximum of 8 bytes still goes
    // out.
    EXPECT_EQ(pair.client->SendFrame(std::string(9, 'x')), EResult::TooLarge);
    EXPECT_TRUE(pair.client->IsOpen());
    EXPECT_EQ(pair.client->SendFrame(std::string(8, 'y')), EResult::Ok);
}

TEST(FrameConnection, ReceiveTimesOutWithoutLosingAPartialFrame)
{
    // The peer accepts but answers late and in pieces.
    SRawPair pair;
    ASSERT_TRUE(pair.client);
    ASSERT_GE(pair.peer, 0);
    std::string frame;
    EXPECT_EQ(pair.client->ReceiveFrame(frame, 100), EResult::Timeout);
    // A zero time-out returns Timeout at once when no frame is ready.
    EXPECT_EQ(pair.client->ReceiveFrame(frame, 0), EResult::Timeout);

    const std::string whole = CFrameDecoder::Encode("late answer");
    // Six bytes: the 4-byte header and the first two payload bytes, so the frame is incomplete.
    ASSERT_TRUE(StandinNetTest::WriteAll(pair.peer, whole.substr(0, 6)));
    // Times out but keeps the partial bytes, so the rest written next completes the same frame.
    EXPECT_EQ(pair.client->ReceiveFrame(frame, 100), EResult::Timeout);
    EXPECT_TRUE(pair.client->IsOpen());
    ASSERT_TRUE(StandinNetTest::WriteAll(pair.peer, whole.substr(6)));
    ASSERT_EQ(pair.client->ReceiveFrame(frame, kWaitMs), EResult::Ok);
    EXPECT_EQ(frame, "late answer");
}

TEST(FrameConnection, PeerCloseIsSeenAsClosedAfterTheLastFrames)
{
    const struct {
        const char* name;
        std::string lastBytes;
        std::vector<std::string> expectedFrames;
    } cases[] = {
        {"after whole frames", CFrameDecoder::Encode("bye") + CFrameDecoder::Encode(""), {"bye", ""}},
        {"in the middle of a frame", CFrameDecoder::Encode("cut short").substr(0, 7), {}},
        {"without a word", "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SRawPair pair;
        ASSERT_TRUE(pair.client);
        ASSERT_GE(pair.peer, 0);
        // Writes the last bytes and closes the raw side; frames that arrived whole are still
        // delivered before Closed, and a cut-off frame is dropped.
        ASSERT_TRUE(StandinNetTest::WriteAll(pair.peer, c.lastBytes));
        ::close(pair.peer);
        // Marks the descriptor as closed so the SRawPair destructor skips it.
        pair.peer = -1;

        std::string frame;
        for (const std::string& expected : c.expectedFrames) {
            ASSERT_EQ(pair.client->ReceiveFrame(frame, kWaitMs), EResult::Ok);
            EXPECT_EQ(frame, expected);
        }
        EXPECT_EQ(pair.client->ReceiveFrame(frame, kWaitMs), EResult::Closed);
        EXPECT_FALSE(pair.client->IsOpen());
        EXPECT_EQ(pair.client->SendFrame("anyone?"), EResult::Closed);
    }
}

TEST(FrameConnection, CloseFromAnotherThreadWakesABlockedReceive)
{
    SRawPair pair;
    ASSERT_TRUE(pair.client);
    auto receive = std::async(std::launch::async, [&pair] {
        std::string frame;
        return pair.client->ReceiveFrame(frame, 30000);
    });
    // Still pending after 100 ms shows the receive is blocked, not finished.
    EXPECT_EQ(receive.wait_for(std::chrono::milliseconds(100)), std::future_status::timeout);
    pair.client->Close();
    ASSERT_EQ(receive.wait_for(std::chrono::milliseconds(kWaitMs)), std::future_status::ready);
    // Close wakes the 30 s receive, which reports Closed, and the peer sees end of stream.
    EXPECT_EQ(receive.get(), EResult::Closed);
    EXPECT_TRUE(StandinNetTest::SeesEof(pair.peer, kWaitMs));
}

TEST(FrameConnection, SendToAPeerThatNeverReadsTimesOutAndCloses)
{
    SRawPair pair;
    ASSERT_TRUE(pair.client);
    // Sends that cannot finish within 200 ms time out.
    pair.client->SetSendTimeout(200);
    // More than the socket buffers on both sides can hold.
    const std::string big = Pattern(kDefaultMaxFrameSize);
    EResult result = EResult::Ok;
    // Up to 64 frames of the default maximum, stopping at the first result other than Ok; the
    // timed-out send must also leave the connection closed.
    for (int i = 0; i < 64 && result == EResult::Ok; ++i)
        result = pair.client->SendFrame(big);
    EXPECT_EQ(result, EResult::Timeout);
    EXPECT_FALSE(pair.client->IsOpen());
}
