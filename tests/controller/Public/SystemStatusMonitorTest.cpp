// The system status monitor over fed samples: processor, memory, network and
// drive figures, its signals, its thread, and the answers without a monitor.

#include "controller/Public/ISystemStatusSource.h"
#include "controller/Public/SystemStatusMonitor.h"

#include <TestSupport/EventLoops.h>
#include <TestSupport/TempProgramFolder.h>

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace {

using ParkingLot::CSystemStatusMonitor;
using ParkingLot::ISystemStatusSource;

// Byte units for the free-space and memory figures.
constexpr std::uint64_t GiB = 1ULL << 30;
constexpr std::uint64_t MiB = 1ULL << 20;

// Figures a test feeds; each query takes the next queued answer, or repeats the last.
class FakeSource : public ISystemStatusSource {
public:
    int GetCPUNumber() override { return cpuNumber; }
    // With busyStep set, each call advances every processor's kernel counter by busyStep with idle
    // left at 0, so each interval reads as fully busy. This serves the monitor's own thread, which
    // keeps querying until stopped.
    bool GetCPUPerformance(ZRT_CPUPerformance* pInfo, int count) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (busyStep) {
            // Every processor fully busy since the last query.
            busyTotal += busyStep;
            for (int i = 0; i < count; ++i)
                pInfo[i] = ZRT_CPUPerformance{0, busyTotal, 0, 0, 0};
            return true;
        }
        if (cpuSamples.empty())
            return false;
        const std::vector<ZRT_CPUPerformance> sample = cpuSamples.front();
        // The last sample stays queued, so further queries repeat it and read as counters that did
        // not move.
        if (cpuSamples.size() > 1)
            cpuSamples.pop_front();
        // An empty sample, or one whose size differs from the processor count asked for, makes the
        // query fail.
        if (sample.empty() || static_cast<int>(sample.size()) != count)
            return false;
        std::copy(sample.begin(), sample.end(), pInfo);
        return true;
    }
    std::uint64_t GetProcessPagefileUsage() override { return pagefile; }
    bool GetAdapterIndexes(std::vector<unsigned int>& indexes) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        indexes.clear();
        for (const auto& adapter : adapters)
            indexes.push_back(adapter.first);
        return true;
    }
    // The caller picks the adapter through data.index. An unknown or failing adapter makes the
    // query fail, and every query is counted, failed ones included.
    bool GetNetWorkFlowData(ZRT_NetWorkFlowData& data) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        ++flowQueries;
        const auto it = adapters.find(data.index);
        if (it == adapters.end() || failingAdapters.count(data.index))
            return false;
        data = it->second;
        // The stored figures leave index at zero, so the map key is written back.
        data.index = it->first;
        return true;
    }
    // The network rates below are worked from this tick in milliseconds.
    unsigned int GetTimeTick() override { return tick; }
    bool GetDriveFreeSpace(const std::string& path, std::uint64_t& freeBytes) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        drivesAsked.push_back(path);
        freeBytes = freeSpace;
        return driveOk;
    }
    // Counts rounds instead of sleeping, so the monitor's thread loops quickly and a test can wait
    // for a number of rounds.
    void Sleep(unsigned int) override { ++sleeps; }

    std::mutex mutex;
    int cpuNumber = 2;
    std::deque<std::vector<ZRT_CPUPerformance>> cpuSamples;
    std::uint64_t busyStep = 0;
    std::uint64_t busyTotal = 0;
    std::uint64_t pagefile = 0;
    std::map<unsigned int, ZRT_NetWorkFlowData> adapters;
    std::map<unsigned int, bool> failingAdapters;
    int flowQueries = 0;
    // Atomic because the monitor's thread reads tick and bumps sleeps while the test reads or sets
    // them.
    std::atomic<unsigned int> tick{1000};
    std::uint64_t freeSpace = 100 * GiB;
    bool driveOk = true;
    std::vector<std::string> drivesAsked;
    std::atomic<int> sleeps{0};
};

// Counters come in idle, kernel, user order. The kernel counter includes idle time, so busy time
// is kernel plus user minus idle.
ZRT_CPUPerformance Cpu(std::uint64_t idle, std::uint64_t kernel, std::uint64_t user)
{
    return ZRT_CPUPerformance{idle, kernel, user, 0, 0};
}

ZRT_NetWorkFlowData Flow(std::uint64_t linkSpeed, std::uint64_t received, std::uint64_t sent)
{
    ZRT_NetWorkFlowData data{};
    data.linkSpeed = linkSpeed;
    data.bytesReceived = received;
    data.bytesSent = sent;
    return data;
}

class SystemStatusMonitorTest : public ::testing::Test {
protected:
    // The monitor takes ownership of the source, so fake stays a raw pointer that is valid only
    // until DeleteInstance.
    void SetUp() override
    {
        auto source = std::make_unique<FakeSource>();
        fake = source.get();
        monitor = CSystemStatusMonitor::CreateInstance(nullptr, std::move(source));
        QObject::connect(monitor, &CSystemStatusMonitor::SignalMemoryNotEnough, [this] { ++memorySignals; });
        QObject::connect(monitor, &CSystemStatusMonitor::SignalRecordSpaceNotEnough, [this] { ++recordSignals; });
    }
    void TearDown() override { CSystemStatusMonitor::DeleteInstance(); }

    FakeSource* fake = nullptr;
    CSystemStatusMonitor* monitor = nullptr;
    int memorySignals = 0;
    int recordSignals = 0;
};

// Load is busy time over total time, averaged across processors and truncated. In the one-busy row
// the first processor moves 100 with 25 idle, giving 75, and the second moves 100 all idle, giving
// 0, so 37.5 becomes 37. A processor whose counters did not move counts as 0. The first sample is
// measured from zero counters, which is why the failed-query row keeps 75.
TEST_F(SystemStatusMonitorTest, ProcessorLoad)
{
    struct Row {
        const char* name;
        std::vector<ZRT_CPUPerformance> previous;
        std::vector<ZRT_CPUPerformance> current; // empty: the query fails
        int load;
    };
    // The kernel counter includes the idle time.
    const Row rows[] = {
        {"counters that did not move", {Cpu(50, 100, 100), Cpu(50, 100, 100)}, {Cpu(50, 100, 100), Cpu(50, 100, 100)}, 0},
        {"one busy, one idle", {Cpu(0, 0, 0), Cpu(0, 0, 0)}, {Cpu(25, 50, 50), Cpu(100, 100, 0)}, 37},
        {"both fully busy", {Cpu(10, 10, 0), Cpu(10, 10, 0)}, {Cpu(10, 60, 50), Cpu(10, 30, 80)}, 100},
        {"one moved, one did not", {Cpu(0, 0, 0), Cpu(7, 7, 7)}, {Cpu(50, 50, 50), Cpu(7, 7, 7)}, 25},
        {"failed query keeps the load", {Cpu(25, 50, 50), Cpu(25, 50, 50)}, {}, 75},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row needs a new monitor so its first sample starts from zero counters again; SetUp
        // is called by hand to rebuild the monitor and its signal connections.
        CSystemStatusMonitor::DeleteInstance();
        SetUp();
        // The first Sample takes previous and drops it from the queue; the second takes current
        // and leaves it.
        fake->cpuSamples = {row.previous, row.current};
        monitor->Sample();
        monitor->Sample();
        EXPECT_EQ(CSystemStatusMonitor::GetCPUUsage(), row.load);
    }

    // No processor reported: no load.
    CSystemStatusMonitor::DeleteInstance();
    auto source = std::make_unique<FakeSource>();
    source->cpuNumber = 0;
    fake = source.get();
    monitor = CSystemStatusMonitor::CreateInstance(nullptr, std::move(source));
    monitor->Sample();
    EXPECT_EQ(CSystemStatusMonitor::GetCPUUsage(), 0);
}

TEST_F(SystemStatusMonitorTest, MemoryLoadAroundTheLimit)
{
    struct Row {
        const char* name;
        std::uint64_t use;
        int load;
        int signalCount;
    };
    // Load is pagefile use over kMemoryLimit as a percentage capped at 100, so half the limit
    // gives 50. The signal fires only when use is strictly above the limit, on every such sample.
    const std::uint64_t limit = CSystemStatusMonitor::kMemoryLimit;
    const Row rows[] = {
        {"nothing", 0, 0, 0},
        {"half", limit / 2, 50, 0},
        {"exactly the limit", limit, 100, 0},
        {"one byte more", limit + 1, 100, 1},
        {"far above", 8 * GiB, 100, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        memorySignals = 0;
        fake->pagefile = row.use;
        monitor->Sample();
        EXPECT_EQ(CSystemStatusMonitor::GetMemoryUsage(), row.load);
        EXPECT_EQ(memorySignals, row.signalCount);
    }
    // Every round above the limit signals again.
    monitor->Sample();
    // The last row left 8 GiB in place, so one more Sample signals again on top of that row's one,
    // giving 2.
    EXPECT_EQ(memorySignals, 2);
}

// Usage is bytes received plus sent since the previous sample, over what the link speed in bits,
// divided by 8, carries in the elapsed milliseconds.
TEST_F(SystemStatusMonitorTest, NetworkLoad)
{
    const std::uint64_t gigabit = 1000000000ULL; // 125,000,000 bytes per second
    fake->adapters[2] = Flow(gigabit, 1000, 1000);
    fake->tick = 10000;
    monitor->Sample();
    EXPECT_EQ(CSystemStatusMonitor::GetNetworkUsage(), 0) << "first sample";

    // 12.5 MB in one second on a gigabit adapter: 10 per cent.
    fake->adapters[2] = Flow(gigabit, 1000 + 10000000, 1000 + 2500000);
    fake->tick = 11000;
    monitor->Sample();
    EXPECT_EQ(CSystemStatusMonitor::GetNetworkUsage(), 10);

    // No time gone: nothing measured, no division by zero.
    fake->adapters[2] = Flow(gigabit, 1000 + 20000000, 1000 + 2500000);
    // The counters are still taken as the new baseline: the next step measures 6.25 MB from
    // 20,001,000 received, not from 10,001,000.
    monitor->Sample();
    EXPECT_EQ(CSystemStatusMonitor::GetNetworkUsage(), 0) << "zero elapsed";

    // 250 ms later, 6.25 MB: 20 per cent, computed from milliseconds.
    fake->adapters[2] = Flow(gigabit, 1000 + 26250000, 1000 + 2500000);
    fake->tick = 11250;
    monitor->Sample();
    EXPECT_EQ(CSystemStatusMonitor::GetNetworkUsage(), 20);

    // Unknown link speed.
    fake->adapters[2] = Flow(0, 1000 + 36250000, 1000 + 2500000);
    fake->tick = 11750;
    monitor->Sample();
    EXPECT_EQ(CSystemStatusMonitor::GetNetworkUsage(), 0) << "zero speed";

    // Counters that went back (the adapter was reset).
    fake->adapters[2] = Flow(gigabit, 10, 10);
    fake->tick = 12250;
    // After the reset the low counters become the baseline, as the next step's 62,500,000 bytes
    // are counted from 10.
    monitor->Sample();
    EXPECT_EQ(CSystemStatusMonitor::GetNetworkUsage(), 0) << "counters went back";

    // A failing query keeps the adapter's load; the highest adapter counts.
    fake->adapters[2] = Flow(gigabit, 10 + 62500000, 10);
    fake->adapters[3] = Flow(gigabit, 0, 0);
    fake->tick = 13250;
    monitor->Sample();
    // Adapter 2 moves 62,500,000 bytes in 1000 ms, giving 50, while adapter 3 is new and reads 0.
    EXPECT_EQ(CSystemStatusMonitor::GetNetworkUsage(), 50);
    fake->failingAdapters[2] = true;
    fake->adapters[3] = Flow(gigabit, 12500000, 0);
    fake->tick = 14250;
    monitor->Sample();
    // Adapter 3 reaches 10 in this round, but the failing adapter 2 keeps its 50, which stays the
    // highest.
    EXPECT_EQ(CSystemStatusMonitor::GetNetworkUsage(), 50) << "adapter 2 keeps its load";
}

TEST_F(SystemStatusMonitorTest, AtMostEightAdapters)
{
    for (unsigned int index = 1; index <= 11; ++index)
        fake->adapters[index] = Flow(1000000000ULL, 0, 0);
    monitor->Sample();
    // Eleven adapters are reported, but only kMaxAdapters flow queries run in one round.
    EXPECT_EQ(fake->flowQueries, CSystemStatusMonitor::kMaxAdapters);
}

// From the fed values, the record threshold lies between 1 and 3 GiB and the picture threshold
// between 511 MiB and 1 GiB. The record signal repeats on each sample below its threshold.
TEST_F(SystemStatusMonitorTest, DriveFlagsAndSignal)
{
    fake->freeSpace = 3 * GiB;
    monitor->Sample();
    EXPECT_TRUE(CSystemStatusMonitor::IsRecordSpaceEnough());
    EXPECT_TRUE(CSystemStatusMonitor::IsPictureSpaceEnough());
    EXPECT_EQ(recordSignals, 0);

    fake->freeSpace = 1 * GiB;
    monitor->Sample();
    EXPECT_FALSE(CSystemStatusMonitor::IsRecordSpaceEnough());
    EXPECT_TRUE(CSystemStatusMonitor::IsPictureSpaceEnough());
    EXPECT_EQ(recordSignals, 1);

    fake->freeSpace = 511 * MiB;
    monitor->Sample();
    EXPECT_FALSE(CSystemStatusMonitor::IsPictureSpaceEnough());
    EXPECT_EQ(recordSignals, 2);

    // A failed query: the record flag keeps its value, the picture flag drops.
    fake->freeSpace = 100 * GiB;
    fake->driveOk = false;
    monitor->Sample();
    EXPECT_FALSE(CSystemStatusMonitor::IsRecordSpaceEnough());
    EXPECT_FALSE(CSystemStatusMonitor::IsPictureSpaceEnough());
    EXPECT_EQ(recordSignals, 2);
    fake->driveOk = true;
    monitor->Sample();
    EXPECT_TRUE(CSystemStatusMonitor::IsRecordSpaceEnough());
}

// These checks query the source at call time, without a Sample. The video limit lies above 1.5 GiB
// and at most 2 GiB, and 1.5 GiB is not enough for pictures.
TEST_F(SystemStatusMonitorTest, DirectorySpaceOnTheFileSystemHoldingIt)
{
    // The empty path is expected to resolve to this temporary program folder.
    lwtest::TempProgramFolder home;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string existing = QDir(dir.path()).absolutePath().toStdString();

    fake->freeSpace = 3 * GiB / 2; // 1.5 GiB
    EXPECT_FALSE(CSystemStatusMonitor::IsVideoDirSpaceEnough(existing + "/not/yet/made"));
    EXPECT_FALSE(CSystemStatusMonitor::IsPictureDirSpaceEnough(existing));
    fake->freeSpace = 2 * GiB;
    EXPECT_TRUE(CSystemStatusMonitor::IsVideoDirSpaceEnough(existing));
    fake->driveOk = false;
    // A failed free-space query answers false.
    EXPECT_FALSE(CSystemStatusMonitor::IsVideoDirSpaceEnough(existing));

    // The nearest existing parent stands for a folder not made yet; an empty
    // path for the program folder.
    ASSERT_GE(fake->drivesAsked.size(), 2u);
    EXPECT_EQ(fake->drivesAsked[0], existing);
    EXPECT_EQ(CSystemStatusMonitor::DriveOfPath(""), home.path());
    EXPECT_EQ(CSystemStatusMonitor::DriveOfPath(existing + "/a/b"), existing);
}

TEST_F(SystemStatusMonitorTest, RunsOnItsThreadUntilStopped)
{
    // busyStep makes every round fully busy, and a quarter of the limit gives a memory load of 25.
    fake->busyStep = 100;
    fake->pagefile = CSystemStatusMonitor::kMemoryLimit / 4;
    ASSERT_TRUE(monitor->StartMonitor());
    // A second start while running is refused.
    EXPECT_FALSE(monitor->StartMonitor());
    // Waits until the loop has run several rounds before stopping it.
    ASSERT_TRUE(lwtest::WaitUntil([this] { return fake->sleeps >= 3; }));
    monitor->StopMonitor();
    EXPECT_FALSE(monitor->IsRunning());
    EXPECT_EQ(CSystemStatusMonitor::GetCPUUsage(), 100);
    EXPECT_EQ(CSystemStatusMonitor::GetMemoryUsage(), 25);
    // Stopped or not, the monitor may go: it stops its thread first.
    ASSERT_TRUE(monitor->StartMonitor());
}

TEST(SystemStatusMonitorDefaults, WithoutAMonitor)
{
    // Without a monitor the loads read 0, both space flags read true, and the path setters return
    // quietly.
    ASSERT_EQ(CSystemStatusMonitor::Instance(), nullptr);
    EXPECT_EQ(CSystemStatusMonitor::GetCPUUsage(), 0);
    EXPECT_EQ(CSystemStatusMonitor::GetMemoryUsage(), 0);
    EXPECT_EQ(CSystemStatusMonitor::GetNetworkUsage(), 0);
    EXPECT_TRUE(CSystemStatusMonitor::IsRecordSpaceEnough());
    EXPECT_TRUE(CSystemStatusMonitor::IsPictureSpaceEnough());
    CSystemStatusMonitor::SetRecordPath("/tmp");
    CSystemStatusMonitor::SetPicturePath("/tmp");
}

TEST(SystemStatusMonitorMachine, MeasuresThisMachine)
{
    // Built without a source, the monitor measures this machine, so only the ranges of its figures
    // are checked.
    CSystemStatusMonitor* monitor = CSystemStatusMonitor::CreateInstance(nullptr);
    monitor->Sample();
    // Two samples, so the processor load is taken over an interval.
    monitor->Sample();
    EXPECT_GE(CSystemStatusMonitor::GetCPUUsage(), 0);
    EXPECT_LE(CSystemStatusMonitor::GetCPUUsage(), 100);
    EXPECT_GT(CSystemStatusMonitor::GetMemoryUsage(), -1);
    EXPECT_LE(CSystemStatusMonitor::GetMemoryUsage(), 100);
    EXPECT_GE(CSystemStatusMonitor::GetNetworkUsage(), 0);
    CSystemStatusMonitor::DeleteInstance();
}

} // namespace
