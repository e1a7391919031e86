/*
 * Elides the text of a form's fixed-width labels when it does not fit, and keeps the whole text as
 * the label's tool tip.
 */
#include "ui/ParkingLot/PLSearch/FormLabels.h"

#include <QFontMetrics>
#include <QLabel>

namespace ParkingLot {

void ElideFixedWidthLabels(QWidget* form)
{
    if (!form)
        return;
    for (QLabel* label : form->findChildren<QLabel*>()) {
        const int width = label->maximumWidth();
        // Only fixed-width labels are handled, where the minimum width equals the maximum; other
        // labels can grow to fit.
        if (label->minimumWidth() != width)
            continue;
        const QString text = label->text();
        const QFontMetrics metrics = label->fontMetrics();
        const QMargins edges = label->contentsMargins();
        // Example: width 100, contents margins 4 and 4, and margin 2 give 100 - 8 - 4 = 88 pixels
        // of room.
        const int room = width - edges.left() - edges.right() - 2 * label->margin();
        if (metrics.horizontalAdvance(text) <= room)
            continue;
        label->setToolTip(text);
        label->setText(metrics.elidedText(text, Qt::ElideRight, room));
    }
}

} // namespace ParkingLot
