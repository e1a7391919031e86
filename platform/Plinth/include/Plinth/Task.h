#pragma once

#include <Plinth/Export.h>

#include <functional>
#include <string>
#include <utility>

namespace Plinth {

// A unit of work posted to a message loop, which takes ownership of it.
class PLINTH_API CTask {
public:
    virtual ~CTask();
    virtual void Run() = 0;
    // Names the work in the quit's log lines (empty when unnamed).
    virtual std::string What() const;

    // Work a quit may leave undone (a subscription, an opening, a picture
    // to show): the drain deletes it unrun while it still waits, so that
    // what must go out (a close, an acknowledgement) is not kept behind it.
    bool DroppedAtQuit() const { return m_droppedAtQuit; }
    void SetDroppedAtQuit(bool dropped) { m_droppedAtQuit = dropped; }

private:
    bool m_droppedAtQuit = false;
};

// A task that runs a callable.
class PLINTH_API CFunctionTask : public CTask {
public:
    explicit CFunctionTask(std::function<void()> fn) : m_fn(std::move(fn)) {}
    void Run() override;

private:
    std::function<void()> m_fn;
};

inline CTask* NewTask(std::function<void()> fn) { return new CFunctionTask(std::move(fn)); }

} // namespace Plinth
