#pragma once

#include <CorvelPlayWindow/ui/PlayWnd/BaseDisplayWnd.h>

#include <QPointer>
#include <QVector>

#include <cstdint>

class QPainter;

namespace CorvelGUIToolkit {
class CPlayWndToolBar;
}

namespace CorvelPlayWindow {

class CAbstractDrawDelegate;
class CAbstractPlaybackController;
class CBasePlayWndMenu;

// The display window of a playback view: it knows the controller that
// renders into it, owns the view's context menu, carries the bars its frame
// shows, and runs draw delegates (one at a time) through the controller's
// per-frame draw callback.
class CBasePlayDisplayWnd : public CBaseDisplayWnd {
    Q_OBJECT

public:
    explicit CBasePlayDisplayWnd(QWidget* parent = nullptr);
    ~CBasePlayDisplayWnd() override;

    int GetDisplayKind() override;
    virtual void SetMenu(CBasePlayWndMenu* menu);
    virtual void SetController(QObject* controller);

    void SetToolBar(CorvelGUIToolkit::CPlayWndToolBar* bar);
    CorvelGUIToolkit::CPlayWndToolBar* GetToolBar() const;
    void SetStateBar(QWidget* bar);
    QWidget* GetStateBar() const;
    CBasePlayWndMenu* GetMenu() const;
    QObject* GetController() const;

    // A delegate is added once (later adds answer true and change nothing); a
    // null one is a caller error, answered false.
    bool AddDrawDelegate(CAbstractDrawDelegate* delegate);
    CAbstractDrawDelegate* FindDrawDelegate(int type) const;
    // Closes every draw first; false without a controller or such a delegate.
    bool StartDraw(int type);
    void StopDraw(int type);
    bool IsDrawing(int type) const;
    void ResetDraw(int type);
    void StartDrawAndNotify(int type);

    // The draw callback handed to controllers: user is the delegate (0: nothing is drawn).
    static void DrawCallback(long port, QPainter* painter, std::intptr_t user);

public slots:
    void OnCloseAllDraw();
    void OnPopupMenu();

private slots:
    void OnSetDisplayRegion(float left, float top, float right, float bottom);
    void OnDigitalZoomChanged(bool on);
    void OnResetDigitalZoomState();

private:
    CAbstractPlaybackController* Controller() const;
    void UnregisterDraw();

    QPointer<CorvelGUIToolkit::CPlayWndToolBar> m_pToolBar;
    QPointer<QWidget> m_pStateBar;
    QPointer<CBasePlayWndMenu> m_pMenu;
    QPointer<QObject> m_pController;
    QVector<QPointer<CAbstractDrawDelegate>> m_drawDelegates;
};

} // namespace CorvelPlayWindow
