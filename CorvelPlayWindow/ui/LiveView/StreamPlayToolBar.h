#pragma once

#include <CorvelGUIToolkit/PlayWndToolBar.h>

#include <QMap>
#include <QPointer>

class CLiveViewMenuMgr;
class QAction;
class QMenu;
class QToolButton;

namespace CorvelPlayWindow {
class CPlaybackMenuManager;
}

// The tool buttons of a live pane's bottom bar: the live menu's fish-eye
// linkage, snapshot, record, instant playback and stream type in live mode,
// the playback menu's commands in playback mode. Each button mirrors its
// menu action.
class CStreamPlayToolBar : public CorvelGUIToolkit::CPlayWndToolBar {
    Q_OBJECT

public:
    CStreamPlayToolBar(CLiveViewMenuMgr* liveMenu, CorvelPlayWindow::CPlaybackMenuManager* playbackMenu,
                       QWidget* parent);
    ~CStreamPlayToolBar() override;

    // 0 live, anything else playback.
    void SetToolBarMode(int mode, bool withExtraButtons);
    int GetToolBarMode() const { return m_nMode; }
    // The button made for a live kind or a playback type; null when none.
    QToolButton* GetLiveButton(int kind) const { return m_liveButtons.value(kind); }
    QToolButton* GetPlaybackButton(int type) const { return m_playbackButtons.value(type); }

signals:
    void SignalToolButtonPressed();

public slots:
    void OnShowPlaybackRelayMenu();
    void OnShowStreamTypeMenu();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QToolButton* NewButton(QAction* action, int size, bool fixed);
    static void ShowMenuBelow(QToolButton* button, QMenu* menu);

    int m_nMode = 0;
    QMap<int, QPointer<QAction>> m_liveActions;
    QMap<int, QToolButton*> m_liveButtons;
    QPointer<QMenu> m_pInstantPlaybackMenu;
    QPointer<QMenu> m_pStreamTypeMenu;
    QMap<int, QPointer<QAction>> m_playbackActions;
    QMap<int, QToolButton*> m_playbackButtons;
};
