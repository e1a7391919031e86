/*
 * Keeps a duplicate-free list of playback objects marked as reversing, and answers whether a
 * camera may join synchronous playback; all access goes through the shared singleton instance.
 */
#include <CorvelPlayWindow/controller/Playback/PlaybackAbilityManager.h>

#include <tessel/Types.h>

namespace CorvelPlayWindow {

CPlaybackAbilityManager::CPlaybackAbilityManager() = default;

CPlaybackAbilityManager::~CPlaybackAbilityManager() = default;

CPlaybackAbilityManager* CPlaybackAbilityManager::Instance()
{
    return CorvelGUIToolkit::CUiSingleton<CPlaybackAbilityManager>::Instance();
}

void CPlaybackAbilityManager::AddReversePlayback(Rewindle::CBasePlayback* playback)
{
    // Null pointers and pointers already listed are ignored.
    if (playback && !m_reverseList.contains(playback))
        m_reverseList.append(playback);
}

bool CPlaybackAbilityManager::RemoveReversePlayback(Rewindle::CBasePlayback* playback)
{
    return m_reverseList.removeAll(playback) > 0;
}

bool CPlaybackAbilityManager::HasReversePlayback() const
{
    return !m_reverseList.isEmpty();
}

bool CPlaybackAbilityManager::IsReversePlayback(Rewindle::CBasePlayback* playback) const
{
    return m_reverseList.contains(playback);
}

bool CPlaybackAbilityManager::IsSupportSyncPlayback(const tessel::CameraStruct& camera) const
{
    // Only this one family and variant pair is excluded; every other camera is allowed.
    return !(camera.channel.device.deviceFamily == 999 && camera.channel.device.deviceVariant == 2);
}

} // namespace CorvelPlayWindow
