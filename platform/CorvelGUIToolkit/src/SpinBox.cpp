/*
 * Spin box whose text can be checked by an outside validator instead of QSpinBox's number parsing.
 * With one set, fixup leaves the text alone.
 */
#include <CorvelGUIToolkit/SpinBox.h>

#include <QLineEdit>
#include <QValidator>

namespace CorvelGUIToolkit {

CSpinBox::CSpinBox(QWidget* parent) : QSpinBox(parent) {}
CSpinBox::~CSpinBox() = default;

void CSpinBox::SetValidator(QValidator* validator)
{
    m_pValidator = validator;
}

QString CSpinBox::Text() const
{
    return lineEdit()->text();
}

void CSpinBox::SetText(const QString& text)
{
    lineEdit()->setText(text);
}

QValidator::State CSpinBox::validate(QString& input, int& pos) const
{
    // An empty field stays empty, so the form can tell the operator.
    if (m_pValidator)
        return input.isEmpty() ? QValidator::Intermediate : m_pValidator->validate(input, pos);
    return QSpinBox::validate(input, pos);
}

void CSpinBox::fixup(QString& input) const
{
    // Skipping QSpinBox::fixup keeps the text the validator judged rather than rewriting it.
    if (!m_pValidator)
        QSpinBox::fixup(input);
}

} // namespace CorvelGUIToolkit
