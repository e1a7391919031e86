#pragma once

#include <CorvelPlayWindow/controller/Event/LiveViewEvent.h>

#include <tessel/Types.h>

#include <QFrame>
#include <QList>
#include <QPoint>
#include <QPointer>

#include <memory>
#include <string>

class CLiveViewControllerPlugin;
class ITimeRangeSource;
class QAction;
class QDropEvent;
class QLabel;
class QMouseEvent;

namespace tessel {
class ICamera;
}

// One live pane of the plate plug-in's grid: shows one camera live in its
// display window ("m_pLiveViewWindow") through the live-view library, keeps
// its place in the grid, its selection and an overlay widget of the host
// (the pane's plate list), and hands a drop or a pane dragged onto it to the
// host. So far the pane holds what the plug-in calls: the live-view
// controller, its menus, title, tool bars and instant playback join it later.
// GUI thread only; the library's notices reach it queued.
class CStreamPlayWindow : public QFrame {
    Q_OBJECT

public:
    // The menu lists and the time-range source are kept for the pane's
    // menus and instant playback; the camera source finds the camera of a
    // preview record and of a live-view event (not owned, may be null).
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
    // Widgets other than panes whose drops the pane accepts.
    void SetDragSourceList(const QList<QWidget*>& sources);
    // One extra action of the host among the pane's actions (null: none).
    void SetExtraAction(QAction* action);
    QAction* GetExtraAction() const;

    // Shows the camera of the record live (streamType: 0 main, 1 sub, 100
    // the camera's own), through the stream media server of the cycle index
    // (-1: the one of the camera's area, else the device). False when the
    // camera source knows no such camera or the library refuses at once.
    bool StartPreview(const tessel::CameraStruct& record, int streamType, bool keepMode);
    // Stops everything and returns to idle; the overlay is hidden.
    void ResetPlayState();
    bool StartRecord();
    bool IsRecording() const;
    // Switches the running preview's stream.
    bool SwitchStreamType(int streamType);

    // Ids the host assigns: the area shown (group) and the stream media
    // server of the preview (cycle); -1 at start.
    void SetGroupIndex(int index) { m_nGroupIndex = index; }
    int GetGroupIndex() const { return m_nGroupIndex; }
    void SetCycleIndex(int index) { m_nCycleIndex = index; }
    int GetCycleIndex() const { return m_nCycleIndex; }

    // A host widget laid over the pane: adopted (and hidden) unless null.
    void SetOverlayWidget(QWidget* widget);
    QWidget* GetOverlayWidget() const;
    // Shows (laid out after the overlay mode) or hides the overlay.
    void ShowOverlay(bool show);
    void LayoutOverlay();
    // 1: a column at the right edge; else a strip along the top.
    void SetOverlayMode(int mode) { m_nOverlayMode = mode; }
    int GetOverlayMode() const { return m_nOverlayMode; }

    // The camera shown live; null while nothing previews.
    tessel::ICamera* GetPreviewCamera() const;
    bool IsPreview() const;
    // Previews and is not reconnecting.
    bool IsPlainPreview() const;
    bool IsPlaybackMode() const { return false; }
    const tessel::CameraStruct& GetPreviewRecord() const;

    bool IsOpenSound() const;
    bool OpenSound();
    bool CloseSound();
    unsigned short GetVolume() const;
    bool SetVolume(unsigned short volume);

    // False: the display window stops painting itself, so the library's
    // picture stays; true: it paints as any widget.
    void SetDisplayUpdatesEnabled(bool enabled);

    QWidget* GetLiveViewWindow() const;

Q_SIGNALS:
    void SignalPlayWindowSelected();
    // True on entering playback in place, false on returning to live.
    void SignalPlayTypeChanged(bool playback);
    // A pane of the same owner view was dropped on this one.
    void SignalExchangePlayWindow(int from, int to);
    // Something other than a pane was dropped on the pane.
    void SignalDropEvent(QDropEvent* event);
    // After each live-view event has been applied.
    void SignalUpdateLiveViewState(CorvelPlayWindow::CLiveViewEvent event);
    void SignalUpdatePlaybackSoundState();
    void SignalLiveViewPlayWindowDoubleClick(int x, int y);
    void SignalShowStreamState(tessel::ID cameraId);

    // The library's notices, on its thread (queued to OnUpdateLiveViewState).
    void SignalPreviewNotified(CorvelPlayWindow::CLiveViewEvent event);

public Q_SLOTS:
    void OnUpdateLiveViewState(CorvelPlayWindow::CLiveViewEvent event);
    // Mouse events of the host's overlay, handled as the pane's own.
    void OnMousePressEvent(QMouseEvent* event);
    void OnMouseMoveEvent(QMouseEvent* event);
    void OnMouseReleaseEvent(QMouseEvent* event);
    void OnMouseDoubleClickEvent(QMouseEvent* event);
    // A picture URL stored in the overlay's plates (shown in picture mode,
    // which comes with the pane's plate picture).
    void OnPlateSet(std::string url);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    struct LivePreview;

    // 0 not selected, 1 selected with the focus, 2 selected without.
    void ApplyStyle(int style);
    void Relayout();
    bool IsAcceptableSource(QObject* source) const;
    tessel::ICamera* FindCamera(int cameraId, int cmsId) const;

    QPointer<QWidget> m_pOwnerView;
    int m_nWindowIndex = -1;
    QLabel* m_pLiveViewWindow = nullptr;
    QPointer<QWidget> m_pOverlayWidget;
    bool m_bSelected = false;
    int m_nScaleType = 0;
    QPoint m_dragStartPoint;
    QList<QPointer<QWidget>> m_dragSources;
    bool m_bDragEnabled = true;
    QList<int> m_liveMenuActions;
    QList<int> m_playbackMenuActions;
    CLiveViewControllerPlugin* m_pCameraSource = nullptr;
    ITimeRangeSource* m_pTimeRange = nullptr;
    bool m_bInstantPlayback = false;
    QPointer<QAction> m_pExtraAction;
    int m_nOverlayMode = 1;
    int m_nGroupIndex = -1;
    int m_nCycleIndex = -1;
    std::unique_ptr<LivePreview> m_pLive;
};
