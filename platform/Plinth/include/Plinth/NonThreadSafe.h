#pragma once

#include <Plinth/Export.h>

#include <atomic>
#include <thread>

namespace Plinth {

// Thread-affinity marker. The owner thread is the first thread that asks
// CalledOnValidThread (singletons are often created on one thread and driven
// from another); DetachFromThread lets the next caller become the owner.
class PLINTH_API CNonThreadSafe {
public:
    CNonThreadSafe() = default;
    CNonThreadSafe(const CNonThreadSafe&) {}
    CNonThreadSafe& operator=(const CNonThreadSafe&) { return *this; }

    bool CalledOnValidThread() const;
    void DetachFromThread();

private:
    mutable std::atomic<std::thread::id> m_owner{};
};

} // namespace Plinth
