#pragma once

// What channels, physical alarm inputs and encoding devices share about
// their guarded state.

#include <zrt/Guard.h>
#include <zrt/Mutex.h>

#include <atomic>
#include <mutex>
#include <shared_mutex>

namespace ParkingLot {
namespace details {

// A copy of a value taken on the shared side of its lock.
template <class T>
T ReadShared(std::shared_mutex& mutex, const T& value)
{
    std::shared_lock<std::shared_mutex> lock(mutex);
    return value;
}

// Stores the online state and its status value together; true when the
// online state changed.
inline bool StoreOnlineState(ZRT_Mutex& mutex, std::atomic<bool>& online, std::atomic<int>& statusValue,
                             bool newOnline, int newStatusValue)
{
    ZRT_Guard guard(mutex);
    const bool changed = online.load() != newOnline;
    online.store(newOnline);
    statusValue.store(newStatusValue);
    return changed;
}

} // namespace details
} // namespace ParkingLot
