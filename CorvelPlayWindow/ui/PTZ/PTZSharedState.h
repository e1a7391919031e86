#pragma once

// What every PTZ panel and lock window of the process shares, whichever
// build it comes from (the component's shared library holds one of each):
// the 3D-positioning switch, the registry of panels by camera and the list
// of cameras this client locked. Created on first use; GUI thread.

#include <CorvelPlayWindow/Common/SharedExport.h>

#include <tessel/Types.h>

#include <map>
#include <utility>
#include <vector>

namespace CorvelPlayWindow {

class CBasePTZControlWnd;

// Whether 3D positioning is switched on; the panels toggle it, every pane's
// on-screen control reads it.
class CORVELPLAYWND_SHARED_API C3DPositionSwitch {
public:
    static C3DPositionSwitch* Instance();
    bool IsOpen() const { return m_bOpen; }
    void SetOpen(bool open) { m_bOpen = open; }

    C3DPositionSwitch(const C3DPositionSwitch&) = delete;
    C3DPositionSwitch& operator=(const C3DPositionSwitch&) = delete;

private:
    C3DPositionSwitch() = default;
    bool m_bOpen = false;
};

// The panels that show a camera, by camera id, so that a change of the
// camera's shared PTZ state reaches every one of them.
class CORVELPLAYWND_SHARED_API CPTZControlWndRegistry {
public:
    static CPTZControlWndRegistry* Instance();

    // False for a null panel, one without a camera, or a camera id of -1.
    bool Register(CBasePTZControlWnd* panel);
    bool Unregister(CBasePTZControlWnd* panel);
    // OnPTZStateChanged(kind, param) on every panel of the sender's camera,
    // the sender included.
    void NotifyStateChanged(CBasePTZControlWnd* panel, int kind, int param);
    bool IsRegistered(CBasePTZControlWnd* panel) const { return m_panels.count(panel) > 0; }

    // Set when a panel lost its camera and reset its look; cleared when some
    // panel binds a camera again.
    bool IsNoCameraReset() const { return m_bNoCameraReset; }
    void SetNoCameraReset(bool reset) { m_bNoCameraReset = reset; }

    CPTZControlWndRegistry(const CPTZControlWndRegistry&) = delete;
    CPTZControlWndRegistry& operator=(const CPTZControlWndRegistry&) = delete;

private:
    CPTZControlWndRegistry() = default;
    std::map<CBasePTZControlWnd*, tessel::ID> m_panels;
    bool m_bNoCameraReset = false;
};

// The cameras whose PTZ this client locked, as (camera id, CMS id) pairs.
class CORVELPLAYWND_SHARED_API CLockedPTZCameraList {
public:
    using CameraPair = std::pair<int, int>;
    static CLockedPTZCameraList* Instance();

    // Ignores a pair with a -1 and one already there.
    void Add(const CameraPair& camera);
    void Remove(const CameraPair& camera);
    std::vector<CameraPair> Cameras() const { return m_cameras; }
    void Clear() { m_cameras.clear(); }

    CLockedPTZCameraList(const CLockedPTZCameraList&) = delete;
    CLockedPTZCameraList& operator=(const CLockedPTZCameraList&) = delete;

private:
    CLockedPTZCameraList() = default;
    std::vector<CameraPair> m_cameras;
};

} // namespace CorvelPlayWindow
