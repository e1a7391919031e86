/*
 * Test scaffolding for the PTZ panel tests. CFakePTZState keeps switches and a preset map in
 * memory and can be set to refuse, with a Plinth last error, either listing or changing presets.
 * CPTZSite registers site cameras 1 to 4 with the recording host and hooks one fake state object
 * each to cameras 1 and 2. It unhooks both when destroyed and reads the hub's PTZ log and the
 * host's log types back for assertions. Settled waits until a command layer reports it is idle.
 */
#pragma once

// What the PTZ tests put around a panel: the test site with video (its
// cameras' PTZ heads answer on the devices), a recording host for the
// client services that finds the site's cameras, and a PTZ state object of
// the camera's own that the test can make refuse.

#include "MediaTestSite.h"

#include <CorvelPlayWindow/controller/PTZ/PTZInfo.h>

#include <Plinth/Error.h>
#include <TestSupport/EventLoops.h>
#include <TestSupport/RecordingClientServices.h>
#include <sitesim/media/Ptz.h>
#include <tessel/ICamera.h>
#include <tessel/IPTZState.h>

#include <map>
#include <string>
#include <vector>

namespace lwtest {

class CFakePTZState : public tessel::IPTZState, public tessel::IPTZStateHolder {
public:
    tessel::IPTZState* GetPTZState() override { return this; }
    void SetLightOn(bool on) override { light = on; }
    bool IsLightOn() override { return light; }
    void SetWiperOn(bool on) override { wiper = on; }
    bool IsWiperOn() override { return wiper; }
    void SetAutoPanOn(bool on) override { autoPan = on; }
    bool IsAutoPanOn() override { return autoPan; }
    void SetRecordingPattern(bool on) override { recording = on; }
    bool IsRecordingPattern() override { return recording; }
    void SetRunningPattern(bool on) override { patternRunning = on; }
    bool IsRunningPattern() override { return patternRunning; }
    void SetRunningPatrol(bool on) override { patrolRunning = on; }
    bool IsRunningPatrol() override { return patrolRunning; }
    // Named presets come first in ascending number order, because std::map iterates sorted. The
    // extraEntries are then appended unchanged, so a test can report numbers such as 0 or 257.
    // With refuseList set, the call fails before clearing, so out is left untouched.
    bool GetAllPresets(std::vector<tessel::PTZPresetEntry>& out) override
    {
        if (refuseList)
            return Refuse();
        out.clear();
        for (const auto& entry : presets)
            out.push_back(tessel::PTZPresetEntry{entry.second.name, entry.first});
        for (const tessel::PTZPresetEntry& extra : extraEntries)
            out.push_back(extra);
        return true;
    }
    // Neither refuse flag affects this lookup. An unknown number returns false and leaves info
    // unchanged.
    bool GetPresetInfo(int presetNo, tessel::PTZPresetInfo& info) override
    {
        const auto it = presets.find(presetNo);
        if (it == presets.end())
            return false;
        info = it->second;
        return true;
    }
    // The whole info is stored under info.presetNo, so a rename overwrites every field, and an
    // unknown number is added.
    bool SetPresetName(const tessel::PTZPresetInfo& info) override
    {
        if (refuseChanges)
            return Refuse();
        presets[info.presetNo] = info;
        return true;
    }
    // Erasing a number that is not stored still answers true.
    bool DeletePreset(int presetNo) override
    {
        if (refuseChanges)
            return Refuse();
        presets.erase(presetNo);
        return true;
    }
    // Seeds a name for a test and bypasses refuseChanges. The other fields keep their
    // default-constructed values.
    void Name(int presetNo, const std::string& name)
    {
        tessel::PTZPresetInfo info;
        info.name = name;
        info.presetNo = presetNo;
        presets[presetNo] = info;
    }

    bool light = false, wiper = false, autoPan = false, recording = false, patternRunning = false,
         patrolRunning = false;
    bool refuseList = false;
    bool refuseChanges = false;
    std::map<int, tessel::PTZPresetInfo> presets;
    std::vector<tessel::PTZPresetEntry> extraEntries; // numbers the device may report out of range

private:
    // Sets the Plinth last error to (1, 23) before answering false, so callers that read the last
    // error after a refusal find that pair.
    static bool Refuse()
    {
        Plinth::Error::SetLastError(1, 23);
        return false;
    }
};

// Waits until every command the layer sent has had its result handled.
template <class Layer>
bool Settled(Layer* layer)
{
    // Returns WaitUntil's result, so callers can ASSERT on it rather than continue while the layer
    // is still busy.
    return WaitUntil([layer] { return layer->IsIdle(); });
}

class CPTZSite {
public:
    CPTZSite()
    {
        // Ids are keyed as unsigned in the host's camera map, so the client services can resolve
        // cameras 1 to 4.
        for (int id = 1; id <= 4; ++id)
            host.cameras[static_cast<unsigned>(id)] = site.Camera(id);
        // Only cameras 1 and 2 get a state object. The destructor clears both hooks before the
        // state members are destroyed, so the site never keeps a pointer to a freed object.
        site.Tessel().SetPTZStateHolder(1, &state);
        site.Tessel().SetPTZStateHolder(2, &state2);
    }
    ~CPTZSite()
    {
        site.Tessel().SetPTZStateHolder(1, nullptr);
        site.Tessel().SetPTZStateHolder(2, nullptr);
    }
    std::vector<sitesim::PtzRecord> Records(const std::string& op, int cameraId = 1) const
    {
        std::vector<sitesim::PtzRecord> found;
        // The const_cast lets this const method reach Hub(). Matches keep the hub's log order, so
        // front() and back() are the earliest and latest.
        for (const sitesim::PtzRecord& record : const_cast<MediaTestSite&>(site).Hub().PtzRecords())
            if (record.op == op && record.cameraId == cameraId)
                found.push_back(record);
        return found;
    }
    int LogCount(int type) const
    {
        int count = 0;
        // Counts how many entries in the host's log equal type, including repeats.
        for (int logged : host.LogTypes())
            count += logged == type ? 1 : 0;
        return count;
    }

    // Members are built in this order and destroyed in reverse, so the states go first, then the
    // site, then the host.
    CRecordingClientServices host;
    MediaTestSite site;
    CFakePTZState state;
    CFakePTZState state2;
};

} // namespace lwtest
