/*
 * Guesses a camera's playback abilities from its record and then, when the device is logged in,
 * asks the device on the global thread pool and posts the outcome back to the GUI thread. Each
 * query gets a fresh token. A reset, an explicit set or a new init drops that token, so a late
 * answer whose token has expired is discarded.
 */
#include <CorvelPlayWindow/controller/Playback/PlaybackAbility.h>

#include <CorvelPlayWindow/Common/CameraRecord.h>

#include <CapabilitySet/RecordAbility.h>
#include <tessel/Types.h>

#include <CorvelGUIToolkit/GuiHandOff.h>

#include <QThreadPool>

namespace CorvelPlayWindow {

namespace {

constexpr int kEncodingDeviceKind = 1;
constexpr int kPlatformDeviceKind = 999;
constexpr int kNoReverseVariant = 2;
constexpr int kModeTagsOnly = 2;
constexpr int kModeReverseAndTags = 1;

} // namespace

CPlaybackAbility::CPlaybackAbility() = default;

CPlaybackAbility::~CPlaybackAbility() = default;

void CPlaybackAbility::ResetAbility()
{
    // Dropping the token makes any answer still in flight see an expired weak pointer.
    m_ability = PlaybackAbility();
    m_pQueryToken.reset();
    m_bQueryPending = false;
}

void CPlaybackAbility::SetPlaybackAbility(const PlaybackAbility& ability)
{
    m_pQueryToken.reset();
    m_bQueryPending = false;
    m_ability = ability;
}

void CPlaybackAbility::InitAbility(const tessel::CameraStruct& camera)
{
    ResetAbility();
    if (!CameraRecord::HasCamera(camera))
        return;
    const int kind = CameraRecord::DeviceKind(camera);
    // Example: kind 999 with sub-kind 2 gets tags but no reverse play; kind 1 with mode 2 gets
    // tags only; kind 1 with a mode other than 1 or 2 gets neither.
    if (kind != kEncodingDeviceKind) {
        m_ability.SetSupportReversePlay(true);
        if (kind == kPlatformDeviceKind) {
            m_ability.SetSupportTag(true);
            m_ability.SetSupportReversePlay(CameraRecord::DeviceSubKind(camera) != kNoReverseVariant);
        }
    } else if (CameraRecord::PlaybackMode(camera) == kModeTagsOnly) {
        m_ability.SetSupportTag(true);
    } else if (CameraRecord::PlaybackMode(camera) == kModeReverseAndTags) {
        m_ability.SetSupportReversePlay(true);
        m_ability.SetSupportTag(true);
    }
    const int handle = CameraRecord::LoginHandle(camera);
    // Without a login handle the guess from the record is final and nothing is pending.
    if (handle == -1)
        return;

    auto token = std::make_shared<int>(0);
    m_pQueryToken = token;
    m_bQueryPending = true;
    std::weak_ptr<int> weak = token;
    // Only a weak pointer travels with the task, so the task cannot keep the token alive; only the
    // success flag is carried back to the GUI thread.
    QThreadPool::globalInstance()->start([this, weak, handle] {
        CapabilitySet::RecordAbility ability;
        unsigned int errorCode = 0;
        const bool answered = CapabilitySet::RecordAbility::GetRecordAbility(ability, errorCode, handle);
        (void)CorvelGUIToolkit::PostToGuiThread([this, weak, answered] {
            // The token lives only as long as this object and this query.
            if (weak.lock())
                ApplyDeviceAnswer(answered);
        });
    });
}

void CPlaybackAbility::ApplyDeviceAnswer(bool answered)
{
    m_pQueryToken.reset();
    m_bQueryPending = false;
    // A successful query can only add tag support, and the change hook runs only when it did.
    if (!answered || m_ability.IsSupportTag())
        return;
    m_ability.SetSupportTag(true);
    OnPlaybackAbilityChanged();
}

} // namespace CorvelPlayWindow
