/*
 * Tracks at most one voice talk for the whole process and tells registered observers when it
 * starts or stops. StartVoice checks the camera and its talk ability, stores the new state under
 * stateLock, then notifies after releasing that lock; StopVoice clears the state only when the
 * caller matches it by camera index code or, for a device talk, by user id. Observers are raw
 * pointers that are not owned. Tell walks a copy of the list under notifyLock and skips any
 * observer removed during the walk.
 */
#include <Linkmoor/VoiceInterComm.h>

#include <Plinth/Error.h>
#include <StandinProbe/StandinProbe.h>
#include <tessel/ICamera.h>

#include <algorithm>
#include <mutex>
#include <optional>
#include <vector>

namespace linkmoor {

namespace {

// The device SDK's codes, as the real intercom reports them.
constexpr int kSdkModule = 1;
constexpr int kBadParameter = 17;
constexpr int kNotSupported = 23;
constexpr int kAudioBusy = 30;

// Records the code as the last error under the SDK module and returns false, so a check can end
// with return Refuse(...).
bool Refuse(int code)
{
    Plinth::Error::SetLastError(kSdkModule, code);
    return false;
}

} // namespace

CVoiceTalkObserver::~CVoiceTalkObserver() = default;

struct CVoiceInterComm::Impl {
    std::mutex stateLock;
    std::optional<VoiceTalkState> talk; // the one running
    // Held while observers are told, so a removal waits for a running call;
    // recursive, so an observer may start or stop a talk from its call.
    std::recursive_mutex notifyLock;
    std::vector<CVoiceTalkObserver*> observers;

    void Tell(const VoiceTalkState& state)
    {
        std::lock_guard<std::recursive_mutex> guard(notifyLock);
        // The copy keeps the walk valid when an observer adds or removes observers from inside its
        // call; one added during the walk is not told this time.
        const std::vector<CVoiceTalkObserver*> current = observers;
        for (CVoiceTalkObserver* observer : current)
            if (std::find(observers.begin(), observers.end(), observer) != observers.end())
                observer->OnVoiceTalkStateChanged(state);
    }
};

CVoiceInterComm::CVoiceInterComm() : m_impl(std::make_unique<Impl>()) {}

CVoiceInterComm::~CVoiceInterComm() = default;

CVoiceInterComm* CVoiceInterComm::Instance()
{
    static CVoiceInterComm* intercom = new CVoiceInterComm; // outlives static destructors that stop talks
    return intercom;
}

bool CVoiceInterComm::StartVoice(int userId, tessel::ICamera* camera, bool deviceTalk)
{
    if (!camera)
        return Refuse(kBadParameter);
    // A device talk needs at least one voice channel, an IP talk a non-zero talk ability.
    if (deviceTalk ? camera->GetVoiceChannelNum() <= 0 : camera->GetIPTalkAbility() == 0)
        return Refuse(kNotSupported);
    VoiceTalkState state;
    state.cmsId = camera->GetCmsId();
    state.userId = userId;
    state.indexCode = camera->GetCameraIndexCode();
    state.deviceTalk = deviceTalk;
    state.talking = true;
    {
        std::lock_guard<std::mutex> guard(m_impl->stateLock);
        // The busy check and the store share one lock, so of two concurrent starts only one
        // succeeds.
        if (m_impl->talk)
            return Refuse(kAudioBusy);
        m_impl->talk = state;
    }
    if (StandinProbe::IsRecording())
        StandinProbe::Record("Linkmoor::StartVoice(" + state.indexCode + (deviceTalk ? ", device)" : ", ip)"));
    // Runs after stateLock is released, so an observer may call StopVoice or IsCameraVoiceTalk
    // without deadlocking on that non-recursive lock.
    m_impl->Tell(state);
    return true;
}

bool CVoiceInterComm::StopVoice(int userId, const std::string& indexCode, bool quiet)
{
    VoiceTalkState ended;
    {
        std::lock_guard<std::mutex> guard(m_impl->stateLock);
        if (!m_impl->talk)
            return false;
        const VoiceTalkState& talk = *m_impl->talk;
        const bool byCamera = !indexCode.empty() && talk.indexCode == indexCode;
        // A match by user id needs a device talk: with an IP talk on camera A and user 5,
        // StopVoice(5, "") returns false.
        const bool byDevice = talk.deviceTalk && userId >= 0 && talk.userId == userId;
        if (!byCamera && !byDevice)
            return false;
        ended = talk;
        m_impl->talk.reset();
    }
    ended.talking = false;
    // A quiet stop clears the talk without telling anyone.
    if (!quiet)
        m_impl->Tell(ended);
    return true;
}

bool CVoiceInterComm::IsCameraVoiceTalk(tessel::ICamera* camera, bool deviceTalk)
{
    if (!camera)
        return false;
    const std::string indexCode = camera->GetCameraIndexCode();
    const int cmsId = camera->GetCmsId();
    const int handle = camera->GetLoginHandle();
    std::lock_guard<std::mutex> guard(m_impl->stateLock);
    // Kind and CMS id must both match before the index code or the login handle is compared.
    if (!m_impl->talk || m_impl->talk->deviceTalk != deviceTalk || m_impl->talk->cmsId != cmsId)
        return false;
    return m_impl->talk->indexCode == indexCode || (deviceTalk && handle >= 0 && m_impl->talk->userId == handle);
}

bool CVoiceInterComm::AddObserver(CVoiceTalkObserver* observer)
{
    if (!observer)
        return false;
    std::lock_guard<std::recursive_mutex> guard(m_impl->notifyLock);
    // The same observer is registered only once, so it is told once per change.
    if (std::find(m_impl->observers.begin(), m_impl->observers.end(), observer) != m_impl->observers.end())
        return false;
    m_impl->observers.push_back(observer);
    return true;
}

bool CVoiceInterComm::RemoveObserver(CVoiceTalkObserver* observer)
{
    std::lock_guard<std::recursive_mutex> guard(m_impl->notifyLock);
    const auto it = std::find(m_impl->observers.begin(), m_impl->observers.end(), observer);
    if (it == m_impl->observers.end())
        return false;
    m_impl->observers.erase(it);
    return true;
}

} // namespace linkmoor
