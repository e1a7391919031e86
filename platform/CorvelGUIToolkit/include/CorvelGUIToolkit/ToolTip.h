#pragma once

#include <CorvelGUIToolkit/Export.h>

#include <QPoint>
#include <QString>

class QWidget;

namespace CorvelGUIToolkit {

// The toolkit's tool tip: a check's answer shown at a field.
class CORVELGUI_API CToolTip {
public:
    // Shows text at pos (screen coordinates) over widget.
    static void ShowText(const QPoint& pos, const QString& text, QWidget* widget = nullptr);
    // The text of the last ShowText, and the widget it was shown over
    // (null when that is gone); read by tests and by screens that must
    // know what they told the operator.
    static QString LastText();
    static QWidget* LastWidget();
    static QPoint LastPos();
    static void ClearLast();
};

} // namespace CorvelGUIToolkit
