/*
 * Turns a device's basic capability document into a BasicCapability record, and fetches that
 * document from a device. Parse gives the root's first child to a lambda that reads the
 * HardwareCapability and SoftwareCapability groups. Each Read* helper builds a CRowReader over a
 * group's child nodes and the group's own supported flag, looks up elements by name, and returns
 * that flag; Group gets this flag back from the callback. The nested groups (RS485, ZoneNum,
 * TriggerNum, Sensor, LocalVout, NeedReboot) are read one level deeper in the same way.
 * GetBasicCapability only fills in a FetchPlan and leaves the request, the reply and the parse to
 * FetchAbility.
 */
#include "CapabilitySet/BasicCapability.h"

#include "CapabilitySet/private/CapabilityFetch.h"
#include "CapabilitySet/private/RowReader.h"

namespace CapabilitySet {
namespace {

using detail::CRowReader;

// Reads five ranges, each from its element's min/max attributes or child elements. The reader is
// bound to v.supported, so the return value is the flag the reader set while reading. A group with
// none of these elements returns false, and every range keeps its defaults.
bool ReadRS485(XmlNode* first, RS485OfBC& v)
{
    CRowReader r(first, v.supported);
    r.AttributeRange("localRs485No", v.localRs485No);
    r.AttributeRange("expandRS485No", v.expandRS485No);
    r.AttributeRange("fullDuplexRS485No", v.fullDuplexRS485No);
    r.AttributeRange("semiDuplexRS485No", v.semiDuplexRS485No);
    r.AttributeRange("485SlotNo", v.rs485SlotNo);
    return v.supported;
}

// The same pattern for the local and extended zone ranges; finding either one makes the group
// supported.
bool ReadZoneNum(XmlNode* first, ZoneNumOfBC& v)
{
    CRowReader r(first, v.supported);
    r.AttributeRange("localZoneNo", v.localZoneNo);
    r.AttributeRange("extendZoneNo", v.extendZoneNo);
    return v.supported;
}

// The same pattern for the local and extended trigger ranges.
bool ReadTriggerNum(XmlNode* first, TriggerNumOfBC& v)
{
    CRowReader r(first, v.supported);
    r.AttributeRange("localTriggerNo", v.localTriggerNo);
    r.AttributeRange("extendTriggerNo", v.extendTriggerNo);
    return v.supported;
}

// A plain count plus two ranges. Finding any one of the three is enough for the group to return
// true.
bool ReadSensor(XmlNode* first, SensorOfBC& v)
{
    CRowReader r(first, v.supported);
    r.UInt("totalSensorNum", v.totalSensorNum);
    r.AttributeRange("localSensorNo", v.localSensorNo);
    r.AttributeRange("expandSensorNo", v.expandSensorNo);
    return v.supported;
}

// Lookups go in the order of the fields in HardwareCapabilityOfBC. Counts are read with UInt, and
// the two signed fields (USBVersion, RAIDType) with Int. Yes/no items use Flag1 and ranges use
// AttributeRange, and nested groups go to their own readers through Group. A missing element
// leaves its field at zero or false, so a zero cannot tell "absent" from "reported as 0".
bool ReadHardware(XmlNode* first, HardwareCapabilityOfBC& v)
{
    CRowReader r(first, v.supported);
    r.UInt("HardwareVersion", v.HardwareVersion);
    r.UInt("AlarmInPortNum", v.AlarmInPortNum);
    r.UInt("AlarmOutPortNum", v.AlarmOutPortNum);
    r.UInt("RS232Num", v.RS232Num);
    r.UInt("RS485Num", v.RS485Num);
    r.UInt("NetworkPortNum", v.NetworkPortNum);
    r.UInt("USBNum", v.USBNum);
    r.UInt("FlashSize", v.FlashSize);
    r.UInt("RamSize", v.RamSize);
    r.Int("USBVersion", v.USBVersion);
    r.UInt("SDNum", v.SDNum);
    r.UInt("HardDiskNum", v.HardDiskNum);
    r.UInt("SATANum", v.SATANum);
    r.UInt("eSATANum", v.eSATANum);
    r.UInt("miniSASNum", v.miniSASNum);
    r.UInt("VideoInNum", v.VideoInNum);
    r.UInt("AudioInNum", v.AudioInNum);
    r.UInt("VideoOutNum", v.VideoOutNum);
    r.UInt("AudioOutNum", v.AudioOutNum);
    r.UInt("AudioTalkNum", v.AudioTalkNum);
    r.Flag1("SDSupport", v.SDSupport);
    r.Flag1("WiFiSupport", v.WiFiSupport);
    r.Flag1("POESupport", v.POESupport);
    r.Flag1("IRSupport", v.IRSupport);
    r.Flag1("VideoOutSupport", v.VideoOutSupport);
    r.Flag1("ResetSupport", v.ResetSupport);
    r.UInt("AnalogChannelNum", v.AnalogChannelNum);
    r.UInt("IPChannelNum", v.IPChannelNum);
    r.Flag1("MultiNetworkCard", v.MultiNetworkCard);
    r.UInt("NetworkCardNumber", v.NetworkCardNumber);
    r.Flag1("BondingSupport", v.BondingSupport);
    r.UInt("VGANumber", v.VGANumber);
    r.UInt("HDMINumber", v.HDMINumber);
    r.UInt("CVBSNumber", v.CVBSNumber);
    r.UInt("AuxoutNumber", v.AuxoutNumber);
    r.Int("RAIDType", v.RAIDType);
    // The lambda returns v.RS485.supported, so Group learns whether the RS485 group held anything
    // readable. The same holds for the other Group calls here.
    r.Group("RS485", [&](XmlNode* child) { return ReadRS485(child, v.RS485); });
    r.Group("ZoneNum", [&](XmlNode* child) { return ReadZoneNum(child, v.ZoneNum); });
    r.AttributeRange("sirenNo", v.sirenNo);
    r.AttributeRange("electroLockNo", v.electroLockNo);
    r.AttributeRange("mobileGateNo", v.mobileGateNo);
    r.Group("TriggerNum", [&](XmlNode* child) { return ReadTriggerNum(child, v.TriggerNum); });
    r.Group("Sensor", [&](XmlNode* child) { return ReadSensor(child, v.Sensor); });
    return v.supported;
}

// LocalVout holds only the options of mainVoutType; the group is supported exactly when those
// options were read.
bool ReadLocalVout(XmlNode* first, LocalVoutOfBC& v)
{
    CRowReader r(first, v.supported);
    r.OptStrings("mainVoutType", v.mainVoutType);
    return v.supported;
}

// One Flag1 per setting change. A missing element leaves its flag false, so false also covers "not
// reported".
bool ReadNeedReboot(XmlNode* first, NeedRebootOfBC& v)
{
    CRowReader r(first, v.supported);
    r.Flag1("ImportConfigurationFileReboot", v.ImportConfigurationFileReboot);
    r.Flag1("EsataUseageChange", v.EsataUseageChange);
    r.Flag1("AlarmInTypeChange", v.AlarmInTypeChange);
    r.Flag1("AnalogChanEnableChange", v.AnalogChanEnableChange);
    r.Flag1("RestoreConfig", v.RestoreConfig);
    r.Flag1("RS232workModeChange", v.RS232workModeChange);
    r.Flag1("NetPortChange", v.NetPortChange);
    r.Flag1("RtspPortChange", v.RtspPortChange);
    r.Flag1("DhcpEnableChange", v.DhcpEnableChange);
    r.Flag1("HttpPortChange", v.HttpPortChange);
    r.Flag1("PPPoEChange", v.PPPoEChange);
    r.Flag1("NetMultiCastIPChange", v.NetMultiCastIPChange);
    r.Flag1("HardDiskParamChange", v.HardDiskParamChange);
    r.Flag1("RecordTimeChange", v.RecordTimeChange);
    r.Flag1("VideoEncodeTypeChange", v.VideoEncodeTypeChange);
    r.Flag1("AudioEncodeTypeChange", v.AudioEncodeTypeChange);
    r.Flag1("StandardTypeChange", v.StandardTypeChange);
    r.Flag1("DehazeEnableChange", v.DehazeEnableChange);
    r.Flag1("LineCodingEnableChange", v.LineCodingEnableChange);
    r.Flag1("LocalOutputEnableChange", v.LocalOutputEnableChange);
    r.Flag1("LocalMainVoutTypeChange", v.LocalMainVoutTypeChange);
    return v.supported;
}

// Read in the order of the fields in SoftwareCapabilityOfBC. Lists go through IntList, and
// LocalVout and NeedReboot are nested groups placed between the flags. As in the hardware group,
// fields whose elements are absent keep their zero, false or empty defaults.
bool ReadSoftware(XmlNode* first, SoftwareCapabilityOfBC& v)
{
    CRowReader r(first, v.supported);
    r.Flag1("NewHdNo", v.NewHdNo);
    r.UInt("MaxNetworkHDNum", v.MaxNetworkHDNum);
    r.Flag1("NasSupport", v.NasSupport);
    r.UInt("NasNumber", v.NasNumber);
    r.UInt("ShowStringNumber", v.ShowStringNumber);
    r.Flag1("MotionDetectAlarmSupport", v.MotionDetectAlarmSupport);
    r.Flag1("VILostAlarmSupport", v.VILostAlarmSupport);
    r.Flag1("HideAlarmSupport", v.HideAlarmSupport);
    r.Flag1("ShelterSupport", v.ShelterSupport);
    r.Flag1("RtspSupport", v.RtspSupport);
    r.Flag1("RtpoverRtspSupport", v.RtpoverRtspSupport);
    r.Flag1("RtspoverHttpSupport", v.RtspoverHttpSupport);
    r.Flag1("NtpSupport", v.NtpSupport);
    r.Flag1("EptzSupport", v.EptzSupport);
    r.Flag1("PtzSupport", v.PtzSupport);
    r.Flag1("DDNSSupport", v.DDNSSupport);
    // IntList fills the vector from the element's text; DDNSHostType, SNMPVersion and
    // DiscoveryVersion stay empty when their elements are absent.
    r.IntList("DDNSHostType", v.DDNSHostType);
    r.Flag1("SNMPSupport", v.SNMPSupport);
    r.IntList("SNMPVersion", v.SNMPVersion);
    r.Flag1("UPNPSupport", v.UPNPSupport);
    r.Flag1("iSCSISupport", v.iSCSISupport);
    r.UInt("iSCSINum", v.iSCSINum);
    r.Flag1("Ipv6Support", v.Ipv6Support);
    r.Flag1("VCASupport", v.VCASupport);
    r.Flag1("MultipleStreamSupport", v.MultipleStreamSupport);
    r.Flag1("SubStreamSupport", v.SubStreamSupport);
    r.Flag1("EmailSupport", v.EmailSupport);
    r.IntList("DiscoveryVersion", v.DiscoveryVersion);
    r.UInt("ZeroChanNumber", v.ZeroChanNumber);
    r.Flag1("BackupSupport", v.BackupSupport);
    r.Flag1("FindFileByEventSupport", v.FindFileByEventSupport);
    r.Flag1("SmartSearchSupport", v.SmartSearchSupport);
    r.Flag1("ATMSupport", v.ATMSupport);
    r.Flag1("FileLockSupport", v.FileLockSupport);
    r.Flag1("BitrateLimitSupport", v.BitrateLimitSupport);
    r.UInt("MaxLoginNum", v.MaxLoginNum);
    r.UInt("MaxPreviewNum", v.MaxPreviewNum);
    r.UInt("MaxPlayBackNum", v.MaxPlayBackNum);
    r.UInt("MaxChanLinkNum", v.MaxChanLinkNum);
    r.Flag1("ShutDownSupport", v.ShutDownSupport);
    r.Flag1("FrameFreezeSupport", v.FrameFreezeSupport);
    r.Flag1("HDgroupConfig", v.HDgroupConfig);
    r.Flag1("RS232Config", v.RS232Config);
    r.Flag1("PPPoEConfig", v.PPPoEConfig);
    r.Flag1("RedundancyRecord", v.RedundancyRecord);
    r.Flag1("VideoOutScaleConfig", v.VideoOutScaleConfig);
    r.Flag1("GuestUser", v.GuestUser);
    r.Flag1("UploadFTP", v.UploadFTP);
    r.Flag1("NotSupportDiskQuota", v.NotSupportDiskQuota);
    r.Flag1("QuotaRatio", v.QuotaRatio);
    r.Group("LocalVout", [&](XmlNode* child) { return ReadLocalVout(child, v.LocalVout); });
    r.UInt("SingleStorageMaxCap", v.SingleStorageMaxCap);
    r.Flag1("IPCPlug", v.IPCPlug);
    r.Flag1("DrawFrameRecord", v.DrawFrameRecord);
    r.Flag1("DelInvalidDisk", v.DelInvalidDisk);
    r.Flag1("MountOrUnmountDisk", v.MountOrUnmountDisk);
    r.UInt("MaxDvcsSubDevNumNum", v.MaxDvcsSubDevNumNum);
    r.Flag1("NotSupportInputOutputConfigFile", v.NotSupportInputOutputConfigFile);
    r.Flag1("NotSupportLogSearch", v.NotSupportLogSearch);
    r.Group("NeedReboot", [&](XmlNode* child) { return ReadNeedReboot(child, v.NeedReboot); });
    return v.supported;
}

} // namespace

// Members take their in-class defaults before Parse runs, so text that fails to parse yields an
// all-default record whose IsSupported is false.
BasicCapability::BasicCapability(const std::string& text)
{
    Parse(text);
}

bool BasicCapability::GetBasicCapability(BasicCapability& out, unsigned int& errorCode, const int userID)
{
    // The same format string fills both message slots of the plan.
    const char* const format = "failure to CCapabilityApp::GetBasicCapability, userID = [%d], error code = [%d]";
    // The first value is ability type 1. The empty braces leave the request text empty, whereas
    // the fish-eye and record fetches send an XML request. The three sizes go to FetchAbility
    // unchanged.
    const detail::FetchPlan plan{1, {}, 8192, 8192, 81920, format, format};
    return detail::FetchAbility(plan, userID, out, errorCode);
}

void BasicCapability::Parse(const std::string& text)
{
    // "BasicCapability" is the root name ParseDocument expects. The lambda runs on the root's
    // first child with a reader bound to this->supported, so the record counts as supported once
    // either group has been read.
    detail::ParseDocument(text, "BasicCapability", [this](XmlNode* first) {
        CRowReader r(first, supported);
        r.Group("HardwareCapability", [&](XmlNode* child) { return ReadHardware(child, HardwareCapability); });
        r.Group("SoftwareCapability", [&](XmlNode* child) { return ReadSoftware(child, SoftwareCapability); });
    });
}

} // namespace CapabilitySet
