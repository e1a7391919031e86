#pragma once

#include <CorvelPlayWindow/ui/Playback/BasePlaybackDisplayWnd.h>

namespace CorvelPlayWindow {

class CInstantPlaybackController;

// The display window a live pane plays a recent recording in, in place of
// the live picture (plate plug-in only). It owns the instant playback
// controller and forwards the pane's requests to it.
class CInstantPlaybackDisplayWnd : public CBasePlaybackDisplayWnd {
    Q_OBJECT

public:
    CInstantPlaybackDisplayWnd(QWidget* playbackMenu, QWidget* parent);
    ~CInstantPlaybackDisplayWnd() override;

    bool IsSequencePlaybacking();
    // Emits SignalStartPlaybackFailed when refused.
    bool StartInstantPlayback(tessel::ICamera* camera, std::time_t searchBegin, std::time_t searchEnd,
                              std::time_t playFrom);
    void StopInstantPlayback();
    bool SetPlaybackTime(std::time_t time);
    bool IsSupportReversePlay();

    bool Snapshot();
    bool GetPictureSize(uint& width, uint& height);
    int GetPlaybackSpeed();
    bool IsClips();
    bool OpenSound();
    void CloseSound();
    bool IsOpenSound();
    bool SetVolume(ushort volume);
    ushort GetVolume();

Q_SIGNALS:
    void SignalStartPlaybackFailed();
    void SignalPlaybackStopped();
    void SignalPlaybackStarted();
    void SignalPlaySpeedChanged(int speed);
    void SignalSoundChanged(bool open);
    void SignalSoundValueChanged(uint volume);
    void SignalSoundEnable(bool enabled);
    void SignalRecordChanged(bool recording);
    void SignalScaleTypeChanged();

public Q_SLOTS:
    void OnPlaybackEvent(CorvelPlayWindow::CPlaybackRemoteEvent event);
    void OnHideAllAction();

private:
    CInstantPlaybackController* Instant() const;
};

} // namespace CorvelPlayWindow
