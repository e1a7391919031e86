/*
 * Holds on a worker thread the last preset list, patrol points and lock status read for one
 * camera, with the preset list and the patrol tagged by the camera they came from. The slots copy
 * their target pointer under a shared lock, make the slow device call with no lock held, then
 * store the result under an exclusive lock before signalling. The GUI thread calls SetCamera and
 * the getters under the same lock, and copies out only data whose tags match.
 */
#include <CorvelPlayWindow/controller/PTZ/UpdatePTZInfoObj.h>

#include <CorvelPlayWindow/Common/ClientServices.h>

#include <mutex>

namespace CorvelPlayWindow {

namespace {
constexpr tessel::ID kNoPtzCamera = static_cast<tessel::ID>(-1);
}

CUpdatePTZInfoObj::CUpdatePTZInfoObj(QObject* parent) : QObject(parent) {}

CUpdatePTZInfoObj::~CUpdatePTZInfoObj() = default;

void CUpdatePTZInfoObj::SetCamera(tessel::ID cameraId, tessel::IPTZState* state, Livewell::CPTZCtrlCamera* ptz)
{
    std::unique_lock<std::shared_mutex> guard(m_mutex);
    // Repeating the current id changes nothing: the cache survives, and the state and ptz pointers
    // are not replaced.
    if (cameraId == m_cameraId)
        return;
    m_cameraId = cameraId;
    m_state = state;
    m_ptz = ptz;
    m_presets.clear();
    m_presetsCamera = kNoPtzCamera;
    m_patrol = PatrolInfo();
    m_patrolCamera = kNoPtzCamera;
    m_lockStatus = Livewell::PTZLockStatus();
}

void CUpdatePTZInfoObj::GetPresetNames(tessel::ID cameraId, std::vector<PresetEntry>& presets) const
{
    // Cleared before locking, so a camera mismatch yields an empty list rather than the caller's
    // old contents.
    presets.clear();
    std::shared_lock<std::shared_mutex> guard(m_mutex);
    if (cameraId == m_presetsCamera)
        presets = m_presets;
}

void CUpdatePTZInfoObj::GetPatrolInfo(tessel::ID cameraId, PatrolInfo& patrol) const
{
    std::shared_lock<std::shared_mutex> guard(m_mutex);
    if (cameraId == m_patrolCamera && patrol.number == m_patrol.number)
        patrol = m_patrol;
}

void CUpdatePTZInfoObj::GetPTZLockStatus(Livewell::PTZLockStatus& status) const
{
    std::shared_lock<std::shared_mutex> guard(m_mutex);
    status = m_lockStatus;
}

void CUpdatePTZInfoObj::OnGetPresetNames(tessel::ID idCamera)
{
    tessel::IPTZState* state = nullptr;
    {
        std::shared_lock<std::shared_mutex> guard(m_mutex);
        if (idCamera != m_cameraId || !m_state)
            return;
        state = m_state;
    }
    std::vector<PresetEntry> presets;
    // Runs outside the lock, so the GUI thread's getters are not held up by a slow device.
    const bool ok = state->GetAllPresets(presets);
    int module = 0;
    int code = 0;
    if (!ok)
        CClientServices::GetErrorCode(module, code); // this thread's error, right after the call
    {
        std::unique_lock<std::shared_mutex> guard(m_mutex);
        // On failure the camera is still tagged, with an empty list.
        m_presets = ok ? std::move(presets) : std::vector<PresetEntry>();
        m_presetsCamera = idCamera;
    }
    if (ok)
        emit SignalGetPresetNameSuccess(idCamera);
    else
        emit SignalGetPresetNameFailed(idCamera, module, code);
}

void CUpdatePTZInfoObj::OnGetPatrolInfo(tessel::ID idCamera, long lCruiseIndex)
{
    Livewell::CPTZCtrlCamera* ptz = nullptr;
    {
        std::shared_lock<std::shared_mutex> guard(m_mutex);
        if (idCamera != m_cameraId || !m_ptz)
            return;
        ptz = m_ptz;
    }
    PatrolInfo patrol;
    patrol.number = static_cast<int>(lCruiseIndex);
    const bool ok = ptz->GetCruise(patrol.points, lCruiseIndex);
    int module = 0;
    int code = 0;
    if (!ok)
        CClientServices::GetErrorCode(module, code);
    {
        std::unique_lock<std::shared_mutex> guard(m_mutex);
        // Stored whether or not the read succeeded; the signal tells the GUI side which.
        m_patrol = patrol;
        m_patrolCamera = idCamera;
    }
    if (ok)
        emit SignalGetCruiseInfoSuccess(idCamera, lCruiseIndex);
    else
        emit SignalGetCruiseInfoFailed(idCamera, lCruiseIndex, module, code);
}

void CUpdatePTZInfoObj::OnGetPTZStatus()
{
    Livewell::CPTZCtrlCamera* ptz = nullptr;
    {
        std::shared_lock<std::shared_mutex> guard(m_mutex);
        ptz = m_ptz;
    }
    if (!ptz)
        return;
    Livewell::PTZLockStatus status;
    const bool ok = ptz->GetPTZLockStatus(status);
    {
        std::unique_lock<std::shared_mutex> guard(m_mutex);
        // A failed poll resets the status and emits nothing.
        m_lockStatus = ok ? status : Livewell::PTZLockStatus();
    }
    if (ok)
        emit SignalGetPTZStatusSuccess();
}

// Declared for the hosts' sake; nothing in the component asks for them.
void CUpdatePTZInfoObj::OnGetPresetAblity(tessel::ID) {}
void CUpdatePTZInfoObj::OnGetPattenAblity(tessel::ID) {}

} // namespace CorvelPlayWindow
