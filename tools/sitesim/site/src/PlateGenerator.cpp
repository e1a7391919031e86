/*
 * Makes up vehicle plates for the site's cameras and pushes each one, with its picture notice, to
 * the event servers' subscribers. Some plates also raise a plate alarm, which goes to the alarm
 * modules and into the central server's alarm log. Plan reserves a serial, names the record and
 * plate, and registers them with the picture catalog and the traffic. Deliver later ends the
 * alarms still open, reports the plate, remembers it among the recent plates and may raise an
 * alarm. Play drives Plan and Deliver on a timer, either in the thread Start launches or on the
 * caller's thread; Impl's lock guards the serials, the recent plates, the alarm period, the open
 * alarms and the running flag.
 */
#include "sitesim/site/PlateGenerator.h"

#include "sitesim/CentralServer.h"
#include "sitesim/CentralSite.h"
#include "sitesim/es/EsAlarmPushes.h"
#include "sitesim/es/EventServer.h"
#include "sitesim/pictures/PictureCatalog.h"
#include "sitesim/pictures/PictureMaker.h"
#include "sitesim/pictures/Traffic.h"
#include "sitesim/site/WholeSite.h"

#include <LinkmoorWire/eventserver.pb.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <ctime>
#include <deque>
#include <mutex>
#include <optional>
#include <set>
#include <thread>

namespace sitesim {
namespace {

using Clock = std::chrono::steady_clock;

// The site's style, different for each serial and camera.
std::string PlateNumber(int cameraId, unsigned serial)
{
    // Unsigned arithmetic wraps modulo 2^32. Example: camera 1, serial 1 gives n = 7919 + 104729 =
    // 112648. Then 112648 % 26 = 16 and 112648 / 26 % 26 = 16 give the letters "QQ", and 112648 /
    // 676 % 10000 = 166 is the number, so the result is SitePlate("QQ", 166).
    const unsigned n = serial * 7919u + static_cast<unsigned>(cameraId) * 104729u;
    const char letters[] = {static_cast<char>('A' + n % 26), static_cast<char>('A' + n / 26 % 26), 0};
    return SitePlate(letters, n / 676 % 10000);
}

} // namespace

// State shared by the public calls and the runner thread. The serial, the running flag and the
// fields marked "under lock" are read and written only with `lock` held.
struct CPlateGenerator::Impl {
    explicit Impl(CWholeSite& s) : site(s) {}

    CWholeSite& site;
    std::mutex lock;
    // Last serial handed out. Plan pre-increments it, so the first plate is serial 1 and every
    // planned plate, from PushPlate or Play, gets its own serial.
    unsigned serial = 0;
    std::thread runner;
    // Set by Stop and cleared by Start. Play polls it at least every 20 ms.
    std::atomic<bool> stop{false};
    std::condition_variable ended;
    // True from Start until the runner's Play returns; `ended` is notified at that point, which
    // wakes WaitDone.
    bool running = false;

    // The recent plates an alarm may name: record id, camera id, plate.
    struct Recent {
        std::string recordId;
        int cameraId = 0;
        std::string plate;
    };
    // Only the newest 256 plates are kept, so an older record id is no longer found by PushAlarm
    // or PlateOf.
    static constexpr std::size_t kRecentPlates = 256;
    std::deque<Recent> recent; // under lock
    // 0 turns automatic alarms off; n > 0 raises one on each plate whose serial is a multiple of
    // n.
    int alarmEvery = 0;        // under lock
    // Numbers the alarms starting at 0; the same number also picks the vehicle list round-robin.
    unsigned alarmSerial = 0;  // under lock
    // Plate alarms that end with the next plate: a one-off is over before the
    // console's 20 s of silence would end it unasked, and the log says so.
    std::deque<EsAlarmSpec> openAlarms; // under lock

    // A plate whose vehicle is on its way to the stop line.
    struct Planned {
        std::string cameraIndexCode;
        int cameraId = 0;
        std::string recordId;
        std::string plate;
        std::int64_t stopMs = 0; // site clock
        unsigned serial = 0;
    };

    // Wall-clock milliseconds since the epoch, shifted by the site's clock offset. For example, a
    // site set 3600 s ahead reads one hour later than the host.
    std::int64_t SiteNowMs() const
    {
        const std::int64_t ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                                    std::chrono::system_clock::now().time_since_epoch())
                                    .count();
        return ms + static_cast<std::int64_t>(site.Site().clockOffsetSeconds) * 1000;
    }

    // Linear search. The pointer points into the description's camera list, and null means the
    // index code is unknown.
    const SiteCamera* CameraOf(const std::string& indexCode) const
    {
        for (const SiteCamera& candidate : site.Site().cameras)
            if (candidate.indexCode == indexCode)
                return &candidate;
        return nullptr;
    }

    // The picture server that keeps the camera's pictures: its storage
    // server, else its NVR; 0 when it has neither.
    int PictureServerOf(const SiteCamera& camera) const
    {
        // Type 2 media are checked against the running storage services and type 4 against the NVR
        // picture servers. Because the outer loop runs over types, a storage server wins even when
        // an NVR is listed first.
        for (int kind : {2, 4})
            for (const SiteStorageMedium& medium : camera.storage)
                if (medium.type == kind &&
                    (kind == 2 ? site.Storage(medium.id) != nullptr : site.NvrPictures(medium.id) != nullptr))
                    return medium.id;
        return 0;
    }

    // Empty when no camera has that id or the camera has no running picture server; Report then
    // sends no picture notice.
    std::string PictureUrlOf(int cameraId, const std::string& recordId) const
    {
        for (const SiteCamera& camera : site.Site().cameras)
            if (camera.id == cameraId)
                if (const int server = PictureServerOf(camera))
                    return CPictureCatalog::Url(server, CPictureCatalog::VehiclePath(recordId));
        return std::string();
    }

    // A new plate of the camera whose vehicle stops at `stopMs`: its
    // picture can be fetched and its camera's video shows it from now on.
    std::optional<Planned> Plan(const std::string& indexCode, std::int64_t stopMs)
    {
        const SiteCamera* camera = CameraOf(indexCode);
        // An unknown camera plans nothing and uses up no serial.
        if (!camera)
            return std::nullopt;
        unsigned n = 0;
        {
            std::lock_guard<std::mutex> guard(lock);
            // Only the serial needs the lock; the catalog and traffic calls below run without it.
            n = ++serial;
        }
        Planned planned;
        planned.cameraIndexCode = indexCode;
        planned.cameraId = camera->id;
        // Example: camera 7, serial 12 gives "LPR-7-12".
        planned.recordId = "LPR-" + std::to_string(camera->id) + "-" + std::to_string(n);
        planned.plate = PlateNumber(camera->id, n);
        planned.stopMs = stopMs;
        planned.serial = n;
        site.Pictures().AddRecord(planned.recordId, planned.plate);
        site.Traffic().Add(camera->id, stopMs, planned.plate);
        return planned;
    }

    // The plate and its picture notice to the subscribers of the camera.
    void Report(const std::string& indexCode, int cameraId, const std::string& recordId, const std::string& plate,
                std::int64_t captureTime, unsigned n)
    {
        // Built once and pushed to every running event server. The plate decides vehicle type and
        // colour, while n decides only the logo digit, so PushRecognition's n of 0 always gives
        // logo 0.
        linkmoor::wire::LprPlatePush push;
        push.set_camera_id(cameraId);
        push.set_vehicle_type(VehicleTypeOf(plate));
        push.set_vehicle_color(VehicleColorOf(plate));
        push.set_vehicle_logo(static_cast<int>(n % 10));
        push.set_plate_color(2); // the site's plates are white
        // Seconds: Deliver passes the stop time divided by 1000.
        push.set_capture_time(captureTime);
        push.set_plate_no(plate);
        push.set_record_id(recordId);
        const std::string url = PictureUrlOf(cameraId, recordId);
        for (const SiteServer& server : site.Site().eventServers) {
            if (CEventServer* es = site.EventServer(server.id)) {
                es->PushPlate(indexCode, push);
                if (!url.empty())
                    es->PushPicture(indexCode, recordId, url);
            }
        }
    }

    void EndOpenAlarms()
    {
        // Takes every open alarm out under the lock and ends them outside it. Pushing to the alarm
        // modules therefore never holds the lock, and an alarm raised meanwhile waits for the next
        // plate.
        std::deque<EsAlarmSpec> due;
        {
            std::lock_guard<std::mutex> guard(lock);
            due.swap(openAlarms);
        }
        for (EsAlarmSpec& spec : due) {
            // The ending push carries status 0 and the end time in site seconds. The log id is
            // rebuilt as PushAlarm built it: alarmId plus number.
            spec.status = 0;
            spec.endTime = SiteNowMs() / 1000;
            site.Central().Site().EndAlarmLog(spec.alarmId + std::to_string(spec.number), spec.endTime);
            PushToAlarmModules(MakeCameraAlarm(spec));
        }
    }

    void Deliver(const Planned& planned)
    {
        // The previous plate's alarms end before this plate is reported.
        EndOpenAlarms();
        const unsigned n = planned.serial;
        Report(planned.cameraIndexCode, planned.cameraId, planned.recordId, planned.plate, planned.stopMs / 1000, n);
        bool alarm = false;
        {
            std::lock_guard<std::mutex> guard(lock);
            recent.push_back({planned.recordId, planned.cameraId, planned.plate});
            if (recent.size() > kRecentPlates)
                recent.pop_front();
            // Example: alarmEvery 3 alarms on serials 3, 6 and 9. The plate was just added to the
            // recent ones, so PushAlarm finds it.
            alarm = alarmEvery > 0 && n % static_cast<unsigned>(alarmEvery) == 0;
        }
        if (alarm)
            PushAlarm(planned.recordId);
    }

    // Returns how many pushes reached alarm modules. It returns 0 when the record is not among the
    // recent plates or its camera has no matching event.
    int PushAlarm(const std::string& recordId)
    {
        Recent plate;
        unsigned n = 0;
        {
            std::lock_guard<std::mutex> guard(lock);
            bool found = false;
            // No break here, so with a duplicate record id the newest entry wins.
            for (const Recent& candidate : recent)
                if (candidate.recordId == recordId) {
                    plate = candidate;
                    found = true;
                }
            if (!found)
                return 0;
            // The alarm number is taken before the event lookup, so a failed lookup still uses one
            // up.
            n = alarmSerial++;
        }
        // A plate alarm is its camera's vehicle-list event's.
        const SiteDescription& description = site.Site();
        const SiteEvent* event = nullptr;
        for (const SiteEvent& candidate : description.events)
            if (candidate.eventType == 10114 && candidate.sourceId == plate.cameraId) {
                event = &candidate;
                break;
            }
        if (!event)
            return 0;
        EsAlarmSpec spec;
        spec.eventId = static_cast<unsigned>(event->id);
        spec.alarmId = "LPR-ALARM-" + std::to_string(n) + "-";
        spec.number = 1;
        spec.triggerTime = SiteNowMs() / 1000;
        spec.plate = plate.plate;
        spec.picture = MakePassagePictures(recordId, plate.plate).vehicle;
        const auto& lists = description.vehicleLists;
        // Round-robin over the site's vehicle lists: with 3 lists, alarm number 4 takes list 1.
        // With no lists, the id stays empty.
        spec.vehicleListId = lists.empty() ? std::string() : lists[n % lists.size()].indexCode;
        spec.extraText = recordId;
        spec.cameraId = plate.cameraId;
        const linkmoor::wire::EsAlarmPush alarm = MakeCameraAlarm(spec);

        SiteAlarmLog log;
        // Here always ending in "1"; EndOpenAlarms passes this same key to EndAlarmLog.
        log.id = spec.alarmId + std::to_string(spec.number);
        log.alarmType = event->eventType;
        log.eventId = event->id;
        log.sourceId = event->sourceId;
        log.minorType = event->eventType;
        log.triggerTime = spec.triggerTime;
        log.name = event->name;
        log.plate = plate.plate;
        log.vehicleImageUrl = PictureUrlOf(plate.cameraId, recordId);
        log.level = event->level;
        log.vehicleListName = lists.empty() ? std::string() : lists[n % lists.size()].name;
        log.confirmStatus = std::to_string(kLogUnconfirmed);
        site.Central().Site().AddAlarmLog(std::move(log));
        // Pushed after the log entry is added, so the log already holds the alarm when the modules
        // receive it.
        const int reached = PushToAlarmModules(alarm);
        // The stored spec keeps no picture, so the ending push built from it goes out without one.
        spec.picture.clear();
        std::lock_guard<std::mutex> guard(lock);
        openAlarms.push_back(std::move(spec));
        return reached;
    }

    int PushToAlarmModules(const linkmoor::wire::EsAlarmPush& alarm)
    {
        int reached = 0;
        for (const SiteServer& server : site.Site().eventServers) {
            CEventServer* es = site.EventServer(server.id);
            if (!es)
                continue;
            // A set, so each CMS id gets one push per event server even when it has several alarm
            // modules there.
            std::set<unsigned> cmsIds;
            for (const CEventServer::Module& module : es->Modules())
                if (module.moduleType == CEventServer::kAlarmModule)
                    cmsIds.insert(module.cmsId);
            for (unsigned cmsId : cmsIds)
                reached += es->PushAlarm(cmsId, alarm);
        }
        return reached;
    }

    // The cameras some plate module subscribed that no other source of
    // traffic claimed.
    std::set<std::string> Subscribed()
    {
        // A set, so a camera subscribed on several event servers is planned once per tick.
        // Subscription keys that match no camera are skipped.
        std::set<std::string> cameras;
        for (const SiteServer& server : site.Site().eventServers)
            if (CEventServer* es = site.EventServer(server.id)) {
                for (const std::string& key : es->Subscriptions()) {
                    const SiteCamera* camera = CameraOf(key);
                    if (camera && !site.Traffic().IsClaimed(camera->id))
                        cameras.insert(key);
                }
            }
        return cameras;
    }
};

CPlateGenerator::CPlateGenerator(CWholeSite& site) : m_impl(std::make_unique<Impl>(site)) {}

CPlateGenerator::~CPlateGenerator()
{
    // Joins the runner before Impl is destroyed, because the runner uses it.
    Stop();
}

std::string CPlateGenerator::PushPlate(const std::string& cameraIndexCode)
{
    // The vehicle stops on the current whole second (site time 1234567 ms gives 1234000) and is
    // delivered at once, not waited for.
    const std::optional<Impl::Planned> planned = m_impl->Plan(cameraIndexCode, m_impl->SiteNowMs() / 1000 * 1000);
    if (!planned)
        return std::string();
    m_impl->Deliver(*planned);
    return planned->recordId;
}

bool CPlateGenerator::PushRecognition(const std::string& cameraIndexCode, const std::string& recordId,
                                      const std::string& plate, std::int64_t captureTime)
{
    // Reports a plate the caller supplies: nothing is planned, remembered or alarmed, and no
    // serial is used.
    const SiteCamera* camera = m_impl->CameraOf(cameraIndexCode);
    if (!camera)
        return false;
    m_impl->Report(cameraIndexCode, camera->id, recordId, plate, captureTime, 0);
    return true;
}

void CPlateGenerator::Play(int periodMs, int count, const std::string& cameraIndexCode,
                           const std::atomic<bool>& stop)
{
    // Periods below 1 ms become 1. The lead from planning to the stop line is the period, capped
    // at CTraffic::kArriveMs.
    const std::int64_t period = std::max(periodMs, 1);
    const std::int64_t lead = std::min<std::int64_t>(period, CTraffic::kArriveMs);
    const Clock::time_point start = Clock::now();
    const std::int64_t startMs = m_impl->SiteNowMs();
    // Maps a site time onto the steady clock measured from the start, so later system clock
    // changes do not shift the schedule.
    const auto dueOf = [&](std::int64_t siteMs) { return start + std::chrono::milliseconds(siteMs - startMs); };
    // Stop times never decrease from tick to tick, so appending keeps the deque sorted and only
    // its front needs checking.
    std::deque<Impl::Planned> planned; // by stop time
    for (int ticks = 0;;) {
        // A count of 0 or below ticks without end. Once count ticks are done, the loop only drains
        // the plates still on their way and then returns.
        const bool ticking = count <= 0 || ticks < count;
        if (!ticking && planned.empty())
            return;
        const std::int64_t tickMs = startMs + (ticks + 1) * period;
        Clock::time_point wake = ticking ? dueOf(tickMs) : Clock::time_point::max();
        if (!planned.empty())
            wake = std::min(wake, dueOf(planned.front().stopMs));
        while (!stop && Clock::now() < wake)
            std::this_thread::sleep_for(std::min<Clock::duration>(wake - Clock::now(), std::chrono::milliseconds(20)));
        if (stop)
            return;
        if (ticking && Clock::now() >= dueOf(tickMs)) {
            ++ticks;
            std::set<std::string> cameras;
            if (!cameraIndexCode.empty())
                cameras.insert(cameraIndexCode);
            else
                cameras = m_impl->Subscribed();
            // At the stop line on a whole second, the capture time.
            const std::int64_t stopMs = (tickMs + lead + 999) / 1000 * 1000;
            for (const std::string& camera : cameras)
                if (std::optional<Impl::Planned> plate = m_impl->Plan(camera, stopMs))
                    planned.push_back(std::move(*plate));
        }
        // Plates from one tick share a stop time, so several can be delivered in one pass.
        while (!planned.empty() && Clock::now() >= dueOf(planned.front().stopMs)) {
            m_impl->Deliver(planned.front());
            planned.pop_front();
        }
    }
}

bool CPlateGenerator::Start(int periodMs, int count, const std::string& cameraIndexCode)
{
    // A concurrent second Start sees running and fails. Joining the previous runner under the lock
    // cannot block, because running being false means that thread has already released the lock
    // for the last time.
    std::lock_guard<std::mutex> guard(m_impl->lock);
    if (m_impl->running)
        return false;
    if (m_impl->runner.joinable())
        m_impl->runner.join();
    m_impl->stop = false;
    m_impl->running = true;
    // After Play returns, whether out of ticks or stopped, the runner clears running and notifies
    // under the lock.
    m_impl->runner = std::thread([this, periodMs, count, cameraIndexCode] {
        Play(periodMs, count, cameraIndexCode, m_impl->stop);
        std::lock_guard<std::mutex> done(m_impl->lock);
        m_impl->running = false;
        m_impl->ended.notify_all();
    });
    return true;
}

void CPlateGenerator::Stop()
{
    // The thread is swapped out under the lock but joined outside it, because the runner's last
    // step takes that lock.
    m_impl->stop = true;
    std::thread runner;
    {
        std::lock_guard<std::mutex> guard(m_impl->lock);
        runner.swap(m_impl->runner);
    }
    if (runner.joinable())
        runner.join();
}

int CPlateGenerator::PushPlateAlarm(const std::string& recordId)
{
    return m_impl->PushAlarm(recordId);
}

std::string CPlateGenerator::PlateOf(const std::string& recordId) const
{
    std::lock_guard<std::mutex> guard(m_impl->lock);
    for (const Impl::Recent& plate : m_impl->recent)
        if (plate.recordId == recordId)
            return plate.plate;
    return std::string();
}

void CPlateGenerator::SetAlarmEvery(int n)
{
    std::lock_guard<std::mutex> guard(m_impl->lock);
    // Negative values turn automatic alarms off, the same as 0.
    m_impl->alarmEvery = n < 0 ? 0 : n;
}

bool CPlateGenerator::WaitDone(int ms)
{
    std::unique_lock<std::mutex> guard(m_impl->lock);
    // True at once when nothing runs, including when Start was never called. False when the runner
    // is still going after ms milliseconds.
    return m_impl->ended.wait_for(guard, std::chrono::milliseconds(ms), [&] { return !m_impl->running; });
}

} // namespace sitesim
