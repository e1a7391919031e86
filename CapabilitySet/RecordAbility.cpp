/*
 * Reads the record ability document into RecordAbility and fetches it with a fixed request. Parse
 * reads the root flags and counts and hands PlayBack to ReadPlayBack. ReadPlayBack fans out to
 * PlayConvert (encode ranges and a list of resolution entries, each with a bitrate),
 * TraversingVirtualPlane (AlertLine entries) and FieldDetection (Intrusiongion entries). The two
 * event readers use ReadEventEntries and ReadAlarmHandleType on the caller's own CRowReader rather
 * than on a new one. So those helpers move its cursor and can mark its group supported.
 */
#include "CapabilitySet/RecordAbility.h"

#include "CapabilitySet/XmlHelper.h"
#include "CapabilitySet/private/CapabilityFetch.h"
#include "CapabilitySet/private/RowReader.h"

#include <libxml/tree.h>

namespace CapabilitySet {
namespace {

using detail::CRowReader;

// The bitrate may be a Min/Max/Default range, a Range list, or both, and it is supported if either
// one was read. Without a range, the Range search starts at the first child node.
bool ReadVideoBitrate(XmlNode* first, VideoBitrateOfRA& v)
{
    ReadMinMaxElements(first, v.minMax);
    XmlNode* start = first;
    if (v.minMax.supported) {
        v.supported = true;
        // Once the range is read, Range is looked up from the second child node.
        start = first ? first->next : nullptr;
    }
    ReadRangeList(start, v.rangeList);
    if (v.rangeList.supported)
        v.supported = true;
    return v.supported;
}

// Index stays -1 when absent. The caller keeps the entry even if nothing in it was read.
void ReadResolutionEntry(XmlNode* first, VideoResolutionEntryOfRA& v)
{
    CRowReader r(first, v.supported);
    r.Int("Index", v.Index);
    r.Text("Name", v.Name);
    r.Text("Resolution", v.Resolution);
    r.IntList("VideoFrameRate", v.VideoFrameRate);
    r.IntList("VideoFrameRateN", v.VideoFrameRateN);
    r.Group("VideoBitrate", [&](XmlNode* child) { return ReadVideoBitrate(child, v.VideoBitrate); });
}

bool ReadPlayConvert(XmlNode* first, PlayConvertOfRA& v)
{
    CRowReader r(first, v.supported);
    r.RangeList("VideoEncodeType", v.VideoEncodeType);
    r.RangeList("VideoEncodeEfficiency", v.VideoEncodeEfficiency);
    r.Flag1("VideoCabac", v.VideoCabac);
    // The lambda reports the list as found only when at least one entry was read, so an empty
    // VideoResolutionList element leaves PlayConvert unchanged by it.
    r.Group("VideoResolutionList", [&](XmlNode* child) {
        detail::ReadEntries(child, "VideoResolutionEntry", [&](XmlNode* entryChild) {
            VideoResolutionEntryOfRA entry;
            ReadResolutionEntry(entryChild, entry);
            v.VideoResolutionList.push_back(std::move(entry));
        });
        return !v.VideoResolutionList.empty();
    });
    r.RangeList("IntervalBPFrame", v.IntervalBPFrame);
    r.UInt("EFrame", v.EFrame);
    return v.supported;
}

// The entries of a smart event (AlertLine, Intrusiongion) from the cursor to
// the end; the cursor moves past each of them. Entries without child nodes
// are passed over.
template <typename Read>
void ReadEventEntries(CRowReader& r, const char* name, Read read)
{
    // Other elements between matching entries are skipped without stopping the loop or moving the
    // cursor.
    for (XmlNode* node = r.Cursor(); node; node = node->next) {
        if (!detail::IsElementNamed(node, name))
            continue;
        // The cursor moves even for an entry with no children, so it ends just past the last
        // matching entry, empty or not.
        r.Cursor() = node->next;
        if (node->children)
            read(node->children);
    }
}

// alarmHandleType: its options mark the group, their values are converted.
void ReadAlarmHandleType(CRowReader& r, std::vector<AlarmHandleType::HandleType>& out)
{
    // If alarmHandleType is absent, out is left untouched and the cursor stays where it was.
    XmlNode* element = r.Find("alarmHandleType");
    if (!element)
        return;
    OptElement<std::string> options;
    ReadOptElement(element, options);
    // The group is marked only when options were read, but the conversion below runs in either
    // case on whatever options holds.
    if (options.supported)
        r.MarkSupported();
    ConvertHandleTypeFromXmlStr(out, options);
    r.Pass(element);
}

bool ReadTraversingVirtualPlane(XmlNode* first, TraversingVirtualPlaneOfRA& v)
{
    CRowReader r(first, v.supported);
    r.UInt("alertlineNum", v.alertlineNum);
    ReadEventEntries(r, "AlertLine", [&](XmlNode* child) {
        AlertLineOfRA line;
        line.Parse(child);
        v.AlertLine.push_back(std::move(line));
    });
    // An AlertLine counts even when its own supported flag is false: any entry with child nodes
    // makes this group supported.
    if (!v.AlertLine.empty())
        r.MarkSupported();
    // Read after the entries, so the lookup starts from wherever the AlertLine scan left the
    // cursor.
    ReadAlarmHandleType(r, v.alarmHandleType);
    return v.supported;
}

void ReadIntrusiongion(XmlNode* first, IntrusiongionOfRA& v)
{
    CRowReader r(first, v.supported);
    r.Int("id", v.id);
    r.AttributeRange("regionNum", v.regionNum);
    r.AttributeRange("duration", v.duration);
    r.AttributeRange("sensitivityLevel", v.sensitivityLevel);
    r.AttributeRange("rate", v.rate);
}

bool ReadFieldDetection(XmlNode* first, FieldDetectionOfRA& v)
{
    CRowReader r(first, v.supported);
    r.UInt("intrusiongionNum", v.intrusiongionNum);
    ReadEventEntries(r, "Intrusiongion", [&](XmlNode* child) {
        IntrusiongionOfRA region;
        ReadIntrusiongion(child, region);
        v.Intrusiongion.push_back(std::move(region));
    });
    // As with AlertLine, any Intrusiongion entry with child nodes marks the group, whatever it
    // read.
    if (!v.Intrusiongion.empty())
        r.MarkSupported();
    ReadAlarmHandleType(r, v.alarmHandleType);
    return v.supported;
}

bool ReadPlayBack(XmlNode* first, PlayBackOfRA& v)
{
    CRowReader r(first, v.supported);
    r.AttributeRange("controlSpeed", v.controlSpeed);
    r.FlagTrue("playBackReverseByName", v.playBackReverseByName);
    r.FlagTrue("playBackReverseByTime", v.playBackReverseByTime);
    r.FlagTrue("playbackBackupRecordAbility", v.playbackBackupRecordAbility);
    r.FlagTrue("supportInvalidChannelPlaybackByName", v.supportInvalidChannelPlaybackByName);
    r.FlagTrue("supportInvalidChannelPlaybackByTime", v.supportInvalidChannelPlaybackByTime);
    // Each nested group reports back through its reader's return value, which is how PlayBack
    // becomes supported through them.
    r.Group("PlayConvert", [&](XmlNode* child) { return ReadPlayConvert(child, v.PlayConvert); });
    r.Group("TraversingVirtualPlane",
            [&](XmlNode* child) { return ReadTraversingVirtualPlane(child, v.TraversingVirtualPlane); });
    r.Group("FieldDetection", [&](XmlNode* child) { return ReadFieldDetection(child, v.FieldDetection); });
    return v.supported;
}

} // namespace

void AlertLineOfRA::Parse(struct _xmlNode* firstChild)
{
    CRowReader r(firstChild, supported);
    r.Int("id", id);
    // crossDirection is read by hand so that its options can be mapped to enum values.
    if (XmlNode* element = r.Find("crossDirection")) {
        OptElement<std::string> options;
        ReadOptElement(element, options);
        if (options.supported)
            r.MarkSupported();
        for (const std::string& option : options.opt) {
            // Example: options bothway and rightToLeft give {bothway, rightToLeft}. An unknown
            // option is logged and dropped, yet the line stays marked supported because the
            // options themselves were read.
            if (option == "bothway")
                crossDirection.push_back(CrossDirection::bothway);
            else if (option == "leftToRight")
                crossDirection.push_back(CrossDirection::leftToRight);
            else if (option == "rightToLeft")
                crossDirection.push_back(CrossDirection::rightToLeft);
            else
                detail::LogError("[%s] is not exist in 'crossDirection'.", option.c_str());
        }
        r.Pass(element);
    }
    // Read after the reader has passed the crossDirection element.
    r.AttributeRange("sensitivityLevel", sensitivityLevel);
}

RecordAbility::RecordAbility(const std::string& text)
{
    Parse(text);
}

bool RecordAbility::GetRecordAbility(RecordAbility& out, unsigned int& errorCode, const int userID)
{
    const char* const format = "failure to CCapabilityApp::GetRecordAbility, userID = [%d], error code = [%d]";
    // Ability type 17, with a fixed request: an empty RecordAbility element with version 2.0.
    const detail::FetchPlan plan{17, "<RecordAbility version=\"2.0\"></RecordAbility>", 8192, 8192, 8192000, format,
                                 format};
    return detail::FetchAbility(plan, userID, out, errorCode);
}

void RecordAbility::Parse(const std::string& text)
{
    // The root name expected in the reply is "RecordAbility", the same as in the request.
    detail::ParseDocument(text, "RecordAbility", [this](XmlNode* first) {
        CRowReader r(first, supported);
        r.FlagTrue("Label", Label);
        r.FlagTrue("CmdTriggerRecord", CmdTriggerRecord);
        r.FlagTrue("PackRecord", PackRecord);
        r.UInt("RecordScheduleNum", RecordScheduleNum);
        r.FlagTrue("MonthlyDistribution", MonthlyDistribution);
        r.FlagTrue("monthlyDistributionAndRecodeType", monthlyDistributionAndRecodeType);
        r.FlagTrue("DailyDistribution", DailyDistribution);
        r.Group("PlayBack", [&](XmlNode* child) { return ReadPlayBack(child, PlayBack); });
    });
}

} // namespace CapabilitySet
