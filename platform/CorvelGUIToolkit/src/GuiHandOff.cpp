#include <CorvelGUIToolkit/GuiHandOff.h>

#include <Plinth/HandOff.h>
#include <Plinth/Log.h>

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#include <deque>
#include <exception>
#include <mutex>
#include <utility>

namespace CorvelGUIToolkit {

namespace {

const char kLogger[] = "GuiHandOff";

QEvent::Type WakeType()
{
    static const QEvent::Type type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

// Lives on the GUI thread; a wake event runs the calls waiting.
class CReceiver final : public QObject {
public:
    bool event(QEvent* event) override
    {
        // The wake event is made on the posting thread (see PostToGuiThread).
        Plinth::HandOffAcquire(event);
        if (event->type() != WakeType())
            return QObject::event(event);
        RunGuiHandOffs();
        return true;
    }
};

struct Mailbox {
    std::mutex lock;
    std::deque<std::function<void()>> calls;
    // Made by the first hand-off and kept to the end of the process, so a
    // wake event never finds it gone.
    CReceiver* receiver = nullptr;
    bool wakeQueued = false;
    bool closed = false;
    bool closesWithApplication = false;
};

// Never destroyed: other threads may hand over until the process ends.
Mailbox& TheMailbox()
{
    static Mailbox* mailbox = new Mailbox;
    return *mailbox;
}

void CloseWithApplication()
{
    CloseGuiHandOff();
}

} // namespace

bool PostToGuiThread(std::function<void()> call)
{
    if (!call)
        return false;
    Mailbox& mailbox = TheMailbox();
    std::lock_guard<std::mutex> guard(mailbox.lock);
    if (mailbox.closed)
        return false;
    if (!mailbox.receiver) {
        QCoreApplication* app = QCoreApplication::instance();
        if (!app)
            return false;
        mailbox.receiver = new CReceiver;
        mailbox.receiver->moveToThread(app->thread());
    }
    mailbox.calls.push_back(std::move(call));
    if (!mailbox.wakeQueued) {
        mailbox.wakeQueued = true;
        auto* wake = new QEvent(WakeType());
        // Qt's queue lock orders the event's making before its delivery, but
        // the race pass cannot see that lock.
        Plinth::HandOffRelease(wake);
        QCoreApplication::postEvent(mailbox.receiver, wake);
    }
    return true;
}

void RunGuiHandOffs()
{
    Mailbox& mailbox = TheMailbox();
    for (;;) {
        std::deque<std::function<void()>> calls;
        bool addCleanUp = false;
        {
            std::lock_guard<std::mutex> guard(mailbox.lock);
            mailbox.wakeQueued = false;
            calls.swap(mailbox.calls);
            addCleanUp = mailbox.receiver && !mailbox.closesWithApplication;
            mailbox.closesWithApplication = mailbox.closesWithApplication || addCleanUp;
        }
        // Here on the GUI thread: the application's end closes the hand-off
        // before it stops being one.
        if (addCleanUp)
            qAddPostRoutine(&CloseWithApplication);
        if (calls.empty())
            return;
        for (std::function<void()>& call : calls) {
            try {
                call();
            } catch (const std::exception& e) {
                PLINTH_LOG_ERROR(kLogger, "A result handed to the GUI thread threw: %s", e.what());
            } catch (...) {
                PLINTH_LOG_ERROR(kLogger, "A result handed to the GUI thread threw an unknown exception");
            }
        }
    }
}

void CloseGuiHandOff()
{
    Mailbox& mailbox = TheMailbox();
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard<std::mutex> guard(mailbox.lock);
        mailbox.closed = true;
        dropped.swap(mailbox.calls);
    }
    if (!dropped.empty())
        PLINTH_LOG_WARN(kLogger, "%zu result(s) dropped: the application is ending.", dropped.size());
}

} // namespace CorvelGUIToolkit
