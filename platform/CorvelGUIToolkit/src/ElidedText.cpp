#include <CorvelGUIToolkit/ElidedText.h>

#include <QLabel>

namespace CorvelGUIToolkit {

void SetElidedText(QLabel* label, const QString& text, Qt::TextElideMode mode)
{
    if (!label)
        return;
    label->ensurePolished();
    const int width = label->maximumWidth() < QWIDGETSIZE_MAX ? label->maximumWidth() : label->width();
    const QMargins margins = label->contentsMargins();
    const int room = width - margins.left() - margins.right() - 2 * label->margin();
    const QString shown = label->fontMetrics().elidedText(text, mode, room);
    label->setText(shown);
    label->setToolTip(shown == text ? QString() : text);
}

} // namespace CorvelGUIToolkit
