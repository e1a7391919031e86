#pragma once

#include <Plinth/Export.h>

#include <functional>
#include <utility>

namespace Plinth {

// A unit of work posted to a message loop, which takes ownership of it.
class PLINTH_API CTask {
public:
    virtual ~CTask();
    virtual void Run() = 0;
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
