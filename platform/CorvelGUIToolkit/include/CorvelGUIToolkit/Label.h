#pragma once

#include <CorvelGUIToolkit/ElidedText.h>
#include <CorvelGUIToolkit/Export.h>

#include <QLabel>

namespace CorvelGUIToolkit {

// A label whose shown text is `strText` followed by `strPunctuation` (forms
// give "Total" and ":" apart so translations keep their own punctuation).
// Reports the mouse entering and leaving it, a left-button press on it (a
// clickable label: links and tabs of the forms) and a left double click.
class CORVELGUI_API CLabel : public QLabel {
    Q_OBJECT
    Q_PROPERTY(QString strText READ GetStrText WRITE SetStrText)
    Q_PROPERTY(QString strPunctuation READ GetStrPunctuation WRITE SetStrPunctuation)

public:
    explicit CLabel(QWidget* parent = nullptr);
    ~CLabel() override;

    QString GetStrText() const { return m_strText; }
    void SetStrText(const QString& text);
    QString GetStrPunctuation() const { return m_strPunctuation; }
    void SetStrPunctuation(const QString& punctuation);

signals:
    void SignalMouseEnter();
    void SignalMouseLeave();
    void SignalMouseClicked();
    void SignalDoubleClicked();

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QString m_strText;
    QString m_strPunctuation;
};

} // namespace CorvelGUIToolkit
