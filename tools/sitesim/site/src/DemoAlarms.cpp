#include "sitesim/site/DemoAlarms.h"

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
#include <set>
#include <thread>

namespace sitesim {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kEndAfterSteps = 2;

std::string DemoPlate(unsigned n)
{
    std::string plate = "DM-";
    plate += std::to_string(100 + n % 900);
    plate += '-';
    plate += static_cast<char>('A' + n % 26);
    return plate;
}

} // namespace

struct CDemoAlarms::Impl {
    explicit Impl(CWholeSite& s) : site(s) {}

    struct PendingEnd {
        unsigned dueStep;
        EsAlarmSpec alarm;
    };

    CWholeSite& site;
    std::mutex lock; // serial, ends, runner
    unsigned serial = 0;
    std::deque<PendingEnd> ends;
    std::thread runner;
    std::atomic<bool> stop{false};

    std::int64_t SiteNow() const
    {
        return static_cast<std::int64_t>(std::time(nullptr)) + site.Site().clockOffsetSeconds;
    }

    std::string VehicleListOf(unsigned n) const
    {
        const auto& lists = site.Site().vehicleLists;
        return lists.empty() ? std::string() : lists[n % lists.size()].indexCode;
    }

    // "http://<storage server>/pictures/vehicle/<record>.jpg", served once the record is in the catalog.
    std::string PictureUrl(const std::string& recordId, const std::string& plate)
    {
        site.Pictures().AddRecord(recordId, plate);
        const auto& storage = site.Site().storageServers;
        return storage.empty() ? std::string()
                               : CPictureCatalog::Url(storage.front().id, CPictureCatalog::VehiclePath(recordId));
    }

    int PushCarParkAlarm(unsigned n)
    {
        const auto& lots = site.Site().parkingLots;
        if (lots.empty())
            return 0;
        const SiteParkingLot& lot = lots[n / 2 % lots.size()];
        CParkEventServer* pes = site.ParkEventServerOf(lot.indexCode);
        const SiteParkingEvent* event = nullptr;
        for (const SiteParkingEvent& candidate : site.Site().parkingEvents)
            if (candidate.parkingLot == lot.indexCode) {
                event = &candidate;
                break;
            }
        if (!pes || !event)
            return 0;
        const std::string recordId = "DEMO-PL-" + std::to_string(n);
        AlarmPushSpec spec;
        spec.alarmGuid = recordId;
        spec.eventId = event->indexCode;
        spec.plate = DemoPlate(n);
        spec.happenTime = SiteNow();
        spec.vehicleListId = VehicleListOf(n);
        spec.extraText = recordId;
        linkmoor::wire::AlarmPush alarm = MakeAlarm(spec);
        if (!lot.gateways.empty())
            alarm.set_vehicle_text1(lot.gateways.front().id);
        alarm.set_vehicle_text2(PictureUrl(recordId, spec.plate));
        return pes->Push(lot.indexCode, std::string(), MakeAlarmPush(alarm));
    }

    // To every alarm module open at the event servers, whichever central server it is for.
    int PushToAlarmModules(const linkmoor::wire::EsAlarmPush& alarm)
    {
        int reached = 0;
        for (const SiteServer& server : site.Site().eventServers) {
            CEventServer* es = site.EventServer(server.id);
            if (!es)
                continue;
            std::set<unsigned> cmsIds;
            for (const CEventServer::Module& module : es->Modules())
                if (module.moduleType == CEventServer::kAlarmModule)
                    cmsIds.insert(module.cmsId);
            for (unsigned cmsId : cmsIds)
                reached += es->PushAlarm(cmsId, alarm);
        }
        return reached;
    }

    int PushCameraAlarm(unsigned n)
    {
        const auto& events = site.Site().events;
        if (events.empty())
            return 0;
        const SiteEvent& event = events[n / 2 % events.size()];
        const std::string recordId = "DEMO-CAM-" + std::to_string(n);
        EsAlarmSpec spec;
        spec.eventId = static_cast<unsigned>(event.id);
        spec.alarmId = recordId + "-";
        spec.number = 1;
        spec.triggerTime = SiteNow();
        spec.plate = DemoPlate(n);
        spec.picture = MakePassagePictures(recordId, spec.plate).vehicle;
        spec.vehicleListId = VehicleListOf(n);
        spec.extraText = recordId;
        spec.cameraId = event.sourceId;
        if (n / 2 % 2 == 0) {
            std::lock_guard<std::mutex> guard(lock);
            ends.push_back({n + kEndAfterSteps, spec});
        }
        return PushToAlarmModules(MakeCameraAlarm(spec));
    }

    int PushDueEnds(unsigned n)
    {
        std::vector<EsAlarmSpec> due;
        {
            std::lock_guard<std::mutex> guard(lock);
            while (!ends.empty() && ends.front().dueStep <= n) {
                due.push_back(ends.front().alarm);
                ends.pop_front();
            }
        }
        int reached = 0;
        for (EsAlarmSpec& alarm : due) {
            alarm.status = 0;
            alarm.endTime = SiteNow();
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
        return ended + (n % 2 == 0 ? PushCarParkAlarm(n) : PushCameraAlarm(n));
    }
};

CDemoAlarms::CDemoAlarms(CWholeSite& site) : m_impl(std::make_unique<Impl>(site)) {}

CDemoAlarms::~CDemoAlarms()
{
    Stop();
}

int CDemoAlarms::Step()
{
    return m_impl->Step();
}

void CDemoAlarms::Play(int periodMs, int count, const std::atomic<bool>& stop)
{
    Clock::time_point next = Clock::now();
    for (int i = 0; !stop && (count <= 0 || i < count); ++i) {
        next += std::chrono::milliseconds(std::max(periodMs, 1));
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
    if (m_impl->runner.joinable())
        return false;
    m_impl->stop = false;
    m_impl->runner = std::thread([this, periodMs, count] { Play(periodMs, count, m_impl->stop); });
    return true;
}

void CDemoAlarms::Stop()
{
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
