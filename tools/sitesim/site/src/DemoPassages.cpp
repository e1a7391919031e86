#include "sitesim/site/DemoPassages.h"

#include "sitesim/pes/ConsoleRequests.h"
#include "sitesim/pes/ParkEventServer.h"
#include "sitesim/pes/PesPushes.h"
#include "sitesim/pictures/PictureMaker.h"
#include "sitesim/site/WholeSite.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

namespace sitesim {

namespace {

using DemoClock = std::chrono::steady_clock;

constexpr int kDemoPlatesPerGateway = 6;
constexpr int kDemoSpaceEvery = 5; // steps
// A lane's screen shows each passage's text for 10 s and queues the next:
// every lane gets at most one passage per 12 s, so its screen shows the
// passage that just happened. A gateway's entry and exit come on successive
// steps, then it rests for the rest of its cycle.
constexpr int kDemoLaneGapMs = 12000;
constexpr unsigned kDemoMinCycleSteps = 3;

struct DemoGateway {
    std::string parkingLot;
    std::string gatewayId;
    std::string entryLane;
    std::string exitLane;
    int number = 0;
    std::deque<std::pair<std::string, std::int64_t>> inside; // plate, its entry's time
    std::map<std::string, linkmoor::wire::VehicleRecord> entries; // by plate
    unsigned steps = 0;
    unsigned passages = 0;
    unsigned exits = 0;
};

std::string DemoPlateOf(int gateway, int n)
{
    return "DM " + std::to_string(gateway + 1) + std::string(1, static_cast<char>('A' + n % 26)) + " " +
           std::to_string(100 + (n * 37) % 900);
}

} // namespace

struct CDemoPassages::Impl {
    explicit Impl(CWholeSite& s) : site(s)
    {
        int number = 0;
        for (const SiteParkingLot& lot : site.Site().parkingLots) {
            if (!site.ParkEventServerOf(lot.indexCode))
                continue;
            for (const SiteGateway& gateway : lot.gateways) {
                DemoGateway demo;
                demo.parkingLot = lot.indexCode;
                demo.gatewayId = gateway.id;
                for (const SitePassage& passage : gateway.passages)
                    (passage.type == 0 ? demo.entryLane : demo.exitLane) = passage.id;
                demo.number = number++;
                gateways.push_back(std::move(demo));
            }
        }
    }

    CWholeSite& site;
    std::mutex lock; // serial, steps, cycle, gateways
    unsigned serial = 0;
    unsigned steps = 0;
    unsigned cycle = kDemoMinCycleSteps; // steps between two passages of a lane
    std::vector<DemoGateway> gateways;
    std::thread runner;
    std::atomic<bool> stop{false};

    std::int64_t SiteNow() const
    {
        return static_cast<std::int64_t>(std::time(nullptr)) + site.Site().clockOffsetSeconds;
    }

    linkmoor::wire::VehicleRecord Record(const DemoGateway& gateway, const std::string& plate, int direction)
    {
        const unsigned n = serial++;
        const int index = static_cast<int>(n);
        linkmoor::wire::VehicleRecord r;
        r.set_record_id("DEMO-PS-" + std::to_string(n));
        r.set_parking_lot_id(gateway.parkingLot);
        r.set_lane_id(direction == 0 ? gateway.entryLane : gateway.exitLane);
        r.set_direction(direction);
        r.set_plate_no(plate);
        r.set_parking_type(plate.size() % 3 == 0 ? 0 : 2); // white list or temporary
        r.set_extra_value1(direction == 0 ? 1 : 0);         // entries open at once, exits on Pass
        r.set_pass_time(SiteNow());
        r.set_extra_text1("Owner " + plate);
        r.set_extra_text2("+49 30 " + std::to_string(5550000 + index % 10000));
        r.set_extra_text3(index % 2 == 0 ? "Facilities" : "Visitors");
        r.set_extra_value2(4);
        r.set_extra_value3(index % 3);
        PassagePictures pictures = MakePassagePictures(r.record_id(), plate);
        r.set_plate_picture(std::move(pictures.plate));
        r.set_vehicle_picture(std::move(pictures.vehicle));
        return r;
    }

    // The next passage of one gateway, if this step has one: the frame to
    // push. An entry, an exit on the next step, then a rest; an entry that
    // would overfill the gateway's plates rests too.
    std::optional<linkmoor::wire::PesFrame> Next(DemoGateway& gateway)
    {
        const unsigned slot = gateway.steps++ % cycle;
        const bool exit = slot == 1;
        if (slot > 1 || (exit && gateway.inside.empty()) ||
            (!exit && gateway.inside.size() >= static_cast<std::size_t>(kDemoPlatesPerGateway)))
            return std::nullopt;
        ++gateway.passages;
        if (!exit) {
            int k = static_cast<int>(gateway.passages);
            std::string plate = DemoPlateOf(gateway.number, k % kDemoPlatesPerGateway);
            while (gateway.entries.count(plate))
                plate = DemoPlateOf(gateway.number, ++k % kDemoPlatesPerGateway);
            const linkmoor::wire::VehicleRecord entry = Record(gateway, plate, 0);
            gateway.entries[plate] = entry;
            gateway.inside.emplace_back(plate, entry.pass_time());
            return MakePassagePush({entry});
        }
        const unsigned way = gateway.exits++ % 3;
        if (way == 2) {
            // A plate that never entered: the console finds no entry.
            const std::string stranger =
                "DM X" + std::to_string(gateway.number + 1) + " " + std::to_string(100 + gateway.exits % 900);
            return MakePassagePush({Record(gateway, stranger, 1)});
        }
        const std::string plate = gateway.inside.front().first;
        gateway.inside.pop_front();
        const linkmoor::wire::VehicleRecord entry = gateway.entries[plate];
        gateway.entries.erase(plate);
        const linkmoor::wire::VehicleRecord record = Record(gateway, plate, 1);
        if (way == 0)
            return MakePassagePush({record, entry});
        return MakePassagePush({record});
    }

    // The server's own picture addresses of an exit's matched entry, which
    // it keeps since that entry's push: the console loads the entry's
    // pictures from there.
    static void AddEntryPictureAddresses(CParkEventServer& pes, linkmoor::wire::PesFrame& frame)
    {
        if (!frame.has_passage() || frame.passage().vehicles_size() < 2)
            return;
        linkmoor::wire::VehicleRecord& entry = *frame.mutable_passage()->mutable_vehicles(1);
        for (const CConsoleRequests::Vehicle& kept : pes.Console().PassagesMatching(entry.plate_no()))
            if (kept.recordId == entry.record_id()) {
                entry.set_vehicle_picture_url(kept.vehiclePictureUrl);
                entry.set_extra_text4(kept.extraText4);
                return;
            }
    }

    int Step()
    {
        struct Push {
            std::string parkingLot, gatewayId;
            linkmoor::wire::PesFrame frame;
        };
        std::vector<Push> pushes;
        bool space = false;
        {
            std::lock_guard<std::mutex> guard(lock);
            for (DemoGateway& gateway : gateways)
                if (std::optional<linkmoor::wire::PesFrame> frame = Next(gateway))
                    pushes.push_back({gateway.parkingLot, gateway.gatewayId, std::move(*frame)});
            space = ++steps % kDemoSpaceEvery == 0;
        }
        int reached = 0;
        for (Push& push : pushes)
            if (CParkEventServer* pes = site.ParkEventServerOf(push.parkingLot)) {
                AddEntryPictureAddresses(*pes, push.frame);
                reached += pes->Push(push.parkingLot, push.gatewayId, push.frame);
            }
        if (space)
            reached += PushSpaces();
        return reached;
    }

    int PushSpaces()
    {
        int reached = 0;
        for (const SiteParkingLot& lot : site.Site().parkingLots) {
            CParkEventServer* pes = site.ParkEventServerOf(lot.indexCode);
            if (!pes)
                continue;
            std::size_t inside = 0;
            {
                std::lock_guard<std::mutex> guard(lock);
                for (const DemoGateway& gateway : gateways)
                    if (gateway.parkingLot == lot.indexCode)
                        inside += gateway.inside.size();
            }
            const int remain = std::max(0, lot.freeSpaces - static_cast<int>(inside));
            pes->Console().SetSpaceCount(lot.indexCode, lot.totalSpaces, remain); // and so answer queries
            reached += pes->Push(lot.indexCode, std::string(), MakeSpaceCountPush(lot.indexCode, lot.totalSpaces, remain));
        }
        return reached;
    }
};

CDemoPassages::CDemoPassages(CWholeSite& site) : m_impl(std::make_unique<Impl>(site)) {}

CDemoPassages::~CDemoPassages()
{
    Stop();
}

int CDemoPassages::Step()
{
    return m_impl->Step();
}

bool CDemoPassages::Start(int periodMs, int count)
{
    if (m_impl->runner.joinable())
        return false;
    {
        std::lock_guard<std::mutex> guard(m_impl->lock);
        const int period = std::max(periodMs, 1);
        m_impl->cycle = std::max(kDemoMinCycleSteps, static_cast<unsigned>((kDemoLaneGapMs + period - 1) / period));
    }
    m_impl->stop = false;
    m_impl->runner = std::thread([this, periodMs, count] {
        DemoClock::time_point next = DemoClock::now();
        for (int i = 0; !m_impl->stop && (count <= 0 || i < count); ++i) {
            next += std::chrono::milliseconds(std::max(periodMs, 1));
            while (!m_impl->stop && DemoClock::now() < next)
                std::this_thread::sleep_for(
                    std::min<DemoClock::duration>(next - DemoClock::now(), std::chrono::milliseconds(20)));
            if (m_impl->stop)
                return;
            m_impl->Step();
        }
    });
    return true;
}

void CDemoPassages::Stop()
{
    m_impl->stop = true;
    if (m_impl->runner.joinable())
        m_impl->runner.join();
}

} // namespace sitesim
