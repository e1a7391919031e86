/*
 * Intrusive, atomically counted ownership: a class derives from CRefCountedThreadSafe<T> to carry
 * its own count, and scoped_refptr holds one reference, adding it when built or copied and
 * releasing it when destroyed. The last Release deletes the object as a T, so counted objects must
 * come from new.
 */
#pragma once

#include <atomic>
#include <utility>

namespace Plinth {

// Atomic intrusive reference count; the object deletes itself at zero.
template <class T>
class CRefCountedThreadSafe {
public:
    void AddRef() const { m_refs.fetch_add(1, std::memory_order_relaxed); }
    void Release() const
    {
        // fetch_sub returns the old count, so 1 means this was the last reference. acq_rel orders
        // every holder's earlier writes before the delete.
        if (m_refs.fetch_sub(1, std::memory_order_acq_rel) == 1)
            delete static_cast<const T*>(this);
    }
    bool HasOneRef() const { return m_refs.load(std::memory_order_acquire) == 1; }

protected:
    CRefCountedThreadSafe() = default;
    ~CRefCountedThreadSafe() = default;

private:
    // Starts at 0: the first scoped_refptr raises it to 1.
    mutable std::atomic<int> m_refs{0};
};

// Holds one reference to an intrusively counted object.
template <class T>
class scoped_refptr {
public:
    scoped_refptr() = default;
    scoped_refptr(T* p) : m_p(p) { if (m_p) m_p->AddRef(); }
    scoped_refptr(const scoped_refptr& o) : m_p(o.m_p) { if (m_p) m_p->AddRef(); }
    scoped_refptr(scoped_refptr&& o) noexcept : m_p(std::exchange(o.m_p, nullptr)) {}
    ~scoped_refptr() { if (m_p) m_p->Release(); }
    // Taking the argument by value covers copy, move and self-assignment: the old pointer leaves
    // with o and is released when o ends.
    scoped_refptr& operator=(scoped_refptr o) noexcept
    {
        std::swap(m_p, o.m_p);
        return *this;
    }
    T* get() const { return m_p; }
    T* operator->() const { return m_p; }
    T& operator*() const { return *m_p; }
    explicit operator bool() const { return m_p != nullptr; }

private:
    T* m_p = nullptr;
};

} // namespace Plinth
