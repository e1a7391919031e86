#pragma once

#include <CorvelPlayWindow/controller/Event/LiveViewEvent.h>
#include <CorvelPlayWindow/controller/LiveView/LiveViewController.h>
#include <CorvelPlayWindow/ui/LiveView/LiveViewMenuMgr.h>
#include <CorvelPlayWindow/ui/PTZ/BasePTZControlWnd.h>
#include <CorvelPlayWindow/ui/Playback/PlaybackMenuParam.h>

#include <Platescope/logical/LPRDataStruct.h>
#include <Platescope/logical/VehicleImage.h>
#include <tessel/Types.h>

#include <QFrame>
#include <QList>
#include <QPoint>
#include <QPointer>

#include <cstdint>
#include <ctime>
#include <string>

class CLiveViewControllerPlugin;
class CLiveViewEventTip;
class COnScreenPtzController;
class QAction;
class QDropEvent;
class QLabel;
class QMimeData;
class QMouseEvent;

namespace tessel {
class ICamera;
}

namespace CorvelPlayWindow {
class CInstantPlaybackDisplayWnd;
class CLiveViewTitleWnd;
class CPIPDisplayWnd;
class CPlaybackMenuManager;
class CSingleLPRPicEx;
class CStreamPlayStateBar;
class CStreamPlayStateBarSupportTimeSlider;
} // namespace CorvelPlayWindow

// Where a pane's instant playback takes its time range from (seconds since
// 1970); without one it plays the last day up to now.
class ITimeRangeSource {
public:
    virtual ~ITimeRangeSource() = default;
    virtual std::int64_t GetBeginTime() = 0;
    virtual std::int64_t GetEndTime() = 0;
};

// One live pane of the plate plug-in's grid: one camera live in its display
// window ("m_pLiveViewWindow") through the live-view controller, the same
// camera played back in place (instant playback, when built with it), or a
// vehicle picture in place of the video. It keeps the play mode, selection
// and layout of its children, turns the controller's events into visible
// states (backgrounds, title, tip, state icons, alarms), and routes mouse,
// wheel, menu and drag input to the controllers and the host.
// GUI thread only; the library's notices reach it queued.
class CStreamPlayWindow : public QFrame {
    Q_OBJECT

public:
    // The menu lists name the actions the live and playback menus offer; the
    // camera source finds the camera of a preview record and of a live-view
    // event, the time range feeds instant playback (neither owned, both may
    // be null).
    CStreamPlayWindow(const QList<int>& liveMenuActions, const QList<int>& playbackMenuActions,
                      CLiveViewControllerPlugin* cameraSource, ITimeRangeSource* timeRange, QWidget* parent,
                      bool instantPlayback);
    ~CStreamPlayWindow() override;

    // The host view: panes of one owner may swap places by drag.
    void SetOwnerView(QWidget* view);
    QWidget* GetOwnerView() const;
    void SetWindowIndex(int index) { m_nWindowIndex = index; }
    int GetWindowIndex() const { return m_nWindowIndex; }
    // 0 fill, 1 4:3, 2 16:9, 3 the picture's own size.
    void SetScaleType(int scaleType);
    int GetScaleType() const { return m_nScaleType; }

    // True: emits SignalPlayWindowSelected, takes the focus and shows the
    // selected border; false: the plain border.
    void SetSelectedState(bool selected);
    bool IsSelected() const { return m_bSelected; }
    void SetSelectionBorder(bool enabled) { m_bSelectionBorder = enabled; }
    void SetToolBarAllowed(bool allowed) { m_bToolBarAllowed = allowed; }
    void SetDragEnabled(bool enabled) { m_bDragEnabled = enabled; }
    // Widgets other than panes whose drops the pane accepts.
    void SetDragSourceList(const QList<QWidget*>& sources);
    // One extra action of the host in both menus (null: none).
    void SetExtraAction(QAction* action);
    QAction* GetExtraAction() const;

    // Shows the camera of the record live (streamType: 0 main, 1 sub, 2
    // third, 100 the camera's own) through the stream media server of the
    // cycle index (-1: the one of the camera's area, else the device).
    bool StartPreview(const tessel::CameraStruct& record, int streamType, bool keepMode);
    // Stops everything and returns to idle.
    void ResetPlayState();
    bool StartRecord();
    bool IsRecording();
    bool SwitchStreamType(int streamType);

    // Ids the host assigns: the area shown (group) and the stream media
    // server of the preview (cycle); -1 at start.
    void SetGroupIndex(int index) { m_nGroupIndex = index; }
    int GetGroupIndex() const { return m_nGroupIndex; }
    void SetCycleIndex(int index) { m_nCycleIndex = index; }
    int GetCycleIndex() const { return m_nCycleIndex; }

    // A host widget laid over the pane: adopted (and hidden) only while the
    // live window is in front and the widget is not null.
    void SetOverlayWidget(QWidget* widget);
    QWidget* GetOverlayWidget() const;
    // Shows (laid out after the overlay mode) or hides the overlay.
    void ShowOverlay(bool show);
    void LayoutOverlay();
    // 1: a column at the right edge; else a strip along the top.
    void SetOverlayMode(int mode) { m_nOverlayMode = mode; }
    int GetOverlayMode() const { return m_nOverlayMode; }
    // Places the bottom bar again for the current settings.
    void LayoutToolBar();

    // Plays the camera back in place from `seconds` before now.
    bool StartInstantPlayback(tessel::ICamera* camera, int seconds);
    // Attaches a PTZ panel (not owned; null detaches).
    void SetPTZControlWnd(CorvelPlayWindow::CBasePTZControlWnd* panel);
    CorvelPlayWindow::CBasePTZControlWnd* GetPTZControlWnd() const;

    // The camera shown live; null while nothing previews.
    tessel::ICamera* GetPreviewCamera();
    bool IsPreview();
    // Previews and is not reconnecting.
    bool IsPlainPreview();
    bool IsPlaybackMode() const;
    bool IsPicturePlayMode() const { return m_bShowPicture; }
    tessel::CameraStruct GetPreviewRecord() const { return m_previewRecord; }

    bool IsOpenSound();
    bool OpenSound();
    bool CloseSound();
    unsigned short GetVolume();
    bool SetVolume(unsigned short volume);

    // The last electronic-zoom area (left, top, right, bottom fractions).
    void GetZoomArea(float& left, float& top, float& right, float& bottom);
    void SetZoomArea(float left, float top, float right, float bottom);

    tessel::ICamera* GetPictureInPictureCamera() const;
    tessel::CameraStruct GetPictureInPictureRecord() const;

    bool StartCycle(const std::vector<tessel::CameraStruct>& cameras, int streamType, unsigned cycleSeconds,
                    int value1, int value2);
    void StopCycle();
    void GetCycleCameras(QList<tessel::ICamera*>& cameras, int& value1, int& value2);
    void ShowStreamConfig();

    // False: the display window stops painting itself, so the library's
    // picture stays; true: it paints as any widget.
    void SetDisplayUpdatesEnabled(bool enabled);

    // The children, for hosts and tests.
    QLabel* GetLiveViewWindow() const { return m_pLiveViewWindow; }
    CLiveViewController* GetLiveViewController() const { return m_pController; }
    CLiveViewMenuMgr* GetLiveMenu() const { return m_pLiveMenu; }
    CorvelPlayWindow::CPlaybackMenuManager* GetPlaybackMenu() const { return m_pPlaybackMenu; }
    CorvelPlayWindow::CStreamPlayStateBar* GetStateBar() const { return m_pStateBar; }
    CLiveViewEventTip* GetEventTip() const { return m_pEventTip; }
    CorvelPlayWindow::CLiveViewTitleWnd* GetTitleWnd() const { return m_pTitleWnd; }
    CorvelPlayWindow::CPIPDisplayWnd* GetPIPWnd() const { return m_pPIPWnd; }
    CorvelPlayWindow::CSingleLPRPicEx* GetPlatePicture() const { return m_pPlayPicWindow; }
    CorvelPlayWindow::CInstantPlaybackDisplayWnd* GetInstantPlaybackWnd() const { return m_pInstantWnd; }
    CorvelPlayWindow::CStreamPlayStateBarSupportTimeSlider* GetBottomBar() const { return m_pBottomBar; }
    COnScreenPtzController* GetOnScreenController() const { return m_pOnScreen; }
    QWidget* GetCurrentDisplay() const { return m_pCurrentDisplay; }
    QRect GetVideoRect() const;
    bool IsBackgroundShown() const { return m_bBackgroundShown; }

    // The mime data a drag of this pane carries.
    QMimeData* CreateDragData() const;
    // The drag-and-drop handling with the drag's source, as the drag events
    // run it (tests pass a source without a system drag).
    bool AcceptsDragFrom(QObject* source) const;
    bool HandleDrop(QObject* source, QDropEvent* event);

Q_SIGNALS:
    void SignalOpenManualTrack(bool open);
    void SignalPlayWindowSelected();
    // True on entering playback in place, false on returning to live.
    void SignalPlayTypeChanged(bool playback);
    // A pane of the same owner view was dropped on this one.
    void SignalExchangePlayWindow(int from, int to);
    // Something other than a pane was dropped on the pane.
    void SignalDropEvent(QDropEvent* event);
    // After each live-view event has been applied.
    void SignalUpdateLiveViewState(CorvelPlayWindow::CLiveViewEvent event);
    void SignalUpdateSingalCycleState(CLiveViewController::CycleState state);
    void SignalUpdatePlaybackSoundState();
    void SignalLiveViewPlayWindowDoubleClick(int x, int y);
    void SignalShowStreamState(tessel::ID cameraId);
    void SignalShowStreamConfig(tessel::ID cameraId);
    void SignalShowFishEyeWnd(tessel::ID cameraId, tessel::ID cmsId);
    void SignalEZoomAreaChanged(float left, float top, float right, float bottom);
    void SignalShowPOSTransaction();
    void SignalSwitchPOS(int index);
    void SignalLPRDataCallBack(LPRDataStruct data);
    void SignalLPRImageCallBack(VehicleImage image);
    // A drag of this pane starts. While a receiver is connected the drag is
    // left to it (tests drop the data themselves instead of QDrag's loop);
    // the data is valid during the call only.
    void SignalDragStarted(QMimeData* data);

public Q_SLOTS:
    void OnLiveViewActionTriggered(CLiveViewMenuMgr::LiveViewActionType type, int value,
                                   tessel::Stream::StreamType streamType);
    void OnPlaybackMenu(CorvelPlayWindow::PlaybackMenuParam param);
    void OnCloseBtnClicked();
    void OnSwitchBtnClicked();
    void OnToolBarButtonPressed();
    void OnShowMenu(const QPoint& pos);
    void OnUpdateLiveViewState(CorvelPlayWindow::CLiveViewEvent event);
    void OnUpdateAlarmState(tessel::ID cameraId, tessel::Alarm::AlarmType type, bool on, QString text);
    void OnPtzControl(CorvelPlayWindow::CBasePTZControlWnd::PtzControlType type, bool stop);
    void OnEZoomControl(float left, float top, float right, float bottom);
    void On3DPositionControl(int xStart, int yStart, int xEnd, int yEnd);
    void OnRestoreMouseCursor();
    void OnCallFishEyeLinkage(float x, float y);
    void OnRetryBtnClicked();
    void OnPlaybackStarted();
    void OnPlaybackStopped();
    void OnPlaybackFailed();
    void OnPlaybackSoundOpened(bool open);
    void OnPlaybackSoundValueChanged(uint volume);
    void OnPlaybackRecord(bool recording);
    void OnPlaybackSpeedChanged(int speed);
    void OnPlaybackResolutionChanged();
    void OnChangedToolBarHeight(int height);
    // Mouse events of the host's overlay, handled as the pane's own.
    void OnMousePressEvent(QMouseEvent* event);
    void OnMouseMoveEvent(QMouseEvent* event);
    void OnMouseReleaseEvent(QMouseEvent* event);
    void OnMouseDoubleClickEvent(QMouseEvent* event);
    // A picture URL stored in the overlay's plates: shown in picture mode.
    void OnPlateSet(std::string url);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // 0 not selected, 1 selected with the focus, 2 selected without.
    void ApplyStyle(int style);
    void SetBackground(int kind);
    void Relayout(bool live, bool playback);
    QRect ControlArea() const;
    int UsableWidth() const;
    bool IsAcceptableSource(QObject* source) const;
    tessel::ICamera* FindCamera(int cameraId, int cmsId) const;
    void LoginDeviceOf(const tessel::CameraStruct& record);
    bool IsCursorInside() const;
    QPoint CursorInLiveWindow() const;
    void SetLiveWindowUpdates(bool enabled);
    void SetDisplaySetup(QWidget* display);

    void RefreshLiveMenu();
    void ShowPlatePicture();
    void SwitchToLive(bool stopPlayback);
    bool StartInstantPlaybackNow();
    void ToggleFishEyeLinkage();
    void ShowLinkedPicture(const tessel::CameraStruct& record);
    void SwitchStreamTypeByMenu(tessel::Stream::StreamType streamType);
    void StartDrag();

    void OnConnecting(tessel::ICamera* camera);
    void OnStopped(tessel::ICamera* camera);
    void ShowTip(const QString& text, const QString& button);
    void SetReconnectState(tessel::ICamera* camera, int module, int code);
    void SetConnectStopppedState(tessel::ICamera* camera, int module, int code);
    void UpdateRecordState();
    void ApplyAlarm(tessel::Alarm::AlarmType type, const QString& text, bool on);
    void SendPtzCommand(CorvelPlayWindow::CBasePTZControlWnd::PtzControlType type, bool stop, int param, int speed);
    void ShowToolBar(bool show);
    void ApplyToolBarBand(int band, const QPoint& pos, bool showTitle);

    // The build's playback parts (the bottom bar and the instant-playback
    // window exist in the plug-in build only): one source file per build.
    void CreatePlaybackParts();
    void SetBarPlayMode(bool playback, bool allowReverse);
    int BarToolBarHeight() const;
    bool BarMouseInExtension() const;
    void BarShowToolBar(bool show);
    void BarSetDateRange(std::time_t begin, std::time_t end);
    bool InstantStart(tessel::ICamera* camera, std::time_t begin, std::time_t end, std::time_t from);
    void InstantStop();
    bool InstantIsPlaying() const;
    bool InstantPictureSize(unsigned& width, unsigned& height) const;
    int InstantSpeed() const;
    bool InstantReverse() const;
    bool InstantIsRecording() const;
    bool InstantIsOpenSound() const;
    bool InstantOpenSound();
    void InstantCloseSound();
    bool InstantSetVolume(unsigned short volume);
    unsigned short InstantGetVolume() const;

    static void DrawCallback(long port, QPainter* painter, std::intptr_t user);

    QPointer<QWidget> m_pOwnerView;
    int m_nWindowIndex = -1;
    tessel::ICamera* m_pBindCamera = nullptr;
    bool m_bToolBarAllowed = true;
    bool m_bSelectionBorder = true;
    CorvelPlayWindow::CStreamPlayStateBar* m_pStateBar = nullptr;
    CLiveViewEventTip* m_pEventTip = nullptr;
    QWidget* m_pCurrentDisplay = nullptr;
    QLabel* m_pLiveViewWindow = nullptr;
    CorvelPlayWindow::CInstantPlaybackDisplayWnd* m_pInstantWnd = nullptr;
    CorvelPlayWindow::CSingleLPRPicEx* m_pPlayPicWindow = nullptr;
    QPointer<QWidget> m_pOverlayWidget;
    CorvelPlayWindow::CPIPDisplayWnd* m_pPIPWnd = nullptr;
    int m_nVideoWidth = 0;
    int m_nVideoHeight = 0;
    int m_nVideoX = 0;
    int m_nVideoY = 0;
    float m_zoomArea[4] = {1.0f, 1.0f, 0.0f, 0.0f};
    bool m_bSelected = false;
    int m_nScaleType = 0;
    bool m_bInstantPlayback = false;
    bool m_bPictureWindowEnabled = true;
    bool m_bShowPicture = false;
    QPoint m_dragStartPoint;
    QList<QPointer<QWidget>> m_dragSources;
    int m_nInstantOffset = 0;
    bool m_bDragEnabled = true;
    CLiveViewController* m_pController = nullptr;
    CLiveViewMenuMgr* m_pLiveMenu = nullptr;
    CorvelPlayWindow::CPlaybackMenuManager* m_pPlaybackMenu = nullptr;
    CorvelPlayWindow::CStreamPlayStateBarSupportTimeSlider* m_pBottomBar = nullptr;
    // The same two children as widgets (null where the build has none).
    QWidget* m_pBarView = nullptr;
    QWidget* m_pInstantView = nullptr;
    COnScreenPtzController* m_pOnScreen = nullptr;
    QPointer<CorvelPlayWindow::CBasePTZControlWnd> m_pPTZPanel;
    CLiveViewControllerPlugin* m_pCameraSource = nullptr;
    ITimeRangeSource* m_pTimeRange = nullptr;
    bool m_bWheelBusy = false;
    tessel::CameraStruct m_previewRecord;
    int m_nOverlayMode = 1;
    int m_nGroupIndex = -1;
    int m_nCycleIndex = -1;
    CorvelPlayWindow::CLiveViewTitleWnd* m_pTitleWnd = nullptr;
    bool m_bBackgroundShown = false;
    QPointer<QAction> m_pExtraAction;
    // The draw callback is registered with the controller.
    bool m_bDrawRegistered = false;
    // The bottom bar is being shown or hidden (its height signal comes back).
    bool m_bShowingToolBar = false;
};
