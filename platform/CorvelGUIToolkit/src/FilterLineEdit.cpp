#include <CorvelGUIToolkit/FilterLineEdit.h>

namespace CorvelGUIToolkit {

CFilterLineEdit::CFilterLineEdit(QWidget* parent) : CLineEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
        const QString old = m_strLast;
        m_strLast = text;
        emit SignalFilterChanged(text, old);
    });
}

CFilterLineEdit::~CFilterLineEdit() = default;

} // namespace CorvelGUIToolkit
