#pragma once

#include <QFrame>
#include <QList>
#include <QMap>

class QGridLayout;
class QLabel;
class QToolButton;

namespace CorvelGUIToolkit {
class CWidgetLayoutMgr;
}

namespace Platescope {

// The live view's pop-up for the window division: one picture button per
// offered division (split types 1, 60, 61, 2, 4, 8); a click announces its
// split type and the picker stays open; a press outside hides it. The window
// count of a division always comes from the layout manager.
class CSelectCutNum : public QFrame {
    Q_OBJECT

public:
    // The layout manager is the page's (not owned); parent: the page's layout button.
    CSelectCutNum(CorvelGUIToolkit::CWidgetLayoutMgr* layoutMgr, QWidget* parent);
    ~CSelectCutNum() override;

    // The split types of the buttons, in button order (out emptied first).
    void GetSplitTypes(QList<int>& out) const;
    // Each button's text becomes its division's window count (the picture
    // alone shows).
    void SetButtonWindowCounts();
    // Hides the buttons of divisions with more windows than paneCount.
    void ShowButtonsUpTo(int paneCount);

    QList<QToolButton*> GetButtons() const { return m_buttons; }

Q_SIGNALS:
    void SignalClickedBtn(int splitType);

public Q_SLOTS:
    // A click on one of the picker's buttons; any other button does nothing.
    void OnBtnClicked(QToolButton* button);

protected:
    bool event(QEvent* event) override;

private:
    CorvelGUIToolkit::CWidgetLayoutMgr* m_pLayoutMgr;
    QLabel* m_pStanderdLabel = nullptr;
    QGridLayout* m_pLayout = nullptr;
    QMap<QToolButton*, int> m_splitTypes;
    QList<QToolButton*> m_buttons;
};

} // namespace Platescope
