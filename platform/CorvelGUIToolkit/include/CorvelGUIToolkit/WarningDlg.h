#pragma once

#include <CorvelGUIToolkit/Export.h>

#include <QDialog>
#include <QPoint>

class QLabel;
class QPushButton;

namespace CorvelGUIToolkit {

struct ModalRecord;

// The toolkit's message and question box: a title bar with a close button,
// the text, and a bottom row with a confirm button and, for a question, a
// cancel button. Confirm accepts (QDialog::Accepted, 1); cancel and close
// reject (0). Modal runs go through CModalScript.
class CORVELGUI_API CWarningDlg : public QDialog {
    Q_OBJECT

public:
    // withCancel: the bottom row also offers a cancel button.
    explicit CWarningDlg(QWidget* parent = nullptr, bool withCancel = false);
    ~CWarningDlg() override;

    void SetTitle(const QString& title);
    QString GetTitle() const;
    void SetText(const QString& text);
    QString GetText() const;

    void SetCloseBtnVisible(bool visible);
    void SetConfirmBtnVisible(bool visible);
    void SetCancelBtnVisible(bool visible);
    void SetBottomVisible(bool visible);
    void SetConfirmBtnText(const QString& text);
    void SetCancelBtnText(const QString& text);

    int exec() override;

    // A notice with an OK button; the window title and title are `title`.
    static int ShowMessageInfo(const QString& title, const QString& text, QWidget* parent = nullptr);
    // A notice closed only by its title bar's close button.
    static int ShowMessageInfoWithoutBottom(const QString& title, const QString& text,
                                            QWidget* parent = nullptr);
    // A yes/no question: 1 (QDialog::Accepted) when the operator confirms,
    // else 0.
    static int CheckMessageInfo(const QString& title, const QString& text, QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ModalRecord Describe() const;
    static int Run(const QString& title, const QString& text, QWidget* parent, bool withCancel,
                   bool withBottom);

    QWidget* m_pTitleBar = nullptr;
    QLabel* m_pTitleLabel = nullptr;
    QPushButton* m_pCloseBtn = nullptr;
    QLabel* m_pTextLabel = nullptr;
    QWidget* m_pBottom = nullptr;
    QPushButton* m_pConfirmBtn = nullptr;
    QPushButton* m_pCancelBtn = nullptr;
    QPoint m_dragOffset;
    bool m_bDragging = false;
};

} // namespace CorvelGUIToolkit
