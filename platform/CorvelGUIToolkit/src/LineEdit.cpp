/*
 * A QLineEdit that signals when it gains focus and reports its text as finished both on Return and
 * on losing focus.
 */
#include <CorvelGUIToolkit/LineEdit.h>

#include <QFocusEvent>

namespace CorvelGUIToolkit {

CLineEdit::CLineEdit(QWidget* parent) : QLineEdit(parent)
{
    // Pressing Return and then leaving the field emits SignalEditingFinished twice with the same
    // text.
    connect(this, &QLineEdit::returnPressed, this, [this] { Q_EMIT SignalEditingFinished(text()); });
}

CLineEdit::~CLineEdit() = default;

void CLineEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    Q_EMIT SignalFocusIn();
}

void CLineEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    Q_EMIT SignalEditingFinished(text());
}

} // namespace CorvelGUIToolkit
