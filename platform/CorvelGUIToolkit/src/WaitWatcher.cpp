#include <CorvelGUIToolkit/WaitWatcher.h>

#include <CorvelGUIToolkit/ChaseDialog.h>

#include <QFutureWatcher>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

namespace CorvelGUIToolkit {

CWaitWatcher* CWaitWatcher::Instance()
{
    static CWaitWatcher watcher;
    return &watcher;
}

int CWaitWatcher::Run(QWidget* parent, const QString& picturePath, const QString& text,
                      const std::function<void()>& work)
{
    QPointer<CChaseDialog> dialog = new CChaseDialog(parent, picturePath, text, false);
    QFutureWatcher<void> watcher;
    QObject::connect(&watcher, &QFutureWatcher<void>::finished, dialog.data(), &CChaseDialog::OnStopChaseByAccept);
    watcher.setFuture(QtConcurrent::run([work] { work(); }));
    const int result = dialog ? dialog->exec() : QDialog::Rejected;
    watcher.waitForFinished();
    delete dialog.data();
    return result;
}

} // namespace CorvelGUIToolkit
