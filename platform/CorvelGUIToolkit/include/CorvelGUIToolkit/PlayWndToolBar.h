#pragma once

#include <CorvelGUIToolkit/Export.h>

#include <QFrame>
#include <QList>
#include <QPointer>

class QToolButton;

namespace CorvelGUIToolkit {

// The tool bar of a play window: a left and a right group of widgets (tool
// buttons mostly). What does not fit the bar's width goes, in order from the
// end, into an extend window that the bar's extend button (at its right end)
// opens above it. A widget that is hidden by itself (for instance a button
// whose linked action is invisible) takes no room. Widgets taken out of a
// group stay children of the bar, out of sight.
class CORVELGUI_API CPlayWndToolBar : public QFrame {
    Q_OBJECT

public:
    enum Side { Left = 0, Right = 1 };

    explicit CPlayWndToolBar(QWidget* parent = nullptr);
    ~CPlayWndToolBar() override;

    // Replaces that side's group by widgets, in order.
    void AddWidgets(Side side, QList<QWidget*>& widgets);
    // Appends one widget to a side's group (0 left, 1 right).
    void AddExtraWidgets(int side, QWidget* widget);
    QList<QWidget*> GetWidgets(Side side) const;
    // The widgets the extend window holds now.
    QList<QWidget*> GetExtendWidgets() const;

    // Places every group widget (the bar also does on every resize and when
    // a group widget is shown or hidden).
    void LayoutAll();

    void SetToolBarContentsMargins(int left, int top, int right, int bottom);
    void SetSpacing(int spacing);

    QToolButton* GetExtendButton() const { return m_pExtendButton; }
    void ShowExtendWnd();
    void HideExtendWnd();
    bool IsExtendWndVisible() const;
    // True while the cursor (GetCursorPos) is inside the open extend window.
    bool IsMouseEnterExtend() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void Adopt(QWidget* widget);
    void Release(QWidget* widget);
    void Place(QWidget* widget, QWidget* container);
    int WidthOf(const QWidget* widget) const;
    void ScheduleLayout();

    QList<QPointer<QWidget>> m_groups[2];
    QWidget* m_pHolder;           // hidden: widgets out of every group
    QFrame* m_pExtendWnd;         // top-level window of the overflow
    QToolButton* m_pExtendButton;
    QMargins m_margins;
    int m_nSpacing = 2;
    bool m_bLayingOut = false;
    bool m_bLayoutPending = false;
};

} // namespace CorvelGUIToolkit
