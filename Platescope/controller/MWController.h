#pragma once

#include <CorvelPlayWindow/controller/Event/LiveViewEvent.h>

#include <tessel/Types.h>

#include <QList>
#include <QObject>
#include <QPointer>
#include <QVector>

class CStreamPlayWindow;
class QDropEvent;
struct LPRRealTimeData;
class QWidget;

namespace CorvelGUIToolkit {
class CWidgetLayoutMgr;
}

namespace Platescope {

// The grid controller of the live view: keeps the page's live panes, lets
// the layout manager arrange them in the play area after
// "WidgetLayout/WidgetLayout.xml", remembers the selected pane, switches the
// division, chooses each pane's stream, maximises and restores a pane on a
// double click, turns a camera dropped on a pane into a start request and
// passes the panes' own signals on. It starts no live view itself. GUI
// thread only.
class CMWController : public QObject {
    Q_OBJECT

public:
    // The play area and the layout manager are the page's (not owned); the
    // split types are those the window-division picker offers.
    CMWController(QObject* page, QWidget* playArea, CorvelGUIToolkit::CWidgetLayoutMgr* layoutMgr,
                  const QVector<int>& splitTypes);
    ~CMWController() override;

    // Takes a new pane list (the panes are not owned): lays them out and
    // selects the first. An empty list only lets the old panes go.
    void SetPlayWindows(const QList<CStreamPlayWindow*>& panes);
    // Replaces out by the pane list; its length.
    int GetPlayWindows(QList<CStreamPlayWindow*>& out) const;
    // The selected pane while it is in the list, else null.
    CStreamPlayWindow* GetSelectedWindow() const;
    void SetSelectedWindow(CStreamPlayWindow* pane);
    CStreamPlayWindow* GetWindowByIndex(int windowIndex) const;
    // -1 for null or a pane not in the list.
    int IndexOf(QObject* pane) const;
    bool Contains(CStreamPlayWindow* pane) const;

    int GetSplitType() const;
    int GetWndCountByType(int splitType) const;
    // Switches the division (one of the offered split types).
    void ChangeLayout(int splitType);
    // The stream a pane asks for now: 100 with automatic switching off, else
    // 1 (sub) in divisions of split type 4 or 8 unless maximised, else 0.
    int GetStreamType(QWidget* pane) const;

    // The pane's own plate list (its overlay, a CLPRRealTimeWidget) takes
    // the record; nothing for a null pane or another overlay.
    void AddLPRDataToWindow(CStreamPlayWindow* pane, const LPRRealTimeData& record);
    // Empties the pane's plate list and shows or hides it in the pane.
    void ClearWindowLPRData(CStreamPlayWindow* pane, bool show);

    // Passes the flag to every pane's display window.
    void SetUpdatesEnabled(bool enabled);
    // Every pane's plate-list mode: 1 up to 4 windows, 2 for more.
    void SetPlateListMode(int mode);

Q_SIGNALS:
    void SignalUpdateSoundState();
    void SignalExchangePlayWindow(int from, int to);
    // A pane became the selected one: its live camera's id, then its area id.
    void SignalUpdateGroupSelectState(tessel::ID cameraId, tessel::ID areaId);
    // A camera dropped on a pane: camera id, the pane's window index, area
    // id, stream media server id.
    void SignalStartCameraLiveView(tessel::ID cameraId, int windowIndex, tessel::ID areaId, tessel::ID smsId);
    void SignalUpdateLiveViewState(CorvelPlayWindow::CLiveViewEvent event);
    // The pane with this window index should choose its stream again.
    void SignalUpdatePlayWindowStreamType(int windowIndex);
    // The window count of a newly chosen division.
    void SignalUpdatePlayWindowLayoutType(int windowCount);

public Q_SLOTS:
    // Each acts on the pane that sent the signal (handed in by the pane's
    // connection); null or a pane not in the list does nothing.
    void OnPlayWindowSelected(CStreamPlayWindow* pane);
    void OnPlayTypeChange(CStreamPlayWindow* pane, bool playback);
    void OnPlayWindowDropEvent(CStreamPlayWindow* pane, QDropEvent* event);
    void OnDoubleClickedPlayWnd(CStreamPlayWindow* pane, int x, int y);

private:
    void Connect(CStreamPlayWindow* pane);
    void Disconnect(CStreamPlayWindow* pane);
    void ClearSelection();

    QObject* m_pPage;
    QPointer<QWidget> m_pPlayArea;
    CorvelGUIToolkit::CWidgetLayoutMgr* m_pLayoutMgr;
    QList<CStreamPlayWindow*> m_playWindows;
    CStreamPlayWindow* m_pSelectedWindow = nullptr;
    QVector<int> m_splitTypes;
};

} // namespace Platescope
