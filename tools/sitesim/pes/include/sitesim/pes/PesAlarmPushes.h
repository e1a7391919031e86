#pragma once

// Scripted alarms of the simulated park event server: one alarm push from a
// few fields, and a paced generator of new (and, on request, ended) alarms
// over the parking events of a car park.

#include <LinkmoorWire/parkevent.pb.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

namespace sitesim {

class CParkEventServer;

struct AlarmPushSpec {
    std::string alarmGuid;
    std::string eventId;   // a parking event's index code
    int status = 1;        // 0 the alarm ended
    std::string plate;
    std::int64_t happenTime = 0; // seconds since 1970
    std::int64_t endTime = 0;
    std::string vehicleListId;
    std::string extraText;
};

linkmoor::wire::AlarmPush MakeAlarm(const AlarmPushSpec& spec);

// Pushes `count` alarms at a fixed rate to every connection that armed a
// gateway of the car park, cycling over the events. Alarm n is "<prefix>n"
// with plate "P<n>", happening now; its extra text carries its send time
// (steady clock, see SendStampOf). With `endEach`, each alarm's end follows
// it at once.
class CAlarmPushGenerator {
public:
    struct Config {
        double alarmsPerSecond = 10;
        int count = 10;
        std::string parkingLotId;
        std::vector<std::string> eventIds;
        std::string guidPrefix = "ALM-";
        bool endEach = false;
    };

    CAlarmPushGenerator(CParkEventServer& server, Config config);
    ~CAlarmPushGenerator(); // stops

    bool Start();
    void Stop();
    // Waits for the last push at most `timeoutMs`; true when all went out.
    bool WaitDone(int timeoutMs);
    int Sent() const { return m_sent.load(); }

private:
    void Run();

    CParkEventServer& m_server;
    const Config m_config;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_done{false};
    std::atomic<int> m_sent{0};
    std::thread m_thread;
};

} // namespace sitesim
