#pragma once

#include <CorvelPlayWindow/ui/PlayWnd/BasePlayWnd.h>

namespace CorvelPlayWindow {

// A frame with hover bars: a tool bar at its bottom edge and a state bar
// right above it, shown while the cursor is in a band along the bottom (when
// the bars are enabled) and hidden when it leaves. A double click on a
// playing frame asks for max/normal.
class CBaseStreamPlayWnd : public CBasePlayWnd {
    Q_OBJECT

public:
    explicit CBaseStreamPlayWnd(QWidget* parent = nullptr);
    ~CBaseStreamPlayWnd() override;

    // Takes the display window with its menu (the frame's context-menu
    // requests go to it) and its tool bar and state bar.
    void SetDisplayWnd(CBasePlayDisplayWnd* wnd);
    void SetToolBar(QWidget* bar);
    void SetStateBar(QWidget* bar);
    QWidget* GetToolBar() const { return m_pToolBar; }
    QWidget* GetStateBar() const { return m_pStateBar; }

    void SetToolBarEnabled(bool enabled);
    bool IsToolBarEnabled() const { return m_bToolBarEnabled; }

    void UpdateBarsGeometry();
    // Whether the cursor (global position) is in the band that shows the bars.
    bool IsInHoverBand(const QPoint& globalPos) const;

    virtual bool IsPlaying() = 0;

signals:
    void SignalMoveOrLeave(bool moved);
    void SignalUpdatePosition();

public slots:
    void OnOpenPlayToolBar(bool enabled);

private slots:
    void OnUpdatePosition();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void ShowBarsForCursor();
    void ReplaceBar(QPointer<QWidget>& slot, QWidget* bar);

    QPointer<QWidget> m_pToolBar;
    QPointer<QWidget> m_pStateBar;
    bool m_bToolBarEnabled = false;
    QMetaObject::Connection m_menuConnection;
};

} // namespace CorvelPlayWindow
