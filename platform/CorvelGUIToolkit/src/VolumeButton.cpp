/*
 * A tool button that shows one icon for sound on and another for off, and keeps a volume from 0 to
 * 100. The mouse wheel changes the volume in steps of kVolumeStep, and SignalVolumeChanged is
 * emitted on each change.
 */
#include <CorvelGUIToolkit/VolumeButton.h>

#include <QWheelEvent>

namespace CorvelGUIToolkit {

CVolumeButton::CVolumeButton(QWidget* parent) : CToolButton(parent)
{
    UpdateLook();
}

CVolumeButton::~CVolumeButton() = default;

void CVolumeButton::SetSoundIcons(const QIcon& on, const QIcon& off)
{
    m_iconOn = on;
    m_iconOff = off;
    UpdateLook();
}

void CVolumeButton::SetSoundOn(bool on)
{
    m_bSoundOn = on;
    UpdateLook();
}

void CVolumeButton::SetVolume(int volume)
{
    // The value is clamped first, e.g. 150 becomes 100. A clamped value equal to the current one
    // emits nothing.
    volume = qBound(0, volume, 100);
    if (volume == m_nVolume)
        return;
    m_nVolume = volume;
    UpdateLook();
    emit SignalVolumeChanged(volume);
}

void CVolumeButton::wheelEvent(QWheelEvent* event)
{
    // One wheel notch is 120 units, so 240 gives two steps. A delta smaller than a notch rounds to
    // zero and goes to the base class.
    const int notches = event->angleDelta().y() / 120;
    if (notches == 0 || !isEnabled()) {
        CToolButton::wheelEvent(event);
        return;
    }
    SetVolume(m_nVolume + notches * kVolumeStep);
    event->accept();
}

void CVolumeButton::UpdateLook()
{
    const QIcon& picture = m_bSoundOn ? m_iconOn : m_iconOff;
    // A null icon for the current state leaves the previous icon showing.
    if (!picture.isNull())
        setIcon(picture);
}

} // namespace CorvelGUIToolkit
