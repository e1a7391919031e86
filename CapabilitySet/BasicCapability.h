/*
 * Declares the records for the basic capability document: one struct per element group, nested as
 * the groups are nested in the document, each with its own supported flag and IsSupported
 * accessor. BasicCapability is the root and owns the hardware and software groups by value. Those
 * in turn own the smaller RS485, zone, trigger, sensor, local video output and reboot groups.
 * Counts default to zero, flags to false and lists to empty, so a default-constructed record reads
 * as "nothing reported".
 */
#pragma once

// The basic capability document of a device (ability type 1): its hardware
// and its software features. Fields are named after their elements and lie
// in the order in which they are looked up.

#include "CapabilitySet/CapabilityElement.h"

#include <string>
#include <vector>

namespace CapabilitySet {

// Each range keeps its own supported flag, so a caller can check a single range inside a supported
// group.
struct RS485OfBC {
    // Set while ReadRS485 runs, once any of the five ranges is read; IsSupported only returns it.
    bool supported = false;
    MinMaxElement localRs485No;
    MinMaxElement expandRS485No;
    MinMaxElement fullDuplexRS485No;
    MinMaxElement semiDuplexRS485No;
    MinMaxElement rs485SlotNo; // element 485SlotNo

    bool IsSupported() const { return supported; }
};

// Zone ranges, split into local and extended; either one being read makes the group supported.
struct ZoneNumOfBC {
    bool supported = false;
    MinMaxElement localZoneNo;
    MinMaxElement extendZoneNo;

    bool IsSupported() const { return supported; }
};

// Trigger ranges, local and extended, read the same way as the zone ranges.
struct TriggerNumOfBC {
    bool supported = false;
    MinMaxElement localTriggerNo;
    MinMaxElement extendTriggerNo;

    bool IsSupported() const { return supported; }
};

struct SensorOfBC {
    bool supported = false;
    // Zero both when the element is absent and when the device reports zero.
    unsigned int totalSensorNum = 0;
    MinMaxElement localSensorNo;
    MinMaxElement expandSensorNo;

    bool IsSupported() const { return supported; }
};

// The field order matches the lookups in ReadHardware; a new field belongs at the same position in
// both places.
struct HardwareCapabilityOfBC {
    bool supported = false;
    unsigned int HardwareVersion = 0;
    unsigned int AlarmInPortNum = 0;
    unsigned int AlarmOutPortNum = 0;
    unsigned int RS232Num = 0;
    unsigned int RS485Num = 0;
    unsigned int NetworkPortNum = 0;
    unsigned int USBNum = 0;
    unsigned int FlashSize = 0;
    unsigned int RamSize = 0;
    // Signed, unlike the surrounding counts, and read with Int instead of UInt.
    int USBVersion = 0;
    unsigned int SDNum = 0;
    unsigned int HardDiskNum = 0;
    unsigned int SATANum = 0;
    unsigned int eSATANum = 0;
    unsigned int miniSASNum = 0;
    unsigned int VideoInNum = 0;
    unsigned int AudioInNum = 0;
    unsigned int VideoOutNum = 0;
    unsigned int AudioOutNum = 0;
    unsigned int AudioTalkNum = 0;
    bool SDSupport = false;
    bool WiFiSupport = false;
    bool POESupport = false;
    bool IRSupport = false;
    bool VideoOutSupport = false;
    bool ResetSupport = false;
    unsigned int AnalogChannelNum = 0;
    unsigned int IPChannelNum = 0;
    bool MultiNetworkCard = false;
    unsigned int NetworkCardNumber = 0;
    bool BondingSupport = false;
    unsigned int VGANumber = 0;
    unsigned int HDMINumber = 0;
    unsigned int CVBSNumber = 0;
    unsigned int AuxoutNumber = 0;
    // Signed like USBVersion, and also read with Int.
    int RAIDType = 0;
    // The nested groups are held by value and are always present. Check their IsSupported before
    // trusting their values.
    RS485OfBC RS485;
    ZoneNumOfBC ZoneNum;
    // Three stand-alone ranges read between the ZoneNum and TriggerNum groups.
    MinMaxElement sirenNo;
    MinMaxElement electroLockNo;
    MinMaxElement mobileGateNo;
    TriggerNumOfBC TriggerNum;
    SensorOfBC Sensor;

    bool IsSupported() const { return supported; }
};

struct LocalVoutOfBC {
    bool supported = false;
    // Its options list stays empty unless the device reported options for mainVoutType.
    OptElement<std::string> mainVoutType;

    bool IsSupported() const { return supported; }
};

// Which setting changes make the device reboot.
struct NeedRebootOfBC {
    // True once any flag element below was read, even if every one was read as false.
    bool supported = false;
    bool ImportConfigurationFileReboot = false;
    bool EsataUseageChange = false;
    bool AlarmInTypeChange = false;
    bool AnalogChanEnableChange = false;
    bool RestoreConfig = false;
    bool RS232workModeChange = false;
    bool NetPortChange = false;
    bool RtspPortChange = false;
    bool DhcpEnableChange = false;
    bool HttpPortChange = false;
    bool PPPoEChange = false;
    bool NetMultiCastIPChange = false;
    bool HardDiskParamChange = false;
    bool RecordTimeChange = false;
    bool VideoEncodeTypeChange = false;
    bool AudioEncodeTypeChange = false;
    bool StandardTypeChange = false;
    bool DehazeEnableChange = false;
    bool LineCodingEnableChange = false;
    bool LocalOutputEnableChange = false;
    bool LocalMainVoutTypeChange = false;

    bool IsSupported() const { return supported; }
};

// The field order matches the lookups in ReadSoftware.
struct SoftwareCapabilityOfBC {
    bool supported = false;
    bool NewHdNo = false;
    unsigned int MaxNetworkHDNum = 0;
    bool NasSupport = false;
    unsigned int NasNumber = 0;
    unsigned int ShowStringNumber = 0;
    bool MotionDetectAlarmSupport = false;
    bool VILostAlarmSupport = false;
    bool HideAlarmSupport = false;
    bool ShelterSupport = false;
    bool RtspSupport = false;
    bool RtpoverRtspSupport = false;
    bool RtspoverHttpSupport = false;
    bool NtpSupport = false;
    bool EptzSupport = false;
    bool PtzSupport = false;
    bool DDNSSupport = false;
    // Empty when the element is absent; otherwise it holds the listed integers in document order.
    // The same applies to SNMPVersion and DiscoveryVersion.
    std::vector<int> DDNSHostType;
    bool SNMPSupport = false;
    std::vector<int> SNMPVersion;
    bool UPNPSupport = false;
    bool iSCSISupport = false;
    unsigned int iSCSINum = 0;
    bool Ipv6Support = false;
    bool VCASupport = false;
    bool MultipleStreamSupport = false;
    bool SubStreamSupport = false;
    bool EmailSupport = false;
    std::vector<int> DiscoveryVersion;
    unsigned int ZeroChanNumber = 0;
    bool BackupSupport = false;
    bool FindFileByEventSupport = false;
    bool SmartSearchSupport = false;
    bool ATMSupport = false;
    bool FileLockSupport = false;
    bool BitrateLimitSupport = false;
    unsigned int MaxLoginNum = 0;
    unsigned int MaxPreviewNum = 0;
    unsigned int MaxPlayBackNum = 0;
    unsigned int MaxChanLinkNum = 0;
    bool ShutDownSupport = false;
    bool FrameFreezeSupport = false;
    bool HDgroupConfig = false;
    bool RS232Config = false;
    bool PPPoEConfig = false;
    bool RedundancyRecord = false;
    bool VideoOutScaleConfig = false;
    bool GuestUser = false;
    bool UploadFTP = false;
    bool NotSupportDiskQuota = false;
    bool QuotaRatio = false;
    // Nested group with only the mainVoutType options; the software group owns it by value.
    LocalVoutOfBC LocalVout;
    unsigned int SingleStorageMaxCap = 0;
    bool IPCPlug = false;
    bool DrawFrameRecord = false;
    bool DelInvalidDisk = false;
    bool MountOrUnmountDisk = false;
    unsigned int MaxDvcsSubDevNumNum = 0;
    bool NotSupportInputOutputConfigFile = false;
    bool NotSupportLogSearch = false;
    // Nested reboot flags; check NeedReboot.IsSupported() before reading a false flag as "no
    // reboot".
    NeedRebootOfBC NeedReboot;

    bool IsSupported() const { return supported; }
};

// Root record. supported turns true once either of the two groups has been read.
struct BasicCapability {
    bool supported = false;
    HardwareCapabilityOfBC HardwareCapability;
    SoftwareCapabilityOfBC SoftwareCapability;

    // All groups unsupported, which is also the state a failed fetch leaves in out.
    BasicCapability() = default;
    // The default record, then Parse of the text.
    explicit BasicCapability(const std::string& text);

    // Asks the logged-in device (the device SDK's log-in handle) for its
    // document. True when the device delivered one (errorCode 0), whatever it
    // held; false with the reason in errorCode and `out` in its default state.
    static bool GetBasicCapability(BasicCapability& out, unsigned int& errorCode, const int userID);

    // Reads the document into this record; faults are logged and leave the
    // record as it was.
    void Parse(const std::string& text);
    bool IsSupported() const { return supported; }
};

} // namespace CapabilitySet
