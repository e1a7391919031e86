#pragma once

#include <CorvelGUIToolkit/Export.h>
#include <CorvelGUIToolkit/GuiHandOff.h>

#include <Plinth/MessageLoop.h>
#include <Plinth/Task.h>

#include <QPointer>

#include <functional>
#include <string>
#include <type_traits>
#include <utility>

namespace CorvelGUIToolkit {

// What a quit does with work that still waits on its loop.
enum class EAtQuit {
    Done,    // done before the links go (a close, an acknowledgement)
    Dropped, // deleted unrun (a subscription, an opening, a picture to show)
};

namespace details {

// A task of RunOnLoop. Deleted unrun (the loop refused it or stopped first)
// it logs the work that was not done.
class CORVELGUI_API CLoopWorkTask final : public Plinth::CTask {
public:
    CLoopWorkTask(const char* what, std::function<void()> run);
    ~CLoopWorkTask() override;
    void Run() override;
    std::string What() const override { return m_what; }

private:
    std::string m_what;
    std::function<void()> m_run;
    bool m_ran = false;
};

// Work a quit abandoned at its bound: its result goes nowhere. True (and
// logged) for the work running on a loop the drain gave up on.
CORVELGUI_API bool DropAbandonedResult(const std::string& what);

} // namespace details

// Runs `work` on `loop`, after what was posted to it before, then
// `done(result)` on the GUI thread (PostToGuiThread: in the order results
// come, while the application lives). `what` names the work in the log when
// it is not done. A quit drops the result of work it abandoned at its bound.
// False when the loop did not take it (not running).
template <class Work, class Done>
bool RunOnLoop(Plinth::CMessageLoopWorkThread& loop, const char* what, Work work, Done done,
               EAtQuit atQuit = EAtQuit::Done)
{
    auto run = [work = std::move(work), done = std::move(done), name = std::string(what ? what : "")]() mutable {
        if constexpr (std::is_void_v<std::invoke_result_t<Work&>>) {
            work();
            if (!details::DropAbandonedResult(name))
                (void)PostToGuiThread(done);
        } else {
            auto result = work();
            if (!details::DropAbandonedResult(name))
                (void)PostToGuiThread([done, result]() mutable { done(result); });
        }
    };
    auto* task = new details::CLoopWorkTask(what, std::move(run));
    task->SetDroppedAtQuit(atQuit == EAtQuit::Dropped);
    return loop.PostTask(task);
}

// The same with `done(receiver, result)`, run only while the receiver (a
// QObject) lives.
template <class Receiver, class Work, class Done>
bool RunOnLoop(Plinth::CMessageLoopWorkThread& loop, const char* what, Receiver* receiver, Work work, Done done,
               EAtQuit atQuit = EAtQuit::Done)
{
    const QPointer<Receiver> target(receiver);
    if constexpr (std::is_void_v<std::invoke_result_t<Work&>>) {
        return RunOnLoop(
            loop, what, std::move(work),
            [target, done = std::move(done)]() mutable {
                if (target)
                    done(target.data());
            },
            atQuit);
    } else {
        return RunOnLoop(
            loop, what, std::move(work),
            [target, done = std::move(done)](auto& result) mutable {
                if (target)
                    done(target.data(), result);
            },
            atQuit);
    }
}

} // namespace CorvelGUIToolkit
