#include "sitesim/site/PlateGenerator.h"

#include "sitesim/es/EsAlarmPushes.h"
#include "sitesim/es/EventServer.h"
#include "sitesim/pictures/PictureCatalog.h"
#include "sitesim/pictures/PictureMaker.h"
#include "sitesim/site/WholeSite.h"

#include <LinkmoorWire/eventserver.pb.h>

#include <chrono>
#include <condition_variable>
#include <ctime>
#include <deque>
#include <mutex>
#include <set>
#include <thread>

namespace sitesim {
namespace {

using Clock = std::chrono::steady_clock;

// "AB-123-C" style, different for each serial and camera.
std::string PlateNumber(int cameraId, unsigned serial)
{
    const unsigned n = serial * 7919u + static_cast<unsigned>(cameraId) * 104729u;
    std::string plate;
    plate += static_cast<char>('A' + n % 26);
    plate += static_cast<char>('A' + n / 26 % 26);
    plate += '-';
    plate += std::to_string(100 + n / 676 % 900);
    plate += '-';
    plate += static_cast<char>('A' + n / 608400 % 26);
    return plate;
}

} // namespace

struct CPlateGenerator::Impl {
    explicit Impl(CWholeSite& s) : site(s) {}

    CWholeSite& site;
    std::mutex lock;
    unsigned serial = 0;
    std::thread runner;
    std::atomic<bool> stop{false};
    std::condition_variable ended;
    bool running = false;

    // The recent plates an alarm may name: record id, camera id, plate.
    struct Recent {
        std::string recordId;
        int cameraId = 0;
        std::string plate;
    };
    static constexpr std::size_t kRecentPlates = 256;
    std::deque<Recent> recent; // under lock
    int alarmEvery = 0;        // under lock
    unsigned alarmSerial = 0;  // under lock

    // The picture server that keeps the camera's pictures: its storage
    // server, else its NVR; 0 when it has neither.
    int PictureServerOf(const SiteCamera& camera) const
    {
        for (int kind : {2, 4})
            for (const SiteStorageMedium& medium : camera.storage)
                if (medium.type == kind &&
                    (kind == 2 ? site.Storage(medium.id) != nullptr : site.NvrPictures(medium.id) != nullptr))
                    return medium.id;
        return 0;
    }

    std::string Push(const std::string& indexCode)
    {
        const SiteCamera* camera = nullptr;
        for (const SiteCamera& candidate : site.Site().cameras)
            if (candidate.indexCode == indexCode)
                camera = &candidate;
        if (!camera)
            return std::string();
        unsigned n = 0;
        {
            std::lock_guard<std::mutex> guard(lock);
            n = ++serial;
        }
        const std::string recordId = "LPR-" + std::to_string(camera->id) + "-" + std::to_string(n);
        linkmoor::wire::LprPlatePush plate;
        plate.set_camera_id(camera->id);
        plate.set_vehicle_type(static_cast<int>(n % 4));
        plate.set_vehicle_color(static_cast<int>(n % 6));
        plate.set_vehicle_logo(static_cast<int>(n % 10));
        plate.set_plate_color(static_cast<int>(n % 4));
        plate.set_capture_time(static_cast<std::int64_t>(std::time(nullptr)));
        plate.set_plate_no(PlateNumber(camera->id, n));
        plate.set_record_id(recordId);
        // The picture can be fetched before anybody hears of the plate.
        site.Pictures().AddRecord(recordId, plate.plate_no());
        const int pictureServer = PictureServerOf(*camera);
        const std::string url =
            pictureServer ? CPictureCatalog::Url(pictureServer, CPictureCatalog::VehiclePath(recordId)) : std::string();
        for (const SiteServer& server : site.Site().eventServers) {
            if (CEventServer* es = site.EventServer(server.id)) {
                es->PushPlate(indexCode, plate);
                if (!url.empty())
                    es->PushPicture(indexCode, recordId, url);
            }
        }
        bool alarm = false;
        {
            std::lock_guard<std::mutex> guard(lock);
            recent.push_back({recordId, camera->id, plate.plate_no()});
            if (recent.size() > kRecentPlates)
                recent.pop_front();
            alarm = alarmEvery > 0 && n % static_cast<unsigned>(alarmEvery) == 0;
        }
        if (alarm)
            PushAlarm(recordId);
        return recordId;
    }

    int PushAlarm(const std::string& recordId)
    {
        Recent plate;
        unsigned n = 0;
        {
            std::lock_guard<std::mutex> guard(lock);
            bool found = false;
            for (const Recent& candidate : recent)
                if (candidate.recordId == recordId) {
                    plate = candidate;
                    found = true;
                }
            if (!found)
                return 0;
            n = alarmSerial++;
        }
        const SiteDescription& description = site.Site();
        if (description.events.empty())
            return 0;
        const SiteEvent* event = &description.events.front();
        for (const SiteEvent& candidate : description.events)
            if (candidate.sourceId == plate.cameraId) {
                event = &candidate;
                break;
            }
        EsAlarmSpec spec;
        spec.eventId = static_cast<unsigned>(event->id);
        spec.alarmId = "LPR-ALARM-" + std::to_string(n) + "-";
        spec.number = 1;
        spec.triggerTime = static_cast<std::int64_t>(std::time(nullptr)) + description.clockOffsetSeconds;
        spec.plate = plate.plate;
        spec.picture = MakePassagePictures(recordId, plate.plate).vehicle;
        const auto& lists = description.vehicleLists;
        spec.vehicleListId = lists.empty() ? std::string() : lists[n % lists.size()].indexCode;
        spec.extraText = recordId;
        const linkmoor::wire::EsAlarmPush alarm = MakeCameraAlarm(spec);
        int reached = 0;
        for (const SiteServer& server : description.eventServers) {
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

    std::set<std::string> Subscribed()
    {
        std::set<std::string> cameras;
        for (const SiteServer& server : site.Site().eventServers)
            if (CEventServer* es = site.EventServer(server.id)) {
                const std::set<std::string> keys = es->Subscriptions();
                cameras.insert(keys.begin(), keys.end());
            }
        return cameras;
    }
};

CPlateGenerator::CPlateGenerator(CWholeSite& site) : m_impl(std::make_unique<Impl>(site)) {}

CPlateGenerator::~CPlateGenerator()
{
    Stop();
}

std::string CPlateGenerator::PushPlate(const std::string& cameraIndexCode)
{
    return m_impl->Push(cameraIndexCode);
}

void CPlateGenerator::Play(int periodMs, int count, const std::string& cameraIndexCode,
                           const std::atomic<bool>& stop)
{
    Clock::time_point next = Clock::now();
    for (int i = 0; !stop && (count <= 0 || i < count); ++i) {
        next += std::chrono::milliseconds(std::max(periodMs, 1));
        while (!stop && Clock::now() < next)
            std::this_thread::sleep_for(std::min<Clock::duration>(next - Clock::now(), std::chrono::milliseconds(20)));
        if (stop)
            return;
        if (!cameraIndexCode.empty())
            m_impl->Push(cameraIndexCode);
        else
            for (const std::string& camera : m_impl->Subscribed())
                m_impl->Push(camera);
    }
}

bool CPlateGenerator::Start(int periodMs, int count, const std::string& cameraIndexCode)
{
    std::lock_guard<std::mutex> guard(m_impl->lock);
    if (m_impl->running)
        return false;
    if (m_impl->runner.joinable())
        m_impl->runner.join();
    m_impl->stop = false;
    m_impl->running = true;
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
    m_impl->alarmEvery = n < 0 ? 0 : n;
}

bool CPlateGenerator::WaitDone(int ms)
{
    std::unique_lock<std::mutex> guard(m_impl->lock);
    return m_impl->ended.wait_for(guard, std::chrono::milliseconds(ms), [&] { return !m_impl->running; });
}

} // namespace sitesim
