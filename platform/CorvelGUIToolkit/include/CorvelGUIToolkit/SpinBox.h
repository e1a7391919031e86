#pragma once

#include <CorvelGUIToolkit/Export.h>

#include <QSpinBox>

class QValidator;

namespace CorvelGUIToolkit {

// The toolkit's spin box. With a validator of its own the field may be left
// empty while the operator types; Text() tells.
class CORVELGUI_API CSpinBox : public QSpinBox {
    Q_OBJECT

public:
    explicit CSpinBox(QWidget* parent = nullptr);
    ~CSpinBox() override;

    // Checks what is typed with `validator` (not owned) in place of the
    // spin box's own range check.
    void SetValidator(QValidator* validator);
    // The field's text as typed (empty when cleared).
    QString Text() const;
    void SetText(const QString& text);

protected:
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;

private:
    QValidator* m_pValidator = nullptr;
};

} // namespace CorvelGUIToolkit
