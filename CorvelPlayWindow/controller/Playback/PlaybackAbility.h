#pragma once

#include <memory>

namespace tessel {
struct CameraStruct;
}

namespace CorvelPlayWindow {

// What the playback controls may offer for a camera's recordings.
class PlaybackAbility {
public:
    // Reverse Play is shown.
    bool IsSupportReversePlay() const { return m_bReversePlay; }
    // Tags can be set on the recordings (Tag Control is shown).
    bool IsSupportTag() const { return m_bTag; }
    void SetSupportReversePlay(bool support) { m_bReversePlay = support; }
    void SetSupportTag(bool support) { m_bTag = support; }

private:
    bool m_bReversePlay = false;
    bool m_bTag = false;
};

// Holds the ability record of the current camera and fills it from the
// camera record and, when the device is logged in, its record-ability
// answer. The device is asked on a worker thread (it may wait for its
// transport time-out); its answer is applied on the GUI thread, unless the
// record was reset or filled again meanwhile. GUI thread.
class CPlaybackAbility {
public:
    CPlaybackAbility();
    virtual ~CPlaybackAbility();

    CPlaybackAbility(const CPlaybackAbility&) = delete;
    CPlaybackAbility& operator=(const CPlaybackAbility&) = delete;

    void ResetAbility();
    void InitAbility(const tessel::CameraStruct& camera);
    const PlaybackAbility& GetPlaybackAbility() const { return m_ability; }
    void SetPlaybackAbility(const PlaybackAbility& ability);
    // True while the device's answer is awaited.
    bool IsAbilityQueryPending() const { return m_bQueryPending; }

protected:
    // The record changed by the device's late answer.
    virtual void OnPlaybackAbilityChanged() {}

private:
    void ApplyDeviceAnswer(bool answered);

    PlaybackAbility m_ability;
    // Replaced whenever the record is reset or filled: an answer for an
    // earlier token is dropped.
    std::shared_ptr<int> m_pQueryToken;
    bool m_bQueryPending = false;
};

} // namespace CorvelPlayWindow
