#pragma once

#include <atomic>
#include <mutex>

namespace Datawick {

// Base of a plug-in's store of the host's interfaces, T deriving from
// CInterfaceSetT<T>: one instance, made on the first Instance() (tested
// before and after taking a function-static mutex) and deleted at exit. A T
// whose constructor is not public befriends CInterfaceSetT<T>.
template <class T>
class CInterfaceSetT {
public:
    static T& Instance()
    {
        Holder& holder = TheHolder();
        T* p = holder.instance.load(std::memory_order_acquire);
        if (!p) {
            static std::mutex mutex;
            std::lock_guard<std::mutex> lock(mutex);
            p = holder.instance.load(std::memory_order_relaxed);
            if (!p) {
                p = new T();
                holder.instance.store(p, std::memory_order_release);
            }
        }
        return *p;
    }

    CInterfaceSetT(const CInterfaceSetT&) = delete;
    CInterfaceSetT& operator=(const CInterfaceSetT&) = delete;

protected:
    CInterfaceSetT() = default;
    ~CInterfaceSetT() = default;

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

} // namespace Datawick
