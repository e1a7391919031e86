/*
 * Tests zrt's system helpers: address parsing that accepts numbers only, the millisecond tick and
 * paced sleeps, debug output sent to log4cxx, per-processor time counters, and the adapter list
 * with its traffic counters. The debug test attaches DebugLogCapture to the root logger at Debug
 * level, then removes it and restores the old level. The network tests rely on Linux interfaces
 * and read the loopback's counters through the index from if_nametoindex.
 */
#include <zrt/zrt.h>

#include <gtest/gtest.h>

#include <log4cxx/appenderskeleton.h>
#include <log4cxx/logger.h>
#include <log4cxx/spi/loggingevent.h>

#include <memory>
#include <string>
#include <vector>

#include <arpa/inet.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

struct PtonCase {
    const char* text;
    int result;
    int family;
};

TEST(ZrtInetPton, NumericAddressesOnly)
{
    // Only literal IPv4 or IPv6 text parses, giving 0 with family 4 or 6. Host names, octets above
    // 255, short forms, surrounding spaces, ports and nine IPv6 groups all give -1.
    const PtonCase cases[] = {
        {"192.168.1.10", 0, 4},  {"0.0.0.0", 0, 4},    {"255.255.255.255", 0, 4},
        {"::1", 0, 6},           {"fe80::1:2", 0, 6},  {"::ffff:10.0.0.1", 0, 6},
        {"localhost", -1, 0},    {"cam-01.site", -1, 0}, {"", -1, 0},
        {"256.1.1.1", -1, 0},    {"1.2.3", -1, 0},     {" 10.0.0.1", -1, 0},
        {"10.0.0.1 ", -1, 0},    {"10.0.0.1:8000", -1, 0}, {"1:2:3:4:5:6:7:8:9", -1, 0},
    };
    for (const PtonCase& c : cases) {
        ZRT_IpAddress address{};
        EXPECT_EQ(ZRT_InetPton(c.text, &address), c.result) << '"' << c.text << '"';
        if (c.result == 0)
            EXPECT_EQ(address.family, c.family) << c.text;
    }
    ZRT_IpAddress address{};
    ASSERT_EQ(ZRT_InetPton("10.1.2.3", &address), 0);
    const unsigned char expected[] = {10, 1, 2, 3};
    EXPECT_EQ(std::memcmp(address.bytes, expected, 4), 0);
    // A null output is accepted and only validates the text; a null text is refused.
    EXPECT_EQ(ZRT_InetPton("10.1.2.3", nullptr), 0);
    EXPECT_EQ(ZRT_InetPton(nullptr, nullptr), -1);
}

TEST(ZrtTime, TickIsMonotonicMilliseconds)
{
    ZRT_Init();
    const unsigned int before = ZRT_GetTimeTick();
    ZRT_Sleep(30);
    // Unsigned subtraction keeps the difference right across a wrap of the tick. A tick that went
    // backwards would show as a huge value and fail the 60000 bound.
    const unsigned int elapsed = ZRT_GetTimeTick() - before;
    EXPECT_GE(elapsed, 30u);
    EXPECT_LT(elapsed, 60000u);
}

TEST(ZrtSystem, BackToBackPausesNeverEndBeforeTheirNominalSum)
{
    // A late wake-up is made up by the next pause, never more: however the
    // pauses are shortened, the run is never shorter than its nominal length.
    using Clock = std::chrono::steady_clock;
    std::this_thread::sleep_for(std::chrono::milliseconds(5)); // no pause of an earlier test just before
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < 50; ++i)
        ZRT_Sleep(1);
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(50));
    // After a gap the next pause is whole again.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const Clock::time_point alone = Clock::now();
    // After a 5 ms gap a single pause of 3 must last its full 3 ms.
    ZRT_Sleep(3);
    EXPECT_GE(Clock::now() - alone, std::chrono::milliseconds(3));
}

// Collects what the log receives at Debug level while it lives.
class DebugLogCapture : public log4cxx::AppenderSkeleton {
public:
    // Each event is stored as "logger name: rendered message", the form the expected lines are
    // compared against.
    void append(const log4cxx::spi::LoggingEventPtr& event, log4cxx::helpers::Pool&) override
    {
        lines.push_back(event->getLoggerName() + ": " + event->getRenderedMessage());
    }
    void close() override {}
    bool requiresLayout() const override { return false; }
    std::vector<std::string> lines;
};

TEST(ZrtDebug, OutputIsOneTraceLineInTheLogAndNothingOnTheTerminal)
{
    const log4cxx::LoggerPtr root = log4cxx::Logger::getRootLogger();
    const log4cxx::LevelPtr level = root->getLevel();
    // Debug level keeps the output from being filtered; the old level is kept so it can be
    // restored.
    root->setLevel(log4cxx::Level::getDebug());
    const auto capture = std::make_shared<DebugLogCapture>();
    root->addAppender(capture);
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    ZRT_OutputDebug("finish Download %s", "EncDeviceOnlineStatus");
    // The format's trailing newline must not reach the logged line, as the second expected entry
    // shows.
    ZRT_OutputDebug("userID = [%d], error code = [%d]\n", 3, 43);
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    root->removeAppender(capture);
    root->setLevel(level);
    EXPECT_EQ(capture->lines, (std::vector<std::string>{"OutputDebug: finish Download EncDeviceOnlineStatus",
                                                        "OutputDebug: userID = [3], error code = [43]"}));
    EXPECT_EQ(err.find("finish Download"), std::string::npos) << err;
    EXPECT_EQ(out.find("finish Download"), std::string::npos) << out;
}

// Idle time is left out of the sum because the test below expects kernelTime to already include
// it.
uint64_t Total(const ZRT_CPUPerformance& p)
{
    return p.kernelTime + p.userTime + p.dpcTime + p.interruptTime;
}

TEST(ZrtCpu, CountersGiveALoadBetweenZeroAndHundred)
{
    const int count = ZRT_GetCPUNumber();
    ASSERT_GE(count, 1);
    std::vector<ZRT_CPUPerformance> before(count), after(count);
    ASSERT_EQ(ZRT_GetCPUPerformance(before.data(), count), 0);
    volatile unsigned long spin = 0;
    const unsigned int start = ZRT_GetTimeTick();
    // Busy-spins for 100 ticks so that the processor counters must advance between the two
    // readings.
    while (ZRT_GetTimeTick() - start < 100)
        spin = spin + 1;
    ASSERT_EQ(ZRT_GetCPUPerformance(after.data(), count), 0);

    uint64_t moved = 0;
    for (int i = 0; i < count; ++i) {
        EXPECT_GE(before[i].kernelTime, before[i].idleTime) << "idle time is part of kernel time";
        EXPECT_GE(Total(after[i]), Total(before[i]));
        EXPECT_GE(after[i].idleTime, before[i].idleTime);
        const uint64_t dTotal = Total(after[i]) - Total(before[i]);
        const uint64_t dIdle = after[i].idleTime - before[i].idleTime;
        // On each processor, the idle time gained can be no more than the total time gained.
        EXPECT_LE(dIdle, dTotal);
        moved += dTotal;
    }
    EXPECT_GT(moved, 0u) << "no processor time passed while spinning";

    EXPECT_EQ(ZRT_GetCPUPerformance(nullptr, count), -1);
    EXPECT_EQ(ZRT_GetCPUPerformance(before.data(), 0), -1);
    // More slots than processors: the extra ones read as zero.
    std::vector<ZRT_CPUPerformance> wide(count + 2);
    // The 0xab fill makes slots that were never written easy to see; the last extra slot must have
    // been overwritten with zeros.
    std::memset(wide.data(), 0xab, sizeof(ZRT_CPUPerformance) * wide.size());
    ASSERT_EQ(ZRT_GetCPUPerformance(wide.data(), count + 2), 0);
    EXPECT_EQ(Total(wide[count + 1]), 0u);
}

TEST(ZrtNet, AdaptersHaveFlowData)
{
    ZRT_AdapterInfo* list = nullptr;
    ASSERT_EQ(ZRT_GetAdapterInfo(&list), 0);
    std::set<std::string> names;
    unsigned int lastIndex = 0;
    // The list is chained through pNext and freed once with ZRT_FreeAdapterInfo after the loop.
    for (ZRT_AdapterInfo* a = list; a; a = a->pNext) {
        names.insert(a->name);
        // lastIndex starts at 0, so the first index must be at least 1 and each one after must be
        // larger.
        EXPECT_GT(a->index, lastIndex) << "adapters come in ascending index order";
        lastIndex = a->index;
        ZRT_NetWorkFlowData flow{};
        flow.index = a->index;
        EXPECT_EQ(ZRT_GetNetWorkFlowData(&flow), 0) << a->name;
    }
    ZRT_FreeAdapterInfo(list);
    EXPECT_EQ(names.count("lo"), 0u) << "loopback is no network adapter";

    ZRT_NetWorkFlowData bogus{};
    // An index far above any real interface must fail.
    bogus.index = 0x7ffffff0u;
    EXPECT_EQ(ZRT_GetNetWorkFlowData(&bogus), -1);
    EXPECT_EQ(ZRT_GetNetWorkFlowData(nullptr), -1);
    EXPECT_EQ(ZRT_GetAdapterInfo(nullptr), -1);
}

TEST(ZrtNet, FlowCountersFollowTraffic)
{
    // The loopback is not listed but has counters: traffic over it must show
    // in both directions.
    ZRT_NetWorkFlowData before{};
    before.index = if_nametoindex("lo");
    ASSERT_NE(before.index, 0u);
    ASSERT_EQ(ZRT_GetNetWorkFlowData(&before), 0);

    const int sock = ::socket(AF_INET, SOCK_DGRAM, 0);
    ASSERT_GE(sock, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Binding to the loopback with port 0 and reading back the assigned port lets the socket send
    // datagrams to itself.
    ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&to), sizeof to), 0);
    socklen_t length = sizeof to;
    ASSERT_EQ(::getsockname(sock, reinterpret_cast<sockaddr*>(&to), &length), 0);
    const std::string payload(1000, 'p');
    for (int i = 0; i < 20; ++i)
        ::sendto(sock, payload.data(), payload.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
    ::close(sock);

    ZRT_NetWorkFlowData after{};
    after.index = before.index;
    ASSERT_EQ(ZRT_GetNetWorkFlowData(&after), 0);
    // 20 datagrams of 1000 bytes give at least 20000 payload bytes, and over the loopback each one
    // counts as both sent and received.
    EXPECT_GE(after.bytesSent - before.bytesSent, 20000u);
    EXPECT_GE(after.bytesReceived - before.bytesReceived, 20000u);
}

} // namespace
