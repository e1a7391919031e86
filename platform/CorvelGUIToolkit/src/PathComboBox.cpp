/*
 * An editable combo box that holds a path and has a browse action in its line edit for choosing
 * one through a file dialog. The dialog is handed to CModalScript::Exec together with its class,
 * its title and a call to its real exec. If it is accepted, the first selected path becomes the
 * current text and SignalPathChanged is emitted.
 */
#include <CorvelGUIToolkit/PathComboBox.h>

#include <CorvelGUIToolkit/ModalScript.h>

#include <QAction>
#include <QLineEdit>
#include <QStyle>

namespace CorvelGUIToolkit {

CPathComboBox::CPathComboBox(QWidget* parent) : CComboBox(parent)
{
    setEditable(true);
    // NoInsert: a typed or browsed path replaces the current text and is never added to the list.
    setInsertPolicy(QComboBox::NoInsert);
    auto* browse = new QAction(style()->standardIcon(QStyle::SP_DirOpenIcon), tr("Browse"), this);
    browse->setObjectName(QStringLiteral("PathComboBrowse"));
    lineEdit()->addAction(browse, QLineEdit::TrailingPosition);
    connect(browse, &QAction::triggered, this, [this] { Browse(); });
}

CPathComboBox::~CPathComboBox() = default;

void CPathComboBox::SetFileMode(QFileDialog::FileMode mode)
{
    m_fileMode = mode;
}

bool CPathComboBox::Browse()
{
    QFileDialog dialog(this, tr("Select"), currentText());
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setFileMode(m_fileMode);
    if (m_fileMode == QFileDialog::Directory)
        dialog.setOption(QFileDialog::ShowDirsOnly, true);
    ModalRecord shown;
    shown.dialogClass = QStringLiteral("QFileDialog");
    shown.windowTitle = dialog.windowTitle();
    // Any result other than Accepted leaves the text unchanged and returns false, and this
    // includes the Rejected result passed in as the default.
    if (CModalScript::Exec(&dialog, shown, QDialog::Rejected, [&dialog] { return dialog.QDialog::exec(); }) !=
        QDialog::Accepted)
        return false;
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty())
        return false;
    QString path = files.first();
    // A chosen directory gets a trailing slash, so /data becomes /data/.
    if (m_fileMode == QFileDialog::Directory && !path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    setCurrentText(path);
    Q_EMIT SignalPathChanged(path);
    return true;
}

} // namespace CorvelGUIToolkit
