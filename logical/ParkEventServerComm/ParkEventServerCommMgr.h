#pragma once

#include <Plinth/Singleton.h>

#include <atomic>
#include <memory>

namespace ParkingLot {

class CParkEventServerListener;
struct ParkingSpaceCount;

// Starts and ends the network library's park-event-server module and owns
// the listener of its pushes, registered with the library from construction.
class CParkEventServerCommMgr : public Plinth::CSingleton<CParkEventServerCommMgr> {
    friend class Plinth::CSingleton<CParkEventServerCommMgr>;
    CParkEventServerCommMgr();

public:
    using Plinth::CSingleton<CParkEventServerCommMgr>::Instance;
    // Leaves the library's listener list before the listener goes.
    ~CParkEventServerCommMgr();

    // Once after success; a failure is logged and the next call tries again.
    bool InitLib();
    // Nothing without a successful InitLib.
    void UninitLib();
    // The counts reach the hub exactly as a pushed record would.
    void DeliverParkingSpace(int handle, const ParkingSpaceCount& count);
    void ClearAlarms();

private:
    std::atomic<bool> m_bInit{false};
    std::unique_ptr<CParkEventServerListener> m_pListener;
};

} // namespace ParkingLot
