/*
 * Flat push button that flips between on and off on each click and emits SignalSwitched with the
 * new state. It paints the state's picture scaled to fit, or a rounded track when that picture is
 * null, and then the state's text in the state's colour.
 */
#include <CorvelGUIToolkit/SwitchButton.h>

#include <QPainter>

namespace CorvelGUIToolkit {

CSwitchButton::CSwitchButton(QWidget* parent) : QPushButton(parent)
{
    setFlat(true);
    setCursor(Qt::PointingHandCursor);
    connect(this, &QPushButton::clicked, this, [this] {
        m_bOn = !m_bOn;
        update();
        Q_EMIT SignalSwitched(m_bOn);
    });
}

CSwitchButton::~CSwitchButton() = default;

void CSwitchButton::SetPixmapAndText(const QPixmap& onPixmap, const QString& onText, const QPixmap& offPixmap,
                                     const QString& offText, bool textOverPixmap)
{
    m_onPixmap = onPixmap;
    m_strOn = onText;
    m_offPixmap = offPixmap;
    m_strOff = offText;
    m_bTextOverPixmap = textOverPixmap;
    update();
}

void CSwitchButton::SetTextColor(const QColor& onColor, const QColor& offColor)
{
    m_onColor = onColor;
    m_offColor = offColor;
    update();
}

// Sets the state without emitting SignalSwitched.
void CSwitchButton::SetInitOnorOff(bool on)
{
    m_bOn = on;
    update();
}

void CSwitchButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QPixmap& pixmap = m_bOn ? m_onPixmap : m_offPixmap;
    QRect textRect = rect();
    if (!pixmap.isNull()) {
        const QPixmap scaled = pixmap.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
        painter.drawPixmap(0, (height() - scaled.height()) / 2, scaled);
        // Unless the text goes over the picture, it is centred in the space to the right of the
        // picture, after a 4-pixel gap.
        if (!m_bTextOverPixmap)
            textRect.setLeft(scaled.width() + 4);
    } else {
        // Without pictures: a plain track that is filled when on.
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_bOn ? QColor(0xfa, 0x32, 0x39) : QColor(0xbb, 0xbb, 0xbb));
        painter.drawRoundedRect(rect().adjusted(1, 1, -1, -1), height() / 2.0, height() / 2.0);
    }
    const QColor color = m_bOn ? m_onColor : m_offColor;
    // An invalid colour falls back to the palette's button text colour.
    painter.setPen(color.isValid() ? color : palette().color(QPalette::ButtonText));
    painter.drawText(textRect, Qt::AlignCenter, m_bOn ? m_strOn : m_strOff);
}

} // namespace CorvelGUIToolkit
