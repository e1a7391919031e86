/*
 * Shows Qt's own, non-native file dialogs for picking a directory, a file to open or a name to
 * save under. Every chooser builds a QFileDialog in Choose and hands it to Run, which passes
 * CModalScript::Exec a record of the dialog class, title and starting directory along with a call
 * that runs the dialog. The result is the first selected path, or an empty string when the dialog
 * ends in any way other than Accepted.
 */
#include <CorvelGUIToolkit/FileDialog.h>

#include <CorvelGUIToolkit/ModalScript.h>

namespace CorvelGUIToolkit {

namespace {

QString Choose(QWidget* parent, const QString& caption, const QString& dir, const QString& filter,
               QFileDialog::FileMode mode, QFileDialog::AcceptMode accept, QFileDialog::Options options)
{
    QFileDialog dialog(parent, caption, dir, filter);
    // The native dialog would escape the modal script.
    dialog.setOptions(options | QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(mode);
    dialog.setAcceptMode(accept);
    // Mode and accept mode are set before Run, so the recorded title and directory are those the
    // dialog will show.
    return CFileDialog::Run(dialog);
}

} // namespace

QString CFileDialog::GetExistingDirectory(QWidget* parent, const QString& caption, const QString& dir,
                                          QFileDialog::Options options)
{
    // ShowDirsOnly is added on top of whatever options the caller passes.
    return Choose(parent, caption, dir, QString(), QFileDialog::Directory, QFileDialog::AcceptOpen,
                  options | QFileDialog::ShowDirsOnly);
}

QString CFileDialog::GetOpenFileName(QWidget* parent, const QString& caption, const QString& dir,
                                     const QString& filter, QFileDialog::Options options)
{
    return Choose(parent, caption, dir, filter, QFileDialog::ExistingFile, QFileDialog::AcceptOpen, options);
}

QString CFileDialog::GetSaveFileName(QWidget* parent, const QString& caption, const QString& dir,
                                     const QString& filter, QFileDialog::Options options)
{
    return Choose(parent, caption, dir, filter, QFileDialog::AnyFile, QFileDialog::AcceptSave, options);
}

QString CFileDialog::Run(QFileDialog& dialog)
{
    ModalRecord shown;
    shown.dialogClass = QStringLiteral("QFileDialog");
    shown.windowTitle = dialog.windowTitle();
    // The starting directory goes in the record as an absolute path.
    shown.text = dialog.directory().absolutePath();
    const int result =
        CModalScript::Exec(&dialog, shown, QDialog::Rejected, [&dialog] { return dialog.QDialog::exec(); });
    // Any result other than Accepted, including the Rejected value handed to Exec, gives an empty
    // string.
    if (result != QDialog::Accepted)
        return QString();
    const QStringList chosen = dialog.selectedFiles();
    // Only the first selected path is returned; an empty selection gives an empty string.
    return chosen.isEmpty() ? QString() : chosen.constFirst();
}

} // namespace CorvelGUIToolkit
