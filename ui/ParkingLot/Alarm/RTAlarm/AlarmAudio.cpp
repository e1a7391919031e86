/*
 * Builds the real-time alarm page's sound and voice, through the installed factory when one is
 * set.
 */
#include "ui/ParkingLot/Alarm/RTAlarm/AlarmAudio.h"

#include <utility>

namespace ParkingLot {

namespace {

AlarmAudioFactory& Factory()
{
    // A function-local static, so the factory exists from first use, whichever call comes first.
    static AlarmAudioFactory factory;
    return factory;
}

} // namespace

void SetAlarmAudioFactory(AlarmAudioFactory factory)
{
    Factory() = std::move(factory);
}

AlarmAudio CreateAlarmAudio()
{
    if (Factory())
        return Factory()();
    AlarmAudio audio;
    audio.sound = std::make_unique<CAlarmSound>();
    audio.voice = CAlarmVoice::Create();
    return audio;
}

} // namespace ParkingLot
