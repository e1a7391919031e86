// The basic capability document read into its record.

#include "CapabilitySet/BasicCapability.h"

#include "CapabilityTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using CapabilitySet::BasicCapability;
using lwtest::ExpectFields;

// Wraps a fragment in the BasicCapability root with version 2.0. Each case below therefore parses
// a document whose root is accepted, and only the fragment varies.
std::string Basic(const std::string& body)
{
    return "<BasicCapability version=\"2.0\">" + body + "</BasicCapability>";
}

// Reads the full fixture and checks each field it fills: flags, counts, ranges and lists in both
// parts, plus the top-level supported flag.
TEST(BasicCapability, FullDocumentGivesEveryField)
{
    // The record is built straight from the fixture's text by the constructor that parses it, so
    // every expectation below reads the parsed values.
    const BasicCapability r(lwtest::ReadFixture("basic_full.xml"));
    const auto& hw = r.HardwareCapability;
    const auto& sw = r.SoftwareCapability;
    // One ExpectFields call checks all the LW_FIELD entries, each pairing a field with the value
    // the fixture must give. List fields are checked here only by size or by one element.
    ExpectFields({
        LW_FIELD(r.supported, true), LW_FIELD(hw.supported, true), LW_FIELD(sw.supported, true),
        LW_FIELD(hw.HardwareVersion, 65538), LW_FIELD(hw.AlarmInPortNum, 16), LW_FIELD(hw.AlarmOutPortNum, 4),
        LW_FIELD(hw.RS232Num, 1), LW_FIELD(hw.RS485Num, 2), LW_FIELD(hw.NetworkPortNum, 2), LW_FIELD(hw.USBNum, 3),
        LW_FIELD(hw.FlashSize, 64), LW_FIELD(hw.RamSize, 1024), LW_FIELD(hw.USBVersion, -3), LW_FIELD(hw.SDNum, 1),
        LW_FIELD(hw.HardDiskNum, 8), LW_FIELD(hw.SATANum, 8), LW_FIELD(hw.eSATANum, 1), LW_FIELD(hw.miniSASNum, 2),
        LW_FIELD(hw.VideoInNum, 4), LW_FIELD(hw.AudioInNum, 4), LW_FIELD(hw.VideoOutNum, 2),
        LW_FIELD(hw.AudioOutNum, 1), LW_FIELD(hw.AudioTalkNum, 1), LW_FIELD(hw.SDSupport, true),
        LW_FIELD(hw.WiFiSupport, false), LW_FIELD(hw.POESupport, true), LW_FIELD(hw.IRSupport, false),
        LW_FIELD(hw.VideoOutSupport, true), LW_FIELD(hw.ResetSupport, false), LW_FIELD(hw.AnalogChannelNum, 4),
        LW_FIELD(hw.IPChannelNum, 32), LW_FIELD(hw.MultiNetworkCard, true), LW_FIELD(hw.NetworkCardNumber, 2),
        LW_FIELD(hw.BondingSupport, true), LW_FIELD(hw.VGANumber, 1), LW_FIELD(hw.HDMINumber, 2),
        LW_FIELD(hw.CVBSNumber, 1), LW_FIELD(hw.AuxoutNumber, 3), LW_FIELD(hw.RAIDType, 5),
        LW_FIELD(hw.RS485.supported, true), LW_FIELD(hw.RS485.localRs485No.max, 2),
        LW_FIELD(hw.RS485.expandRS485No.max, 4), LW_FIELD(hw.RS485.fullDuplexRS485No.supported, true),
        LW_FIELD(hw.RS485.semiDuplexRS485No.min, 1), LW_FIELD(hw.RS485.semiDuplexRS485No.max, 3),
        LW_FIELD(hw.RS485.rs485SlotNo.supported, false), LW_FIELD(hw.ZoneNum.supported, true),
        LW_FIELD(hw.ZoneNum.localZoneNo.max, 16), LW_FIELD(hw.ZoneNum.extendZoneNo.min, 17),
        LW_FIELD(hw.ZoneNum.extendZoneNo.max, 64), LW_FIELD(hw.sirenNo.supported, true), LW_FIELD(hw.sirenNo.max, 2),
        LW_FIELD(hw.electroLockNo.max, 3), LW_FIELD(hw.mobileGateNo.min, 1), LW_FIELD(hw.mobileGateNo.max, 4),
        LW_FIELD(hw.TriggerNum.localTriggerNo.max, 4), LW_FIELD(hw.TriggerNum.extendTriggerNo.min, 5),
        LW_FIELD(hw.TriggerNum.extendTriggerNo.max, 12), LW_FIELD(hw.Sensor.supported, true),
        LW_FIELD(hw.Sensor.totalSensorNum, 6), LW_FIELD(hw.Sensor.localSensorNo.max, 4),
        LW_FIELD(hw.Sensor.expandSensorNo.min, 5),
        LW_FIELD(sw.NewHdNo, true), LW_FIELD(sw.MaxNetworkHDNum, 16), LW_FIELD(sw.NasSupport, true),
        LW_FIELD(sw.NasNumber, 8), LW_FIELD(sw.ShowStringNumber, 8), LW_FIELD(sw.MotionDetectAlarmSupport, true),
        LW_FIELD(sw.VILostAlarmSupport, true), LW_FIELD(sw.HideAlarmSupport, false), LW_FIELD(sw.ShelterSupport, true),
        LW_FIELD(sw.RtspSupport, true), LW_FIELD(sw.RtpoverRtspSupport, true), LW_FIELD(sw.RtspoverHttpSupport, true),
        LW_FIELD(sw.NtpSupport, true), LW_FIELD(sw.EptzSupport, false), LW_FIELD(sw.PtzSupport, true),
        LW_FIELD(sw.DDNSSupport, true), LW_FIELD(sw.DDNSHostType.size(), 3), LW_FIELD(sw.DDNSHostType.at(2), 2),
        LW_FIELD(sw.SNMPSupport, true), LW_FIELD(sw.SNMPVersion.size(), 3), LW_FIELD(sw.UPNPSupport, true),
        LW_FIELD(sw.iSCSISupport, true), LW_FIELD(sw.iSCSINum, 4), LW_FIELD(sw.Ipv6Support, true),
        LW_FIELD(sw.VCASupport, true), LW_FIELD(sw.MultipleStreamSupport, true), LW_FIELD(sw.SubStreamSupport, true),
        LW_FIELD(sw.EmailSupport, true), LW_FIELD(sw.DiscoveryVersion.size(), 2), LW_FIELD(sw.ZeroChanNumber, 1),
        LW_FIELD(sw.BackupSupport, true), LW_FIELD(sw.FindFileByEventSupport, true),
        LW_FIELD(sw.SmartSearchSupport, true), LW_FIELD(sw.ATMSupport, false), LW_FIELD(sw.FileLockSupport, true),
        LW_FIELD(sw.BitrateLimitSupport, true), LW_FIELD(sw.MaxLoginNum, 128), LW_FIELD(sw.MaxPreviewNum, 64),
        LW_FIELD(sw.MaxPlayBackNum, 16), LW_FIELD(sw.MaxChanLinkNum, 256), LW_FIELD(sw.ShutDownSupport, true),
        LW_FIELD(sw.FrameFreezeSupport, true), LW_FIELD(sw.HDgroupConfig, true), LW_FIELD(sw.RS232Config, true),
        LW_FIELD(sw.PPPoEConfig, true), LW_FIELD(sw.RedundancyRecord, true), LW_FIELD(sw.VideoOutScaleConfig, true),
        LW_FIELD(sw.GuestUser, true), LW_FIELD(sw.UploadFTP, true), LW_FIELD(sw.NotSupportDiskQuota, true),
        LW_FIELD(sw.QuotaRatio, true), LW_FIELD(sw.LocalVout.supported, true),
        LW_FIELD(sw.LocalVout.mainVoutType.opt.size(), 3), LW_FIELD(sw.SingleStorageMaxCap, 16384),
        LW_FIELD(sw.IPCPlug, true), LW_FIELD(sw.DrawFrameRecord, true), LW_FIELD(sw.DelInvalidDisk, true),
        LW_FIELD(sw.MountOrUnmountDisk, true), LW_FIELD(sw.MaxDvcsSubDevNumNum, 64),
        LW_FIELD(sw.NotSupportInputOutputConfigFile, true), LW_FIELD(sw.NotSupportLogSearch, true),
        LW_FIELD(sw.NeedReboot.supported, true), LW_FIELD(sw.NeedReboot.ImportConfigurationFileReboot, true),
        LW_FIELD(sw.NeedReboot.EsataUseageChange, true), LW_FIELD(sw.NeedReboot.AlarmInTypeChange, true),
        LW_FIELD(sw.NeedReboot.AnalogChanEnableChange, true), LW_FIELD(sw.NeedReboot.RestoreConfig, true),
        LW_FIELD(sw.NeedReboot.RS232workModeChange, true), LW_FIELD(sw.NeedReboot.NetPortChange, true),
        LW_FIELD(sw.NeedReboot.RtspPortChange, true), LW_FIELD(sw.NeedReboot.DhcpEnableChange, true),
        LW_FIELD(sw.NeedReboot.HttpPortChange, true), LW_FIELD(sw.NeedReboot.PPPoEChange, true),
        LW_FIELD(sw.NeedReboot.NetMultiCastIPChange, true), LW_FIELD(sw.NeedReboot.HardDiskParamChange, true),
        LW_FIELD(sw.NeedReboot.RecordTimeChange, true), LW_FIELD(sw.NeedReboot.VideoEncodeTypeChange, true),
        LW_FIELD(sw.NeedReboot.AudioEncodeTypeChange, true), LW_FIELD(sw.NeedReboot.StandardTypeChange, true),
        LW_FIELD(sw.NeedReboot.DehazeEnableChange, true), LW_FIELD(sw.NeedReboot.LineCodingEnableChange, true),
        LW_FIELD(sw.NeedReboot.LocalOutputEnableChange, true), LW_FIELD(sw.NeedReboot.LocalMainVoutTypeChange, false),
    });
    // The option list is compared whole, which also pins the order in which the options are kept:
    // VGA, HDMI, CVBS.
    EXPECT_EQ(sw.LocalVout.mainVoutType.opt, (std::vector<std::string>{"VGA", "HDMI", "CVBS"}));
    // Only the size and the last element of the integer list were checked above; this adds its
    // first two values and their order.
    EXPECT_EQ(sw.DDNSHostType, (std::vector<int>{0, 1, 2}));
}

// Pins the lookup rule. Elements are searched in the reader's fixed order, and each search starts
// after the previous match, so a document in a different order hides elements.
TEST(BasicCapability, PartsAreReadInTableOrderOnly)
{
    // The software part before the hardware part: the hardware part is found
    // after it, and the software part is then looked up after the hardware part.
    const BasicCapability swapped(Basic("<SoftwareCapability><NasSupport>1</NasSupport></SoftwareCapability>"
                                        "<HardwareCapability><USBNum>2</USBNum></HardwareCapability>"));
    // The hardware part was found, and that alone is enough to set the top-level flag.
    EXPECT_TRUE(swapped.supported);
    EXPECT_EQ(swapped.HardwareCapability.USBNum, 2u);
    // The software part sits before the hardware part. The search that starts after the hardware
    // part never reaches it, so the whole part stays at its defaults.
    EXPECT_FALSE(swapped.SoftwareCapability.supported);
    EXPECT_FALSE(swapped.SoftwareCapability.NasSupport);

    // Inside a part: RS232Num before AlarmInPortNum is not seen; after it, it is.
    const BasicCapability early(
        Basic("<HardwareCapability><RS232Num>3</RS232Num><AlarmInPortNum>4</AlarmInPortNum></HardwareCapability>"));
    EXPECT_EQ(early.HardwareCapability.AlarmInPortNum, 4u);
    // RS232Num is searched for after AlarmInPortNum. When it appears earlier in the document it
    // keeps its default 0, while AlarmInPortNum still reads 4.
    EXPECT_EQ(early.HardwareCapability.RS232Num, 0u);
    const BasicCapability late(
        Basic("<HardwareCapability><AlarmInPortNum>4</AlarmInPortNum><RS232Num>3</RS232Num></HardwareCapability>"));
    // With the document in the reader's order, both values are read.
    EXPECT_EQ(late.HardwareCapability.RS232Num, 3u);
}

// Pins how a flag's text becomes a bool, and that the element's presence alone marks its part and
// the record, whatever the text says.
TEST(BasicCapability, FlagsOfOneAndTheirSupportedRule)
{
    struct Row {
        const char* text;
        bool value;
    };
    // Here " 1" reads as true, so a leading space is accepted. "true" and "yes" read as false, so
    // only the numeric form counts. "2" reads as false, so not every non-zero value is true. Empty
    // text reads as false.
    for (const Row& row : {Row{"1", true}, Row{" 1", true}, Row{"true", false}, Row{"yes", false}, Row{"2", false},
                           Row{"", false}}) {
        // The row's text tags each failure; for the empty row the tag is empty.
        SCOPED_TRACE(row.text);
        const BasicCapability r(Basic(std::string("<HardwareCapability><SDSupport>") + row.text +
                                      "</SDSupport></HardwareCapability>"));
        EXPECT_EQ(r.HardwareCapability.SDSupport, row.value);
        EXPECT_TRUE(r.HardwareCapability.supported) << "a found flag marks its part";
        EXPECT_TRUE(r.supported);
    }
}

// Unlike flags, ranges, lists and groups mark their part only when they hold a value. A range
// needs both bounds, an option group needs options, and an integer list needs at least one number.
TEST(BasicCapability, RangesListsAndGroupsMarkOnlyWhenTheyHoldValues)
{
    struct Row {
        const char* what;
        const char* body;
        bool hardware; // HardwareCapabilityOfBC supported
        bool software; // SoftwareCapabilityOfBC supported
    };
    // An empty min attribute fails just like a missing one. A list holding only a comma yields no
    // numbers. A reboot flag set to 1 marks NeedReboot and, through it, the software part.
    const Row rows[] = {
        {"siren range with both bounds", "<HardwareCapability><sirenNo min=\"1\" max=\"2\"/></HardwareCapability>", true,
         false},
        {"siren range with max only", "<HardwareCapability><sirenNo max=\"2\"/></HardwareCapability>", false, false},
        {"siren range with an empty min", "<HardwareCapability><sirenNo min=\"\" max=\"2\"/></HardwareCapability>",
         false, false},
        {"empty group", "<HardwareCapability><ZoneNum/></HardwareCapability>", false, false},
        {"local vout without options",
         "<SoftwareCapability><LocalVout><mainVoutType/></LocalVout></SoftwareCapability>", false, false},
        {"local vout without children", "<SoftwareCapability><LocalVout/></SoftwareCapability>", false, false},
        {"empty int list", "<SoftwareCapability><SNMPVersion>,</SNMPVersion></SoftwareCapability>", false, false},
        {"int list", "<SoftwareCapability><SNMPVersion>2</SNMPVersion></SoftwareCapability>", false, true},
        {"reboot flag", "<SoftwareCapability><NeedReboot><LocalMainVoutTypeChange>1</LocalMainVoutTypeChange>"
                        "</NeedReboot></SoftwareCapability>",
         false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const BasicCapability r(Basic(row.body));
        EXPECT_EQ(r.HardwareCapability.supported, row.hardware);
        EXPECT_EQ(r.SoftwareCapability.supported, row.software);
        // The top-level flag is the OR of the two parts in every row. For example, the siren row
        // with both bounds gives true from the hardware side alone.
        EXPECT_EQ(r.supported, row.hardware || row.software);
    }

    // A range missing a bound is not discarded: the bound that was read stays in its field, while
    // the range's supported flag stays false.
    const BasicCapability maxOnly(Basic("<HardwareCapability><sirenNo max=\"2\"/></HardwareCapability>"));
    EXPECT_EQ(maxOnly.HardwareCapability.sirenNo.max, 2u) << "a bound read alone stays in its field";
    EXPECT_FALSE(maxOnly.HardwareCapability.sirenNo.supported);

    // A flag nested in a group marks the group too, and through it the software part, as the
    // reboot row above already expects.
    const BasicCapability reboot(Basic("<SoftwareCapability><NeedReboot><LocalMainVoutTypeChange>1"
                                       "</LocalMainVoutTypeChange></NeedReboot></SoftwareCapability>"));
    EXPECT_TRUE(reboot.SoftwareCapability.NeedReboot.LocalMainVoutTypeChange);
    EXPECT_TRUE(reboot.SoftwareCapability.NeedReboot.supported);
}

// Documents that cannot be read leave the record as it was, with at most one log message whose
// prefix names the failure. Empty text is rejected without any message.
TEST(BasicCapability, FaultyDocumentsAreLoggedAndLeaveTheRecord)
{
    struct Row {
        const char* what;
        std::string text;
        const char* message; // empty: nothing logged
    };
    // Each row holds the text to parse and the expected message prefix; an empty prefix means the
    // log must stay empty.
    const Row rows[] = {
        {"empty text", "", ""},
        {"not XML", "this is no document", "Cann't parse the XML, The error is at line[1], the error message is ["},
        {"another root", "<RecordAbility><Label>true</Label></RecordAbility>",
         "The root element is mismatched with the XML."},
        // A name starting with a digit is no XML name: such a document cannot be read at all.
        {"element 485SlotNo", Basic("<HardwareCapability><RS485><485SlotNo min=\"1\" max=\"2\"/></RS485>"
                                    "</HardwareCapability>"),
         "Cann't parse the XML"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // The capture is created fresh in each iteration, so messages from earlier rows do not
        // count toward this row's single message.
        lwtest::CRootLogCapture log;
        // Default-constructed, so supported starts false, and the check below shows that the
        // failed Parse did not set it.
        BasicCapability r;
        r.HardwareCapability.USBNum = 9; // Parse does not reset the record
        r.Parse(row.text);
        EXPECT_EQ(r.HardwareCapability.USBNum, 9u);
        // supported stays false: a failed parse marks nothing, and empty text marks nothing
        // either.
        EXPECT_FALSE(r.supported);
        if (*row.message) {
            // ASSERT ends the row before Messages()[0] is indexed when the count is wrong.
            ASSERT_EQ(log.Messages().size(), 1u);
            // rfind with start position 0 can only match at the very start, so this is a prefix
            // test. The parser's text after the prefix carries varying details, such as the line
            // and message in brackets.
            EXPECT_EQ(log.Messages()[0].rfind(row.message, 0), 0u) << log.Messages()[0];
        } else {
            EXPECT_TRUE(log.Messages().empty());
        }
    }
}

} // namespace
