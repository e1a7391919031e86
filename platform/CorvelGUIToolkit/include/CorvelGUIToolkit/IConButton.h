#pragma once

#include <CorvelGUIToolkit/Export.h>

#include <QColor>
#include <QPixmap>
#include <QString>
#include <QToolButton>

namespace CorvelGUIToolkit {

// A flat button of a picture and a text, with a picture for each of the
// normal, disabled, hover and selected states and an optional border. A
// text wider than the room the button gets shows elided, with the whole
// text as the tool tip.
class CORVELGUI_API CIConButton : public QToolButton {
    Q_OBJECT

public:
    explicit CIConButton(QWidget* parent = nullptr);
    ~CIConButton() override;

    // The two flags show the text and the picture (both on by default).
    void SetText(const QString& text, bool showText = true, bool showIcon = true);
    QString GetText() const { return m_strText; }

    // Pictures by resource or file path; the path is kept for the skin and tests.
    void SetNormalPixmap(const QString& path);
    void SetDisabledPixmap(const QString& path);
    void SetHoverPixmap(const QString& path);
    void SetSelectedPixmap(const QString& path);
    QString GetNormalPixmap() const { return m_strNormal; }
    QString GetDisabledPixmap() const { return m_strDisabled; }
    QString GetHoverPixmap() const { return m_strHover; }
    QString GetSelectedPixmap() const { return m_strSelected; }

    void SetNormalTextColor(const QColor& color);
    void SetHoverTextColor(const QColor& color);
    void SetSelectedTextColor(const QColor& color);
    QColor GetNormalTextColor() const { return m_normalColor; }

    void SetBorderVisible(bool visible);
    bool IsBorderVisible() const { return m_bBorder; }

Q_SIGNALS:
    void SignalClicked();

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Refresh();
    // The shown text fitted to the width, and the tool tip that goes with it.
    QString FittedText() const;
    void UpdateElidedToolTip();

    QString m_strText;
    QString m_strNormal;
    QString m_strDisabled;
    QString m_strHover;
    QString m_strSelected;
    QColor m_normalColor;
    QColor m_hoverColor;
    QColor m_selectedColor;
    bool m_bBorder = false;
    bool m_bHover = false;
    bool m_bShowText = true;
    bool m_bShowIcon = true;
    bool m_bElidedTip = false; // the tool tip is the elided text's
};

} // namespace CorvelGUIToolkit
