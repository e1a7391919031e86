#pragma once

#include <CorvelGUIToolkit/LineEdit.h>

#include <QPixmap>

class QAction;

namespace CorvelGUIToolkit {

// A line edit with an optional button inside each end (side 0 left, side 1
// right). An auto-hiding button shows only while the edit holds text.
class CORVELGUI_API CFancyLineEdit : public CLineEdit {
    Q_OBJECT

public:
    enum Side { Left = 0, Right = 1 };

    explicit CFancyLineEdit(QWidget* parent = nullptr);
    ~CFancyLineEdit() override;

    void SetButtonPixmap(int side, const QPixmap& pixmap);
    void SetButtonVisible(int side, bool visible);
    bool IsButtonVisible(int side) const;
    void SetAutoHideButton(int side, bool autoHide);
    bool HasAutoHideButton(int side) const;
    // Whether the side's button shows now.
    bool IsButtonShown(int side) const;

Q_SIGNALS:
    void SignalButtonClicked(int side);

private:
    void UpdateButtons();
    static bool ValidSide(int side) { return side == Left || side == Right; }

    QAction* m_pButtons[2] = {nullptr, nullptr};
    bool m_bVisible[2] = {false, false};
    bool m_bAutoHide[2] = {true, true};
};

} // namespace CorvelGUIToolkit
