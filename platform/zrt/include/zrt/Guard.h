#pragma once

#include <zrt/Mutex.h>

// Holds a ZRT_Mutex for the guard's scope.
class ZRT_Guard {
public:
    explicit ZRT_Guard(ZRT_Mutex& mutex) : m_pMutex(&mutex) { m_pMutex->Lock(); }
    // A null mutex guards nothing.
    explicit ZRT_Guard(ZRT_Mutex* pMutex) : m_pMutex(pMutex)
    {
        if (m_pMutex)
            m_pMutex->Lock();
    }
    ~ZRT_Guard()
    {
        if (m_pMutex)
            m_pMutex->Unlock();
    }

    ZRT_Guard(const ZRT_Guard&) = delete;
    ZRT_Guard& operator=(const ZRT_Guard&) = delete;

private:
    ZRT_Mutex* m_pMutex;
};
