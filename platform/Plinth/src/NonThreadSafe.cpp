/*
 * Binds an object to one thread until DetachFromThread clears the owner, after which the next
 * thread that checks takes over.
 */
#include <Plinth/NonThreadSafe.h>

namespace Plinth {

bool CNonThreadSafe::CalledOnValidThread() const
{
    const std::thread::id me = std::this_thread::get_id();
    std::thread::id owner{};
    // The first caller becomes the owner.
    if (m_owner.compare_exchange_strong(owner, me, std::memory_order_acq_rel))
        return true;
    // On failure, compare_exchange has loaded the current owner into owner.
    return owner == me;
}

void CNonThreadSafe::DetachFromThread()
{
    m_owner.store(std::thread::id(), std::memory_order_release);
}

} // namespace Plinth
