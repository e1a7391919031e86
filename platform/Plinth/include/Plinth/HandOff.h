#pragma once

// The ordering of a payload handed to another thread through Qt's event
// queue (QCoreApplication::postEvent, a queued QMetaObject::invokeMethod),
// told to ThreadSanitizer: Qt's queue lock is not instrumented, so the
// sanitizer cannot see that what the posting thread wrote comes before what
// the receiving thread reads. Everything a thread wrote before
// HandOffRelease(key) is ordered before whatever a thread does after
// HandOffAcquire(key). Compiled in only under ThreadSanitizer: elsewhere
// each call is empty and HandedOff holds just its work.

#include <memory>
#include <utility>

#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define PLINTH_HANDOFF_ANNOTATED 1
#endif
#endif
#if !defined(PLINTH_HANDOFF_ANNOTATED) && defined(__SANITIZE_THREAD__)
#define PLINTH_HANDOFF_ANNOTATED 1
#endif

#if defined(PLINTH_HANDOFF_ANNOTATED)
#include <sanitizer/tsan_interface.h>
#endif

namespace Plinth {

#if defined(PLINTH_HANDOFF_ANNOTATED)
constexpr bool kHandOffAnnotated = true;
inline void HandOffRelease(const void* key)
{
    __tsan_release(const_cast<void*>(key));
}
inline void HandOffAcquire(const void* key)
{
    __tsan_acquire(const_cast<void*>(key));
}
#else
constexpr bool kHandOffAnnotated = false;
inline void HandOffRelease(const void*) {}
inline void HandOffAcquire(const void*) {}
#endif

// `work` made ready on one thread to run on another: wrap it last, after
// everything it carries is built, and hand the wrapper to a queued call
// (QMetaObject::invokeMethod(receiver, Plinth::HandedOff(...),
// Qt::QueuedConnection)). What the posting thread wrote before wrapping is
// ordered before the call on the receiving thread, and before the work's
// destruction there when the call is dropped unrun.
template <class Work>
class HandedOff {
public:
    explicit HandedOff(Work work) : m_work(std::move(work)) { HandOffRelease(Key()); }
    HandedOff(HandedOff&&) noexcept = default;
    HandedOff& operator=(HandedOff&&) = delete;
    HandedOff(const HandedOff&) = delete;
    HandedOff& operator=(const HandedOff&) = delete;
    // Before m_work goes.
    ~HandedOff() { Receive(); }

    decltype(auto) operator()()
    {
        Receive();
        return m_work();
    }

private:
#if defined(PLINTH_HANDOFF_ANNOTATED)
    // A key of its own, moved along with the work.
    const void* Key() const { return m_key.get(); }
    void Receive() const
    {
        if (m_key)
            HandOffAcquire(m_key.get());
    }
    Work m_work;
    std::unique_ptr<char> m_key = std::make_unique<char>();
#else
    const void* Key() const { return this; }
    void Receive() const {}
    Work m_work;
#endif
};

} // namespace Plinth
