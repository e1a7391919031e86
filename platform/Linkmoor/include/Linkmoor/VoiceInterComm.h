#pragma once

#include <Linkmoor/Linkmoor.h>

#include <tessel/IBaseObserver.h>

#include <memory>
#include <string>

namespace tessel {
class ICamera;
}

namespace linkmoor {

// A voice talk that began or ended: with a camera's device (keyed by the
// device's log-in handle) or over IP with the camera (keyed by its index code).
struct VoiceTalkState {
    int cmsId = -1;
    int userId = -1;
    std::string indexCode;
    bool deviceTalk = true;
    bool talking = false;
};

class LINKMOOR_API CVoiceTalkObserver : public tessel::IBaseObserver {
public:
    ~CVoiceTalkObserver() override;
    // On the thread that started or stopped the talk.
    virtual void OnVoiceTalkStateChanged(const VoiceTalkState& state) = 0;
};

// The client's voice intercom: which talk runs and its reports. The computer
// has one microphone, so one talk runs at a time. No audio is carried here.
// Refusals set the calling thread's last error (Plinth::Error, module 1).
class LINKMOOR_API CVoiceInterComm {
public:
    static CVoiceInterComm* Instance();

    // Device talk needs a voice channel on the camera's device, IP talk the
    // device's IP talk ability; (1,23) otherwise. Another talk running: (1,30).
    bool StartVoice(int userId, tessel::ICamera* camera, bool deviceTalk);
    // Ends the talk with the camera of that index code, or the device talk
    // with the device of that log-in handle (a handle of -1 names none);
    // false when none ran. quiet: the observers are not told.
    bool StopVoice(int userId, const std::string& indexCode, bool quiet);
    // Whether a talk of that kind with the camera runs.
    bool IsCameraVoiceTalk(tessel::ICamera* camera, bool deviceTalk);

    bool AddObserver(CVoiceTalkObserver* observer);
    // Returns once no call of the observer runs (also from inside it).
    bool RemoveObserver(CVoiceTalkObserver* observer);

    CVoiceInterComm(const CVoiceInterComm&) = delete;
    CVoiceInterComm& operator=(const CVoiceInterComm&) = delete;

private:
    CVoiceInterComm();
    ~CVoiceInterComm();

    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace linkmoor
