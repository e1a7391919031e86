#pragma once

#include "controller/Public/BaseThread.h"

#include <CorvelGUIToolkit/ObjectSingleton.h>
#include <zrt/Cpu.h>
#include <zrt/Net.h>

#include <QObject>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace ParkingLot {

class ISystemStatusSource;

// Measures, on a thread of its own every 500 ms, the processor load, the
// console's page-file use against a fixed limit, the network load and the
// free space where recordings and pictures go. The class operations answer
// neutral figures when there is no monitor; the figures are read without a
// lock and may be one round old.
class CSystemStatusMonitor : public QObject,
                             public CBaseThread,
                             public CorvelGUIToolkit::CObjectSingleton<CSystemStatusMonitor> {
    Q_OBJECT

public:
    static constexpr std::uint64_t kRecordSpaceThreshold = 2147483648ULL; // 2 GiB
    static constexpr std::uint64_t kPictureSpaceThreshold = 536870912ULL; // 512 MiB
    static constexpr std::uint64_t kMemoryLimit = 1449132032ULL;          // 1382 MiB
    static constexpr int kMaxAdapters = 8;
    static constexpr unsigned int kCycleMs = 500;

    // Without a source the monitor measures this machine.
    explicit CSystemStatusMonitor(QObject* parent = nullptr, std::unique_ptr<ISystemStatusSource> source = nullptr);
    ~CSystemStatusMonitor() override;

    bool StartMonitor();
    void StopMonitor();

    static int GetCPUUsage();
    static int GetMemoryUsage();
    // The highest positive adapter load; 0 when none is positive.
    static int GetNetworkUsage();
    static bool IsRecordSpaceEnough();
    static bool IsPictureSpaceEnough();
    static void SetRecordPath(const std::string& path);
    static void SetPicturePath(const std::string& path);
    // Whether the file system holding path has 2 GiB free; false when the
    // query fails.
    static bool IsVideoDirSpaceEnough(const std::string& path);
    static bool IsPictureDirSpaceEnough(const std::string& path);

    // The folder whose file system stands for a path's drive: the path itself
    // or its nearest existing parent; the program folder for an empty path.
    static std::string DriveOfPath(const std::string& path);

    // One round of measurements without the pause that follows it.
    void Sample();

Q_SIGNALS:
    void SignalRecordSpaceNotEnough();
    void SignalMemoryNotEnough();

protected:
    bool RunOnce() override;

private:
    struct AdapterSample {
        bool valid = false;
        ZRT_NetWorkFlowData data{};
    };

    void SampleCPU();
    void SampleMemory();
    void SampleNetwork();
    void SampleDrives();
    static bool IsDirSpaceEnough(const std::string& path, std::uint64_t threshold);

    std::unique_ptr<ISystemStatusSource> m_pSource;
    std::atomic<int> m_nCPUUsage{0};
    std::atomic<std::uint64_t> m_nPagefileUsage{0};
    std::atomic<int> m_nMemoryUsage{0};
    std::array<std::atomic<int>, kMaxAdapters> m_nAdapterUsage{};
    int m_nCPUNumber = 0;
    // The current half, then the previous half.
    std::vector<ZRT_CPUPerformance> m_vecCPUSamples;
    std::array<AdapterSample, kMaxAdapters> m_adapterSamples{};
    unsigned int m_nLastTick = 0;
    std::atomic<bool> m_bRecordSpaceEnough{true};
    std::atomic<bool> m_bPictureSpaceEnough{true};
    mutable std::mutex m_mutexPaths;
    std::string m_strRecordPath;
    std::string m_strPicturePath;
};

} // namespace ParkingLot
