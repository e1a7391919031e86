// The lane and car-park helper over the parking manager's current gateway:
// results, where "Incorrect parameter." goes, and the log lines.
#include "controller/ParkingLot/VehicleMonitoring/ParkingMgrHelp.h"

#include "controller/Public/InformationMgr.h"
#include "logical/ParkingLot/Charge/ChargeRuleData.h"
#include "logical/ParkingLot/Entrace/Entrance.h"
#include "logical/ParkingLot/Entrace/PairEntrace.h"
#include "logical/ParkingLot/Entrace/Parking.h"
#include "logical/ParkingLot/ParkingMgr.h"
#include "tests/logical/PhysicalResource/LogCapture.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace ParkingLot;

// A log line as "<signature>]<tail>": the operation's signature in
// brackets (as the compiler writes it), then the rest.
struct LogLine {
    std::string function;
    std::string tail;
};
// Searched for as a substring of each message, so this prefix, which stops at the opening
// parenthesis, matches the lane look-up whatever its parameter list reads.
const char kEntrace[] = "ParkingLot::CParkingMgrHelp::GetCurEntrace(";
const char kName[] = "ParkingLot::CParkingMgrHelp::GetCurParkingLotName(";

// Checks that the message starts with "[static bool ", contains the function text, and has a first
// ")]" whose remainder equals the tail exactly. For example, "[static bool ...GetCurEntrace(...)],
// nInOutOritation = 1" matches the tail ", nInOutOritation = 1", while an empty tail needs the
// message to end at ")]".
bool Matches(const std::string& message, const LogLine& line)
{
    const std::size_t close = message.find(")]");
    return message.rfind("[static bool ", 0) == 0 && message.find(line.function) != std::string::npos &&
           close != std::string::npos && message.substr(close + 2) == line.tail;
}

// Gateway "gate" in car park "lot-1" named "North"; its lanes name `laneLot`
// as their car park, and only the lanes asked for exist.
void SetUpGateway(bool entry, bool exit, const std::string& laneLot)
{
    // Clearing first drops the gateway and car park an earlier case left in the singleton, so each
    // case's setup starts empty.
    CParkingMgr::Instance().Clear();
    EntranceData data;
    data.strGatewayId = "gate";
    data.strParkingLotId = laneLot;
    // A lane that was not asked for is a null pointer in the pair; that is how the "only an exit
    // lane" and "only an entry lane" cases are built.
    auto pair = std::make_shared<CPairEntrace>(entry ? std::make_shared<CEntrance>(data) : nullptr,
                                               exit ? std::make_shared<CEntrance>(data) : nullptr);
    ParkingLotData lot;
    lot.strId = "lot-1";
    lot.strName = "North";
    // The car park is always registered as "lot-1", so passing another laneLot gives lanes that
    // name a car park the manager does not hold.
    ASSERT_TRUE(CParkingMgr::Instance().Add(
        "lot-1", std::make_shared<CParking>(lot, std::vector<ChargeRuleData>{}, std::vector<std::shared_ptr<CPairEntrace>>{pair})));
    // Makes this pair current by its gateway id; the helper's answers are read from that current
    // pair.
    CParkingMgr::Instance().SetCurPairEntrace("gate");
}

// Records what the information manager emits while the object lives: event-list texts, and
// bottom-right texts together with the parent widget each came with.
struct Notices {
    Notices()
    {
        // The receiver is the connection context, so both connections go away with each Notices
        // object and every loop pass counts into fresh, empty lists.
        QObject::connect(CInformationMgr::Instance(), &CInformationMgr::SignalShowEventInfo, &receiver,
                         [this](const QString& text) { events << text; });
        QObject::connect(CInformationMgr::Instance(), &CInformationMgr::SignalShowInformationAtScreenRightBottom,
                         &receiver, [this](const QString& text, QWidget* parent, bool) {
                             corner << text;
                             parents << parent;
                         });
    }
    QObject receiver;
    QStringList events;
    QStringList corner;
    QList<QWidget*> parents;
};

TEST(ParkingMgrHelp, EveryFailureByTheParentRule)
{
    const QString kIncorrect = QStringLiteral("Incorrect parameter.");
    struct Case {
        const char* name;
        std::function<void()> site;
        std::function<bool(QWidget*)> ask;
        bool result;
        int events;        // event-list entries
        bool corner;       // also at the bottom right (with a parent)
        // Expected log messages, in order; each must pass Matches.
        std::vector<LogLine> logs;
    };
    // Captured by reference in the lambdas below, so each call writes into the values the loop
    // resets and then checks.
    std::shared_ptr<CEntrance> lane;
    std::string name = "stale";
    // Orientation 0 asks for the entry lane and 1 for the exit lane, as the case names pair them.
    const auto entry = [&](QWidget* parent) { return CParkingMgrHelp::GetCurEntrace(lane, 0, parent); };
    const auto exit = [&](QWidget* parent) { return CParkingMgrHelp::GetCurEntrace(lane, 1, parent); };
    const auto lotName = [&](QWidget* parent) { return CParkingMgrHelp::GetCurParkingLotName(name, parent); };
    const std::vector<Case> cases = {
        {"no current pair: entry lane", [] { CParkingMgr::Instance().Clear(); }, entry, false, 0, false, {}},
        {"no current pair: exit lane", [] { CParkingMgr::Instance().Clear(); }, exit, false, 0, false, {}},
        {"no current pair: car-park name", [] { CParkingMgr::Instance().Clear(); }, lotName, false, 1, true,
         {{kName, ""}}},
        {"only an exit lane: entry lane", [] { SetUpGateway(false, true, "lot-1"); }, entry, false, 1, true,
         {{kEntrace, ", nInOutOritation = [0]"}}},
        {"only an exit lane: exit lane", [] { SetUpGateway(false, true, "lot-1"); }, exit, true, 0, false, {}},
        {"only an entry lane: exit lane", [] { SetUpGateway(true, false, "lot-1"); }, exit, false, 1, true,
         {{kEntrace, ", nInOutOritation = 1"}}},
        {"only an exit lane: car-park name", [] { SetUpGateway(false, true, "lot-1"); }, lotName, true, 1, false,
         {{kEntrace, ", nInOutOritation = [0]"}}},
        {"orientation 2", [] { SetUpGateway(true, true, "lot-1"); },
         [&](QWidget* parent) { return CParkingMgrHelp::GetCurEntrace(lane, 2, parent); }, false, 0, false, {}},
        {"unknown car park", [] { SetUpGateway(true, true, "lot-9"); }, lotName, false, 1, true,
         {{kName, ", strParkingLotGUID = lot-9"}}},
    };
    QWidget window;
    for (const Case& c : cases) {
        for (QWidget* parent : {static_cast<QWidget*>(&window), static_cast<QWidget*>(nullptr)}) {
            SCOPED_TRACE(std::string(c.name) + (parent ? " with a parent" : " without a parent"));
            c.site();
            // A non-null lane and the "stale" name are set before each call, so the checks below
            // can tell whether a failure cleared them.
            lane = std::make_shared<CEntrance>(EntranceData());
            name = "stale";
            // Created after the case's setup, so anything the setup emits or logs is not counted.
            Notices notices;
            lwtest::CRootLogCapture log;
            EXPECT_EQ(c.ask(parent), c.result);
            // Builds c.events copies of the text: 1 gives {"Incorrect parameter."} and 0 gives an
            // empty list, so count and wording are checked together.
            EXPECT_EQ(notices.events, QStringList(QVector<QString>(c.events, kIncorrect).toList()));
            // Only the last report of the name look-up has the parent; the lane look-ups have none.
            const bool corner = c.corner && parent;
            EXPECT_EQ(notices.corner.size(), corner ? 1 : 0);
            if (corner)
                EXPECT_EQ(notices.parents.value(0), parent);
            const std::vector<std::string> messages = log.Messages();
            // ASSERT ends the test on a count mismatch, before the loop could index past the end
            // of c.logs.
            ASSERT_EQ(messages.size(), c.logs.size());
            for (std::size_t i = 0; i < messages.size(); ++i)
                EXPECT_TRUE(Matches(messages[i], c.logs[i])) << messages[i];
            // A failure leaves nothing behind: the lane or the name is emptied.
            if (!c.result)
                EXPECT_TRUE(lane == nullptr || name.empty());
            // The lane look-ups leave the name at "stale", so this applies only where the call
            // under test wrote the name.
            if (!c.result && name != "stale")
                EXPECT_TRUE(name.empty());
        }
    }
    // Leaves the singleton empty for later tests.
    CParkingMgr::Instance().Clear();
}

TEST(ParkingMgrHelp, AnswersTheCurrentLanesAndCarParkName)
{
    SetUpGateway(true, true, "lot-1");
    std::shared_ptr<CEntrance> entry, exit;
    // A null parent is enough here, because a successful look-up reports nothing.
    ASSERT_TRUE(CParkingMgrHelp::GetCurEntrace(entry, 0, nullptr));
    ASSERT_TRUE(CParkingMgrHelp::GetCurEntrace(exit, 1, nullptr));
    // Compared as pointers: the helper hands out the current pair's own lane objects.
    EXPECT_EQ(entry, CParkingMgr::Instance().GetCurPairEntrace()->GetEntrance());
    EXPECT_EQ(exit, CParkingMgr::Instance().GetCurPairEntrace()->GetExit());
    std::string name;
    // The lanes name "lot-1", so the name comes from that registered car park.
    EXPECT_TRUE(CParkingMgrHelp::GetCurParkingLotName(name, nullptr));
    EXPECT_EQ(name, "North");
    EXPECT_EQ(CParkingMgrHelp::Instance(), nullptr) << "the page creates the object; the answers need none";
    CParkingMgr::Instance().Clear();
}

} // namespace
