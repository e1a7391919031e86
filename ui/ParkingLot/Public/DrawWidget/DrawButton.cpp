/*
 * Paints the button by hand. On hover it draws a skin picture stretched 10 pixels past each edge
 * with a reddish outline; otherwise it draws a grey outline. It then draws the stored picture
 * centred from y = 24 and the stored text in black on one line from y = 64. The standard button
 * face, text and icon are never drawn.
 */
#include "ui/ParkingLot/Public/DrawWidget/DrawButton.h"

#include "ui/ParkingLot/Public/Images/PublicWidgetImages.h"

#include <CorvelGUIToolkit/SkinPicture.h>

#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

namespace ParkingLot {

namespace {

// Draws `picture` stretched over `target` as a border picture with zero
// margins, i.e. the whole picture is the stretched centre.
void DrawStretched(QPainter& painter, const QRect& target, const QPixmap& picture)
{
    if (!picture.isNull())
        painter.drawPixmap(target, picture, picture.rect());
}

} // namespace

CDrawButton::CDrawButton(QWidget* parent) : CPushButton(parent)
{
    InitPublicWidgetImages();
}

CDrawButton::~CDrawButton() = default;

void CDrawButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect cr = contentsRect();
    QStyleOptionButton option;
    initStyleOption(&option);
    // The hover test reads the style option, so the hover picture follows the same mouse-over
    // state the style would use.
    if (option.state & QStyle::State_MouseOver) {
        // A missing picture draws nothing; the outline still shows.
        DrawStretched(painter, rect().adjusted(-10, -10, 10, 10),
                      CorvelGUIToolkit::SkinPixmap(QStringLiteral(":/Tessel/Button/Images/Public/Control/Button/ButtonHover.png")));
        QPen pen(QColor(229, 134, 134));
        pen.setWidthF(0.5);
        painter.setPen(pen);
    } else {
        QPen pen(QColor(201, 202, 202));
        pen.setWidthF(0.5);
        painter.setPen(pen);
    }
    // The outline is inset by one pixel, so the half-pixel pen stays inside the widget, drawn over
    // the hover picture.
    painter.drawRect(rect().adjusted(1, 1, -1, -1));

    // The text direction comes from the stored text, not the widget's layout direction, and the
    // same flags also place the picture.
    const int base = Qt::AlignLeft | Qt::TextWordWrap |
                     (m_strText.isRightToLeft() ? Qt::TextForceRightToLeft : Qt::TextForceLeftToRight);
    if (!m_pixmap.isNull()) {
        QRect pictureRect = cr;
        // setTop sets an absolute y, not an offset from the contents top, so the picture area
        // always starts 24 pixels below the widget top.
        pictureRect.setTop(24);
        style()->drawItemPixmap(&painter, pictureRect, base | Qt::AlignHCenter, m_pixmap);
    }
    if (!m_strText.isEmpty()) {
        QRect textRect = cr;
        textRect.setTop(64);
        const QColor black(0, 0, 0);
        painter.setPen(black);
        QFont font = this->font();
        font.setBold(false);
        painter.setFont(font);
        // With NoRole the text takes the painter's current pen, the black one set just above,
        // whatever the widget palette holds.
        style()->drawItemText(&painter, textRect, base | Qt::AlignHCenter | Qt::TextSingleLine, QPalette(black), true,
                              m_strText, QPalette::NoRole);
    }
}

} // namespace ParkingLot
