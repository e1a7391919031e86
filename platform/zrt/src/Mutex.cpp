/*
 * Backs ZRT_Mutex with std::recursive_mutex; the free functions add a null check that records
 * EINVAL and answers -1.
 */
#include <zrt/Mutex.h>

#include "LastError.h"

#include <cerrno>

void ZRT_Mutex::Lock()
{
    m_mutex.lock();
}

void ZRT_Mutex::Unlock()
{
    m_mutex.unlock();
}

int ZRT_MutexLock(ZRT_Mutex* pMutex)
{
    if (!pMutex)
        return zrt_detail::Fail(EINVAL);
    pMutex->Lock();
    return 0;
}

int ZRT_MutexUnlock(ZRT_Mutex* pMutex)
{
    if (!pMutex)
        return zrt_detail::Fail(EINVAL);
    pMutex->Unlock();
    return 0;
}
