#pragma once

#include <CorvelGUIToolkit/Export.h>

#include <QString>

class QLabel;

namespace CorvelGUIToolkit {

// Shows text in a label whose width the form fixes: the text as it is when
// it fits, else cut with "…" and the whole text as the label's tool tip.
// The room is the label's maximum width when it has one, else its width,
// less its margins. A plain-text label's text stays plain in its tool tip.
CORVELGUI_API void SetElidedText(QLabel* label, const QString& text, Qt::TextElideMode mode = Qt::ElideRight);

} // namespace CorvelGUIToolkit
