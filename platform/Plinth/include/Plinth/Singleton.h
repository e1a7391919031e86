#pragma once

#include <Plinth/Noncopyable.h>

#include <atomic>
#include <cstdlib>
#include <mutex>

namespace Plinth {

// Process-wide instance of T, created on first use (double-checked under a
// lock) and destroyed at process exit, in reverse order of creation.
// T befriends CSingleton<T> when its constructor is not public.
template <class T>
class CSingleton : public CNoncopyable {
public:
    static T& Instance()
    {
        T* p = s_instance.load(std::memory_order_acquire);
        if (!p) {
            std::lock_guard<std::mutex> guard(Lock());
            p = s_instance.load(std::memory_order_relaxed);
            if (!p) {
                p = new T();
                s_instance.store(p, std::memory_order_release);
                std::atexit(&CSingleton::Destroy);
            }
        }
        return *p;
    }

    // True once Instance() has created the object and until exit.
    static bool Exists() { return s_instance.load(std::memory_order_acquire) != nullptr; }

protected:
    CSingleton() = default;
    ~CSingleton() = default;

private:
    static std::mutex& Lock()
    {
        static std::mutex m;
        return m;
    }
    static void Destroy()
    {
        T* p = s_instance.exchange(nullptr, std::memory_order_acq_rel);
        delete p;
    }

    static std::atomic<T*> s_instance;
};

template <class T>
std::atomic<T*> CSingleton<T>::s_instance{nullptr};

} // namespace Plinth
