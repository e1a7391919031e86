// The record ability document read into its record.

#include "CapabilitySet/RecordAbility.h"

#include "CapabilityTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace CapabilitySet;
using lwtest::ExpectFields;

// Wraps a body in the version 2.0 root, so each case states only the elements it tests.
std::string Record(const std::string& body)
{
    return "<RecordAbility version=\"2.0\">" + body + "</RecordAbility>";
}

// Nests the body under PlayBack, inside the record root.
std::string PlayBack(const std::string& body)
{
    return Record("<PlayBack>" + body + "</PlayBack>");
}

TEST(RecordAbility, FullDocumentGivesEveryField)
{
    // Capture starts before construction so that messages logged while parsing are collected.
    lwtest::CRootLogCapture log;
    const RecordAbility r(lwtest::ReadFixture("record_full.xml"));
    const PlayBackOfRA& pb = r.PlayBack;
    const PlayConvertOfRA& pc = pb.PlayConvert;
    const TraversingVirtualPlaneOfRA& tvp = pb.TraversingVirtualPlane;
    const FieldDetectionOfRA& fd = pb.FieldDetection;
    // Sizes are asserted first because the table below indexes these lists. ASSERT ends the test
    // before any out-of-range access.
    ASSERT_EQ(pc.VideoResolutionList.size(), 2u) << "the entry without child nodes is skipped";
    ASSERT_EQ(tvp.AlertLine.size(), 2u);
    ASSERT_EQ(fd.Intrusiongion.size(), 1u);
    const VideoResolutionEntryOfRA& first = pc.VideoResolutionList[0];
    const VideoResolutionEntryOfRA& second = pc.VideoResolutionList[1];
    // In this table, second.Index of -1 is the value when no index is read.
    // supportInvalidChannelPlaybackByTime is false because a flag's text must be exactly "true".
    ExpectFields({
        LW_FIELD(r.supported, true), LW_FIELD(r.Label, true), LW_FIELD(r.CmdTriggerRecord, false),
        LW_FIELD(r.PackRecord, true), LW_FIELD(r.RecordScheduleNum, 8), LW_FIELD(r.MonthlyDistribution, true),
        LW_FIELD(r.monthlyDistributionAndRecodeType, true), LW_FIELD(r.DailyDistribution, false),
        LW_FIELD(pb.supported, true), LW_FIELD(pb.controlSpeed.supported, true), LW_FIELD(pb.controlSpeed.min, 1),
        LW_FIELD(pb.controlSpeed.max, 16), LW_FIELD(pb.playBackReverseByName, true),
        LW_FIELD(pb.playBackReverseByTime, false), LW_FIELD(pb.playbackBackupRecordAbility, true),
        LW_FIELD(pb.supportInvalidChannelPlaybackByName, true),
        LW_FIELD(pb.supportInvalidChannelPlaybackByTime, false), // " true " is not "true"
        LW_FIELD(pc.supported, true), LW_FIELD(pc.VideoEncodeType.supported, true),
        LW_FIELD(pc.VideoEncodeType.range.size(), 2), LW_FIELD(pc.VideoEncodeType.hasDefault, true),
        LW_FIELD(pc.VideoEncodeType.defaultValue, 2), LW_FIELD(pc.VideoEncodeEfficiency.supported, true),
        LW_FIELD(pc.VideoEncodeEfficiency.hasDefault, false), LW_FIELD(pc.VideoCabac, true),
        LW_FIELD(pc.IntervalBPFrame.range.size(), 3), LW_FIELD(pc.IntervalBPFrame.defaultValue, 1),
        LW_FIELD(pc.EFrame, 1),
        LW_FIELD(first.supported, true), LW_FIELD(first.Index, 1), LW_FIELD(first.VideoFrameRate.size(), 3),
        LW_FIELD(first.VideoFrameRate.at(2), 25), LW_FIELD(first.VideoFrameRateN.size(), 2),
        LW_FIELD(first.VideoBitrate.supported, true), LW_FIELD(first.VideoBitrate.minMax.min, 32),
        LW_FIELD(first.VideoBitrate.minMax.max, 8192), LW_FIELD(first.VideoBitrate.minMax.hasDefault, true),
        LW_FIELD(first.VideoBitrate.minMax.defaultValue, 4096), LW_FIELD(first.VideoBitrate.rangeList.supported, true),
        LW_FIELD(first.VideoBitrate.rangeList.range.size(), 2), LW_FIELD(first.VideoBitrate.rangeList.defaultValue, 512),
        LW_FIELD(second.Index, -1), LW_FIELD(second.supported, true),
        LW_FIELD(second.VideoBitrate.minMax.supported, false), LW_FIELD(second.VideoBitrate.rangeList.supported, true),
        LW_FIELD(tvp.supported, true), LW_FIELD(tvp.alertlineNum, 4), LW_FIELD(tvp.AlertLine[0].id, 1),
        LW_FIELD(tvp.AlertLine[0].crossDirection.size(), 3), LW_FIELD(tvp.AlertLine[0].sensitivityLevel.max, 100),
        LW_FIELD(tvp.AlertLine[1].id, 2), LW_FIELD(tvp.AlertLine[1].crossDirection.size(), 1),
        LW_FIELD(tvp.AlertLine[1].crossDirection.at(0), CrossDirection::rightToLeft),
        LW_FIELD(tvp.alarmHandleType.size(), 7), LW_FIELD(tvp.alarmHandleType.at(6), 512),
        LW_FIELD(fd.supported, true), LW_FIELD(fd.intrusiongionNum, 2), LW_FIELD(fd.Intrusiongion[0].id, 1),
        LW_FIELD(fd.Intrusiongion[0].regionNum.min, 3), LW_FIELD(fd.Intrusiongion[0].regionNum.max, 10),
        LW_FIELD(fd.Intrusiongion[0].duration.max, 100), LW_FIELD(fd.Intrusiongion[0].sensitivityLevel.min, 1),
        LW_FIELD(fd.Intrusiongion[0].rate.max, 50), LW_FIELD(fd.alarmHandleType.size(), 1),
        LW_FIELD(fd.alarmHandleType.at(0), AlarmHandleType::center),
    });
    EXPECT_EQ(first.Name, "1080P");
    EXPECT_EQ(first.Resolution, "1920*1080");
    EXPECT_EQ(second.Name, "CIF");
    // Unknown names are logged once each and left out of their lists; this explains why
    // AlertLine[1] keeps a single cross direction. Exactly these two messages are expected, in
    // this order.
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{"[upward] is not exist in 'crossDirection'.",
                                                         "[Monitor] is not exist in 'alarmHandleType'."}));
}

// Per the rows, a flag element counts as supported whatever its text is ("false", "True"), and so
// does an unsigned element holding "x". A region count of 0 also counts. An attribute range with
// min only does not count, nor does an empty Range even with a Default, nor does a region without
// child nodes.
TEST(RecordAbility, SupportedFollowsEachReadingKind)
{
    struct Row {
        const char* what;
        std::string text;
        bool record;     // RecordAbility
        bool playBack;   // PlayBackOfRA
        bool group;      // the PlayBack group the row is about (PlayConvert, TraversingVirtualPlane, FieldDetection)
    };
    const Row rows[] = {
        {"flag true with the text false", PlayBack("<playBackReverseByTime>false</playBackReverseByTime>"), true, true,
         false},
        {"flag true with a capital T", Record("<Label>True</Label>"), true, false, false},
        {"unsigned", Record("<RecordScheduleNum>x</RecordScheduleNum>"), true, false, false},
        {"attribute range with min only", PlayBack("<controlSpeed min=\"1\"/>"), false, false, false},
        {"empty range list", PlayBack("<PlayConvert><VideoEncodeType><Range></Range><Default>2</Default>"
                                      "</VideoEncodeType></PlayConvert>"),
         false, false, false},
        {"range list", PlayBack("<PlayConvert><VideoEncodeType><Range>1</Range></VideoEncodeType></PlayConvert>"), true,
         true, true},
        {"alert lines only", PlayBack("<TraversingVirtualPlane><AlertLine><id>1</id></AlertLine>"
                                      "</TraversingVirtualPlane>"),
         true, true, true},
        {"empty handling options only", PlayBack("<TraversingVirtualPlane><alarmHandleType opt=\"\"/>"
                                                 "</TraversingVirtualPlane>"),
         false, false, false},
        {"unknown handling options only", PlayBack("<TraversingVirtualPlane><alarmHandleType opt=\"siren\"/>"
                                                   "</TraversingVirtualPlane>"),
         true, true, true},
        {"region count", PlayBack("<FieldDetection><intrusiongionNum>0</intrusiongionNum></FieldDetection>"), true,
         true, true},
        {"region without child nodes", PlayBack("<FieldDetection><Intrusiongion/></FieldDetection>"), false, false,
         false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        lwtest::CRootLogCapture log;
        const RecordAbility r(row.text);
        EXPECT_EQ(r.supported, row.record);
        EXPECT_EQ(r.PlayBack.supported, row.playBack);
        const PlayBackOfRA& pb = r.PlayBack;
        // Each row touches at most one PlayBack group, so or-ing the three checks that group; rows
        // touching none expect false.
        EXPECT_EQ(pb.PlayConvert.supported || pb.TraversingVirtualPlane.supported || pb.FieldDetection.supported,
                  row.group);
    }

    // Repeats the unknown-option case outside the table to check that the list ends empty and that
    // exactly one message is logged. A supported flag does not imply a non-empty list.
    lwtest::CRootLogCapture log;
    const RecordAbility unknown(PlayBack("<TraversingVirtualPlane><alarmHandleType opt=\"siren\"/>"
                                         "</TraversingVirtualPlane>"));
    EXPECT_TRUE(unknown.PlayBack.TraversingVirtualPlane.alarmHandleType.empty());
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"[siren] is not exist in 'alarmHandleType'."});
}

TEST(RecordAbility, ElementsBeforeOneAlreadyReadAreNotSeen)
{
    // PackRecord precedes Label in the lookup order's wrong position. Once Label is read, the
    // search does not go back, so PackRecord stays false.
    const RecordAbility early(Record("<PackRecord>true</PackRecord><Label>true</Label>"));
    EXPECT_TRUE(early.Label);
    EXPECT_FALSE(early.PackRecord);
    const RecordAbility late(Record("<Label>true</Label><Other/><PackRecord>true</PackRecord>"
                                    "<PackRecord>false</PackRecord>"));
    // After Label, the search moves forward past Other to the first PackRecord. The second
    // PackRecord is never reached.
    EXPECT_TRUE(late.PackRecord) << "the first of two elements of one name is read";

    // An alert line without child nodes is passed over; the handling after it is read.
    const RecordAbility lines(PlayBack("<TraversingVirtualPlane><AlertLine/><alarmHandleType opt=\"audio\"/>"
                                       "</TraversingVirtualPlane>"));
    EXPECT_TRUE(lines.PlayBack.TraversingVirtualPlane.AlertLine.empty());
    EXPECT_EQ(lines.PlayBack.TraversingVirtualPlane.alarmHandleType,
              std::vector<AlarmHandleType::HandleType>{AlarmHandleType::audio});
}

// Per the rows, minMax is supported only when both Min and Max hold values, and hasDefault is set
// only alongside them. A lone Min or Max is still stored even while unsupported. An empty Default
// sets no default, and child order decides whether Range is found after Min and Max.
TEST(RecordAbility, ChildRangesAndRangeLists)
{
    struct Row {
        const char* what;
        const char* bitrate; // children of VideoBitrate
        bool minMax;
        unsigned min, max;
        bool hasDefault;
        bool rangeList;
        std::vector<int> range;
        bool rangeDefault;
    };
    const Row rows[] = {
        {"min, max and default", "<Min>1</Min><Max>9</Max><Default>5</Default>", true, 1, 9, true, false, {}, false},
        {"min only", "<Min>1</Min>", false, 1, 0, false, false, {}, false},
        {"max only", "<Max>9</Max>", false, 0, 9, false, false, {}, false},
        {"empty max", "<Min>1</Min><Max></Max><Default>5</Default>", false, 1, 0, false, false, {}, false},
        {"range with default", "<Range>1,2</Range><Default>2</Default>", false, 0, 0, false, true, {1, 2}, true},
        {"range without default", "<Range>1,2</Range>", false, 0, 0, false, true, {1, 2}, false},
        {"range with an empty default", "<Range>4</Range><Default></Default>", false, 0, 0, false, true, {4}, false},
        // Once the range is read, Range is looked up from the second child node.
        {"range first, then min and max", "<Range>1,2</Range><Min>1</Min><Max>9</Max>", true, 1, 9, false, false, {},
         false},
        {"min and max, then range", "<Min>1</Min><Max>9</Max><Range>3</Range>", true, 1, 9, false, true, {3}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // The entry holds only VideoBitrate, so its supported flag mirrors the bitrate's, and
        // Index keeps -1 because there is no Index element.
        const RecordAbility r(PlayBack(std::string("<PlayConvert><VideoResolutionList><VideoResolutionEntry>"
                                                   "<VideoBitrate>") +
                                       row.bitrate + "</VideoBitrate></VideoResolutionEntry></VideoResolutionList>"
                                                     "</PlayConvert>"));
        ASSERT_EQ(r.PlayBack.PlayConvert.VideoResolutionList.size(), 1u);
        const VideoBitrateOfRA& b = r.PlayBack.PlayConvert.VideoResolutionList[0].VideoBitrate;
        EXPECT_EQ(b.minMax.supported, row.minMax);
        EXPECT_EQ(b.minMax.min, row.min);
        EXPECT_EQ(b.minMax.max, row.max);
        EXPECT_EQ(b.minMax.hasDefault, row.hasDefault);
        EXPECT_EQ(b.rangeList.supported, row.rangeList);
        EXPECT_EQ(b.rangeList.range, row.range);
        EXPECT_EQ(b.rangeList.hasDefault, row.rangeDefault);
        // The bitrate counts as supported when either its min/max pair or its range list does.
        EXPECT_EQ(b.supported, row.minMax || row.rangeList);
        EXPECT_EQ(r.PlayBack.PlayConvert.VideoResolutionList[0].supported, b.supported);
        EXPECT_EQ(r.PlayBack.PlayConvert.VideoResolutionList[0].Index, -1);
    }
}

// Assigning into a default-constructed record must carry over the nested vectors and strings, such
// as the resolution list and its names.
TEST(RecordAbility, RecordsAreCopyableValues)
{
    const RecordAbility original(lwtest::ReadFixture("record_full.xml"));
    RecordAbility copy;
    copy = original;
    ASSERT_EQ(copy.PlayBack.PlayConvert.VideoResolutionList.size(), 2u);
    EXPECT_EQ(copy.PlayBack.PlayConvert.VideoResolutionList[0].Name, "1080P");
    // The copy's nested group still reports support through IsSupported, not just through a copied
    // field.
    EXPECT_TRUE(copy.PlayBack.FieldDetection.IsSupported());
}

} // namespace
