#pragma once

#include "logical/PhysicalResource/BaseServer/BaseServer.h"

#include <shared_mutex>

namespace ParkingLot {
namespace details {

// Stores a status report in a server's record: the online flag and the
// exception number. Written under the record lock's exclusive side, so a
// reader copying the record never sees half a write; the caller holds the
// server's status mutex (status mutex before record lock, never the other
// way). True when the online flag changed.
inline bool StoreOnlineStatus(ServerConfigStruct& record, std::shared_mutex& recordLock, bool online,
                              int statusValue)
{
    std::unique_lock<std::shared_mutex> lock(recordLock);
    const bool changed = record.base.online != online;
    record.base.online = online;
    record.base.statusValue = statusValue;
    return changed;
}

// The change kinds the servers send their observers.
enum ServerNotifyKind {
    kServerOnline = 0,
    kServerOffline = 1,
    kServerLoginStored = 2, // NVR only
    kServerStatusStored = 3, // park event server only
    kServerWorkStatusStored = 6,
};

} // namespace details
} // namespace ParkingLot
