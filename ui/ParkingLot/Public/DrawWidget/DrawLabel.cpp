/*
 * Lays out and paints a CDrawLabel's two texts. LayoutDrawLabel shares the inset contents
 * rectangle between title and subtitle. paintEvent draws the bold 25-pixel title and the bold grey
 * 20-pixel subtitle into those rectangles. The base label then paints its own content on top.
 */
#include "ui/ParkingLot/Public/DrawWidget/DrawLabel.h"

#include <QPainter>
#include <QStyle>

namespace ParkingLot {

DrawLabelLayout LayoutDrawLabel(const QRect& contents, bool hasTitle, bool hasSubtitle, bool rightToLeft)
{
    const QRect r = contents.adjusted(2, 2, -2, -2);
    const int base = Qt::AlignLeft | Qt::TextWordWrap | (rightToLeft ? Qt::TextForceRightToLeft : Qt::TextForceLeftToRight);
    DrawLabelLayout layout;
    if (hasTitle && hasSubtitle) {
        // A 20-pixel gap is kept between the texts. Example: contents 108 high leave r 104 and h =
        // 84, giving a 36-pixel title and a 48-pixel subtitle starting 20 below the title's
        // bottom.
        const int h = r.height() - 20;
        layout.title = QRect(r.topLeft(), QSize(r.width(), h * 3 / 7));
        // The title hugs the gap from above and the subtitle from below, so the two sit together
        // around it.
        layout.titleFlags = base | Qt::AlignBottom;
        layout.subtitle = QRect(r.left(), layout.title.bottom() + 20, r.width(), h * 4 / 7);
        layout.subtitleFlags = base | Qt::AlignTop;
    } else if (hasTitle) {
        // A lone text takes the whole inset rectangle, centred vertically; the other rectangle
        // stays empty.
        layout.title = r;
        layout.titleFlags = base | Qt::AlignVCenter;
    } else if (hasSubtitle) {
        layout.subtitle = r;
        layout.subtitleFlags = base | Qt::AlignVCenter;
    }
    return layout;
}

CDrawLabel::CDrawLabel(QWidget* parent) : CLabel(parent) {}

CDrawLabel::~CDrawLabel() = default;

void CDrawLabel::paintEvent(QPaintEvent* event)
{
    // Only the title's direction is checked, and it applies to both texts.
    const bool rightToLeft = m_strTitle.isRightToLeft();
    const DrawLabelLayout layout =
        LayoutDrawLabel(contentsRect(), !m_strTitle.isEmpty(), !m_strSubTitle.isEmpty(), rightToLeft);
    {
        // The painter lives in its own block so it ends before the base class paints; a device
        // takes one active painter at a time.
        QPainter painter(this);
        if (!m_strTitle.isEmpty()) {
            // An unset colour paints as opaque black.
            const QColor color = m_qColor.isValid() ? m_qColor : QColor(Qt::black);
            painter.setPen(color);
            QFont font = this->font();
            font.setPixelSize(25);
            font.setBold(true);
            painter.setFont(font);
            style()->drawItemText(&painter, layout.title, layout.titleFlags | Qt::TextSingleLine, QPalette(color),
                                  true, m_strTitle, QPalette::NoRole);
        }
        if (!m_strSubTitle.isEmpty()) {
            const QColor grey(143, 143, 143);
            painter.setPen(grey);
            QFont font = this->font();
            font.setPixelSize(20);
            font.setBold(true);
            painter.setFont(font);
            style()->drawItemText(&painter, layout.subtitle, layout.subtitleFlags, QPalette(grey), true, m_strSubTitle,
                                  QPalette::NoRole);
        }
    }
    // Painting the base label last puts any text or picture set on it over the drawn texts.
    CLabel::paintEvent(event);
}

} // namespace ParkingLot
