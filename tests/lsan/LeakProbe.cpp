// A plain Qt Widgets program for the leak check's own test: "quiet" builds
// the application and runs its loop once, leaking nothing of its own;
// "leaks" also loses one block from a slot, a timer's callback, a queued
// call and a QThread's run(), each allocated by a function named after it.
// Qt's frames lie under each of the four, as under our own code's.
#include <QApplication>
#include <QMetaObject>
#include <QObject>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <cstdlib>
#include <cstring>

namespace {

// The block is written, then its only pointer dies with the frame.
__attribute__((noinline)) void Lose(std::size_t size)
{
    char* block = new char[size];
    std::memset(block, 0x5a, size);
    asm volatile("" : : "r"(block) : "memory");
}

__attribute__((noinline)) void LeakInSlot()
{
    Lose(1201);
}
__attribute__((noinline)) void LeakInTimerCallback()
{
    Lose(1202);
}
__attribute__((noinline)) void LeakInQueuedCall()
{
    Lose(1203);
}
__attribute__((noinline)) void LeakInThreadRun()
{
    Lose(1204);
}

class CLeakingThread : public QThread {
protected:
    void run() override { LeakInThreadRun(); }
};

} // namespace

int main(int argc, char** argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const bool leaks = argc > 1 && std::strcmp(argv[1], "leaks") == 0;
    QApplication app(argc, argv);
    QWidget window;
    window.resize(64, 64);
    window.show();
    QObject sender;
    CLeakingThread thread;
    if (leaks) {
        QObject::connect(&sender, &QObject::objectNameChanged, &app, [] { LeakInSlot(); });
        sender.setObjectName(QStringLiteral("leaking"));
        QTimer::singleShot(1, &app, [] { LeakInTimerCallback(); });
        QMetaObject::invokeMethod(&app, [] { LeakInQueuedCall(); }, Qt::QueuedConnection);
        thread.start();
        thread.wait();
    }
    QTimer::singleShot(20, &app, &QCoreApplication::quit);
    return app.exec();
}
