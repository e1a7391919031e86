#pragma once

#include <zrt/Export.h>

// A thread handle, null when there is none. Handles are never reused, so a
// stale handle is refused rather than mistaken for a newer thread.
typedef struct ZRT_ThreadTag* ZRT_THREAD;

typedef void (*ZRT_ThreadProc)(void* pParam);

// Starts proc(pParam) on a new thread. stackSize 0 takes the system default;
// priority and flags are reserved and must be 0 (every thread runs at normal
// priority). *pThreadId, when given, receives the new thread's id.
// Answers null on failure.
ZRT_API ZRT_THREAD ZRT_Thread_Create(ZRT_ThreadProc proc, void* pParam, unsigned int stackSize,
                                     int priority, unsigned int flags, int* pThreadId);

// The calling thread's id (the system's thread id, as the process list shows it).
ZRT_API int ZRT_Thread_GetSelfId(void);

// Ends the calling thread. Destructors of the thread's stack objects run.
// Only for threads started by ZRT_Thread_Create.
[[noreturn]] ZRT_API void ZRT_Thread_Exit(void);

// Waits until the thread has ended and releases its handle: 0, or -1 for a
// null, unknown or already released handle and for a thread waiting on itself.
// A thread that ends without being waited for leaves no system resources
// behind; only its handle's small record stays until it is waited for.
ZRT_API int ZRT_Thread_Wait(ZRT_THREAD thread);
