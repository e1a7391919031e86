#pragma once

#include <CorvelGUIToolkit/Export.h>

#include <QFileDialog>
#include <QString>

namespace CorvelGUIToolkit {

// The standard folder and file choosers of the toolkit. Each runs Qt's own
// (non-native) file dialog through CModalScript, so a test answers it like
// any toolkit dialog: a handler receives the QFileDialog, may select a path
// and accept it; a queued answer, or the headless fail-safe, ends it without
// a choice. Each answers the chosen path, or an empty text on cancel.
class CORVELGUI_API CFileDialog {
public:
    // A folder (QFileDialog::Directory); `options` as Qt's, ShowDirsOnly added.
    static QString GetExistingDirectory(QWidget* parent, const QString& caption, const QString& dir,
                                        QFileDialog::Options options = QFileDialog::ShowDirsOnly);
    // An existing file to read.
    static QString GetOpenFileName(QWidget* parent, const QString& caption, const QString& dir,
                                   const QString& filter = QString(), QFileDialog::Options options = {});
    // A file to write (new or existing); `dir` may name the proposed file.
    static QString GetSaveFileName(QWidget* parent, const QString& caption, const QString& dir,
                                   const QString& filter = QString(), QFileDialog::Options options = {});

    // What the others run: `dialog`, set up by the caller, modally through
    // CModalScript; its first selected path, or empty when it was not accepted.
    static QString Run(QFileDialog& dialog);
};

} // namespace CorvelGUIToolkit
