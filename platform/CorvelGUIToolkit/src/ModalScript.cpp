/*
 * Lets modal dialogs be answered by script. Exec takes the next queued answer, either a fixed
 * result or a handler given the dialog, records it in the transcript, and ends the dialog with
 * that result unless the handler already did. Without an answer on the offscreen platform it
 * returns cancelResult after a warning and a transcript entry. Otherwise it calls runModal to show
 * the dialog for real. A mutex guards the answer queue and the transcript.
 */
#include <CorvelGUIToolkit/ModalScript.h>

#include <Plinth/Log.h>

#include <QDialog>
#include <QGuiApplication>
#include <QMetaObject>
#include <QPointer>

#include <deque>
#include <mutex>
#include <optional>

namespace CorvelGUIToolkit {

namespace {

struct Answer {
    int result = 0;
    // result is ignored when the handler is set.
    CModalScript::Handler handler;  // used when set
};

struct Script {
    std::mutex mutex;
    std::deque<Answer> answers;
    QList<ModalRecord> transcript;
};

Script& TheScript()
{
    static Script script;
    return script;
}

std::optional<Answer> TakeAnswer()
{
    // The answer is taken under the lock and the lock is released before the handler runs, so a
    // handler can queue further answers without deadlocking on the non-recursive mutex.
    Script& script = TheScript();
    std::lock_guard<std::mutex> lock(script.mutex);
    if (script.answers.empty())
        return std::nullopt;
    Answer answer = std::move(script.answers.front());
    script.answers.pop_front();
    return answer;
}

void Transcribe(const ModalRecord& record)
{
    Script& script = TheScript();
    std::lock_guard<std::mutex> lock(script.mutex);
    script.transcript.append(record);
}

bool IsHeadless()
{
    return QGuiApplication::platformName() == QLatin1String("offscreen");
}

// Ends the dialog as its own buttons would, unless the handler already did.
int Finish(QDialog* dialog, int result, bool alreadyFinished)
{
    // done() emits finished and closes the dialog. A null dialog just passes the result through.
    if (dialog && !alreadyFinished)
        dialog->done(result);
    return result;
}

} // namespace

void CModalScript::PushAnswer(int result)
{
    Script& script = TheScript();
    std::lock_guard<std::mutex> lock(script.mutex);
    script.answers.push_back(Answer{result, nullptr});
}

void CModalScript::PushHandler(Handler handler)
{
    Script& script = TheScript();
    std::lock_guard<std::mutex> lock(script.mutex);
    script.answers.push_back(Answer{0, std::move(handler)});
}

int CModalScript::PendingCount()
{
    Script& script = TheScript();
    std::lock_guard<std::mutex> lock(script.mutex);
    return static_cast<int>(script.answers.size());
}

QList<ModalRecord> CModalScript::Transcript()
{
    Script& script = TheScript();
    std::lock_guard<std::mutex> lock(script.mutex);
    return script.transcript;
}

void CModalScript::Reset()
{
    Script& script = TheScript();
    std::lock_guard<std::mutex> lock(script.mutex);
    script.answers.clear();
    script.transcript.clear();
}

int CModalScript::Exec(QDialog* dialog, ModalRecord shown, int cancelResult,
                       const std::function<int()>& runModal)
{
    if (std::optional<Answer> answer = TakeAnswer()) {
        QPointer<QDialog> guard(dialog);
        bool finished = false;
        QMetaObject::Connection watch;
        if (dialog)
            watch = QObject::connect(dialog, &QDialog::finished, [&finished] { finished = true; });
        const int result = answer->handler ? answer->handler(dialog) : answer->result;
        // The lambda holds a reference to a local variable, so it is disconnected before any later
        // finished signal could write to it.
        QObject::disconnect(watch);
        shown.result = result;
        shown.scripted = true;
        Transcribe(shown);
        // guard is null when the handler deleted the dialog; the result is still returned.
        return Finish(guard.data(), result, finished);
    }

    if (IsHeadless()) {
        PLINTH_LOG_WARN("CorvelGUIToolkit",
                        "Modal %s \"%s\" has no scripted answer on the headless platform; "
                        "answering %d without showing it.",
                        shown.dialogClass.toUtf8().constData(), shown.text.toUtf8().constData(),
                        cancelResult);
        shown.result = cancelResult;
        shown.scripted = false;
        Transcribe(shown);
        return Finish(dialog, cancelResult, false);
    }

    // Without runModal the cancel result comes back without the dialog being shown and without a
    // transcript entry.
    return runModal ? runModal() : cancelResult;
}

} // namespace CorvelGUIToolkit
