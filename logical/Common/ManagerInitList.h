#pragma once

#include <Plinth/Singleton.h>

#include <cstddef>
#include <vector>

namespace ParkingLot {

class CBaseManager;

// One registered manager: its CBaseManager part and the operations that
// start and stop it.
struct ManagerInitEntry {
    using Operation = bool (CBaseManager::*)();

    CBaseManager* pManager = nullptr;
    Operation pfnInit = nullptr;
    Operation pfnUninit = nullptr;
};

// The managers of the logical layer in registration order. The process-wide
// list is Instance(); it keeps its entries after UninitAll.
class CManagerInitList : public Plinth::CSingleton<CManagerInitList> {
public:
    CManagerInitList() = default;

    void Register(CBaseManager* pManager, ManagerInitEntry::Operation pfnInit, ManagerInitEntry::Operation pfnUninit);

    // Starts every manager in registration order; a failed start stops
    // nothing.
    void InitAll();
    // Stops every manager in reverse registration order.
    void UninitAll();

    const std::vector<ManagerInitEntry>& Entries() const { return m_vecEntries; }

private:
    std::vector<ManagerInitEntry> m_vecEntries;
};

} // namespace ParkingLot
