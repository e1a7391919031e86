#pragma once

#include <Plinth/SingleBaseThread.h>
#include <Plinth/Singleton.h>

#include <atomic>

namespace ParkingLot {

// The inspection thread of an inspection type T: one round of T::Inspect at
// once and then every kIntervalMs until stopped. One process-wide instance
// per T. A round reads IsStopping between its items.
template <typename T>
class CInspectionDeviceMgr : public Plinth::CSingleBaseThread, public Plinth::CSingleton<CInspectionDeviceMgr<T>> {
    friend class Plinth::CSingleton<CInspectionDeviceMgr<T>>;
    CInspectionDeviceMgr() = default;

public:
    using Plinth::CSingleton<CInspectionDeviceMgr<T>>::Instance;
    static constexpr unsigned kIntervalMs = 5000;

    ~CInspectionDeviceMgr() override { StopThread(); }

    // False when the thread already runs.
    bool StartThread()
    {
        if (IsThreadRunning())
            return false;
        m_bStopping = false;
        return BeginThread(kIntervalMs);
    }
    // Sets the stop flag first, so a running round gives up, then ends the thread.
    void StopThread()
    {
        m_bStopping = true;
        EndThread();
    }
    bool IsStopping() const { return m_bStopping; }

protected:
    bool Run() override
    {
        m_inspection.Inspect();
        return true;
    }

private:
    T m_inspection;
    std::atomic<bool> m_bStopping{false};
};

} // namespace ParkingLot
