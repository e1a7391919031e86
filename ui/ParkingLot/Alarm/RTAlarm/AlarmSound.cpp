#include "ui/ParkingLot/Alarm/RTAlarm/AlarmSound.h"

#include <QSoundEffect>
#include <QUrl>

namespace ParkingLot {

CAlarmSound::CAlarmSound() = default;

CAlarmSound::~CAlarmSound() = default;

void CAlarmSound::Play(const QString& path)
{
    if (path.isEmpty())
        return;
    if (!m_pEffect)
        m_pEffect = std::make_unique<QSoundEffect>();
    if (path != m_strPath) {
        m_strPath = path;
        // Loads in the background; a play asked for before that waits for it.
        m_pEffect->setSource(QUrl::fromLocalFile(path));
    }
    if (m_pEffect->isPlaying())
        m_pEffect->stop();
    m_pEffect->play();
}

} // namespace ParkingLot
