#pragma once

#include <Plinth/Noncopyable.h>
#include <Plinth/Task.h>

#include <functional>
#include <memory>
#include <mutex>
#include <tuple>
#include <utility>

namespace Plinth {

namespace details {
// Shared between a factory and the tasks it made. The owner pointer is cleared
// when the factory is destroyed or revoked; running a task holds the lock, so
// the owner cannot be destroyed half-way through a call on another thread.
template <class T>
struct RunnableOwner {
    std::recursive_mutex lock;
    T* owner;
    explicit RunnableOwner(T* o) : owner(o) {}
};
} // namespace details

// A task bound to a method of T through a weak reference to its owner:
// once the owner's factory is gone the task does nothing.
template <class T>
class RunnableMethod : public CTask {
public:
    RunnableMethod(std::shared_ptr<details::RunnableOwner<T>> owner, std::function<void(T*)> call)
        : m_owner(std::move(owner)), m_call(std::move(call))
    {
    }

    void Run() override
    {
        std::lock_guard<std::recursive_mutex> guard(m_owner->lock);
        if (m_owner->owner)
            m_call(m_owner->owner);
    }

    bool IsOwnerAlive() const
    {
        std::lock_guard<std::recursive_mutex> guard(m_owner->lock);
        return m_owner->owner != nullptr;
    }

private:
    std::shared_ptr<details::RunnableOwner<T>> m_owner;
    std::function<void(T*)> m_call;
};

// Held by value in the owner; makes tasks that call the owner's methods and
// that turn into no-ops when the owner (and so the factory) is destroyed.
template <class T>
class CScopedRunnableMethodFactory : public CNoncopyable {
public:
    explicit CScopedRunnableMethodFactory(T* owner)
        : m_self(owner), m_state(std::make_shared<details::RunnableOwner<T>>(owner))
    {
    }
    ~CScopedRunnableMethodFactory() { Revoke(); }

    // Arguments are copied into the task.
    template <class Method, class... Args>
    CTask* NewRunnableMethod(Method method, Args&&... args)
    {
        auto bound = std::make_tuple(std::forward<Args>(args)...);
        return new RunnableMethod<T>(m_state, [method, bound](T* self) {
            std::apply([&](const auto&... a) { (self->*method)(a...); }, bound);
        });
    }

    // Makes every outstanding task a no-op; tasks made afterwards are live.
    void RevokeAll()
    {
        Revoke();
        m_state = std::make_shared<details::RunnableOwner<T>>(m_self);
    }

    // True while tasks made by this factory are still waiting somewhere.
    bool HasPendingTasks() const { return m_state.use_count() > 1; }

private:
    void Revoke()
    {
        std::lock_guard<std::recursive_mutex> guard(m_state->lock);
        m_state->owner = nullptr;
    }

    T* m_self;
    std::shared_ptr<details::RunnableOwner<T>> m_state;
};

} // namespace Plinth
