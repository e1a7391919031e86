#pragma once

#include <CorvelGUIToolkit/Export.h>

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QDialog;

namespace CorvelGUIToolkit {

// What a modal toolkit dialog showed, or would have shown, and its answer.
struct ModalRecord {
    QString dialogClass;  // e.g. "CorvelGUIToolkit::CWarningDlg"
    QString windowTitle;
    QString title;
    QString text;
    QStringList buttons;  // texts of the buttons offered, in order
    int result = 0;
    bool scripted = false;  // false: the headless fail-safe answered
};

// Scripted answers for the toolkit's modal dialogs, so tests never block in a
// modal loop. Every toolkit dialog runs its modal loop through Exec():
// - an answer waiting in the queue is taken instead of the modal loop: the
//   dialog finishes with it (finished/accepted/rejected are emitted) and
//   what it would have shown goes to the transcript;
// - with no answer queued on the headless "offscreen" platform, a warning is
//   logged and the dialog's cancel value is answered (also transcribed);
// - otherwise the dialog runs modally as usual.
class CORVELGUI_API CModalScript {
public:
    // Receives the dialog before it would be shown and answers its result. It
    // may work the dialog (fill fields, click a button); when that finishes
    // the dialog, answer dialog->result(). A handler that needs the real
    // modal loop (to end it from a timer or a queued signal) answers
    // dialog->QDialog::exec().
    using Handler = std::function<int(QDialog*)>;

    static void PushAnswer(int result);
    static void PushHandler(Handler handler);
    static int PendingCount();

    static QList<ModalRecord> Transcript();
    // Forgets queued answers and the transcript.
    static void Reset();

    // For toolkit dialogs: the modal run of dialog, which shows `shown`.
    // runModal enters the real modal loop; cancelResult is the dialog's
    // reject/No/cancel value.
    static int Exec(QDialog* dialog, ModalRecord shown, int cancelResult,
                    const std::function<int()>& runModal);
};

} // namespace CorvelGUIToolkit
