/*
 * Lets a test run queued work: the notify message loop when it exists, and Qt's posted events,
 * timers and deferred deletes.
 */
#include <TestSupport/EventLoops.h>

#include <Plinth/MessageLoop.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

#include <thread>

namespace lwtest {

bool DrainNotifyLoop(std::chrono::milliseconds timeout)
{
    // With no notify loop nothing can be pending, so this counts as drained.
    if (!Plinth::CMessageLoopForNotify::Exists())
        return true;
    return Plinth::CMessageLoopForNotify::Instance().WaitForIdle(timeout);
}

void ProcessQtEvents(int ms)
{
    if (!QCoreApplication::instance())
        return;
    // Zero or less runs one pass over what is already queued instead of a timed loop.
    if (ms <= 0) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        return;
    }
    // A nested loop, so timers fire and deferred deletes happen meanwhile.
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// The predicate is tested after each event pass, so it runs at least once even with a zero
// timeout. The thread sleeps 5 ms between tries.
bool WaitUntil(const std::function<bool()>& pred, std::chrono::milliseconds timeout)
{
    const QDeadlineTimer deadline(timeout.count());
    for (;;) {
        ProcessQtEvents();
        if (pred())
            return true;
        if (deadline.hasExpired())
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

} // namespace lwtest
