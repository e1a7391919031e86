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

namespace details {

// A task of RunOnLoop. Deleted unrun (the loop refused it or stopped first)
// it logs the work that was not done.
class CORVELGUI_API CLoopWorkTask final : public Plinth::CTask {
public:
    CLoopWorkTask(const char* what, std::function<void()> run);
    ~CLoopWorkTask() override;
    void Run() override;

private:
    std::string m_what;
    std::function<void()> m_run;
    bool m_ran = false;
};

} // namespace details

// Runs `work` on `loop`, after what was posted to it before, then
// `done(result)` on the GUI thread (PostToGuiThread: in the order results
// come, while the application lives). `what` names the work in the log when
// it is not done. False when the loop did not take it (not running).
template <class Work, class Done>
bool RunOnLoop(Plinth::CMessageLoopWorkThread& loop, const char* what, Work work, Done done)
{
    auto run = [work = std::move(work), done = std::move(done)]() mutable {
        if constexpr (std::is_void_v<std::invoke_result_t<Work&>>) {
            work();
            (void)PostToGuiThread(done);
        } else {
            auto result = work();
            (void)PostToGuiThread([done, result]() mutable { done(result); });
        }
    };
    return loop.PostTask(new details::CLoopWorkTask(what, std::move(run)));
}

// The same with `done(receiver, result)`, run only while the receiver (a
// QObject) lives.
template <class Receiver, class Work, class Done>
bool RunOnLoop(Plinth::CMessageLoopWorkThread& loop, const char* what, Receiver* receiver, Work work, Done done)
{
    const QPointer<Receiver> target(receiver);
    if constexpr (std::is_void_v<std::invoke_result_t<Work&>>) {
        return RunOnLoop(loop, what, std::move(work), [target, done = std::move(done)]() mutable {
            if (target)
                done(target.data());
        });
    } else {
        return RunOnLoop(loop, what, std::move(work), [target, done = std::move(done)](auto& result) mutable {
            if (target)
                done(target.data(), result);
        });
    }
}

} // namespace CorvelGUIToolkit
