#pragma once

#include <QString>

#include <memory>

class QSoundEffect;

namespace ParkingLot {

// Plays the alarm sound file. Play returns at once; the file plays to its
// end unless the next alarm starts it again from the beginning. A file that
// cannot be played (missing, no audio output) stays silent. GUI thread.
class CAlarmSound {
public:
    CAlarmSound();
    virtual ~CAlarmSound();
    CAlarmSound(const CAlarmSound&) = delete;
    CAlarmSound& operator=(const CAlarmSound&) = delete;

    virtual void Play(const QString& path);

private:
    std::unique_ptr<QSoundEffect> m_pEffect; // made at the first play
    QString m_strPath;
};

} // namespace ParkingLot
