/*
 * Line edit for filter text with a clear button on the right; each change emits the new text
 * together with the previous one. SetDefaultRegExp adds or removes a validator of its own without
 * disturbing one set elsewhere.
 */
#include <CorvelGUIToolkit/FilterLineEdit.h>

#include <QApplication>
#include <QRegularExpressionValidator>
#include <QStyle>

namespace CorvelGUIToolkit {

CFilterLineEdit::CFilterLineEdit(QWidget* parent) : CFancyLineEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
        // textChanged carries only the new text, so the previous value is kept in m_strLast.
        const QString old = m_strLast;
        m_strLast = text;
        emit SignalFilterChanged(text, old);
    });
    SetButtonPixmap(Right, style()->standardIcon(QStyle::SP_LineEditClearButton).pixmap(16, 16));
    SetButtonVisible(Right, true);
    connect(this, &CFancyLineEdit::SignalButtonClicked, this, [this](int side) {
        // Only the right button clears; other sides are left to other handlers.
        if (side == Right)
            clear();
    });
}

CFilterLineEdit::~CFilterLineEdit() = default;

void CFilterLineEdit::SetDefaultRegExp(bool on)
{
    if (on) {
        // A validator already set, by this class or anyone else, is kept as it is.
        if (validator())
            return;
        // Accepts at most 255 characters and no ASCII control characters.
        m_pDefaultValidator = new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("[^\\x00-\\x1f\\x7f]{0,255}")), this);
        setValidator(m_pDefaultValidator);
    } else if (m_pDefaultValidator && validator() == m_pDefaultValidator) {
        setValidator(nullptr);
        delete m_pDefaultValidator.data();
    }
}

} // namespace CorvelGUIToolkit
