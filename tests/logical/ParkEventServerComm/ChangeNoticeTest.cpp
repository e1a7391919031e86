// Change notices of the park event servers: reading the XML, applying rules
// and car-park counts to the car park of the server that sent them.

#include "PesCommTestSupport.h"

#include "controller/Service/Protobuf/LocalData/SPMLocalData.h"
#include "logical/ParkEventServerComm/PMSActiveNotify.h"
#include "logical/ParkEventServerComm/ParkEventServerCommMgr.h"
#include "logical/ParkEventServerComm/ParseXmlPack.h"
#include "logical/ParkingLot/ParkingDataNotify/ParkingDataNotify.h"
#include "logical/ParkingLot/ParkingMgr.h"
#include "tests/logical/Common/AssertRecorder.h"
#include "tests/logical/PhysicalResource/LogCapture.h"

#include <MarkupSTL/MarkupSTL.h>

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <string>

namespace {

using namespace ParkingLot;
using lwtest::CHubRecorder;

const char kLot[] = "PL1";
const char kPes[] = "PES-1";
constexpr std::int64_t kNoon = 1767614400; // 2026-01-05 12:00 UTC

// 6.00 for the first hour, charged by the second: 3.00 for half an hour.
ChargeRuleData WhiteRule()
{
    // Every row starts from this single white-vehicle rule. So a half-hour fee of 3.0 afterwards
    // means the notice left the rule alone. No black-vehicle rule exists at all, which is why
    // HalfHourFee(BlackVehicle) gives -1 in every row.
    ChargeRuleData rule;
    rule.id = "R-WHITE";
    rule.parkingType = WhiteVehicle;
    rule.feeType = 0;
    rule.duration.firstPeriodDuration = 60;
    rule.duration.firstPeriodCharges = 6;
    rule.duration.intervalDuration = 60;
    rule.duration.intervalCharges = 6;
    return rule;
}

// Builds a charging-rule notice for PL1 that differs from WhiteRule only in firstPeriodCharges.
// With 12 for the first hour, the half-hour fee becomes 6.0, so a fee of 6.0 shows the rule was
// applied. std::to_string(12.0) writes "12.000000". As the rows show, moduleType 0 reaches the
// white rule and 1 reaches no rule. packFirst puts Pack before Command, to show that Command is
// found by name and not by position.
std::string RuleNotice(const std::string& command, int moduleType, double firstCharges, bool packFirst = false)
{
    const std::string pack = "<Pack><ChargingRule><id>R-NEW</id><type>0</type><moduleType>" +
                             std::to_string(moduleType) + "</moduleType><parkingLotId>" + kLot +
                             "</parkingLotId><chargingDurationDTO><firstPeriodDuration>60</firstPeriodDuration>"
                             "<firstPeriodCharges>" +
                             std::to_string(firstCharges) +
                             "</firstPeriodCharges><IntervalDuration>60</IntervalDuration><IntervalCharges>6"
                             "</IntervalCharges></chargingDurationDTO></ChargingRule></Pack>";
    const std::string cmd = "<Command>" + command + "</Command>";
    return "<Message>" + (packFirst ? pack + cmd : cmd + pack) + "</Message>";
}

// Sets total 200 and remaining 15, but also carries the name "Renamed", release rule 0 and server
// PES-9. The rows expect only the two counts to change. withPes false drops peServerId; the rows
// expect such a notice to log "err" and "ParseXmlPack faid", record the assert "0" and change
// nothing.
std::string ParkingNotice(const std::string& command, bool withPes = true)
{
    return "<Message><Command>" + command +
           "</Command><Pack><ParkingLotBasic><id>PL1</id><name>Renamed</name><total>200</total>"
           "<remaining>15</remaining><releaseRule>0</releaseRule>" +
           std::string(withPes ? "<peServerId>PES-9</peServerId>" : "") + "</ParkingLotBasic></Pack></Message>";
}

class ChangeNoticeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CParkEventServerCommMgr::Instance(); // routes announced counts to the hub
        // Each row starts with PL1 served by PES-1 through gateway G1, with 100 places of which 40
        // are free, and with only the white rule.
        ASSERT_TRUE(CParkingMgr::Instance().Add(kLot, lwtest::MakeParking(kLot, kPes, "G1", {WhiteRule()})));
        // SetUp runs again for every row on the same fixture, so the recorder is emptied of what
        // the previous row announced before it is registered again.
        m_hub.Clear();
        ASSERT_TRUE(CParkingDataNotify::Instance()->RegisterListener(&m_hub));
    }
    void TearDown() override
    {
        // TearDown and SetUp are also called from inside the row loop, so between them they must
        // leave the singletons with no listener and no car park.
        CParkingDataNotify::Instance()->UnregisterListener(&m_hub);
        CParkingMgr::Instance().Clear();
    }

    // Looks PL1 up afresh on each call because SetUp replaces the car park for every row; parking
    // stays null when Find does not find it.
    static std::shared_ptr<CParking> Lot()
    {
        std::shared_ptr<CParking> parking;
        CParkingMgr::Instance().Find(parking, kLot);
        return parking;
    }
    // Fee from noon to 1800 seconds later. -1 is the result both when ChargeAmount fails and when
    // no rule exists for the type, since fee starts at -1.
    static double HalfHourFee(ParkingType type = WhiteVehicle)
    {
        double fee = -1;
        if (!Lot()->ChargeAmount(fee, type, kNoon, kNoon + 1800))
            return -1;
        return fee;
    }

    CHubRecorder m_hub;
    // One reader serves every row; only the singletons are reset between rows.
    CPMSActiveNotify m_notify;
};

// One notice, the id of the server it arrives from, and everything that must hold after it. A
// notice that is silently ignored has empty errors and asserts.
struct Row {
    const char* name;
    std::string xml;
    std::string sender;
    double whiteFee;                  // half an hour afterwards
    int total, remaining;             // the car park's counts afterwards
    bool announced;                   // the hub's listeners got (PL1, 200, 15)
    std::vector<std::string> errors;  // texts of error lines, in order
    // Texts captured by AssertRecorder while the notice was handled, in order.
    std::vector<std::string> asserts;
};

TEST_F(ChangeNoticeTest, NoticesTakeEffectOnlyAsTheyShould)
{
    // Only an upper-case MOD command from PL1's own server changes anything: the fee becomes 6.0
    // or the counts become 200/15. ADD and DEL commands record the assert "0". Lower-case commands
    // and notices from another or an unknown server are dropped without a log line. Text that is
    // not XML, or that has no Command, logs a single "err".
    const std::vector<Row> rows = {
        {"modified rule: the next fee uses it", RuleNotice("NOTIFY_MOD_CHARGINGRULE", 0, 12), kPes, 6.0, 100, 40,
         false, {}, {}},
        {"\"Pack\" before \"Command\"", RuleNotice("NOTIFY_MOD_CHARGINGRULE", 0, 12, true), kPes, 6.0, 100, 40, false,
         {}, {}},
        {"a parking type without a rule changes nothing", RuleNotice("NOTIFY_MOD_CHARGINGRULE", 1, 12), kPes, 3.0,
         100, 40, false, {}, {}},
        {"adding is not supported", RuleNotice("NOTIFY_ADD_CHARGINGRULE", 0, 12), kPes, 3.0, 100, 40, false, {},
         {"0"}},
        {"removing is not supported", RuleNotice("NOTIFY_DEL_CHARGINGRULE", 0, 12), kPes, 3.0, 100, 40, false, {},
         {"0"}},
        {"a lower-case command is no command", RuleNotice("notify_mod_chargingrule", 0, 12), kPes, 3.0, 100, 40,
         false, {}, {}},
        {"car-park counts", ParkingNotice("NOTIFY_MOD_PARKING_INFO"), kPes, 3.0, 200, 15, true, {}, {}},
        {"car-park notice without \"peServerId\"", ParkingNotice("NOTIFY_MOD_PARKING_INFO", false), kPes, 3.0, 100,
         40, false, {"err", "ParseXmlPack faid"}, {"0"}},
        {"lower-case car-park command", ParkingNotice("notify_mod_parking_info"), kPes, 3.0, 100, 40, false, {}, {}},
        {"empty text", "", kPes, 3.0, 100, 40, false, {"err"}, {}},
        {"no element at all", "just text", kPes, 3.0, 100, 40, false, {"err"}, {}},
        {"no \"Command\"", "<Message><Pack/></Message>", kPes, 3.0, 100, 40, false, {"err"}, {}},
        {"a rule from another car park's server", RuleNotice("NOTIFY_MOD_CHARGINGRULE", 0, 12), "PES-2", 3.0, 100, 40,
         false, {}, {}},
        {"counts from another car park's server", ParkingNotice("NOTIFY_MOD_PARKING_INFO"), "PES-2", 3.0, 100, 40,
         false, {}, {}},
        {"counts from a connection of no known server", ParkingNotice("NOTIFY_MOD_PARKING_INFO"), "", 3.0, 100, 40,
         false, {}, {}},
        {"over 64 KiB", "<Message><Command>NOTIFY_MOD_PARKING_INFO</Command><!--" + std::string(70000, 'x') +
                            "--></Message>",
         kPes, 3.0, 100, 40, false, {"err"}, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Resets the singletons so each row sees a fresh PL1. The fixture's own SetUp has already
        // run once before the loop, and its own TearDown runs once after it.
        TearDown();
        SetUp();
        // Checks the starting point: 3.0 means the white rule is in place before the notice
        // arrives.
        ASSERT_NEAR(HalfHourFee(), 3.0, 1e-9);
        AssertRecorder asserts;
        // Created inside the loop so that only this notice's log lines and asserts are compared
        // against the row.
        lwtest::CRootLogCapture log;

        // sender is the server id of the connection the notice came on. The rows use an empty id
        // for a connection that belongs to no known server.
        m_notify.ParseActiveNotify(row.xml, row.sender);

        EXPECT_NEAR(HalfHourFee(), row.whiteFee, 1e-9);
        EXPECT_EQ(HalfHourFee(BlackVehicle), -1) << "no rule is ever added";
        int total = 0, remaining = 0;
        Lot()->GetParkingSpace(total, remaining);
        EXPECT_EQ(total, row.total);
        EXPECT_EQ(remaining, row.remaining);
        // The parking notice carries "Renamed", release rule 0 and PES-9, so these three checks
        // catch any field copied besides the counts.
        EXPECT_EQ(Lot()->GetParkingLotInfo()->strName, "Car park PL1") << "the name stays";
        EXPECT_EQ(Lot()->GetParkingLotInfo()->nReleaseRule, 2) << "the release rule stays";
        EXPECT_EQ(Lot()->GetParkingLotInfo()->strPESId, kPes);
        // When the counts were applied, there must be exactly one announcement (PL1, 200, 15);
        // otherwise there must be none.
        const auto spaces = m_hub.Spaces();
        if (row.announced) {
            ASSERT_EQ(spaces.size(), 1u);
            EXPECT_EQ(spaces[0].strParkingLotGUID, kLot);
            EXPECT_EQ(spaces[0].nTotal, 200);
            EXPECT_EQ(spaces[0].nRemain, 15);
        } else {
            EXPECT_TRUE(spaces.empty());
        }
        std::vector<std::string> errors;
        for (const std::string& message : log.Messages()) {
            // rfind with start position 0 only matches at the very start, so this is a prefix test
            // for " [". The text after the last "] " is kept; for example " [x] err" gives "err".
            if (message.rfind(" [", 0) == 0) // the notice reader's error lines
                errors.push_back(message.substr(message.rfind("] ") + 2));
        }
        EXPECT_EQ(errors, row.errors);
        EXPECT_EQ(asserts.Texts(), row.asserts);
    }
}

// The pack is read into the central server's record as the server sends it.
struct PackRow {
    const char* name;
    std::string rule; // children of "ChargingRule"
    std::function<void(const rpc_protobuf::SPMChargingRule&)> check;
};

// Wraps the children in a complete rule notice and reads them into a fresh record. The EXPECTs
// report a failed parse, but the record is returned anyway, so the row's check still runs.
rpc_protobuf::SPMChargingRule ReadRule(const std::string& children)
{
    CMarkupSTL document("<Message><Command>NOTIFY_MOD_CHARGINGRULE</Command><Pack><ChargingRule>" + children +
                        "</ChargingRule></Pack></Message>");
    rpc_protobuf::SPMChargingRule record;
    // The markup is positioned inside Message on Command, which is the position from which
    // ParseXmlPack reads the Pack; every row expects it to return 0.
    EXPECT_TRUE(document.FindElem("Message"));
    document.IntoElem();
    EXPECT_TRUE(document.FindElem("Command"));
    EXPECT_EQ(CParseXmlPack::ParseXmlPack(1, document, record), 0);
    return record;
}

// Shared by two tests, so the same rows run under the default locale and under a comma-decimal
// locale.
void ReadsPacks()
{
    const std::vector<PackRow> rows = {
        {"no \"chargingPeriodDTO\": no period details",
         "<moduleType>2</moduleType><chargingDurationDTO><freeDuration>15</freeDuration></chargingDurationDTO>",
         [](const rpc_protobuf::SPMChargingRule& r) {
             EXPECT_TRUE(r.m_vecPeriodDetails.empty());
             EXPECT_EQ(r.m_nVehicleType, 2);
             EXPECT_EQ(r.m_nDurationFreeLength, 15);
         }},
        {"\"chargesAmount\" 10.10 is the float's value",
         "<chargingAbnormalDTO><chargesAmount>10.10</chargesAmount><startTime>1700000000</startTime>"
         "<endTime> 1700003600x</endTime></chargingAbnormalDTO>",
         [](const rpc_protobuf::SPMChargingRule& r) {
             // 10.10 has no exact float value. The field is read through a float, so it equals
             // that float widened to double, not the double 10.10.
             EXPECT_EQ(r.m_dExceptionCharge, static_cast<double>(10.10f));
             EXPECT_NE(r.m_dExceptionCharge, 10.10);
             EXPECT_EQ(r.m_llExceptionStart, 1700000000);
             // " 1700003600x" reads as 1700003600: the leading space is skipped and the trailing x
             // is ignored.
             EXPECT_EQ(r.m_llExceptionEnd, 1700003600) << "leading number taken";
         }},
        {"\"dailyCeilingType\" 1.9 gives 1 in both blocks",
         "<chargingDurationDTO><dailyCeilingType>1.9</dailyCeilingType><dailyCeiling>20.5</dailyCeiling>"
         "</chargingDurationDTO><chargingPeriodDTO><dailyCeilingType>1.9</dailyCeilingType>"
         "<dailyCeiling>30.25</dailyCeiling></chargingPeriodDTO>",
         [](const rpc_protobuf::SPMChargingRule& r) {
             // 1.9 read as an integer is truncated to 1 in both the duration block and the period
             // block, while dailyCeiling keeps its fraction (20.5 and 30.25).
             EXPECT_EQ(r.m_nDurationDailyCeilingType, 1);
             EXPECT_EQ(r.m_nPeriodDailyCeilingType, 1);
             EXPECT_EQ(r.m_dDurationDailyCeiling, 20.5);
             EXPECT_EQ(r.m_dPeriodDailyCeiling, 30.25);
         }},
        {"period details in document order, the loop never starts over",
         "<chargingPeriodDTO><chargingPeriodDetails>"
         "<ChargingPeriodDetail><periodCharges>2.5</periodCharges><startTime>8:00</startTime>"
         "<endTime>12:00</endTime></ChargingPeriodDetail><Other/>"
         "<ChargingPeriodDetail/>"
         "<ChargingPeriodDetail><endTime>23:00</endTime><periodCharges>4</periodCharges></ChargingPeriodDetail>"
         "</chargingPeriodDetails></chargingPeriodDTO>",
         [](const rpc_protobuf::SPMChargingRule& r) {
             // Other is skipped and the empty detail still counts, giving 3 details in document
             // order. The third detail lists endTime before periodCharges, so fields inside a
             // detail are found by name.
             ASSERT_EQ(r.m_vecPeriodDetails.size(), 3u);
             EXPECT_EQ(r.m_vecPeriodDetails[0].m_dCharge, 2.5);
             EXPECT_EQ(r.m_vecPeriodDetails[0].m_strStartTime, "8:00");
             EXPECT_EQ(r.m_vecPeriodDetails[1].m_dCharge, 0) << "an empty detail is still appended";
             EXPECT_EQ(r.m_vecPeriodDetails[2].m_dCharge, 4);
             EXPECT_EQ(r.m_vecPeriodDetails[2].m_strEndTime, "23:00");
         }},
        {"numbers that cannot be read are 0",
         "<type>x1</type><chargingDurationDTO><firstPeriodCharges>abc</firstPeriodCharges>"
         "<IntervalDuration></IntervalDuration></chargingDurationDTO>",
         [](const rpc_protobuf::SPMChargingRule& r) {
             // "x1", "abc" and an empty element all read as 0 and do not fail the parse.
             EXPECT_EQ(r.m_nFeeType, 0);
             EXPECT_EQ(r.m_dDurationFirstPeriodCharge, 0);
             EXPECT_EQ(r.m_nDurationIntervalLength, 0);
         }},
        {"an external entity is neither loaded nor substituted",
         "<id>R&amp;1</id><parkingLotId>PL1</parkingLotId>",
         [](const rpc_protobuf::SPMChargingRule& r) {
             // &amp; is a predefined XML entity and is decoded to a single &.
             EXPECT_EQ(r.m_strIndexCode, "R&1");
             EXPECT_EQ(r.m_strParkingLotId, "PL1");
         }},
    };
    for (const PackRow& row : rows) {
        SCOPED_TRACE(row.name);
        row.check(ReadRule(row.rule));
    }
}

TEST(ChangeNoticePackTest, ReadsNumbersAsTheServerSendsThem)
{
    ReadsPacks();
}

TEST(ChangeNoticePackTest, ReadsNumbersInTheCLocaleUnderACommaDecimalLocale)
{
    // The previous C locale is copied into a string because the pointer that setlocale returns may
    // be overwritten by the next call.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    // The test fails rather than skips when de_DE.UTF-8 is missing, so the comma-decimal case is
    // never left untested without notice.
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_FAIL() << "the de_DE.UTF-8 locale is missing: run scripts/setup.sh";
    // Both the C locale and the C++ global locale are switched, so number reading through either
    // would see ',' as the decimal point. The rows still expect 2.5, 20.5 and 30.25.
    std::locale::global(std::locale("de_DE.UTF-8"));
    ReadsPacks();
    // Restores both locales. An ASSERT failing inside a row's check only leaves that lambda, so
    // these lines still run.
    std::locale::global(std::locale::classic());
    std::setlocale(LC_ALL, previous.c_str());
}

TEST(ChangeNoticePackTest, ADoctypeWithEntitiesIsNotExpanded)
{
    // The DOCTYPE declares one external entity and one internal entity, and Command holds nothing
    // but references to them.
    CMarkupSTL document("<?xml version=\"1.0\"?><!DOCTYPE m [<!ENTITY x SYSTEM \"file:///etc/passwd\">"
                        "<!ENTITY y \"expanded\">]><Message><Command>&x;&y;</Command></Message>");
    ASSERT_TRUE(document.FindElem("Message"));
    document.IntoElem();
    ASSERT_TRUE(document.FindElem("Command"));
    EXPECT_EQ(document.GetData(), "") << "entity references stay unexpanded";
}

} // namespace
