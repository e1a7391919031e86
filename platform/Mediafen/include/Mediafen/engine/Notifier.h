#pragma once

#include <Mediafen/Mediafen.h>

#include <functional>
#include <memory>

namespace Mediafen {
namespace engine {

// The observers of one library object. Notifications are delivered on the
// libraries' notification thread, in the order posted, to the observers
// registered when each is delivered. Remove returns only when no call of
// that observer runs (unless it is called from inside that very call), and
// no later notification reaches it.
class MEDIAFEN_API CObserverRegistry {
public:
    CObserverRegistry();
    ~CObserverRegistry(); // removes every observer, waiting as Remove does

    CObserverRegistry(const CObserverRegistry&) = delete;
    CObserverRegistry& operator=(const CObserverRegistry&) = delete;

    bool Add(void* observer);
    bool Remove(void* observer);
    // Removes every observer, waiting as Remove does.
    void Clear();
    // `call` runs once per observer with it as argument.
    void Post(std::function<void(void*)> call);

    struct State;

private:
    std::shared_ptr<State> m_state;
};

template <class Observer>
class CObserverSet {
public:
    bool Add(Observer* observer) { return m_registry.Add(observer); }
    bool Remove(Observer* observer) { return m_registry.Remove(observer); }
    void Clear() { m_registry.Clear(); }
    template <class Notify, class Method>
    void Post(const Notify& notify, Method method)
    {
        m_registry.Post([notify, method](void* observer) { (static_cast<Observer*>(observer)->*method)(notify); });
    }

private:
    CObserverRegistry m_registry;
};

} // namespace engine
} // namespace Mediafen
