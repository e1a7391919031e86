#pragma once

#include <CorvelGUIToolkit/Export.h>

#include <QWidget>

class QLabel;
class QPushButton;
class QTimer;

namespace CorvelGUIToolkit {

// The notice at the bottom right of the screen: a small frameless window with
// a text and a close button that does not take the focus. One notice is shown
// at a time; a new one replaces the text of the last. GUI thread only.
class CORVELGUI_API CInformationDlg : public QWidget {
    Q_OBJECT

public:
    // How long a notice that is not kept stays on the screen.
    static constexpr int kAutoHideMs = 5000;

    // Shows text at the bottom right of the screen that shows parent (the
    // primary screen without one), above parent's window and above the
    // buttons of the windows beneath, which keep their clicks. keep: the notice
    // stays until the operator closes it; otherwise it hides by itself after
    // kAutoHideMs. An empty text shows nothing.
    static void ShowInformationAtScreenRightBottom(const QString& text, QWidget* parent, bool keep);
    static void HideInformation();
    // The notice window, null before the first notice or once its parent is gone.
    static CInformationDlg* Current();

    QString GetText() const;
    bool IsKept() const { return m_bKeep; }

private:
    explicit CInformationDlg(QWidget* parent);
    void Show(const QString& text, bool keep);

    QLabel* m_pTitleLabel = nullptr;
    QLabel* m_pTextLabel = nullptr;
    QPushButton* m_pCloseBtn = nullptr;
    QTimer* m_pHideTimer = nullptr;
    bool m_bKeep = false;
};

} // namespace CorvelGUIToolkit
