#pragma once

#include <Plinth/MessageLoop.h>
#include <Plinth/Task.h>

#include <QCoreApplication>
#include <QObject>
#include <QPointer>

#include <utility>

namespace Platescope {

// The plate module's requests on the event-server link (opening, closing,
// subscriptions) may each wait for the link's time-outs: they run on this
// loop, one at a time in the order they were posted, never on the GUI
// thread. Started on first use.
Plinth::CMessageLoopWorkThread& PlateLinkLoop();

// Runs `work` on the plate link loop, then `done` with its result on the GUI
// thread while `context` lives.
template <class Context, class Work, class Done>
void RunOnPlateLink(Context* context, Work work, Done done)
{
    const QPointer<Context> target(context);
    PlateLinkLoop().PostTask(Plinth::NewTask([target, work = std::move(work), done = std::move(done)] {
        auto result = work();
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [target, done, result] {
                if (target)
                    done(target.data(), result);
            },
            Qt::QueuedConnection);
    }));
}

} // namespace Platescope
