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

void CSplashScreen::drawContents(QPainter* painter)
{
    painter->setPen(m_color);
    painter->drawText(rect().adjusted(5, 5, -5, -5), m_nAlignment, m_strMessage);
}

} // namespace CorvelGUIToolkit
