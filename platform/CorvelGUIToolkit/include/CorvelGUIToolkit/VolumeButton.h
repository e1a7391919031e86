#pragma once

#include <CorvelGUIToolkit/ToolButton.h>

#include <QIcon>

namespace CorvelGUIToolkit {

// The sound button of play-window tool bars: a click toggles the sound (the
// owner acts on clicked()), the wheel over it sets the volume from 0 to 100
// in steps of 5, and its picture follows the sound state.
class CORVELGUI_API CVolumeButton : public CToolButton {
    Q_OBJECT

public:
    static constexpr int kVolumeStep = 5;

    explicit CVolumeButton(QWidget* parent = nullptr);
    ~CVolumeButton() override;

    // Pictures for sound on and off; the one of the current state shows.
    void SetSoundIcons(const QIcon& on, const QIcon& off);
    void SetSoundOn(bool on);
    bool IsSoundOn() const { return m_bSoundOn; }

    // Limited to 0..100; SignalVolumeChanged only on a change.
    void SetVolume(int volume);
    int GetVolume() const { return m_nVolume; }

signals:
    void SignalVolumeChanged(int volume);

protected:
    void wheelEvent(QWheelEvent* event) override;

private:
    void UpdateLook();

    QIcon m_iconOn;
    QIcon m_iconOff;
    bool m_bSoundOn = false;
    int m_nVolume = 50;
};

} // namespace CorvelGUIToolkit
