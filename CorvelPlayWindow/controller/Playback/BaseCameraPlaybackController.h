#pragma once

#include <CorvelPlayWindow/controller/Event/PlaybackRemoteEvent.h>
#include <CorvelPlayWindow/controller/Playback/AbstractPlaybackController.h>
#include <CorvelPlayWindow/controller/Playback/PlaybackAbility.h>

#include <CorvelGUIToolkit/DataObjectMapper.h>
#include <Mediafen/Sharp.h>
#include <Rewindle/PlaybackObserver.h>
#include <tessel/Types.h>

#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVector>

#include <cstdint>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

class QTimer;
class QWidget;

namespace Rewindle {
class CBasePlayback;
class CPlaybackCamera;
class CPlaybackFile;
} // namespace Rewindle

namespace tessel {
class ICamera;
}

namespace CorvelPlayWindow {

class CAbstractCameraPlaybackDelegate;
class CPlaybackMenuManager;

// The keys through which the playback controller sets the enabled and
// visible state of the bound playback controls (menu actions, tool buttons).
enum PlaybackStateKey {
    ReversePlayEnabled = 1,
    ReversePlayVisible = 2,
    PlayEnabled = 3,
    PlayVisible = 4,
    PauseEnabled = 5,
    PauseVisible = 6,
    StopEnabled = 7,
    StopVisible = 8,
    FrameEnabled = 9,
    FrameVisible = 10,
    ReverseFrameEnabled = 11,
    ReverseFrameVisible = 12,
    FastEnabled = 15,
    FastVisible = 16,
    SlowEnabled = 17,
    SlowVisible = 18,
    SoundEnabled = 40,
};

// The playback rights asked of the client services for the current camera
// (way 1: the services show a refusal); false without asking when there is
// no camera.
class CPlaybackPermission {
public:
    virtual ~CPlaybackPermission();

protected:
    bool HasPlaybackPermission(const tessel::CameraStruct& camera, QWidget* parent) const;
    bool HasSnapshotPermission(const tessel::CameraStruct& camera, QWidget* parent) const;
    bool HasClipPermission(const tessel::CameraStruct& camera, QWidget* parent) const;
};

// The shared playback texts (context "CPlaybackString").
class CPlaybackString {
public:
    virtual ~CPlaybackString();
    static QString InsufficientSpaceText();
};

// The playback of one camera's recordings into one display window, on the
// playback library: forward and reverse play, pause, single frames, speed,
// seeking, snapshot, clip, sound. The library's notifications come to the
// GUI thread as playback events; the controller reacts, reports failures,
// writes the operation log and keeps every bound control in step through
// the state keys, then hands the event to its delegate. GUI thread.
class CBaseCameraPlaybackController : public CAbstractPlaybackController,
                                      public Rewindle::CPlaybackObserver,
                                      public CPlaybackAbility,
                                      public CPlaybackPermission,
                                      public CPlaybackString,
                                      public CorvelGUIToolkit::CDataObjectMapper {
    Q_OBJECT

public:
    explicit CBaseCameraPlaybackController(QObject* parent = nullptr);
    ~CBaseCameraPlaybackController() override;

    // CAbstractPlaybackController
    int GetPort() override;
    bool RegisterDrawFun(Mediafen::DrawFun fun, std::intptr_t user, unsigned value) override;
    bool SetDisplayRegion(float left, float top, float right, float bottom) override;

    // Replaces the delegate (not owned; null: events stop at the controller).
    virtual void SetPlaybackDelegate(CAbstractCameraPlaybackDelegate* delegate);
    // Stops, forgets the camera and its files, back to the initial state.
    virtual void ClearPlayback();

    // The window's playback menu (a CPlaybackMenuManager): its actions 1 to 8
    // follow the state keys ("enabled" and "visible"), action 20 key 40.
    void SetPlaybackMenu(QWidget* menu);
    void SetDisplayWindow(QWidget* window);
    QWidget* GetDisplayWindow() const;
    // The files are copied: the caller may free its own at once. The camera
    // is used for as long as the playback runs.
    bool SetParams(tessel::ICamera* camera, const std::vector<Rewindle::CPlaybackFile*>& files);

    bool StartSequencePlayback(std::time_t from);
    bool StartReversePlayback(std::time_t from);
    bool SetPlaybackTime(std::time_t time);
    void StopPlayback();
    bool Pause(bool pause);
    bool Fast();
    bool Slow();
    int GetPlaybackSpeed();
    bool Frame();
    bool Normal();

    bool Snapshot();
    bool GetLastSnapshotPath(std::string& path);
    bool StartClips();
    bool StopClips();
    bool IsClips();
    bool OpenSound();
    bool CloseSound();
    bool IsOpenSound();
    unsigned short GetVolume();
    bool SetVolume(unsigned short volume);

    // Key 40 reports a change as a playback event of kind 23.
    void SetStateValue(int key, const QVariant& value);

    bool GetPictureSize(unsigned& width, unsigned& height);
    bool IsEnable();
    bool IsAbortToPlayback();
    bool IsPlaybacking();
    bool IsSequencePlaybacking();
    bool IsReversePlaybacking();
    bool IsPause();
    bool IsFrame();
    std::time_t GetOSDTime();
    int GetStreamHandle();
    bool RefreshPlay();

    tessel::CameraStruct GetCameraStruct() const { return m_cameraStruct; }
    tessel::ICamera* GetCamera() const { return m_pCamera; }
    Rewindle::CBasePlayback* GetPlaybackCamera() const;

    // With true, a failed playback shows no "Playback failed!" and is not
    // handled as a stop (the delegate still gets it); stays until set again.
    void SetHideExceptionMessage(bool hide) { m_bHideExceptionMessage = hide; }
    bool IsHideExceptionMessage() const { return m_bHideExceptionMessage; }
    // The start window: true from a playback's start until its period ends;
    // a stop inside it is an early stop (SignalSpecialDeal). False ends the
    // window, so the next stop emits no SignalSpecialDeal.
    void SetPlaybackStarted(bool started);
    bool IsPlaybackStarted() const { return m_bStartWindow; }

    // The OSD poll and the start window, in milliseconds (300 and 3000).
    void SetTimerPeriods(int osdMs, int startWindowMs);

Q_SIGNALS:
    void SignalInitPlayState();
    void SignalReadyPlayState();
    void SignalPlaybackStarted();
    void SignalSwitchFile();
    void SignalPlaybackStopped();
    void SignalUpdateOSDTime(time_t time);
    void SignalSetPlayTime(time_t time);
    void SignalPlaySpeedChanged(int speed);
    void SignalCancelPause();
    void SignalRecordChanged(bool recording);
    void SignalPictureSizeChanged();
    void SignalPlayStateChanged();
    void SignalAboutToClear(uint cameraId, uint cmsId);
    void SignalParamChanged();
    // A playback failed; receivers run before the failure is handled.
    void SignalLPRPicPlayback();
    // A playback stopped inside its start window: its last picture's path.
    void SignalSpecialDeal(const QString& path);
    // Every playback event, on the GUI thread (the controller handles it first).
    void SignalPlaybackEvent(CorvelPlayWindow::CPlaybackRemoteEvent event);
    // The library's notification on its way to the GUI thread (this
    // controller's own connection; listeners take SignalPlaybackEvent).
    void SignalLibraryNotify(CorvelPlayWindow::CPlaybackRemoteEvent event);

public Q_SLOTS:
    void OnDrawDigitalZoom(QVector<Mediafen::Sharp> shapes);
    void OnPlaybackEvent(CorvelPlayWindow::CPlaybackRemoteEvent event);

protected:
    // On the library's thread: handed to the GUI thread.
    void OnPlaybackNotify(const Rewindle::PlaybackNotify& notify) override;
    void OnPlaybackAbilityChanged() override;

    // For a subclass's destructor: no notification runs or follows once it
    // returns (none may reach a half-destroyed controller).
    void UnregisterFromPlayback();

    void InitPlayState();
    void ReadyPlayState();
    void UpdatePlayingState();
    void UpdatePauseState();
    void UpdateFrameState();
    void UpdateConnectingState();
    void ResetStoppedState();
    void UpdateSpeedState();
    void UpdateFileActions();

private Q_SLOTS:
    void OnLibraryNotify(CorvelPlayWindow::CPlaybackRemoteEvent event);
    void OnTimerout();
    void OnFileTimerout();

private:
    bool ChangeSpeed(bool (Rewindle::CPlaybackCamera::*step)());
    CPlaybackMenuManager* Menu() const;
    QWidget* ParentWindow();
    QString ChannelName() const;
    // The failure notice with the library's last error (or the given one).
    void ReportError(const QString& operation, const QString* error = nullptr, const QString* channel = nullptr);
    void SaveSoundState(bool otherDirectionRunning);
    void RestoreSoundState();
    // Stop handling of kinds 5, 6 and 7; true when the stop was early.
    bool HandleStop(const CPlaybackRemoteEvent& event);
    void SetMenuAction(int type, bool enabled);
    void SetMenuActionVisible(int type, bool visible);
    void BindMenu(CPlaybackMenuManager* menu, bool bind);

    QPointer<CAbstractCameraPlaybackDelegate> m_pDelegate;
    std::unique_ptr<Rewindle::CPlaybackCamera> m_pPlayback;
    QPointer<QWidget> m_pDisplayWindow;
    QPointer<QWidget> m_pPlaybackMenu;
    tessel::ICamera* m_pCamera = nullptr;
    tessel::CameraStruct m_cameraStruct;
    QTimer* m_pOSDTimer = nullptr;
    std::time_t m_nClipStartTime = 0;
    bool m_bReadyNotice = false;
    bool m_bSoundSaved = false;
    bool m_bSoundOpen = false;
    unsigned short m_nSavedVolume = 0;
    bool m_bHideExceptionMessage = false;
    QTimer* m_pStartWindowTimer = nullptr;
    bool m_bStartWindow = false;
    // Copies of the files handed to the library.
    std::vector<std::unique_ptr<Rewindle::CPlaybackFile>> m_vecFiles;
    // The running stream's play port: events of an earlier stream are old news.
    int m_nPort = -1;
};

} // namespace CorvelPlayWindow
