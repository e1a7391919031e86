/*
 * Reads the fish-eye ability document of one channel and builds the request that fetches it. Parse
 * reads the channel number, the correction and mount options, then the ChipCorrect group (its
 * DisplayMode holds a list of entries) and MotionDetectTrack. GetFishEyeAbility puts RequestText's
 * XML into a FetchPlan and hands it to FetchAbility.
 */
#include "CapabilitySet/FishEyeAbility.h"

#include "CapabilitySet/XmlHelper.h"
#include "CapabilitySet/private/CapabilityFetch.h"
#include "CapabilitySet/private/RowReader.h"

namespace CapabilitySet {
namespace {

using detail::CRowReader;

// Returns nothing; its caller keeps every entry, whether or not the entry read anything.
void ReadDisplayModeEntry(XmlNode* first, DisplayModeEntryOfFEA& v)
{
    CRowReader r(first, v.supported);
    r.UInt("id", v.id);
    r.Text("mountMode", v.mountMode);
    r.OptInts("mode", v.mode);
}

bool ReadDisplayMode(XmlNode* first, DisplayModeOfFEA& v)
{
    detail::ReadEntries(first, "DisplayModeEntry", [&](XmlNode* child) {
        DisplayModeEntryOfFEA entry;
        ReadDisplayModeEntry(child, entry);
        v.DisplayModeEntry.push_back(std::move(entry));
    });
    // DisplayMode has no reader of its own, so it is supported only through its entries; without
    // entries it stays false.
    if (!v.DisplayModeEntry.empty())
        v.supported = true;
    return v.supported;
}

bool ReadChipCorrect(XmlNode* first, ChipCorrectOfFEA& v)
{
    CRowReader r(first, v.supported);
    r.Group("DisplayMode", [&](XmlNode* child) { return ReadDisplayMode(child, v.DisplayMode); });
    return v.supported;
}

bool ReadMotionDetectTrack(XmlNode* first, MotionDetectTrackOfFEA& v)
{
    CRowReader r(first, v.supported);
    r.OptStrings("trackMode", v.trackMode);
    return v.supported;
}

// The request names the channel under the root FishEyeIPCAbility; the
// reply's root is FishEyeAbility.
std::string RequestText(unsigned int channel, const std::string& extra)
{
    // Example: channel 2 with extra "Foo" gives <FishEyeIPCAbility
    // version="2.0"><channelNO>2</channelNO><Foo/></FishEyeIPCAbility>. With an empty extra, the
    // element is left out.
    std::string request = "<FishEyeIPCAbility version=\"2.0\"><channelNO>";
    request += NumberToString<unsigned int>(channel);
    request += "</channelNO>";
    if (!extra.empty())
        request += "<" + extra + "/>";
    request += "</FishEyeIPCAbility>";
    return request;
}

} // namespace

FishEyeAbility::FishEyeAbility(const std::string& text)
{
    Parse(text);
}

bool FishEyeAbility::GetFishEyeAbility(FishEyeAbility& out, unsigned int& errorCode, const int userID,
                                       const unsigned int channel, const std::string& extra)
{
    // Ability type 1792. The two messages differ only in their capital letter, and the sizes go to
    // FetchAbility unchanged.
    const detail::FetchPlan plan{1792,
                                 RequestText(channel, extra),
                                 16384,
                                 16384,
                                 16384000,
                                 "failure to CCapabilityApp::GetFishEyeAbility, userID = [%d], error code = [%d]",
                                 "Failure to CCapabilityApp::GetFishEyeAbility, userID = [%d], error code = [%d]"};
    return detail::FetchAbility(plan, userID, out, errorCode);
}

void FishEyeAbility::Parse(const std::string& text)
{
    detail::ParseDocument(text, "FishEyeAbility", [this](XmlNode* first) {
        CRowReader r(first, supported);
        r.UInt("channelNO", channelNO);
        r.OptStrings("correctMode", correctMode);
        r.OptStrings("mountType", mountType);
        r.Group("ChipCorrect", [&](XmlNode* child) { return ReadChipCorrect(child, ChipCorrect); });
        r.Group("MotionDetectTrack", [&](XmlNode* child) { return ReadMotionDetectTrack(child, MotionDetectTrack); });
    });
}

} // namespace CapabilitySet
