#pragma once

// The record ability document of a device (ability type 17): labels,
// recording kinds and schedules, and under PlayBack the playback speeds,
// reverse playback, transcoded playback (PlayConvert), line crossing
// (TraversingVirtualPlane) and intrusion (FieldDetection). Fields are named
// after their elements (the document's own spellings kept) and lie in the
// order in which they are looked up.

#include "CapabilitySet/CapabilityElement.h"
#include "CapabilitySet/private/ParseToSDK.h"

#include <string>
#include <vector>

struct _xmlNode;

namespace CapabilitySet {

namespace CrossDirection {
enum Type { bothway = 0, leftToRight = 1, rightToLeft = 2 };
} // namespace CrossDirection

struct VideoBitrateOfRA {
    bool supported = false;
    MinMaxElement minMax;        // children Min, Max, Default
    RangeListElement rangeList;  // children Range, Default

    bool IsSupported() const { return supported; }
};

struct VideoResolutionEntryOfRA {
    bool supported = false;
    int Index = -1; // -1 while the document names none
    std::string Name;
    std::string Resolution;
    std::vector<int> VideoFrameRate;
    std::vector<int> VideoFrameRateN;
    VideoBitrateOfRA VideoBitrate;

    bool IsSupported() const { return supported; }
};

struct PlayConvertOfRA {
    bool supported = false;
    RangeListElement VideoEncodeType;
    RangeListElement VideoEncodeEfficiency;
    bool VideoCabac = false;
    std::vector<VideoResolutionEntryOfRA> VideoResolutionList;
    RangeListElement IntervalBPFrame;
    unsigned int EFrame = 0;

    bool IsSupported() const { return supported; }
};

// One line of line-crossing detection.
struct AlertLineOfRA {
    bool supported = false;
    int id = 0;
    std::vector<CrossDirection::Type> crossDirection;
    MinMaxElement sensitivityLevel;

    // Reads one line from the first child node of an AlertLine element.
    void Parse(struct _xmlNode* firstChild);
    bool IsSupported() const { return supported; }
};

// Line crossing.
struct TraversingVirtualPlaneOfRA {
    bool supported = false;
    unsigned int alertlineNum = 0;
    std::vector<AlertLineOfRA> AlertLine;
    std::vector<AlarmHandleType::HandleType> alarmHandleType;

    bool IsSupported() const { return supported; }
};

// One region of intrusion detection.
struct IntrusiongionOfRA {
    bool supported = false;
    int id = 0;
    MinMaxElement regionNum;
    MinMaxElement duration;
    MinMaxElement sensitivityLevel;
    MinMaxElement rate;

    bool IsSupported() const { return supported; }
};

// Intrusion.
struct FieldDetectionOfRA {
    bool supported = false;
    unsigned int intrusiongionNum = 0;
    std::vector<IntrusiongionOfRA> Intrusiongion;
    std::vector<AlarmHandleType::HandleType> alarmHandleType;

    bool IsSupported() const { return supported; }
};

struct PlayBackOfRA {
    bool supported = false;
    MinMaxElement controlSpeed;
    bool playBackReverseByName = false;
    bool playBackReverseByTime = false;
    bool playbackBackupRecordAbility = false;
    bool supportInvalidChannelPlaybackByName = false;
    bool supportInvalidChannelPlaybackByTime = false;
    PlayConvertOfRA PlayConvert;
    TraversingVirtualPlaneOfRA TraversingVirtualPlane;
    FieldDetectionOfRA FieldDetection;

    bool IsSupported() const { return supported; }
};

struct RecordAbility {
    bool supported = false;
    bool Label = false;
    bool CmdTriggerRecord = false;
    bool PackRecord = false;
    unsigned int RecordScheduleNum = 0;
    bool MonthlyDistribution = false;
    bool monthlyDistributionAndRecodeType = false;
    bool DailyDistribution = false;
    PlayBackOfRA PlayBack;

    RecordAbility() = default;
    // The default record, then Parse of the text.
    explicit RecordAbility(const std::string& text);

    // Asks the logged-in device (the device SDK's log-in handle) for its
    // document. True when the device delivered one (errorCode 0), whatever it
    // held; false with the reason in errorCode and `out` in its default state.
    static bool GetRecordAbility(RecordAbility& out, unsigned int& errorCode, const int userID);

    // Reads the document into this record; faults are logged and leave the
    // record as it was.
    void Parse(const std::string& text);
    bool IsSupported() const { return supported; }
};

} // namespace CapabilitySet
