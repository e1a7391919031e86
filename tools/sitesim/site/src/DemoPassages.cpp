#include "sitesim/site/DemoPassages.h"

#include "sitesim/pes/ConsoleRequests.h"
#include "sitesim/pes/ParkEventServer.h"
#include "sitesim/pes/PesPushes.h"
#include "sitesim/pictures/PictureMaker.h"
#include "sitesim/pictures/Traffic.h"
#include "sitesim/site/PlateGenerator.h"
#include "sitesim/site/WholeSite.h"

#include <algorithm>
#include <chrono>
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
    int entryCamera = 0;
    int exitCamera = 0;
    int number = 0;
    std::deque<std::pair<std::string, std::int64_t>> inside; // plate, its entry's time
    std::map<std::string, linkmoor::wire::VehicleRecord> entries; // by plate
    std::deque<std::string> leftLast; // the plates of the last exits
    unsigned steps = 0;
    unsigned passages = 0;
    unsigned exits = 0;
};

// The regular vehicles of a gateway.
std::string DemoPlateOf(int gateway, int n)
{
    const char letters[] = {static_cast<char>('D' + gateway % 20), static_cast<char>('A' + (n * 7 + gateway * 3) % 26),
                            0};
    return SitePlate(letters, static_cast<unsigned>(1000 + (gateway * 2477 + n * 3121) % 9000));
}

// A vehicle that comes out of a gateway without an entry of its own there.
std::string StrangerPlateOf(int gateway, unsigned exits)
{
    const char letters[] = {'X', static_cast<char>('A' + gateway % 26), 0};
    return SitePlate(letters, 1000 + (exits * 4391 + static_cast<unsigned>(gateway) * 1709) % 9000);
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
                for (const SitePassage& passage : gateway.passages) {
                    (passage.type == 0 ? demo.entryLane : demo.exitLane) = passage.id;
                    (passage.type == 0 ? demo.entryCamera : demo.exitCamera) = passage.cameraId;
                }
                demo.number = number++;
                gateways.push_back(std::move(demo));
            }
        }
    }

    // A step's passages, planned: their vehicles are on the way.
    struct Push {
        std::string parkingLot, gatewayId;
        int cameraId = 0;
        linkmoor::wire::PesFrame frame;
    };
    struct Planned {
        std::int64_t stopMs = 0;
        std::vector<Push> pushes;
        bool space = false;
    };

    CWholeSite& site;
    std::mutex lock; // serial, steps, cycle, gateways
    unsigned serial = 0;
    unsigned steps = 0;
    unsigned cycle = kDemoMinCycleSteps; // steps between two passages of a lane
    std::vector<DemoGateway> gateways;
    std::thread runner;
    std::atomic<bool> stop{false};

    std::int64_t SiteNowMs() const
    {
        const std::int64_t ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                                    std::chrono::system_clock::now().time_since_epoch())
                                    .count();
        return ms + static_cast<std::int64_t>(site.Site().clockOffsetSeconds) * 1000;
    }

    linkmoor::wire::VehicleRecord Record(const DemoGateway& gateway, const std::string& plate, int direction,
                                         std::int64_t passTime)
    {
        const unsigned n = serial++;
        const int index = static_cast<int>(n);
        linkmoor::wire::VehicleRecord r;
        r.set_record_id("DEMO-PS-" + std::to_string(n));
        r.set_parking_lot_id(gateway.parkingLot);
        r.set_lane_id(direction == 0 ? gateway.entryLane : gateway.exitLane);
        r.set_direction(direction);
        r.set_plate_no(plate);
        // A plate on one of the car park's lists passes as a list vehicle, any other as a temporary one.
        r.set_parking_type(VehicleListOfPlate(site.Site(), gateway.parkingLot, plate) ? 0 : 2);
        r.set_extra_value1(direction == 0 ? 1 : 0); // entries open at once, exits on Pass
        r.set_pass_time(passTime);
        r.set_extra_text1("Owner " + plate);
        r.set_extra_text2("+49 30 " + std::to_string(5550000 + index % 10000));
        r.set_extra_text3(index % 2 == 0 ? "Facilities" : "Visitors");
        r.set_extra_value2(kPesPlateCountry);
        r.set_extra_value3(index % 3);
        PassagePictures pictures = MakePassagePictures(r.record_id(), plate);
        r.set_plate_picture(std::move(pictures.plate));
        r.set_vehicle_picture(std::move(pictures.vehicle));
        return r;
    }

    // The next passage of one gateway, if this step has one: the frame to
    // push. An entry, an exit on the next step, then a rest; an entry that
    // would overfill the gateway's plates rests too.
    std::optional<linkmoor::wire::PesFrame> Next(DemoGateway& gateway, std::int64_t passTime)
    {
        const unsigned slot = gateway.steps++ % cycle;
        const bool exit = slot == 1;
        if (slot > 1 || (exit && gateway.inside.empty()) ||
            (!exit && gateway.inside.size() >= static_cast<std::size_t>(kDemoPlatesPerGateway)))
            return std::nullopt;
        ++gateway.passages;
        if (!exit) {
            // A plate that is not inside, nor one that has just left (if any other is out).
            const int first = static_cast<int>(gateway.passages);
            std::string plate;
            for (int k = first; k < first + kDemoPlatesPerGateway && plate.empty(); ++k) {
                const std::string candidate = DemoPlateOf(gateway.number, k % kDemoPlatesPerGateway);
                if (!gateway.entries.count(candidate) &&
                    std::find(gateway.leftLast.begin(), gateway.leftLast.end(), candidate) == gateway.leftLast.end())
                    plate = candidate;
            }
            for (int k = first; plate.empty() || gateway.entries.count(plate); ++k)
                plate = DemoPlateOf(gateway.number, k % kDemoPlatesPerGateway);
            const linkmoor::wire::VehicleRecord entry = Record(gateway, plate, 0, passTime);
            gateway.entries[plate] = entry;
            gateway.inside.emplace_back(plate, entry.pass_time());
            return MakePassagePush({entry});
        }
        const unsigned way = gateway.exits++ % 3;
        if (way == 2) {
            // A plate that never entered here: it came in before the
            // records began, so its record's stay runs from then.
            const linkmoor::wire::VehicleRecord stranger =
                Record(gateway, StrangerPlateOf(gateway.number, gateway.exits), 1, passTime);
            site.ExpectStay(stranger.record_id(), 2700 + static_cast<std::int64_t>(gateway.exits * 1777 % 7200));
            return MakePassagePush({stranger});
        }
        const std::string plate = gateway.inside.front().first;
        gateway.inside.pop_front();
        gateway.leftLast.push_back(plate);
        if (gateway.leftLast.size() > 2)
            gateway.leftLast.pop_front();
        const linkmoor::wire::VehicleRecord entry = gateway.entries[plate];
        gateway.entries.erase(plate);
        const linkmoor::wire::VehicleRecord record = Record(gateway, plate, 1, passTime);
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

    // One step's passages, their vehicles at the stop lines at `stopMs`.
    Planned Plan(std::int64_t stopMs)
    {
        Planned planned;
        planned.stopMs = stopMs;
        {
            std::lock_guard<std::mutex> guard(lock);
            for (DemoGateway& gateway : gateways)
                if (std::optional<linkmoor::wire::PesFrame> frame = Next(gateway, stopMs / 1000)) {
                    const int camera = frame->passage().vehicles(0).direction() == 0 ? gateway.entryCamera
                                                                                      : gateway.exitCamera;
                    planned.pushes.push_back({gateway.parkingLot, gateway.gatewayId, camera, std::move(*frame)});
                }
            planned.space = ++steps % kDemoSpaceEvery == 0;
        }
        for (const Push& push : planned.pushes)
            if (push.cameraId)
                site.Traffic().Add(push.cameraId, stopMs, push.frame.passage().vehicles(0).plate_no());
        return planned;
    }

    std::string IndexCodeOf(int cameraId) const
    {
        for (const SiteCamera& camera : site.Site().cameras)
            if (camera.id == cameraId)
                return camera.indexCode;
        return std::string();
    }

    int Deliver(Planned& planned)
    {
        int reached = 0;
        for (Push& push : planned.pushes)
            if (CParkEventServer* pes = site.ParkEventServerOf(push.parkingLot)) {
                AddEntryPictureAddresses(*pes, push.frame);
                reached += pes->Push(push.parkingLot, push.gatewayId, push.frame);
                // The lane camera read the plate too.
                const linkmoor::wire::VehicleRecord& passage = push.frame.passage().vehicles(0);
                if (push.cameraId)
                    site.Plates().PushRecognition(IndexCodeOf(push.cameraId), passage.record_id(),
                                                  passage.plate_no(), passage.pass_time());
            }
        if (planned.space)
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

    void Run(int periodMs, int count)
    {
        std::vector<int> claimed;
        for (const DemoGateway& gateway : gateways)
            for (int camera : {gateway.entryCamera, gateway.exitCamera})
                if (camera) {
                    site.Traffic().Claim(camera);
                    claimed.push_back(camera);
                }
        const std::int64_t period = std::max(periodMs, 1);
        const std::int64_t lead = std::min<std::int64_t>(period, CTraffic::kArriveMs);
        const DemoClock::time_point start = DemoClock::now();
        const std::int64_t startMs = SiteNowMs();
        const auto dueOf = [&](std::int64_t siteMs) { return start + std::chrono::milliseconds(siteMs - startMs); };
        std::deque<Planned> planned; // by stop time
        for (int ticks = 0;;) {
            const bool ticking = count <= 0 || ticks < count;
            if (!ticking && planned.empty())
                break;
            const std::int64_t tickMs = startMs + (ticks + 1) * period;
            DemoClock::time_point wake = ticking ? dueOf(tickMs) : DemoClock::time_point::max();
            if (!planned.empty())
                wake = std::min(wake, dueOf(planned.front().stopMs));
            while (!stop && DemoClock::now() < wake)
                std::this_thread::sleep_for(
                    std::min<DemoClock::duration>(wake - DemoClock::now(), std::chrono::milliseconds(20)));
            if (stop)
                break;
            if (ticking && DemoClock::now() >= dueOf(tickMs)) {
                ++ticks;
                // At the stop line on a whole second, the record's time.
                planned.push_back(Plan((tickMs + lead + 999) / 1000 * 1000));
            }
            while (!planned.empty() && DemoClock::now() >= dueOf(planned.front().stopMs)) {
                Deliver(planned.front());
                planned.pop_front();
            }
        }
        for (int camera : claimed)
            site.Traffic().Release(camera);
    }
};

CDemoPassages::CDemoPassages(CWholeSite& site) : m_impl(std::make_unique<Impl>(site)) {}

CDemoPassages::~CDemoPassages()
{
    Stop();
}

int CDemoPassages::Step()
{
    Impl::Planned planned = m_impl->Plan(m_impl->SiteNowMs() / 1000 * 1000);
    return m_impl->Deliver(planned);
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
    m_impl->runner = std::thread([this, periodMs, count] { m_impl->Run(periodMs, count); });
    return true;
}

void CDemoPassages::Stop()
{
    m_impl->stop = true;
    if (m_impl->runner.joinable())
        m_impl->runner.join();
}

} // namespace sitesim
