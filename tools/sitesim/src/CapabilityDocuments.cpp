/*
 * Builds device capability XML documents (basic, record and fish-eye) from a seed, so each
 * simulated device gets its own but repeatable capabilities. Each builder takes the seed's
 * absolute value s and derives every count, flag and option list from s modulo small numbers. A
 * few string helpers write plain elements, 0/1 flags, true/false flags, min/max ranges and opt
 * lists. The same seed always gives the same document, and seed and -seed give the same one.
 */
#include "sitesim/CapabilityDocuments.h"

#include <string>
#include <vector>

namespace sitesim {
namespace {

// An element with text; a flag as 0 or 1; a range by attributes.
std::string E(const char* name, const std::string& text)
{
    // Text goes in verbatim with no escaping, so it must already be valid XML content.
    // E("RS232Num", "1") gives <RS232Num>1</RS232Num>.
    return std::string("<") + name + ">" + text + "</" + name + ">";
}

std::string E(const char* name, int value)
{
    return E(name, std::to_string(value));
}

std::string Flag(const char* name, bool on)
{
    return E(name, on ? 1 : 0);
}

std::string TrueFalse(const char* name, bool on)
{
    return E(name, on ? "true" : "false");
}

// Self-closing: Range("sirenNo", 1, 2) gives <sirenNo min="1" max="2"/>.
std::string Range(const char* name, int min, int max)
{
    return std::string("<") + name + " min=\"" + std::to_string(min) + "\" max=\"" + std::to_string(max) + "\"/>";
}

std::string Opt(const char* name, const std::string& options, const std::string& text = "")
{
    // The options form the opt attribute; the text, empty by default, is the element's content.
    return std::string("<") + name + " opt=\"" + options + "\">" + text + "</" + name + ">";
}

// Picks from a list by seed.
template <typename T>
const T& Pick(const std::vector<T>& list, int seed)
{
    // The list must not be empty. Consecutive seeds walk through it and wrap; seed 5 on four
    // entries picks index 1, as does seed -5.
    return list[static_cast<std::size_t>(seed < 0 ? -seed : seed) % list.size()];
}

} // namespace

std::string MakeBasicCapabilityDocument(int seed, int analogChannels, int ipChannels)
{
    // Example with s = 5: HardwareVersion 0x10000 + 5 is written as 65541, FlashSize is 32 << 2 =
    // 128 and RamSize is 512 << 2 = 2048. miniSASNum and RAIDType are 0, since 5 % 3 is not 0.
    const int s = seed < 0 ? -seed : seed;
    std::string hw;
    hw += E("HardwareVersion", 0x10000 + s % 7);
    hw += E("AlarmInPortNum", 4 + s % 5);
    hw += E("AlarmOutPortNum", 2 + s % 3);
    hw += E("RS232Num", 1);
    hw += E("RS485Num", 1 + s % 2);
    hw += E("NetworkPortNum", 1 + s % 2);
    hw += E("USBNum", 2 + s % 2);
    hw += E("FlashSize", 32 << (s % 3));
    hw += E("RamSize", 512 << (s % 3));
    hw += E("USBVersion", 2 + s % 2);
    hw += E("SDNum", s % 2);
    hw += E("HardDiskNum", 1 + s % 8);
    hw += E("SATANum", 2 + s % 6);
    hw += E("eSATANum", s % 2);
    hw += E("miniSASNum", s % 3 == 0 ? 1 : 0);
    // The channel counts come from the caller, not the seed; an audio input exists only with
    // analog channels.
    hw += E("VideoInNum", analogChannels);
    hw += E("AudioInNum", analogChannels > 0 ? 1 : 0);
    hw += E("VideoOutNum", 1 + s % 2);
    hw += E("AudioOutNum", 1);
    hw += E("AudioTalkNum", 1);
    hw += Flag("SDSupport", s % 2 == 1);
    hw += Flag("WiFiSupport", s % 4 == 0);
    hw += Flag("POESupport", s % 3 != 0);
    hw += Flag("IRSupport", s % 2 == 0);
    hw += Flag("VideoOutSupport", true);
    hw += Flag("ResetSupport", s % 5 != 0);
    hw += E("AnalogChannelNum", analogChannels);
    hw += E("IPChannelNum", ipChannels);
    hw += Flag("MultiNetworkCard", s % 2 == 0);
    hw += E("NetworkCardNumber", 1 + s % 2);
    hw += Flag("BondingSupport", s % 3 == 1);
    hw += E("VGANumber", 1);
    hw += E("HDMINumber", 1 + s % 2);
    hw += E("CVBSNumber", s % 2);
    hw += E("AuxoutNumber", s % 3);
    hw += E("RAIDType", s % 3 == 0 ? 1 : 0);
    hw += "<RS485>" + Range("localRs485No", 1, 1 + s % 2) + Range("expandRS485No", 0, s % 4) +
          Range("fullDuplexRS485No", 0, 1) + Range("semiDuplexRS485No", 0, 1 + s % 3) +
          "</RS485>"; // no 485SlotNo: a name starting with a digit is no XML name
    // extendZoneNo's max is 0, 16 or 32 as s % 3 runs through 0, 1 and 2.
    hw += "<ZoneNum>" + Range("localZoneNo", 1, 8 + s % 8) + Range("extendZoneNo", 0, 16 * (s % 3)) + "</ZoneNum>";
    hw += Range("sirenNo", 1, 1 + s % 4);
    hw += Range("electroLockNo", 0, s % 3);
    hw += Range("mobileGateNo", 0, 1 + s % 2);
    hw += "<TriggerNum>" + Range("localTriggerNo", 1, 4 + s % 4) + Range("extendTriggerNo", 0, 8 * (s % 2)) +
          "</TriggerNum>";
    hw += "<Sensor>" + E("totalSensorNum", 2 + s % 6) + Range("localSensorNo", 1, 2 + s % 3) +
          Range("expandSensorNo", 0, s % 4) + "</Sensor>";

    static const std::vector<std::string> kVout = {"VGA,HDMI", "CVBS,VGA,HDMI", "HDMI", "VGA,HDMI,AUX"};
    std::string sw;
    sw += Flag("NewHdNo", s % 2 == 0);
    sw += E("MaxNetworkHDNum", 8 + s % 9);
    sw += Flag("NasSupport", true);
    sw += E("NasNumber", 8);
    sw += E("ShowStringNumber", 4 + s % 5);
    sw += Flag("MotionDetectAlarmSupport", true);
    sw += Flag("VILostAlarmSupport", true);
    sw += Flag("HideAlarmSupport", s % 3 != 2);
    sw += Flag("ShelterSupport", true);
    sw += Flag("RtspSupport", true);
    sw += Flag("RtpoverRtspSupport", true);
    sw += Flag("RtspoverHttpSupport", s % 2 == 0);
    sw += Flag("NtpSupport", true);
    sw += Flag("EptzSupport", s % 4 == 1);
    sw += Flag("PtzSupport", s % 2 == 1);
    sw += Flag("DDNSSupport", true);
    sw += E("DDNSHostType", s % 2 == 0 ? "0,1,2" : "0,3");
    sw += Flag("SNMPSupport", true);
    sw += E("SNMPVersion", s % 2 == 0 ? "1,2,3" : "2,3");
    sw += Flag("UPNPSupport", s % 3 == 0);
    sw += Flag("iSCSISupport", s % 2 == 0);
    sw += E("iSCSINum", s % 2 == 0 ? 8 : 0);
    sw += Flag("Ipv6Support", true);
    sw += Flag("VCASupport", s % 3 == 1);
    sw += Flag("MultipleStreamSupport", true);
    sw += Flag("SubStreamSupport", true);
    sw += Flag("EmailSupport", true);
    sw += E("DiscoveryVersion", "1,2");
    sw += E("ZeroChanNumber", s % 2);
    sw += Flag("BackupSupport", true);
    sw += Flag("FindFileByEventSupport", s % 2 == 0);
    sw += Flag("SmartSearchSupport", s % 2 == 1);
    sw += Flag("ATMSupport", false);
    sw += Flag("FileLockSupport", true);
    sw += Flag("BitrateLimitSupport", s % 3 != 0);
    sw += E("MaxLoginNum", 32 + 16 * (s % 3));
    sw += E("MaxPreviewNum", 64 + 32 * (s % 2));
    sw += E("MaxPlayBackNum", 8 + 8 * (s % 3));
    sw += E("MaxChanLinkNum", 128);
    sw += Flag("ShutDownSupport", true);
    sw += Flag("FrameFreezeSupport", s % 2 == 0);
    sw += Flag("HDgroupConfig", true);
    sw += Flag("RS232Config", true);
    sw += Flag("PPPoEConfig", s % 2 == 1);
    sw += Flag("RedundancyRecord", s % 4 == 0);
    sw += Flag("VideoOutScaleConfig", true);
    sw += Flag("GuestUser", s % 3 == 2);
    sw += Flag("UploadFTP", true);
    // NotSupportDiskQuota and QuotaRatio are always opposite.
    sw += Flag("NotSupportDiskQuota", s % 5 == 0);
    sw += Flag("QuotaRatio", s % 5 != 0);
    // s = 5 picks "CVBS,VGA,HDMI".
    sw += "<LocalVout>" + Opt("mainVoutType", Pick(kVout, s)) + "</LocalVout>";
    sw += E("SingleStorageMaxCap", 8192 << (s % 3));
    sw += Flag("IPCPlug", s % 2 == 0);
    sw += Flag("DrawFrameRecord", s % 3 == 0);
    sw += Flag("DelInvalidDisk", true);
    sw += Flag("MountOrUnmountDisk", s % 2 == 1);
    sw += E("MaxDvcsSubDevNumNum", 16 * (1 + s % 4));
    sw += Flag("NotSupportInputOutputConfigFile", s % 7 == 0);
    sw += Flag("NotSupportLogSearch", false);
    static const char* const kReboot[] = {
        "ImportConfigurationFileReboot", "EsataUseageChange",     "AlarmInTypeChange",     "AnalogChanEnableChange",
        "RestoreConfig",                 "RS232workModeChange",   "NetPortChange",         "RtspPortChange",
        "DhcpEnableChange",              "HttpPortChange",        "PPPoEChange",           "NetMultiCastIPChange",
        "HardDiskParamChange",           "RecordTimeChange",      "VideoEncodeTypeChange", "AudioEncodeTypeChange",
        "StandardTypeChange",            "DehazeEnableChange",    "LineCodingEnableChange", "LocalOutputEnableChange",
        "LocalMainVoutTypeChange"};
    sw += "<NeedReboot>";
    // Entry i is on when (s + i) % 3 == 0, so every third entry is on, shifted by the seed; for s
    // = 5, entries 1, 4, 7 and so on.
    int bit = 0;
    for (const char* name : kReboot)
        sw += Flag(name, ((s + bit++) % 3) == 0);
    sw += "</NeedReboot>";

    // Hardware and software parts go into their sections in that order, with newlines only between
    // sections.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<BasicCapability version=\"2.0\">\n"
           "<HardwareCapability>" + hw + "</HardwareCapability>\n"
           "<SoftwareCapability>" + sw + "</SoftwareCapability>\n</BasicCapability>\n";
}

std::string MakeRecordAbilityDocument(int seed)
{
    const int s = seed < 0 ? -seed : seed;
    static const std::vector<std::string> kResolutions = {"1920*1080", "HD720p", "4CIF", "CIF", "VGA", "QCIF",
                                                          "2560*1920", "UXGA"};
    static const std::vector<std::string> kHandle = {"monitor,audio,center,alarmout,picture",
                                                     "monitor,center,uploadftp", "audio,center,wirelesslight,picture"};
    static const std::vector<std::string> kCross = {"bothway,leftToRight,rightToLeft", "leftToRight,rightToLeft",
                                                    "bothway"};

    std::string convert;
    // Encode type 3 is offered only for even seeds.
    convert += "<VideoEncodeType><Range>1,2" + std::string(s % 2 == 0 ? ",3" : "") + "</Range><Default>1</Default></VideoEncodeType>";
    convert += "<VideoEncodeEfficiency><Range>0,1</Range><Default>" + std::to_string(s % 2) +
               "</Default></VideoEncodeEfficiency>";
    convert += Flag("VideoCabac", s % 2 == 1);
    convert += "<VideoResolutionList>";
    // 2 to 4 entries. Entry i uses resolution s + i of the list, so neighbouring seeds share most
    // entries.
    const int entries = 2 + s % 3;
    for (int i = 0; i < entries; ++i) {
        const std::string& resolution = Pick(kResolutions, s + i);
        // Example s = 5, i = 0: Max is 2048 + 512 * 1 = 2560 and the first Default is 512.
        convert += "<VideoResolutionEntry>" + E("Index", i + 1) + E("Name", resolution) + E("Resolution", resolution) +
                   E("VideoFrameRate", "1,2,4,6,8,10,12,15,16,20,25") + E("VideoFrameRateN", "1,2,4,6,8,10,12,15,16,20,30") +
                   "<VideoBitrate>" + E("Min", 32) + E("Max", 2048 * (i + 1) + 512 * (s % 4)) +
                   E("Default", 512 * (i + 1)) + "<Range>256,512,1024,2048</Range>" + E("Default", 1024) +
                   "</VideoBitrate></VideoResolutionEntry>";
    }
    convert += "</VideoResolutionList>";
    convert += "<IntervalBPFrame><Range>0,1,2</Range><Default>" + std::to_string(s % 3) + "</Default></IntervalBPFrame>";
    convert += E("EFrame", s % 2);

    std::string plane = E("alertlineNum", 4);
    // 1 to 4 lines, never more than the alertlineNum of 4 written before them; each line's
    // direction is picked with s + id.
    for (int id = 1; id <= 1 + s % 4; ++id)
        plane += "<AlertLine>" + E("id", id) + Opt("crossDirection", Pick(kCross, s + id)) +
                 Range("sensitivityLevel", 1, 100) + "</AlertLine>";
    plane += Opt("alarmHandleType", Pick(kHandle, s));

    std::string field = E("intrusiongionNum", 4);
    // The region count uses s + 1, so it can differ from the alert line count for the same seed,
    // and it stays within 1 to 4.
    for (int id = 1; id <= 1 + (s + 1) % 4; ++id)
        field += "<Intrusiongion>" + E("id", id) + Range("regionNum", 3, 10) + Range("duration", 0, 100) +
                 Range("sensitivityLevel", 1, 100) + Range("rate", 0, 100) + "</Intrusiongion>";
    // Seed s + 1 gives the field its own handle types, apart from the plane's.
    field += Opt("alarmHandleType", Pick(kHandle, s + 1));

    std::string playback;
    playback += Range("controlSpeed", 1, 8 + 8 * (s % 2));
    playback += TrueFalse("playBackReverseByName", s % 2 == 0);
    playback += TrueFalse("playBackReverseByTime", true);
    playback += TrueFalse("playbackBackupRecordAbility", s % 3 != 0);
    playback += TrueFalse("supportInvalidChannelPlaybackByName", s % 2 == 1);
    playback += TrueFalse("supportInvalidChannelPlaybackByTime", s % 4 == 0);
    if (s % 4 != 3) // some devices cannot transcode
        playback += "<PlayConvert>" + convert + "</PlayConvert>";
    playback += "<TraversingVirtualPlane>" + plane + "</TraversingVirtualPlane>";
    // Field detection is left out when s % 3 == 2, as with s = 5.
    if (s % 3 != 2)
        playback += "<FieldDetection>" + field + "</FieldDetection>";

    std::string doc = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<RecordAbility version=\"2.0\">\n";
    doc += TrueFalse("Label", s % 2 == 0);
    doc += TrueFalse("CmdTriggerRecord", true);
    doc += TrueFalse("PackRecord", s % 3 == 0);
    doc += E("RecordScheduleNum", 8 * (1 + s % 2));
    doc += TrueFalse("MonthlyDistribution", true);
    doc += TrueFalse("monthlyDistributionAndRecodeType", s % 2 == 1);
    doc += TrueFalse("DailyDistribution", true);
    doc += "\n<PlayBack>" + playback + "</PlayBack>\n</RecordAbility>\n";
    return doc;
}

std::string MakeFishEyeAbilityDocument(int seed, int channel)
{
    const int s = seed < 0 ? -seed : seed;
    static const std::vector<std::string> kCorrect = {"chip,client", "chip", "client"};
    static const std::vector<std::string> kMount = {"ceiling,wall,desktop", "ceiling,wall", "ceiling"};
    static const std::vector<std::string> kMode = {"0,1,2,3", "0,1,2", "1,4,5"};
    static const std::vector<std::string> kMountMode = {"ceiling", "wall", "desktop"};
    std::string doc = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<FishEyeAbility version=\"2.0\">\n";
    // The channel is written as given.
    doc += E("channelNO", channel);
    // correctMode and mountType both pick index s % 3 from three-entry lists, so they always come
    // in matching pairs.
    doc += Opt("correctMode", Pick(kCorrect, s));
    doc += Opt("mountType", Pick(kMount, s));
    doc += "<ChipCorrect><DisplayMode>";
    // 1 to 3 display modes. Each entry uses seed s + id for both its mount mode and its mode list.
    for (int id = 1; id <= 1 + s % 3; ++id)
        doc += "<DisplayModeEntry>" + E("id", id) + E("mountMode", Pick(kMountMode, s + id)) +
               Opt("mode", Pick(kMode, s + id)) + "</DisplayModeEntry>";
    doc += "</DisplayMode></ChipCorrect>\n";
    doc += "<MotionDetectTrack>" + Opt("trackMode", s % 2 == 0 ? "auto,manual" : "auto") + "</MotionDetectTrack>\n";
    doc += "</FishEyeAbility>\n";
    return doc;
}

} // namespace sitesim
