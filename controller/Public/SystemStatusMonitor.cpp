/*
 * Implements the status monitor. RunOnce takes one round of samples through the source, then
 * sleeps for the cycle through it, and each round stores its results in atomics that the class
 * operations read from other threads. The processor and network figures compare each reading with
 * the one kept from the round before: the first processor round compares against zeroed samples,
 * and each adapter's first round answers 0. Recording and picture paths are set from other threads
 * under a mutex and copied once per round. Drive checks climb from a path to an existing folder
 * before asking for its free space.
 */
#include "controller/Public/SystemStatusMonitor.h"

#include "controller/Public/SystemStatusSource.h"

#include <Plinth/FileUtil.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <system_error>

namespace ParkingLot {

namespace {

// SampleCPU uses the change in this sum between two rounds as the time base and subtracts the
// change in idle time from it.
std::uint64_t BusyTotal(const ZRT_CPUPerformance& sample)
{
    return sample.kernelTime + sample.userTime + sample.dpcTime + sample.interruptTime;
}

} // namespace

// A null source is replaced by one that measures this machine; the processor count is asked once
// here and fixes the size of the sample buffer for the object's life.
CSystemStatusMonitor::CSystemStatusMonitor(QObject* parent, std::unique_ptr<ISystemStatusSource> source)
    : QObject(parent), m_pSource(source ? std::move(source) : std::make_unique<CSystemStatusSource>())
{
    m_nCPUNumber = m_pSource->GetCPUNumber();
    if (m_nCPUNumber > 0)
        m_vecCPUSamples.assign(static_cast<std::size_t>(m_nCPUNumber) * 2, ZRT_CPUPerformance{});
    for (std::atomic<int>& usage : m_nAdapterUsage)
        usage = 0;
}

CSystemStatusMonitor::~CSystemStatusMonitor()
{
    // The thread reads this object: it ends before the members go.
    Stop();
}

bool CSystemStatusMonitor::StartMonitor()
{
    return Start();
}

void CSystemStatusMonitor::StopMonitor()
{
    Stop();
}

int CSystemStatusMonitor::GetCPUUsage()
{
    const CSystemStatusMonitor* monitor = Instance();
    // Each class operation reads the current instance's atomics; without an instance the loads
    // answer 0.
    return monitor ? monitor->m_nCPUUsage.load() : 0;
}

int CSystemStatusMonitor::GetMemoryUsage()
{
    const CSystemStatusMonitor* monitor = Instance();
    return monitor ? monitor->m_nMemoryUsage.load() : 0;
}

int CSystemStatusMonitor::GetNetworkUsage()
{
    const CSystemStatusMonitor* monitor = Instance();
    if (!monitor)
        return 0;
    // Starting from 0 means that an all-zero array answers 0; for example, slot loads 12, 0 and 47
    // answer 47.
    int highest = 0;
    for (const std::atomic<int>& usage : monitor->m_nAdapterUsage)
        highest = std::max(highest, usage.load());
    return highest;
}

bool CSystemStatusMonitor::IsRecordSpaceEnough()
{
    const CSystemStatusMonitor* monitor = Instance();
    // Without a monitor both space checks answer true, so callers see no shortage.
    return monitor ? monitor->m_bRecordSpaceEnough.load() : true;
}

bool CSystemStatusMonitor::IsPictureSpaceEnough()
{
    const CSystemStatusMonitor* monitor = Instance();
    return monitor ? monitor->m_bPictureSpaceEnough.load() : true;
}

void CSystemStatusMonitor::SetRecordPath(const std::string& path)
{
    // The thread picks up the new path in the next round's SampleDrives; nothing is stored when no
    // monitor exists.
    if (CSystemStatusMonitor* monitor = Instance()) {
        std::lock_guard<std::mutex> lock(monitor->m_mutexPaths);
        monitor->m_strRecordPath = path;
    }
}

void CSystemStatusMonitor::SetPicturePath(const std::string& path)
{
    if (CSystemStatusMonitor* monitor = Instance()) {
        std::lock_guard<std::mutex> lock(monitor->m_mutexPaths);
        monitor->m_strPicturePath = path;
    }
}

bool CSystemStatusMonitor::IsVideoDirSpaceEnough(const std::string& path)
{
    return IsDirSpaceEnough(path, kRecordSpaceThreshold);
}

bool CSystemStatusMonitor::IsPictureDirSpaceEnough(const std::string& path)
{
    // Pictures are checked against the recording threshold too.
    return IsDirSpaceEnough(path, kRecordSpaceThreshold);
}

bool CSystemStatusMonitor::IsDirSpaceEnough(const std::string& path, std::uint64_t threshold)
{
    std::uint64_t freeBytes = 0;
    bool ok = false;
    // The monitor's own source is used when one exists, so a substituted source answers here too;
    // otherwise a temporary machine source is built for the one query.
    if (CSystemStatusMonitor* monitor = Instance()) {
        ok = monitor->m_pSource->GetDriveFreeSpace(DriveOfPath(path), freeBytes);
    } else {
        CSystemStatusSource source;
        ok = source.GetDriveFreeSpace(DriveOfPath(path), freeBytes);
    }
    // A failed query counts as not enough space.
    return ok && freeBytes >= threshold;
}

std::string CSystemStatusMonitor::DriveOfPath(const std::string& path)
{
    namespace fs = std::filesystem;
    if (path.empty())
        return Plinth::FileUtil::GetCurExeDir();
    std::error_code error;
    fs::path folder = fs::absolute(fs::path(path), error);
    // A path that cannot be made absolute is returned unchanged.
    if (error)
        return path;
    // Climbs to the nearest existing folder; for example, /data/rec/new/cam1 where only /data/rec
    // exists answers /data/rec. A root is its own parent, so the loop stops there.
    while (!fs::exists(folder, error) && folder.has_parent_path() && folder != folder.parent_path())
        folder = folder.parent_path();
    return folder.string();
}

// Runs on whichever thread calls it; the memory and drive steps may emit their signals from that
// thread.
void CSystemStatusMonitor::Sample()
{
    SampleCPU();
    SampleMemory();
    SampleNetwork();
    SampleDrives();
}

bool CSystemStatusMonitor::RunOnce()
{
    Sample();
    // The pause goes through the source, so a substituted source sets the pace.
    m_pSource->Sleep(kCycleMs);
    return true;
}

void CSystemStatusMonitor::SampleCPU()
{
    if (m_nCPUNumber < 1) {
        m_nCPUUsage = 0;
        return;
    }
    const std::size_t count = static_cast<std::size_t>(m_nCPUNumber);
    ZRT_CPUPerformance* current = m_vecCPUSamples.data();
    ZRT_CPUPerformance* previous = current + count;
    // On a failed read the usage keeps its last value and the previous half stays untouched.
    if (!m_pSource->GetCPUPerformance(current, m_nCPUNumber))
        return;

    double sum = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint64_t total = BusyTotal(current[i]) - BusyTotal(previous[i]);
        if (total == 0)
            continue;
        const std::uint64_t idle = current[i].idleTime - previous[i].idleTime;
        sum += (static_cast<double>(total) - static_cast<double>(idle)) * 100.0 / static_cast<double>(total);
    }
    // The average of per-processor percentages; processors with no elapsed time add 0 but still
    // count in the divisor. For example, 60.5 and 39.9 sum to 100.4, truncate to 100, then divide
    // to 50.
    m_nCPUUsage = static_cast<int>(sum) / m_nCPUNumber;
    // The current reading becomes the previous one for the next round.
    std::copy(current, current + count, previous);
}

void CSystemStatusMonitor::SampleMemory()
{
    const std::uint64_t usage = m_pSource->GetProcessPagefileUsage();
    m_nPagefileUsage = usage;
    if (usage <= kMemoryLimit) {
        // For example, 724566016 bytes against the limit: 1449132032 / 100 = 14491320, and
        // 724566016 / 14491320 = 50.
        const std::uint64_t load = usage / (kMemoryLimit / 100);
        m_nMemoryUsage = static_cast<int>(std::min<std::uint64_t>(load, 100));
    } else {
        // Above the limit the load is pinned at 100 and the signal fires on every such round, not
        // once.
        m_nMemoryUsage = 100;
        Q_EMIT SignalMemoryNotEnough();
    }
}

void CSystemStatusMonitor::SampleNetwork()
{
    std::vector<unsigned int> indexes;
    if (!m_pSource->GetAdapterIndexes(indexes))
        return;
    const unsigned int now = m_pSource->GetTimeTick();
    // Wrapping tick arithmetic: the difference is right across a wrap.
    const double elapsedMs = static_cast<double>(now - m_nLastTick);

    // Slot i follows the i-th adapter the source lists; adapters past kMaxAdapters are not
    // measured.
    const std::size_t measured = std::min<std::size_t>(indexes.size(), kMaxAdapters);
    for (std::size_t slot = 0; slot < measured; ++slot) {
        ZRT_NetWorkFlowData data{};
        data.index = indexes[slot];
        if (!m_pSource->GetNetWorkFlowData(data))
            continue; // keeps its previous load
        AdapterSample& previous = m_adapterSamples[slot];
        int load = 0;
        // The first sample of an adapter, no time gone, an unknown speed or
        // counters that went back (the adapter was reset) measure nothing.
        const bool comparable = previous.valid && previous.data.index == data.index;
        const std::uint64_t before = previous.data.bytesReceived + previous.data.bytesSent;
        const std::uint64_t after = data.bytesReceived + data.bytesSent;
        // The shift divides the link speed by 8, and the formula below then treats the result as
        // bytes per second.
        const std::uint64_t speed = data.linkSpeed >> 3;
        if (comparable && elapsedMs > 0 && speed != 0 && after >= before) {
            // bytes / speed / (ms / 1000) * 100, in one division.
            const double percent =
                static_cast<double>(after - before) * 100000.0 / (static_cast<double>(speed) * elapsedMs);
            // For example, 6250000 bytes in 500 ms with speed 12500000 give 6250000 * 100000 /
            // (12500000 * 500) = 100; values at or above INT_MAX are clamped before the
            // conversion.
            load = percent >= static_cast<double>(INT_MAX) ? INT_MAX : static_cast<int>(percent);
        }
        m_nAdapterUsage[slot] = load;
        previous.valid = true;
        // Stored even when no comparison was possible, so the next round has a baseline.
        previous.data = data;
    }
    // Adapters that went away leave no load behind.
    for (std::size_t slot = measured; slot < kMaxAdapters; ++slot) {
        m_nAdapterUsage[slot] = 0;
        m_adapterSamples[slot] = AdapterSample{};
    }
    // Not reached when the adapter list fails, so the next elapsed time then spans more than one
    // round.
    m_nLastTick = now;
}

void CSystemStatusMonitor::SampleDrives()
{
    std::string recordPath, picturePath;
    {
        // Copies are taken under the lock so the slower free-space queries run without holding it.
        std::lock_guard<std::mutex> lock(m_mutexPaths);
        recordPath = m_strRecordPath;
        picturePath = m_strPicturePath;
    }

    std::uint64_t freeBytes = 0;
    // A failed picture query counts as not enough, while a failed recording query leaves the last
    // recording answer in place and emits nothing.
    const bool pictureOk = m_pSource->GetDriveFreeSpace(DriveOfPath(picturePath), freeBytes);
    m_bPictureSpaceEnough = pictureOk && freeBytes >= kPictureSpaceThreshold;

    if (m_pSource->GetDriveFreeSpace(DriveOfPath(recordPath), freeBytes)) {
        const bool enough = freeBytes >= kRecordSpaceThreshold;
        m_bRecordSpaceEnough = enough;
        // Emitted on every round while recording space stays short.
        if (!enough)
            Q_EMIT SignalRecordSpaceNotEnough();
    }
}

} // namespace ParkingLot
