#include <CorvelGUIToolkit/ElidedText.h>

#include <QLabel>
#include <QTextDocument>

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
    // Tool tips guess rich text: the text of a plain label stays plain there too.
    QString toolTip = shown == text ? QString() : text;
    if (label->textFormat() == Qt::PlainText && Qt::mightBeRichText(toolTip))
        toolTip = Qt::convertFromPlainText(toolTip, Qt::WhiteSpaceNormal);
    label->setToolTip(toolTip);
}

} // namespace CorvelGUIToolkit
