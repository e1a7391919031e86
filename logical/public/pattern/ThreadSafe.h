#pragma once

#include <mutex>
#include <shared_mutex>

namespace ParkingLot {

// Thread policy of the registries: one reader/writer lock, readers shared,
// writers exclusive, not recursive.
class CThreadSafe {
public:
    using SharedMutex = std::shared_mutex;
    using ReadLock = std::shared_lock<std::shared_mutex>;
    using WriteLock = std::unique_lock<std::shared_mutex>;
};

} // namespace ParkingLot
