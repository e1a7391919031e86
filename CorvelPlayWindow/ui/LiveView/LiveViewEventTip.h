#pragma once

#include <QLabel>
#include <QString>

class QGridLayout;

namespace CorvelGUIToolkit {
class CPushButton;
}

// The message a live pane shows over its video while a connection or a talk
// fails: the text elided at the right to the tip's width (whole in the tool
// tip), with an optional action button. It covers the widget it was made
// for, less a margin on each side, and never shows itself: the pane fills
// it, then shows it. GUI thread.
class CLiveViewEventTip : public QLabel {
    Q_OBJECT

public:
    // The parent is the widget the tip covers.
    CLiveViewEventTip(int margin, QWidget* parent);
    ~CLiveViewEventTip() override;

    // An empty text only forgets the kept one.
    void SetTipText(const QString& text);
    // An empty text does nothing; otherwise the button shows it.
    void SetButtonText(const QString& text);
    void ClearTip();
    // Covers the parent again and elides the kept text anew; hides itself
    // while no text is kept.
    void UpdateTipGeometry();

    QString GetTipText() const { return m_strText; }
    CorvelGUIToolkit::CPushButton* GetButton() const { return m_pButton; }

Q_SIGNALS:
    void SignalBtnClicked();

private:
    void ShowElided();

    QWidget* const m_pCovered;
    const int m_nMargin;
    QString m_strText;
    QGridLayout* m_pLayout = nullptr;
    CorvelGUIToolkit::CPushButton* m_pButton = nullptr;
};
