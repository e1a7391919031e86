#include "controller/Public/BaseThread.h"

#include <Plinth/Assert.h>
#include <Plinth/Log.h>

#include <new>

namespace ParkingLot {

CBaseThread::CBaseThread() = default;

CBaseThread::~CBaseThread()
{
    (void)PLINTH_ASSERT(m_hThread.load() == nullptr);
    if (m_hStartSem) {
        ZRT_SemDestroy(m_hStartSem);
        m_hStartSem = nullptr;
    }
}

bool CBaseThread::Start()
{
    if (IsRunning() || m_hStartSem)
        return false;
    if (ZRT_SemCreate(&m_hStartSem, 0) == -1) {
        m_hStartSem = nullptr;
        return false;
    }
    m_bStartFailed = false;

    ZRT_THREAD thread = nullptr;
    {
        std::lock_guard<std::mutex> guard(m_mutexHandle);
        thread = ZRT_Thread_Create(&CBaseThread::WorkThread, this, 0, 0, 0, nullptr);
        m_hThread = thread;
    }
    if (!thread) {
        ZRT_SemDestroy(m_hStartSem);
        m_hStartSem = nullptr;
        return false;
    }

    ZRT_SemWait(m_hStartSem, ZRT_INFINITE);
    ZRT_SemDestroy(m_hStartSem);
    m_hStartSem = nullptr;
    if (m_bStartFailed) {
        // The thread is on its way out: let it finish before answering.
        ZRT_Thread_Wait(thread);
        m_hThread = nullptr;
        return false;
    }
    // Started, even when its rounds have already ended by now.
    return true;
}

void CBaseThread::Stop()
{
    ZRT_THREAD thread = m_hThread.load();
    if (!thread)
        return;
    m_bStop = true;
    // A thread that ended by itself has cleared its handle; waiting on the
    // copy still releases the runtime's record of it.
    if (ZRT_Thread_Wait(thread) == 0) {
        ZRT_THREAD expected = thread;
        m_hThread.compare_exchange_strong(expected, nullptr);
    }
}

void CBaseThread::WorkThread(void* pParam)
{
    auto* self = static_cast<CBaseThread*>(pParam);
    if (!PLINTH_ASSERT(self))
        return;
    {
        // Start holds this while it stores the handle: the handle is set
        // before this thread can clear it.
        std::lock_guard<std::mutex> guard(self->m_mutexHandle);
    }
    self->m_nThreadId = ZRT_Thread_GetSelfId();
    bool posted = false;
    try {
        if (!self->OnThreadStart()) {
            self->OnThreadExit();
            self->m_bStartFailed = true;
            ZRT_SemPost(self->m_hStartSem);
            posted = true;
        } else {
            self->m_bStop = false;
            ZRT_SemPost(self->m_hStartSem);
            posted = true;
            while (!self->m_bStop && self->RunOnce()) {
            }
            self->OnThreadExit();
        }
    } catch (const std::bad_alloc& e) {
        (void)PLINTH_ASSERT(0);
        PLINTH_LOG_DEBUG("BaseThread",
                         "[CBaseThread::WorkThread]The thread quit with a bad_alloc exception. Thread id: [%d], "
                         "error message [%s]",
                         self->m_nThreadId.load(), e.what());
        if (!posted) {
            self->m_bStartFailed = true;
            ZRT_SemPost(self->m_hStartSem);
        }
    }
    self->m_nThreadId = 0;
    // Start clears the handle of a thread whose start failed. Otherwise this
    // is the thread's last touch of the object, which may be destroyed as
    // soon as it reads no thread.
    if (!self->m_bStartFailed)
        self->m_hThread = nullptr;
}

} // namespace ParkingLot
