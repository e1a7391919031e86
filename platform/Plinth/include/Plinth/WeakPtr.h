#pragma once

#include <memory>

namespace Plinth {

// A weak reference to an object that owns a CWeakPtrFactory of itself: it
// reads null once the factory (so the owner) is destroyed. Only the owner's
// thread may dereference it safely; other threads use CScopedRunnableMethodFactory.
template <class T>
class CWeakPtr {
public:
    CWeakPtr() = default;
    T* get() const
    {
        auto s = m_state.lock();
        return s ? *s : nullptr;
    }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return get(); }

private:
    template <class U>
    friend class CWeakPtrFactory;
    explicit CWeakPtr(std::weak_ptr<T*> s) : m_state(std::move(s)) {}
    std::weak_ptr<T*> m_state;
};

template <class T>
class CWeakPtrFactory {
public:
    explicit CWeakPtrFactory(T* owner) : m_state(std::make_shared<T*>(owner)) {}
    CWeakPtrFactory(const CWeakPtrFactory&) = delete;
    CWeakPtrFactory& operator=(const CWeakPtrFactory&) = delete;
    CWeakPtr<T> GetWeakPtr() const { return CWeakPtr<T>(m_state); }
    void InvalidateWeakPtrs() { m_state = std::make_shared<T*>(*m_state); }

private:
    std::shared_ptr<T*> m_state;
};

} // namespace Plinth
