#pragma once

#include <CorvelGUIToolkit/ComboBox.h>

#include <QFileDialog>

namespace CorvelGUIToolkit {

// An editable combo box holding a path, with a browse entry at its end that
// opens a (non-native, scriptable) file dialog in the chosen file mode.
class CORVELGUI_API CPathComboBox : public CComboBox {
    Q_OBJECT

public:
    explicit CPathComboBox(QWidget* parent = nullptr);
    ~CPathComboBox() override;

    void SetFileMode(QFileDialog::FileMode mode);
    QFileDialog::FileMode GetFileMode() const { return m_fileMode; }

    // Asks for a path starting at the current one; a chosen path becomes the
    // current text. False when the dialog was cancelled.
    bool Browse();

Q_SIGNALS:
    void SignalPathChanged(const QString& path);

private:
    QFileDialog::FileMode m_fileMode = QFileDialog::AnyFile;
};

} // namespace CorvelGUIToolkit
