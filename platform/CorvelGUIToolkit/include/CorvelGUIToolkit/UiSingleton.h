#pragma once

#include <QMutex>
#include <QMutexLocker>

#include <atomic>

namespace CorvelGUIToolkit {

// GUI singleton created on first use of Instance() (double-checked under a
// function-static mutex) and destroyed at process exit. T derives from
// CUiSingleton<T>; a T whose constructor is not public befriends
// CUiSingleton<T>. Instance() is never null.
template <class T>
class CUiSingleton {
public:
    static T* Instance()
    {
        Holder& holder = TheHolder();
        T* p = holder.instance.load(std::memory_order_acquire);
        if (!p) {
            static QMutex mutex;
            QMutexLocker lock(&mutex);
            p = holder.instance.load(std::memory_order_relaxed);
            if (!p) {
                p = new T();
                holder.instance.store(p, std::memory_order_release);
            }
        }
        return p;
    }

    CUiSingleton(const CUiSingleton&) = delete;
    CUiSingleton& operator=(const CUiSingleton&) = delete;

protected:
    CUiSingleton() = default;
    ~CUiSingleton() = default;

private:
    struct Holder {
        std::atomic<T*> instance{nullptr};
        ~Holder() { delete instance.exchange(nullptr); }
    };
    static Holder& TheHolder()
    {
        static Holder holder;
        return holder;
    }
};

} // namespace CorvelGUIToolkit
