#pragma once

#include <CorvelPlayWindow/ui/Playback/PlaybackMenuParam.h>
#include <CorvelPlayWindow/ui/PlayWnd/BasePlayWndMenu.h>

#include <QPointer>

namespace CorvelPlayWindow {

// The context menu of a playback display: makes the playback actions it is
// asked for, each tagged with its type (pair data under Qt::UserRole), keeps
// the zoom, recording and sound entries in step, and turns a chosen action
// (from the menu, or from a tool button linked to it) into one
// SignalPlaybackMenuTriggered. The plug-in build makes types 4, 7 and 9 to
// 23 only; the console build all 23, with texts of its own.
class CPlaybackMenuManager : public CBasePlayWndMenu {
    Q_OBJECT

public:
    explicit CPlaybackMenuManager(QWidget* parent);
    ~CPlaybackMenuManager() override;

    // Appends the actions of those types in the menu's fixed order; may be
    // called again (it appends).
    void CreateActions(const QList<int>& types);
    // Depth first in menu order into the sub-menus; null when none.
    QAction* FindAction(int type) const;
    void SetActionEnabled(int type, bool enabled);
    void SetActionVisible(int type, bool visible);
    bool IsActionEnabled(int type) const;
    bool IsActionVisible(int type) const;
    // Every top-level action that carries a type.
    void SetTypedActionsVisible(bool visible);

    void SetDigitalZoomState(bool zoomOn) override;
    void SetRecordState(bool recording);
    void SetSoundState(bool soundOn);
    // A caller's action at the end, after a separator; replaces the previous one.
    void SetExtraAction(QAction* action);

signals:
    void SignalPlaybackMenuTriggered(CorvelPlayWindow::PlaybackMenuParam param);

public slots:
    void OnPopupMenu();
    void OnActionTriggered(QAction* action);
    void OnPrecisePosition(const QDateTime& time);

private:
    QAction* AddTyped(QMenu* menu, int type, const QString& text, const QString& icon);
    static QAction* FindIn(const QMenu* menu, int type);
    void SetTextAndIcon(int type, const QString& text, const QString& icon);

    QPointer<QAction> m_pExtraAction;
};

} // namespace CorvelPlayWindow
