#include <zrt/Thread.h>

#include "LastError.h"

#include <cerrno>
#include <climits>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <pthread.h>
#include <unistd.h>

// Threads run detached and report their end through a record of their own,
// so a thread nobody waits for (a worker that clears its own handle before it
// ends) leaves no system resources behind. Handles are ids into a registry,
// never reused, so a stale or bogus handle is refused instead of touching
// freed memory.
namespace {

struct Record {
    std::mutex mutex;
    std::condition_variable changed;
    bool started = false;
    bool ended = false;
    pthread_t thread{};
    int threadId = 0;
};

struct Registry {
    std::mutex mutex;
    uintptr_t lastId = 0;
    std::map<uintptr_t, std::shared_ptr<Record>> records;
};

// Never destroyed: threads may still end while the process exits.
Registry& TheRegistry()
{
    static Registry* registry = new Registry;
    return *registry;
}

struct StartData {
    ZRT_ThreadProc proc;
    void* param;
    std::shared_ptr<Record> record;
};

// Marks the record ended when the thread leaves its procedure, by return or
// by ZRT_Thread_Exit (whose unwinding runs this destructor too).
struct EndNotice {
    std::shared_ptr<Record> record;
    ~EndNotice()
    {
        {
            std::lock_guard<std::mutex> lock(record->mutex);
            record->ended = true;
        }
        record->changed.notify_all();
    }
};

void* ThreadMain(void* pStart)
{
    std::unique_ptr<StartData> start(static_cast<StartData*>(pStart));
    EndNotice endNotice{start->record};
    {
        std::lock_guard<std::mutex> lock(start->record->mutex);
        start->record->thread = pthread_self();
        start->record->threadId = static_cast<int>(gettid());
        start->record->started = true;
    }
    start->record->changed.notify_all();
    const ZRT_ThreadProc proc = start->proc;
    void* const param = start->param;
    start.reset();
    proc(param);
    return nullptr;
}

std::shared_ptr<Record> Find(ZRT_THREAD thread)
{
    const auto id = reinterpret_cast<uintptr_t>(thread);
    Registry& registry = TheRegistry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    const auto it = registry.records.find(id);
    return it == registry.records.end() ? nullptr : it->second;
}

void Forget(uintptr_t id)
{
    Registry& registry = TheRegistry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    registry.records.erase(id);
}

} // namespace

ZRT_THREAD ZRT_Thread_Create(ZRT_ThreadProc proc, void* pParam, unsigned int stackSize, int priority,
                             unsigned int flags, int* pThreadId)
{
    if (!proc || priority != 0 || flags != 0) {
        zrt_detail::Fail(EINVAL);
        return nullptr;
    }
    auto record = std::make_shared<Record>();
    auto* start = new (std::nothrow) StartData{proc, pParam, record};
    if (!start) {
        zrt_detail::Fail(ENOMEM);
        return nullptr;
    }

    uintptr_t id = 0;
    {
        Registry& registry = TheRegistry();
        std::lock_guard<std::mutex> lock(registry.mutex);
        id = ++registry.lastId;
        registry.records.emplace(id, record);
    }

    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_DETACHED);
    int error = 0;
    if (stackSize != 0) {
        const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
        size_t size = stackSize < PTHREAD_STACK_MIN ? PTHREAD_STACK_MIN : stackSize;
        size = (size + page - 1) / page * page;
        error = pthread_attr_setstacksize(&attr, size);
    }
    pthread_t thread;
    if (error == 0)
        error = pthread_create(&thread, &attr, &ThreadMain, start);
    pthread_attr_destroy(&attr);
    if (error != 0) {
        delete start;
        Forget(id);
        zrt_detail::Fail(error);
        return nullptr;
    }

    if (pThreadId) {
        std::unique_lock<std::mutex> lock(record->mutex);
        record->changed.wait(lock, [&] { return record->started; });
        *pThreadId = record->threadId;
    }
    return reinterpret_cast<ZRT_THREAD>(id);
}

int ZRT_Thread_GetSelfId(void)
{
    return static_cast<int>(gettid());
}

void ZRT_Thread_Exit(void)
{
    pthread_exit(nullptr);
}

int ZRT_Thread_Wait(ZRT_THREAD thread)
{
    const std::shared_ptr<Record> record = Find(thread);
    if (!record)
        return zrt_detail::Fail(ESRCH);
    {
        std::unique_lock<std::mutex> lock(record->mutex);
        if (record->started && !record->ended && pthread_equal(record->thread, pthread_self()))
            return zrt_detail::Fail(EDEADLK);
        record->changed.wait(lock, [&] { return record->ended; });
    }
    Forget(reinterpret_cast<uintptr_t>(thread));
    return 0;
}
