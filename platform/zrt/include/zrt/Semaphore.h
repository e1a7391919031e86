#pragma once

#include <zrt/Export.h>

// Counting semaphore; the handle is null when there is none.
typedef struct ZRT_Semaphore* ZRT_SEM;

// Wait without a time limit.
#define ZRT_INFINITE (-1)
// ZRT_SemWait's answer when the time ran out.
#define ZRT_WAIT_TIMEOUT 1

// Creates a semaphore with the given count into *pSem: 0, or -1 on failure
// (*pSem then null).
ZRT_API int ZRT_SemCreate(ZRT_SEM* pSem, unsigned int initialCount);
// Takes one count, waiting at most timeoutMs milliseconds (ZRT_INFINITE: no
// limit): 0 when taken, ZRT_WAIT_TIMEOUT when the time ran out, -1 for a null
// handle.
ZRT_API int ZRT_SemWait(ZRT_SEM sem, int timeoutMs);
// Adds one count: 0, or -1 for a null handle.
ZRT_API int ZRT_SemPost(ZRT_SEM sem);
// Frees the semaphore; nobody may wait on it any more. 0, or -1 for null.
ZRT_API int ZRT_SemDestroy(ZRT_SEM sem);
