#pragma once

#include <QLabel>

namespace CorvelPlayWindow {

// Covers a picture-in-picture window with why its preview cannot run.
class CPIPMessageDisplayWnd : public QLabel {
    Q_OBJECT

public:
    explicit CPIPMessageDisplayWnd(QWidget* parent = nullptr);
    ~CPIPMessageDisplayWnd() override;

    // Plain text: shown escaped, elided at the right to the label's width,
    // whole as tool tip.
    void SetMessage(const QString& text);
    void ClearMessage();
};

} // namespace CorvelPlayWindow
