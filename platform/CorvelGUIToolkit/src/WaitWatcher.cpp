#include <CorvelGUIToolkit/WaitWatcher.h>

#include <CorvelGUIToolkit/ChaseDialog.h>

#include <Plinth/HandOff.h>

#include <QEventLoop>
#include <QFutureWatcher>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

#include <memory>

namespace CorvelGUIToolkit {

CWaitWatcher* CWaitWatcher::Instance()
{
    static CWaitWatcher watcher;
    return &watcher;
}

int CWaitWatcher::Run(QWidget* parent, const QString& picturePath, const QString& text,
                      const std::function<void()>& work)
{
    return Run(parent, picturePath, text, false, work, nullptr);
}

int CWaitWatcher::RunOpenToQuit(QWidget* parent, const QString& picturePath, const QString& text,
                                const std::function<void()>& work)
{
    return Run(parent, picturePath, text, false, work, [](CChaseDialog* dialog) { dialog->SetOpenToQuit(true); });
}

int CWaitWatcher::RunClosable(QWidget* parent, const QString& picturePath, const QString& text,
                              const std::function<void()>& work, const std::function<void(CChaseDialog*)>& prepare)
{
    return Run(parent, picturePath, text, true, work, prepare);
}

int CWaitWatcher::Run(QWidget* parent, const QString& picturePath, const QString& text, bool closable,
                      const std::function<void()>& work, const std::function<void(CChaseDialog*)>& prepare)
{
    QPointer<CChaseDialog> dialog = new CChaseDialog(parent, picturePath, text, closable);
    if (prepare)
        prepare(dialog.data());
    QFutureWatcher<void> watcher;
    if (dialog)
        QObject::connect(&watcher, &QFutureWatcher<void>::finished, dialog.data(),
                         &CChaseDialog::OnStopChaseByAccept);
    // The work reaches a pooled thread through Qt's pool queue, and its end
    // comes back through the future's state, both guarded by locks the race
    // pass cannot see: told to it here.
    const auto key = std::make_unique<char>();
    const void* const handOff = key.get();
    Plinth::HandOffRelease(handOff);
    watcher.setFuture(QtConcurrent::run([work, handOff] {
        Plinth::HandOffAcquire(handOff);
        work();
        Plinth::HandOffRelease(handOff);
    }));
    const int result = dialog ? dialog->exec() : QDialog::Rejected;
    // The dialog may have ended first (a script, a cancel): the work may
    // still wait for something the GUI thread delivers, so events keep
    // being handled (not the operator's input) until it has ended.
    if (!watcher.isFinished()) {
        QEventLoop loop;
        QObject::connect(&watcher, &QFutureWatcher<void>::finished, &loop, &QEventLoop::quit);
        if (!watcher.isFinished())
            loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    watcher.waitForFinished();
    Plinth::HandOffAcquire(handOff);
    delete dialog.data();
    return result;
}

} // namespace CorvelGUIToolkit
