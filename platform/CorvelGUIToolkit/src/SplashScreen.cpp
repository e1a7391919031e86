#include <CorvelGUIToolkit/SplashScreen.h>

#include <QPainter>

namespace CorvelGUIToolkit {

namespace {

// A picture-less splash still needs room for its message.
QPixmap UsablePixmap(const QPixmap& pixmap)
{
    if (!pixmap.isNull())
        return pixmap;
    QPixmap blank(480, 270);
    blank.fill(Qt::white);
    return blank;
}

} // namespace

CSplashScreen::CSplashScreen(QWidget* parent, const QPixmap& pixmap, Qt::WindowFlags flags)
    : QSplashScreen(UsablePixmap(pixmap), flags)
{
    if (parent)
        setParent(parent, windowFlags());
}

CSplashScreen::~CSplashScreen() = default;

void CSplashScreen::SetMessageInfo(const QString& text, int alignment, const QColor& color)
{
    m_strMessage = text;
    m_nAlignment = alignment;
    m_color = color;
    repaint();
}

void CSplashScreen::PaintMessageInfo(const QString& text, int alignment, const QColor& color)
{
    m_strMessage = text;
    m_nAlignment = alignment;
    m_color = color;
    QWidget::repaint();
}

void CSplashScreen::drawContents(QPainter* painter)
{
    const QRect room = rect().adjusted(5, 5, -5, -5);
    if (!m_strMessage.isEmpty()) {
        // The picture may be dark where the message goes: the message lies on
        // a band of the opposite lightness, so it reads whatever is behind.
        const QRect text = painter->fontMetrics().boundingRect(room, m_nAlignment, m_strMessage);
        const QColor band = m_color.lightnessF() < 0.5 ? QColor(0xf4, 0xf5, 0xf7) : QColor(0x14, 0x1c, 0x27);
        painter->fillRect(QRect(rect().left(), text.top() - 6, rect().width(), text.height() + 12), band);
    }
    painter->setPen(m_color);
    painter->drawText(room, m_nAlignment, m_strMessage);
}

} // namespace CorvelGUIToolkit
