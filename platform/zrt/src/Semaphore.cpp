/*
 * Implements the counting semaphore as a counter guarded by a mutex with a condition variable:
 * posts raise the count and wake one waiter, and waits block until the count is positive, then
 * take one.
 */
#include <zrt/Semaphore.h>

#include "LastError.h"

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <new>

struct ZRT_Semaphore {
    std::mutex mutex;
    std::condition_variable available;
    unsigned long long count = 0;
};

int ZRT_SemCreate(ZRT_SEM* pSem, unsigned int initialCount)
{
    if (!pSem)
        return zrt_detail::Fail(EINVAL);
    *pSem = new (std::nothrow) ZRT_Semaphore;
    // With nothrow new a failed allocation leaves *pSem null.
    if (!*pSem)
        return zrt_detail::Fail(ENOMEM);
    (*pSem)->count = initialCount;
    return 0;
}

int ZRT_SemWait(ZRT_SEM sem, int timeoutMs)
{
    if (!sem)
        return zrt_detail::Fail(EINVAL);
    std::unique_lock<std::mutex> lock(sem->mutex);
    const auto ready = [sem] { return sem->count > 0; };
    // Any negative timeout, not only ZRT_INFINITE, waits without limit; the predicate forms ignore
    // spurious wake-ups.
    if (timeoutMs < 0) {
        sem->available.wait(lock, ready);
    } else if (!sem->available.wait_for(lock, std::chrono::milliseconds(timeoutMs), ready)) {
        // A timeout records ETIMEDOUT for ZRT_GetLastError but answers ZRT_WAIT_TIMEOUT, not -1.
        zrt_detail::Fail(ETIMEDOUT);
        return ZRT_WAIT_TIMEOUT;
    }
    --sem->count;
    return 0;
}

int ZRT_SemPost(ZRT_SEM sem)
{
    if (!sem)
        return zrt_detail::Fail(EINVAL);
    // Signal under the lock: a waiter that wakes on the count alone may
    // return and destroy the semaphore as soon as the lock is free.
    std::lock_guard<std::mutex> lock(sem->mutex);
    ++sem->count;
    sem->available.notify_one();
    return 0;
}

int ZRT_SemDestroy(ZRT_SEM sem)
{
    if (!sem)
        return zrt_detail::Fail(EINVAL);
    delete sem;
    return 0;
}
