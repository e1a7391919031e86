/*
 * Tool button whose text, icon and text colour follow its state. Each setter stores its value and
 * calls Refresh, which rebuilds the shown text, an icon from skin pictures for normal, hover,
 * disabled and selected, and the palette's button text colour; hover comes from enter and leave,
 * and the enabled state from EnabledChange. Text wider than the button is elided at paint time,
 * and the full text then becomes the tooltip; a tooltip set this way is cleared once the text fits
 * again.
 */
#include <CorvelGUIToolkit/IConButton.h>

#include <CorvelGUIToolkit/SkinPicture.h>

#include <QEvent>
#include <QIcon>
#include <QStyleOptionToolButton>
#include <QStylePainter>

#include <algorithm>

namespace CorvelGUIToolkit {

CIConButton::CIConButton(QWidget* parent) : QToolButton(parent)
{
    setAutoRaise(true);
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setCursor(Qt::PointingHandCursor);
    // clicked is passed on as SignalClicked.
    connect(this, &QToolButton::clicked, this, &CIConButton::SignalClicked);
}

CIConButton::~CIConButton() = default;

void CIConButton::SetText(const QString& text, bool showText, bool showIcon)
{
    m_strText = text;
    m_bShowText = showText;
    m_bShowIcon = showIcon;
    Refresh();
}

void CIConButton::SetNormalPixmap(const QString& path)
{
    m_strNormal = path;
    Refresh();
}

void CIConButton::SetDisabledPixmap(const QString& path)
{
    m_strDisabled = path;
    Refresh();
}

void CIConButton::SetHoverPixmap(const QString& path)
{
    m_strHover = path;
    Refresh();
}

void CIConButton::SetSelectedPixmap(const QString& path)
{
    m_strSelected = path;
    Refresh();
}

void CIConButton::SetNormalTextColor(const QColor& color)
{
    m_normalColor = color;
    Refresh();
}

void CIConButton::SetHoverTextColor(const QColor& color)
{
    m_hoverColor = color;
    Refresh();
}

void CIConButton::SetSelectedTextColor(const QColor& color)
{
    m_selectedColor = color;
    Refresh();
}

void CIConButton::SetBorderVisible(bool visible)
{
    m_bBorder = visible;
    // With a border, auto-raise is off, so the frame is drawn at all times and not only on hover.
    setAutoRaise(!visible);
    Refresh();
}

void CIConButton::enterEvent(QEvent* event)
{
    m_bHover = true;
    Refresh();
    QToolButton::enterEvent(event);
}

void CIConButton::leaveEvent(QEvent* event)
{
    m_bHover = false;
    Refresh();
    QToolButton::leaveEvent(event);
}

void CIConButton::changeEvent(QEvent* event)
{
    // The base runs first, so isEnabled() already gives the new state when Refresh runs.
    QToolButton::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        Refresh();
}

void CIConButton::resizeEvent(QResizeEvent* event)
{
    QToolButton::resizeEvent(event);
    // A width change can make the text start or stop fitting.
    UpdateElidedToolTip();
}

QString CIConButton::FittedText() const
{
    const QString shown = text();
    // excess is how much wider the button would need to be. With a hint of 120, a width of 100 and
    // a text advance of 90, room is 70 and the text is elided to fit 70 pixels.
    const int excess = sizeHint().width() - width();
    if (shown.isEmpty() || excess <= 0)
        return shown;
    const int room = fontMetrics().horizontalAdvance(shown) - excess;
    // Room is kept at zero or more when the excess is larger than the text itself.
    return fontMetrics().elidedText(shown, Qt::ElideRight, std::max(room, 0));
}

void CIConButton::UpdateElidedToolTip()
{
    // Compared with text(), which is empty when text is hidden, so a hidden text never sets a tip.
    const bool elided = FittedText() != text();
    if (elided) {
        setToolTip(m_strText);
        m_bElidedTip = true;
    } else if (m_bElidedTip) {
        setToolTip(QString());
        m_bElidedTip = false;
    }
}

void CIConButton::paintEvent(QPaintEvent*)
{
    // As the tool button paints itself, with the text fitted to the width.
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    // Only the painted text is shortened; text() keeps the full string, so sizeHint and the excess
    // are still measured on it.
    option.text = FittedText();
    painter.drawComplexControl(QStyle::CC_ToolButton, option);
}

void CIConButton::Refresh()
{
    setText(m_bShowText ? m_strText : QString());
    QIcon icon;
    if (m_bShowIcon) {
        // Disabled wins over hover; the chosen picture is added as the Normal mode, so hovering
        // swaps the icon itself.
        const QString& current = !isEnabled() ? m_strDisabled : (m_bHover ? m_strHover : m_strNormal);
        if (!current.isEmpty())
            icon.addPixmap(SkinPixmap(current), QIcon::Normal);
        // The disabled and selected pictures are also registered as their own icon modes.
        if (!m_strDisabled.isEmpty())
            icon.addPixmap(SkinPixmap(m_strDisabled), QIcon::Disabled);
        if (!m_strSelected.isEmpty())
            icon.addPixmap(SkinPixmap(m_strSelected), QIcon::Selected);
    }
    setIcon(icon);
    // The hover colour is used only while hovered and valid; if the chosen colour is invalid, the
    // palette is set back unchanged.
    const QColor color = m_bHover && m_hoverColor.isValid() ? m_hoverColor : m_normalColor;
    QPalette pal = palette();
    if (color.isValid())
        pal.setColor(QPalette::ButtonText, color);
    setPalette(pal);
    // The text may have changed, so elision and the tooltip are checked again.
    UpdateElidedToolTip();
}

} // namespace CorvelGUIToolkit
