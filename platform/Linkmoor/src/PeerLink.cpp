/*
 * The registry copies a key's listeners under its mutex and calls each one outside the lock.
 * Before each call it checks again that the registry is open and the listener still registered,
 * and it counts the call in m_running. Close and Unregister wait on m_callbackEnded until those
 * counts fall, not counting the call the current thread is inside, which the thread-local pointers
 * identify. A listener can therefore unregister itself, or close the registry, from its own
 * callback without waiting on itself.
 */
#include "PeerLink.h"

#include <Linkmoor/CommModuleListener.h>

#include <algorithm>
#include <exception>

namespace linkmoor {
namespace details {
namespace {

// The registry and listener whose callback this thread runs, if any.
thread_local const CListenerRegistry* t_registry = nullptr;
// Set only around a call in Deliver and restored afterwards, so nested deliveries put back the
// outer values.
thread_local const CommModuleListener* t_listener = nullptr;

} // namespace

// Clamped at 0 and truncated, e.g. 0.9 ms left gives 0, which ReceiveAnswer treats as a timeout.
int RemainingMs(Clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// E.g. "host" and 8080 give "host:8080".
std::string PeerName(const std::string& address, unsigned short port)
{
    return address + ":" + std::to_string(port);
}

CListenerRegistry::CListenerRegistry(const char* logger) : m_logger(logger) {}

void CListenerRegistry::Open()
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_open = true;
}

// Closing first stops new calls from starting; the wait then covers only calls already under way.
void CListenerRegistry::Close()
{
    std::unique_lock<std::mutex> guard(m_lock);
    m_open = false;
    WaitForCallbacks(guard, nullptr);
}

// Null is refused before the lock. A new key gets an empty list from operator[].
bool CListenerRegistry::Register(const Key& key, CommModuleListener* listener, bool whileOpenOnly)
{
    if (!listener)
        return false;
    std::lock_guard<std::mutex> guard(m_lock);
    if (whileOpenOnly && !m_open)
        return false;
    std::vector<CommModuleListener*>& registered = m_listeners[key];
    if (std::find(registered.begin(), registered.end(), listener) == registered.end())
        registered.push_back(listener);
    return true;
}

// An emptied key is erased, so Deliver stops at the key lookup. The wait follows the removal,
// since a call already past its check may still be running.
bool CListenerRegistry::Unregister(const Key& key, CommModuleListener* listener)
{
    if (!listener)
        return false;
    std::unique_lock<std::mutex> guard(m_lock);
    const auto entry = m_listeners.find(key);
    if (entry == m_listeners.end())
        return false;
    const auto it = std::find(entry->second.begin(), entry->second.end(), listener);
    if (it == entry->second.end())
        return false;
    entry->second.erase(it);
    if (entry->second.empty())
        m_listeners.erase(entry);
    WaitForCallbacks(guard, listener);
    return true;
}

// Listeners are called in registration order, each at most once per delivery.
void CListenerRegistry::Deliver(const Key& key, const std::function<void(CommModuleListener&)>& call,
                                const std::string& what)
{
    std::vector<CommModuleListener*> targets;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        if (!m_open)
            return;
        const auto it = m_listeners.find(key);
        if (it == m_listeners.end())
            return;
        // The copy lets callbacks register, unregister or deliver without holding the lock.
        targets = it->second;
    }
    for (CommModuleListener* listener : targets) {
        {
            std::lock_guard<std::mutex> guard(m_lock);
            // Unregistered or closed since the copy was taken.
            const auto it = m_listeners.find(key);
            if (!m_open || it == m_listeners.end() ||
                std::find(it->second.begin(), it->second.end(), listener) == it->second.end())
                continue;
            // Counted before the lock is released, so an Unregister that takes the lock next waits
            // for this call.
            ++m_running[listener];
        }
        const CListenerRegistry* outerRegistry = t_registry;
        const CommModuleListener* outerListener = t_listener;
        t_registry = this;
        t_listener = listener;
        // A throwing listener is logged; the count still falls and the remaining listeners are
        // still called.
        try {
            call(*listener);
        } catch (const std::exception& e) {
            PLINTH_LOG_ERROR(m_logger, "A listener failed on %s: %s", what.c_str(), e.what());
        } catch (...) {
            PLINTH_LOG_ERROR(m_logger, "A listener failed on %s.", what.c_str());
        }
        t_registry = outerRegistry;
        t_listener = outerListener;
        {
            std::lock_guard<std::mutex> guard(m_lock);
            if (--m_running[listener] == 0)
                m_running.erase(listener);
        }
        // Notified outside the lock; waiters check their condition again themselves.
        m_callbackEnded.notify_all();
    }
}

// For one listener it waits until that listener's count is 0, or 1 if this thread is inside that
// listener's callback; e.g. a listener unregistering itself sees count 1 and own 1 and returns at
// once. Without a listener it waits until the total is 0, or 1 when this thread is inside any
// callback of this registry.
void CListenerRegistry::WaitForCallbacks(std::unique_lock<std::mutex>& guard, const CommModuleListener* listener)
{
    const bool inside = t_registry == this;
    m_callbackEnded.wait(guard, [&] {
        if (listener) {
            const auto it = m_running.find(const_cast<CommModuleListener*>(listener));
            const int own = inside && t_listener == listener ? 1 : 0;
            return it == m_running.end() || it->second <= own;
        }
        int total = 0;
        for (const auto& entry : m_running)
            total += entry.second;
        return total <= (inside ? 1 : 0);
    });
}

} // namespace details
} // namespace linkmoor
