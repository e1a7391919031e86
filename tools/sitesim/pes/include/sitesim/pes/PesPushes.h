#pragma once

// Building the pushes of the simulated park event server, and a paced
// generator of passages.

#include <LinkmoorWire/parkevent.pb.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace sitesim {

class CParkEventServer;

// "http://<server id><path>", as picture servers are addressed in passages.
std::string VehiclePictureUrl(const std::string& serverId, const std::string& path);

linkmoor::wire::PesFrame MakePassagePush(const std::vector<linkmoor::wire::VehicleRecord>& vehicles);
linkmoor::wire::PesFrame MakeSpaceCountPush(const std::string& parkingLotId, int total, int remain);
linkmoor::wire::PesFrame MakeSnapResultPush(const linkmoor::wire::ManualSnapResultPush& result);
linkmoor::wire::PesFrame MakeAlarmPush(const linkmoor::wire::AlarmPush& alarm);
// Any text, well formed or not.
linkmoor::wire::PesFrame MakeChangeNoticePush(const std::string& xml);

// The steady-clock time (nanoseconds) a generated passage was sent at,
// carried in the record's first extra text; 0 when it holds none.
std::int64_t SendStampOf(const std::string& extraText1);

// Pushes passages at a fixed rate over a set of lanes, in turn, each stamped
// with its send time (steady clock) just before it goes out.
class CPassageGenerator {
public:
    struct Lane {
        std::string parkingLotId;
        std::string gatewayId;
        std::string laneId;
    };
    struct Config {
        double passagesPerSecond = 100;
        int count = 100; // passages in all
        std::vector<Lane> lanes;
        std::string serverId;       // for the vehicle picture URL
        std::string platePicture;   // bytes of each passage's pictures
        std::string vehiclePicture;
    };

    CPassageGenerator(CParkEventServer& server, Config config);
    ~CPassageGenerator(); // stops

    bool Start();
    // Returns when the thread has ended.
    void Stop();
    // Waits for the last passage at most `timeoutMs`; true when all went out.
    bool WaitDone(int timeoutMs);
    int Sent() const { return m_sent.load(); }       // passages pushed
    int Delivered() const { return m_delivered.load(); } // connections reached, summed

private:
    void Run();

    CParkEventServer& m_server;
    const Config m_config;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_done{false};
    std::atomic<int> m_sent{0};
    std::atomic<int> m_delivered{0};
    std::thread m_thread;
};

} // namespace sitesim
