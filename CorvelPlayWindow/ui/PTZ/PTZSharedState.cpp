/*
 * Creates the three process-wide objects on first use under one mutex and never deletes them. The
 * registry keeps a map from panel to camera id, and NotifyStateChanged fans a state change out to
 * every registered panel on the sender's camera. The locked-camera list stays free of duplicates
 * and of pairs containing -1.
 */
#include <CorvelPlayWindow/ui/PTZ/PTZSharedState.h>

#include <CorvelPlayWindow/ui/PTZ/BasePTZControlWnd.h>

#include <tessel/ICamera.h>

#include <algorithm>
#include <mutex>

namespace CorvelPlayWindow {

namespace {
// One lock serves all three Instance functions; it guards creation only, not later calls.
std::mutex g_ptzSharedCreation;
}

C3DPositionSwitch* C3DPositionSwitch::Instance()
{
    static C3DPositionSwitch* instance = nullptr;
    std::lock_guard<std::mutex> guard(g_ptzSharedCreation);
    if (!instance)
        instance = new C3DPositionSwitch; // lives to the end of the process
    return instance;
}

CPTZControlWndRegistry* CPTZControlWndRegistry::Instance()
{
    static CPTZControlWndRegistry* instance = nullptr;
    std::lock_guard<std::mutex> guard(g_ptzSharedCreation);
    if (!instance)
        instance = new CPTZControlWndRegistry;
    return instance;
}

bool CPTZControlWndRegistry::Register(CBasePTZControlWnd* panel)
{
    tessel::ICamera* camera = panel ? panel->GetCamera() : nullptr;
    if (!camera || camera->GetCameraId() == -1)
        return false;
    // Registering again overwrites the stored id, so a panel that switched cameras is found under
    // its new one.
    m_panels[panel] = static_cast<tessel::ID>(camera->GetCameraId());
    return true;
}

bool CPTZControlWndRegistry::Unregister(CBasePTZControlWnd* panel)
{
    if (!panel)
        return false;
    // Erasing a panel that is not registered still returns true.
    m_panels.erase(panel);
    return true;
}

void CPTZControlWndRegistry::NotifyStateChanged(CBasePTZControlWnd* panel, int kind, int param)
{
    tessel::ICamera* camera = panel ? panel->GetCamera() : nullptr;
    // A panel without a camera notifies nobody, itself included.
    if (!camera)
        return;
    const tessel::ID id = static_cast<tessel::ID>(camera->GetCameraId());
    // A panel may unregister while it is told; walk a copy.
    const std::map<CBasePTZControlWnd*, tessel::ID> panels = m_panels;
    for (const auto& entry : panels)
        if (entry.second == id && m_panels.count(entry.first))
            entry.first->OnPTZStateChanged(kind, param);
}

CLockedPTZCameraList* CLockedPTZCameraList::Instance()
{
    static CLockedPTZCameraList* instance = nullptr;
    std::lock_guard<std::mutex> guard(g_ptzSharedCreation);
    if (!instance)
        instance = new CLockedPTZCameraList;
    return instance;
}

void CLockedPTZCameraList::Add(const CameraPair& camera)
{
    if (camera.first == -1 || camera.second == -1)
        return;
    // Because duplicates never enter the list, Remove's erase-remove takes out at most one entry.
    if (std::find(m_cameras.begin(), m_cameras.end(), camera) == m_cameras.end())
        m_cameras.push_back(camera);
}

void CLockedPTZCameraList::Remove(const CameraPair& camera)
{
    m_cameras.erase(std::remove(m_cameras.begin(), m_cameras.end(), camera), m_cameras.end());
}

} // namespace CorvelPlayWindow
