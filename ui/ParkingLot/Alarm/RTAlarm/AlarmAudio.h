#pragma once

#include "ui/ParkingLot/Alarm/RTAlarm/AlarmSound.h"
#include "ui/ParkingLot/Alarm/RTAlarm/AlarmVoice.h"

#include <functional>
#include <memory>

namespace ParkingLot {

// What the real-time alarm page makes itself heard with.
struct AlarmAudio {
    std::unique_ptr<CAlarmSound> sound;
    std::unique_ptr<CAlarmVoice> voice; // null: no speech engine, files still play
};

using AlarmAudioFactory = std::function<AlarmAudio()>;

// The one hook that swaps both (tests install recording stand-ins); an empty
// factory brings back the real sound and the flite voice. GUI thread.
void SetAlarmAudioFactory(AlarmAudioFactory factory);
AlarmAudio CreateAlarmAudio();

} // namespace ParkingLot
