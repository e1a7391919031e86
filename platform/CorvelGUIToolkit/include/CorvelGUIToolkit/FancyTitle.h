#pragma once

#include <CorvelGUIToolkit/Frame.h>

#include <QPoint>

namespace CorvelGUIToolkit {

class CWidgetSizeFactory;

// A title strip: dragging it moves its top-level window, a double click
// (when switched on) toggles the window between maximised and normal.
// SignalWndSizeStatusChanged follows every size-state change it makes and
// every one it sees on the window.
class CORVELGUI_API CFancyTitle : public CFrame {
    Q_OBJECT

public:
    explicit CFancyTitle(QWidget* parent = nullptr);
    ~CFancyTitle() override;

    void SetOpenDoubleClickEnable(bool enable);
    bool IsOpenDoubleClickEnable() const { return m_bDoubleClick; }
    // Whether dragging the title moves its window (on by default).
    void SetOpenWidgetMoveEnable(bool enable) { m_bMoveEnable = enable; }
    bool IsOpenWidgetMoveEnable() const { return m_bMoveEnable; }

    // The top-level window (menus skipped) and its size operations; null
    // when there is none.
    QWidget* GetTitleWindow() const;
    CWidgetSizeFactory* GetTitleSizeFactory() const;

public Q_SLOTS:
    // The double-click toggle, for buttons.
    void OnImitateDoubleClick();

Q_SIGNALS:
    void SignalWndSizeStatusChanged();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void WatchWindow();

    bool m_bDoubleClick = false;
    bool m_bDragging = false;
    bool m_bMoveEnable = true;
    QPoint m_dragOffset;
    QWidget* m_pWatched = nullptr;
    int m_nLastState = -1;
};

} // namespace CorvelGUIToolkit
