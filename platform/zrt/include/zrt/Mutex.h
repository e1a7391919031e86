#pragma once

#include <zrt/Export.h>

#include <mutex>

// A mutex that can sit in a class as a member and be taken with ZRT_Guard.
// It is recursive, as the runtime's mutexes always were: a thread that holds
// it may take it again (an observer that unregisters from inside the
// notification that holds the list's mutex must not deadlock).
class ZRT_API ZRT_Mutex {
public:
    ZRT_Mutex() = default;
    ZRT_Mutex(const ZRT_Mutex&) = delete;
    ZRT_Mutex& operator=(const ZRT_Mutex&) = delete;

    void Lock();
    void Unlock();

private:
    std::recursive_mutex m_mutex;
};

// 0 on success, -1 for a null mutex.
ZRT_API int ZRT_MutexLock(ZRT_Mutex* pMutex);
ZRT_API int ZRT_MutexUnlock(ZRT_Mutex* pMutex);
