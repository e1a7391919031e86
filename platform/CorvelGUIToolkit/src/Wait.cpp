#include <CorvelGUIToolkit/Wait.h>

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

namespace CorvelGUIToolkit {

namespace {

// Once the application is asked to quit (a signal during start-up, before
// its main loop runs) every local loop returns at once, and a stepped wait
// would spin without handling the events it waits for. The wait then keeps
// its bound and keeps handling events until `done` or the timer.
void WaitOutWhileQuitting(const QTimer& timer, const std::function<bool()>& done)
{
    while (timer.isActive() && !done())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

} // namespace

void qWait(int ms)
{
    if (!QCoreApplication::instance()) {
        if (ms > 0)
            QThread::msleep(static_cast<unsigned long>(ms));
        return;
    }
    if (ms <= 0) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        return;
    }
    // A local loop sleeps until an event or the timer arrives, unlike polling.
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    timer.start(ms);
    loop.exec();
    WaitOutWhileQuitting(timer, [] { return false; });
}

bool qWaitFor(const std::function<bool()>& done, int ms)
{
    if (done())
        return true;
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    if (!QCoreApplication::instance() || !dispatcher) {
        // No event loop: nothing can settle it but another thread.
        const QDeadlineTimer deadline(ms > 0 ? ms : 0, Qt::PreciseTimer);
        while (!done() && !deadline.hasExpired())
            QThread::msleep(1);
        return done();
    }
    if (ms <= 0) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        return done();
    }
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    // The dispatcher is about to sleep: everything pending was handled. Quit
    // once only: a nested loop (a modal box) would otherwise be woken again
    // and again until it returns.
    bool quitting = false;
    const QMetaObject::Connection check =
        QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, &loop, [&] {
            if (!quitting && done()) {
                quitting = true;
                loop.quit();
            }
        });
    timer.start(ms);
    loop.exec();
    QObject::disconnect(check);
    if (!quitting)
        WaitOutWhileQuitting(timer, done);
    return done();
}

} // namespace CorvelGUIToolkit

namespace CorvelGUIToolkit {

void qSleep(int ms)
{
    if (ms > 0)
        QThread::msleep(static_cast<unsigned long>(ms));
}

} // namespace CorvelGUIToolkit
