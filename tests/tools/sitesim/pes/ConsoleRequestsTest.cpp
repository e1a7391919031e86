// The simulated park event server's answers to the console's requests
// after the log-in, spoken to frame by frame.
#include <sitesim/pes/ConsoleRequests.h>
#include <sitesim/pes/ParkEventServer.h>
#include <sitesim/pictures/PictureMaker.h>

#include <LinkmoorWire/parkevent.pb.h>
#include <StandinNet/Connect.h>
#include <StandinNet/FrameConnection.h>
#include <StandinNet/ProtobufFrames.h>

#include <gtest/gtest.h>

namespace {

using linkmoor::wire::PesFrame;
using StandinNet::EResult;
using Console = sitesim::CConsoleRequests;

// Each test gets a freshly started server whose check accepts any user and session, plus one
// connection already logged in as user 3, so every test body starts after the log-in.
class ConsoleRequestsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Start has to succeed before Port() names the port to connect to; the connect attempt
        // then waits up to 3000 ms.
        ASSERT_TRUE(m_server.Start());
        StandinNet::SConnectResult connected = StandinNet::Connect("127.0.0.1", m_server.Port(), 3000);
        ASSERT_TRUE(connected);
        m_link = connected.connection;
        // The log-in goes out as sequence 1, so the tests number their own requests from 2 upward.
        // If its reply is not ACCEPTED, the test stops here.
        PesFrame login;
        login.mutable_login()->set_user_id(3);
        ASSERT_EQ(Send(login, 1).login_reply().result(), linkmoor::wire::LoginReply::ACCEPTED);
    }

    // Sends `frame` with `seq`; the next frame that comes back.
    PesFrame Send(PesFrame frame, std::uint32_t seq)
    {
        // The sequence is set on the by-value copy, so a caller can send one frame again under a
        // new number, as the snapshot request is sent with 3 and then 5.
        frame.set_seq(seq);
        EXPECT_EQ(StandinNet::SendMessage(*m_link, frame), EResult::Ok);
        // Only the first frame after the request is returned. A push that follows an
        // acknowledgement has to be read with its own Next call, or every later read is one frame
        // out of step.
        return Next();
    }
    PesFrame Next()
    {
        // Waits up to 5000 ms for one frame. On a timeout or error the expectation fails and an
        // empty frame comes back, whose fields read as protobuf defaults.
        PesFrame answer;
        EXPECT_EQ(StandinNet::ReceiveMessage(*m_link, answer, 5000), EResult::Ok);
        return answer;
    }

    // Builds a barrier request for direction 1 at lot-1's gate-A, the same lane the tests pass to
    // RelayState. Only the command varies between calls.
    static PesFrame Barrier(int command)
    {
        PesFrame frame;
        auto* barrier = frame.mutable_barrier_control();
        barrier->set_parking_lot_id("lot-1");
        barrier->set_gateway_id("gate-A");
        barrier->set_direction(1);
        barrier->set_command(command);
        return frame;
    }

    // The check ignores both the user id and the session id and always returns true, so the log-in
    // in SetUp is accepted.
    sitesim::CParkEventServer m_server{[](const std::string&, const std::string&) { return true; }};
    std::shared_ptr<StandinNet::CFrameConnection> m_link;
};

TEST_F(ConsoleRequestsTest, QueriesAreAnsweredWithTheirPushes)
{
    // The scripted numbers are what the next space-count push reports: 80 in total, 12 remaining.
    m_server.Console().SetSpaceCount("lot-1", 80, 12);
    PesFrame space;
    space.mutable_space_count_query()->set_parking_lot_id("lot-1");
    // The query is first acknowledged with ok. Only after that does the count arrive, as a frame
    // of its own.
    EXPECT_TRUE(Send(space, 2).ack().ok());
    const PesFrame count = Next();
    // A sequence of 0 marks a frame the server sends unprompted rather than one that answers a
    // request.
    EXPECT_EQ(count.seq(), 0u) << "a push";
    EXPECT_EQ(count.space_count().parking_lot_id(), "lot-1");
    EXPECT_EQ(count.space_count().total(), 80);
    EXPECT_EQ(count.space_count().remain(), 12);

    // A snapshot script fixes the plate, the plate picture and the result of the next snap_result
    // push.
    Console::SnapshotScript script;
    script.plateNo = "AB123";
    script.platePicture = "plate-jpeg";
    script.result = 0;
    // The script is set before the request, so the manual snap answered afterwards carries it.
    m_server.Console().ScriptSnapshot(script);
    PesFrame snap;
    snap.mutable_manual_snap()->set_parking_lot_id("lot-1");
    snap.mutable_manual_snap()->set_gateway_id("gate-A");
    snap.mutable_manual_snap()->set_direction(1);
    EXPECT_TRUE(Send(snap, 3).ack().ok());
    const PesFrame result = Next();
    EXPECT_EQ(result.snap_result().plate_no(), "AB123");
    EXPECT_EQ(result.snap_result().plate_picture(), "plate-jpeg");
    // The lane id in the result is taken from the request's gateway id.
    EXPECT_EQ(result.snap_result().lane_id(), "gate-A");
    // The record id is not scripted. The server supplies a non-empty one, and the picture check
    // below depends on it.
    EXPECT_FALSE(result.snap_result().record_id().empty());

    // Without pictures of its own the snapshot carries the picture maker's.
    script.platePicture.clear();
    // With the plate picture cleared, the next snapshot falls back to generated pictures.
    m_server.Console().ScriptSnapshot(script);
    EXPECT_TRUE(Send(snap, 5).ack().ok());
    const PesFrame taken = Next();
    // Generated pictures depend only on record id and plate, so rebuilding them from the returned
    // record id must give the same bytes.
    const sitesim::PassagePictures made = sitesim::MakePassagePictures(taken.snap_result().record_id(), "AB123");
    EXPECT_EQ(taken.snap_result().plate_picture(), made.plate);
    EXPECT_EQ(taken.snap_result().vehicle_picture(), made.vehicle);

    // A vehicle query is answered directly under the request's own sequence, not acknowledged
    // first and then pushed.
    PesFrame query;
    query.mutable_vehicle_query()->set_plate_no("UNSCRIPTED");
    const PesFrame reply = Send(query, 4);
    EXPECT_EQ(reply.seq(), 4u);
    EXPECT_TRUE(reply.has_vehicle_reply());
    // This plate has no script and no pushed passage, so the reply lists no vehicles.
    EXPECT_EQ(reply.vehicle_reply().vehicles_size(), 0);
    // The server also logs each request under its kind, keeping the plate the query carried.
    EXPECT_EQ(m_server.Console().Requests("vehicle_query").at(0).plateNo, "UNSCRIPTED");
}

TEST_F(ConsoleRequestsTest, BarrierCommandsMoveTheRelayUnlessRefused)
{
    // Each case pairs a barrier command number with the relay state the server must report once
    // that command has run.
    struct Case {
        const char* name;
        int command;
        Console::Relay relay;
    };
    // Order matters: "end keep-open" follows "keep open", so the relay goes from KeptOpen to
    // Closed, and "close" then leaves it Closed.
    const Case cases[] = {{"open", 1, Console::Relay::Pulsed},
                          {"keep open", 3, Console::Relay::KeptOpen},
                          {"end keep-open", 2, Console::Relay::Closed},
                          {"close", 0, Console::Relay::Closed}};
    // Starts above the numbers used earlier, and each request takes a fresh one through the
    // pre-increment.
    std::uint32_t seq = 10;
    for (const Case& c : cases) {
        // Names the failing case in the test output.
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(Send(Barrier(c.command), ++seq).ack().ok());
        EXPECT_EQ(m_server.Console().RelayState("lot-1", "gate-A", 1), c.relay);
    }
    // Once this kind is refused, the barrier request is answered with ok false and the relay stays
    // Closed, where the last case left it.
    m_server.Console().RefuseKind("barrier_control");
    EXPECT_FALSE(Send(Barrier(1), ++seq).ack().ok());
    EXPECT_EQ(m_server.Console().RelayState("lot-1", "gate-A", 1), Console::Relay::Closed);
    // The refused request is still logged, marked as not accepted.
    EXPECT_FALSE(m_server.Console().Requests().back().accepted);
}

TEST_F(ConsoleRequestsTest, UnscriptedQueriesAreAnsweredFromThePushedPassages)
{
    // Answers from the server's records: newest first, plates containing the
    // text, entries and exits as pushed, an exit's entry record once.
    const auto record = [](const char* id, const char* plate, int direction, std::int64_t time) {
        // Builds one lot-1 record. The exit frame below pushes X1 with direction 1, and the
        // entries use 0.
        linkmoor::wire::VehicleRecord r;
        r.set_record_id(id);
        r.set_parking_lot_id("lot-1");
        r.set_plate_no(plate);
        r.set_direction(direction);
        r.set_pass_time(time);
        return r;
    };
    // Addresses are made from the record id, vehicle first and plate second. The reply puts the
    // first in vehicle_picture_url and the second in extra_text4.
    m_server.Console().SetPictureAddresses([](const std::string& id, const std::string&) {
        return std::make_pair("http://9/v/" + id, "http://9/p/" + id);
    });
    PesFrame first;
    *first.mutable_passage()->add_vehicles() = record("E1", "AB123", 0, 100);
    // Each pushed passage goes into the server's records, and the query below is answered from
    // those records.
    m_server.Push("lot-1", "", first);
    PesFrame other;
    *other.mutable_passage()->add_vehicles() = record("E2", "ZZ999", 0, 150);
    m_server.Push("lot-1", "", other);
    PesFrame exit;
    *exit.mutable_passage()->add_vehicles() = record("X1", "AB123", 1, 200);
    *exit.mutable_passage()->add_vehicles() = record("E1", "AB123", 0, 100);
    // The exit frame carries its own record X1 and pushes its entry E1 again. E1 must still appear
    // only once in the answer.
    m_server.Push("lot-1", "", exit);
    PesFrame second;
    *second.mutable_passage()->add_vehicles() = record("E3", "XAB1234", 0, 300);
    // "XAB1234" contains "AB12" in the middle, so a plate matches when it contains the query text
    // anywhere, not only at its start.
    m_server.Push("lot-1", "", second);

    PesFrame query;
    // Trace: E1 (time 100), E2 (150, ZZ999), X1 (200), E3 (300). E2 does not contain "AB12", and
    // the rest sorted newest first give E3, X1, E1.
    query.mutable_vehicle_query()->set_plate_no("AB12");
    const PesFrame reply = Send(query, 7);
    std::vector<std::string> ids;
    for (const auto& v : reply.vehicle_reply().vehicles())
        ids.push_back(v.record_id());
    EXPECT_EQ(ids, (std::vector<std::string>{"E3", "X1", "E1"}));
    // X1 keeps the exit direction it was pushed with.
    EXPECT_EQ(reply.vehicle_reply().vehicles(1).direction(), 1);
    EXPECT_EQ(reply.vehicle_reply().vehicles(0).vehicle_picture_url(), "http://9/v/E3");
    EXPECT_EQ(reply.vehicle_reply().vehicles(0).extra_text4(), "http://9/p/E3");

    // A scripted plate keeps its script.
    Console::VehicleScript script;
    // One scripted vehicle whose only set field is the record id.
    script.vehicles.push_back(Console::Vehicle{});
    script.vehicles.back().recordId = "S1";
    // A script under the same query text "AB12" takes precedence over the search of pushed
    // records.
    m_server.Console().ScriptVehicleQuery("AB12", script);
    const PesFrame scripted = Send(query, 8);
    ASSERT_EQ(scripted.vehicle_reply().vehicles_size(), 1);
    EXPECT_EQ(scripted.vehicle_reply().vehicles(0).record_id(), "S1");
}

} // namespace
