/*
 * Each Step takes the next serial and first pushes the camera-alarm ends that have come due. Even
 * serials then push a car-park alarm through that car park's park event server, and odd serials
 * push a camera alarm through the event servers' alarm modules, with its end queued two serials
 * later. Both kinds are written to the central server's logs. The car park is chosen by rotation
 * and by the pop-up spacing held in lastPopup, and the passage through the alarmed set. Play paces
 * steps, and Start runs Play on a runner thread that Stop joins.
 */
#include "sitesim/site/DemoAlarms.h"

#include "sitesim/CentralServer.h"
#include "sitesim/CentralSite.h"
#include "sitesim/es/EsAlarmPushes.h"
#include "sitesim/es/EventServer.h"
#include "sitesim/pes/ParkEventServer.h"
#include "sitesim/pes/PesAlarmPushes.h"
#include "sitesim/pes/PesPushes.h"
#include "sitesim/pictures/PictureCatalog.h"
#include "sitesim/pictures/PictureMaker.h"
#include "sitesim/site/WholeSite.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <deque>
#include <mutex>
#include <optional>
#include <set>
#include <thread>

namespace sitesim {

namespace {

using Clock = std::chrono::steady_clock;

// A camera alarm raised at step n ends at step n + 2, the next camera step, and Step sends due
// ends before the new alarm, so with steps run in turn one demo loss is open at a time.
constexpr int kEndAfterSteps = 2;

} // namespace

struct CDemoAlarms::Impl {
    explicit Impl(CWholeSite& s) : site(s) {}

    // dueStep is the serial from which the stored alarm is sent again as its end.
    struct PendingEnd {
        unsigned dueStep;
        EsAlarmSpec alarm;
    };

    CWholeSite& site;
    std::mutex lock; // serial, ends, runner, lastPopup, clock
    unsigned serial = 0;
    std::deque<PendingEnd> ends;
    std::thread runner;
    std::atomic<bool> stop{false};
    std::optional<std::int64_t> lastPopup; // the site's clock
    std::function<std::int64_t()> clock;
    std::set<std::string> alarmed; // passage records an alarm was about, under lock

    // The clock is copied under the lock and called outside it, so the callback never runs with
    // the lock held. Without a clock it uses system seconds plus the site's offset.
    std::int64_t SiteNow()
    {
        std::function<std::int64_t()> now;
        {
            std::lock_guard<std::mutex> guard(lock);
            now = clock;
        }
        return now ? now() : static_cast<std::int64_t>(std::time(nullptr)) + site.Site().clockOffsetSeconds;
    }

    const SiteParkingEvent* EventOf(const SiteParkingLot& lot) const
    {
        for (const SiteParkingEvent& candidate : site.Site().parkingEvents)
            if (candidate.parkingLot == lot.indexCode)
                return &candidate;
        return nullptr;
    }

    // The car park of alarm n: the car parks in turn, but one whose alarms
    // ask for the pop-up when the last pop-up is a minute old, and only then.
    const SiteParkingLot* LotOf(unsigned n, std::int64_t now)
    {
        const auto& lots = site.Site().parkingLots;
        if (lots.empty())
            return nullptr;
        // Car-park steps have even n, so n / 2 counts them: with 3 car parks, n = 0, 2, 4, 6 start
        // at car parks 0, 1, 2, 0.
        const std::size_t first = n / 2 % lots.size();
        std::lock_guard<std::mutex> guard(lock);
        // Example: with the last pop-up at 100, now 159 picks a car park without the pop-up and
        // now 160 picks one with it.
        const bool popupDue = !lastPopup || now - *lastPopup >= kPopupSpacingSeconds;
        for (std::size_t i = 0; i < lots.size(); ++i) {
            const SiteParkingLot& lot = lots[(first + i) % lots.size()];
            const SiteParkingEvent* event = EventOf(lot);
            // An event with imagePopup 0 counts as asking for the pop-up, and a car park without
            // an event counts as not asking.
            const bool popup = event && event->imagePopup == 0;
            if (popup != popupDue)
                continue;
            if (popup)
                lastPopup = now;
            return &lot;
        }
        // lastPopup is left unchanged here, even if this car park's alarms ask for the pop-up.
        return &lots[first]; // the site has no car park of the kind wanted
    }

    // The car park's latest passage of a vehicle on a vehicle list that no
    // alarm was about yet, else its latest one.
    std::optional<SitePassageRecord> ListedPassageAt(const SiteParkingLot& lot)
    {
        // The lock is held over the scan so the alarmed set is read and updated together with the
        // choice.
        const auto index = site.Central().Site().Index();
        std::optional<SitePassageRecord> latest;
        std::lock_guard<std::mutex> guard(lock);
        for (const SitePassageRecord& record : index->Site().passageRecords) { // newest first
            if (record.parkingLot != lot.indexCode || record.vehicleType != 0 || record.vehicleListName.empty())
                continue;
            // Each list passage gets one alarm before any is repeated. When all have had one, the
            // newest is taken again, and the result is empty when the car park has no list
            // passage.
            if (!alarmed.count(record.id)) {
                alarmed.insert(record.id);
                return record;
            }
            if (!latest)
                latest = record;
        }
        return latest;
    }

    int PushCarParkAlarm(unsigned n)
    {
        const std::int64_t now = SiteNow();
        const SiteParkingLot* lot = LotOf(n, now);
        if (!lot)
            return 0;
        CParkEventServer* pes = site.ParkEventServerOf(lot->indexCode);
        const SiteParkingEvent* event = EventOf(*lot);
        if (!pes || !event)
            return 0;
        const std::string alarmId = "DEMO-PL-" + std::to_string(n);
        const SiteDescription& description = site.Site();
        SitePassageRecord passage;
        // Without a list passage one is made up: its id is the alarm id, its plate is numbered 1 +
        // n % 9999, and its picture is added to the catalog and addressed on the first storage
        // server.
        if (const std::optional<SitePassageRecord> listed = ListedPassageAt(*lot)) {
            passage = *listed;
        } else {
            // No list vehicle came yet: one of the car park's lists.
            passage.id = alarmId;
            passage.plate = SitePlate("AL", 1 + n % 9999);
            passage.parkingLot = lot->indexCode;
            if (!lot->gateways.empty())
                passage.gatewayId = lot->gateways.front().id;
            passage.vehicleType = 0;
            site.Pictures().AddRecord(passage.id, passage.plate);
            const auto& storage = description.storageServers;
            if (!storage.empty())
                passage.vehicleImageUrl =
                    CPictureCatalog::Url(storage.front().id, CPictureCatalog::VehiclePath(passage.id));
            // The car park's lists are taken in turn by n: n = 10 with 3 lists takes the second.
            for (const SiteVehicleList& list : description.vehicleLists)
                if (!lot->vehicleLists.empty() && list.indexCode == lot->vehicleLists[n % lot->vehicleLists.size()])
                    passage.vehicleListName = list.name;
        }
        std::string listId;
        // This is empty when no list has that name, and it is the last match when several do.
        for (const SiteVehicleList& list : description.vehicleLists)
            if (list.name == passage.vehicleListName)
                listId = list.indexCode;

        AlarmPushSpec spec;
        spec.alarmGuid = alarmId;
        spec.eventId = event->indexCode;
        spec.plate = passage.plate;
        spec.happenTime = now;
        spec.vehicleListId = listId;
        spec.extraText = passage.id; // the passage's tiles light up
        linkmoor::wire::AlarmPush alarm = MakeAlarm(spec);
        // The texts carry the gateway, the vehicle picture's address and the owner, and code2
        // carries the plate country as park event servers code it.
        alarm.set_vehicle_text1(passage.gatewayId);
        alarm.set_vehicle_text2(passage.vehicleImageUrl);
        alarm.set_vehicle_text3(passage.ownerName);
        alarm.set_vehicle_code1(0); // a list vehicle
        alarm.set_vehicle_code2(kPesPlateCountry);

        SiteParkingAlarmLog log;
        log.id = alarmId;
        log.parkingLot = lot->indexCode;
        log.passageId = passage.passageId;
        log.passType = passage.passageType;
        log.plate = passage.plate;
        log.ownerName = passage.ownerName;
        log.parkingType = 0;
        log.eventId = event->indexCode;
        log.triggerTime = now;
        log.minorType = event->eventType;
        log.name = event->name;
        log.processLevel = event->processLevel;
        log.vehicleImageUrl = passage.vehicleImageUrl;
        log.plateImageUrl = passage.plateImageUrl;
        log.level = event->level;
        log.vehicleListName = passage.vehicleListName;
        log.confirmStatus = kLogUnconfirmed;
        site.Central().Site().AddParkingAlarmLog(std::move(log));
        return pes->Push(lot->indexCode, std::string(), MakeAlarmPush(alarm));
    }

    // To every alarm module open at the event servers, whichever central server it is for.
    int PushToAlarmModules(const linkmoor::wire::EsAlarmPush& alarm)
    {
        int reached = 0;
        for (const SiteServer& server : site.Site().eventServers) {
            CEventServer* es = site.EventServer(server.id);
            if (!es)
                continue;
            // Modules are grouped by central server id, so each event server pushes once per
            // central server however many alarm modules it has for it.
            std::set<unsigned> cmsIds;
            for (const CEventServer::Module& module : es->Modules())
                if (module.moduleType == CEventServer::kAlarmModule)
                    cmsIds.insert(module.cmsId);
            for (unsigned cmsId : cmsIds)
                reached += es->PushAlarm(cmsId, alarm);
        }
        return reached;
    }

    // The start and the end share one id, for example "DEMO-CAM-3-" with number 1 gives
    // "DEMO-CAM-3-1", which EndAlarmLog finds.
    static std::string LogIdOf(const EsAlarmSpec& spec) { return spec.alarmId + std::to_string(spec.number); }

    int PushCameraAlarm(unsigned n)
    {
        std::vector<const SiteEvent*> losses;
        for (const SiteEvent& event : site.Site().events)
            if (event.eventType == 10000)
                losses.push_back(&event);
        if (losses.empty())
            return 0;
        // Camera steps have odd n, so n = 1, 3, 5 take events 0, 1, 2 of type 10000 in turn.
        const SiteEvent& event = *losses[n / 2 % losses.size()];
        EsAlarmSpec spec;
        spec.eventId = static_cast<unsigned>(event.id);
        spec.alarmId = "DEMO-CAM-" + std::to_string(n) + "-";
        spec.number = 1;
        spec.triggerTime = SiteNow();
        spec.cameraId = event.sourceId;
        {
            // Every loss ends, and well before the console's 20 s of silence
            // would end it unasked: the log records each end the console hears.
            std::lock_guard<std::mutex> guard(lock);
            ends.push_back({n + kEndAfterSteps, spec});
        }

        SiteAlarmLog log;
        log.id = LogIdOf(spec);
        log.alarmType = event.eventType;
        log.eventId = event.id;
        log.sourceId = event.sourceId;
        log.minorType = event.eventType;
        log.triggerTime = spec.triggerTime;
        log.name = event.name;
        log.processLevel = event.processLevel;
        log.level = event.level;
        log.confirmStatus = std::to_string(kLogUnconfirmed);
        site.Central().Site().AddAlarmLog(std::move(log));
        return PushToAlarmModules(MakeCameraAlarm(spec));
    }

    int PushDueEnds(unsigned n)
    {
        std::vector<EsAlarmSpec> due;
        {
            std::lock_guard<std::mutex> guard(lock);
            // With steps run in turn the queue is in due order, so the scan stops at the first end
            // not yet due. The ends are pushed after the lock is released.
            while (!ends.empty() && ends.front().dueStep <= n) {
                due.push_back(ends.front().alarm);
                ends.pop_front();
            }
        }
        int reached = 0;
        for (EsAlarmSpec& alarm : due) {
            // Status 0 with an end time turns the stored alarm into its end, and the central log
            // of the same id is closed at that time.
            alarm.status = 0;
            alarm.endTime = SiteNow();
            site.Central().Site().EndAlarmLog(LogIdOf(alarm), alarm.endTime);
            reached += PushToAlarmModules(MakeCameraAlarm(alarm));
        }
        return reached;
    }

    int Step()
    {
        unsigned n = 0;
        {
            std::lock_guard<std::mutex> guard(lock);
            n = serial++;
        }
        const int ended = PushDueEnds(n);
        // The result is the ends' connections plus those of the new alarm.
        return ended + (n % 2 == 0 ? PushCarParkAlarm(n) : PushCameraAlarm(n));
    }
};

CDemoAlarms::CDemoAlarms(CWholeSite& site) : m_impl(std::make_unique<Impl>(site)) {}

CDemoAlarms::~CDemoAlarms()
{
    Stop();
}

void CDemoAlarms::SetClock(std::function<std::int64_t()> clock)
{
    std::lock_guard<std::mutex> guard(m_impl->lock);
    m_impl->clock = std::move(clock);
}

int CDemoAlarms::Step()
{
    return m_impl->Step();
}

void CDemoAlarms::Play(int periodMs, int count, const std::atomic<bool>& stop)
{
    // next grows by whole periods from the start, so time spent in Step does not delay later
    // steps. A period below 1 ms counts as 1 ms.
    Clock::time_point next = Clock::now();
    for (int i = 0; !stop && (count <= 0 || i < count); ++i) {
        next += std::chrono::milliseconds(std::max(periodMs, 1));
        // Sleeps in slices of at most 20 ms so a set stop is noticed soon.
        while (!stop && Clock::now() < next)
            std::this_thread::sleep_for(std::min<Clock::duration>(next - Clock::now(), std::chrono::milliseconds(20)));
        if (stop)
            return;
        m_impl->Step();
    }
}

bool CDemoAlarms::Start(int periodMs, int count)
{
    std::lock_guard<std::mutex> guard(m_impl->lock);
    // A runner stays joinable after its counted run ends, so Start refuses until Stop has joined
    // it.
    if (m_impl->runner.joinable())
        return false;
    m_impl->stop = false;
    m_impl->runner = std::thread([this, periodMs, count] { Play(periodMs, count, m_impl->stop); });
    return true;
}

void CDemoAlarms::Stop()
{
    // The thread is taken out under the lock but joined outside it, since Step takes the same lock
    // and joining while holding it could block forever.
    m_impl->stop = true;
    std::thread runner;
    {
        std::lock_guard<std::mutex> guard(m_impl->lock);
        runner.swap(m_impl->runner);
    }
    if (runner.joinable())
        runner.join();
}

} // namespace sitesim
