/*
 * Assembles the simulated site: a central server, the peers started from the site description, a
 * shared traffic record and a plate generator, all kept for the site's lifetime. Start seeds the
 * picture catalog and the traffic with the description's records, then starts the peers in a fixed
 * order. It next validates the description with their ports filled in, wires the peers' callbacks
 * into the central server's data and finally starts the central server. Stop halts the generator
 * first and then every peer. The accessors hand out running peers, or null where no peer of that
 * kind or id exists.
 */
#include "sitesim/site/WholeSite.h"

#include "SitePeers.h"

#include "sitesim/CentralServer.h"
#include "sitesim/CentralSite.h"
#include "sitesim/PesScenario.h"
#include "sitesim/devices/DeviceSimulator.h"
#include "sitesim/es/EventServer.h"
#include "sitesim/media/MediaHub.h"
#include "sitesim/nvr/NvrHttpServer.h"
#include "sitesim/pes/ConsoleRequests.h"
#include "sitesim/pictures/PictureCatalog.h"
#include "sitesim/pictures/PictureMaker.h"
#include "sitesim/pictures/Traffic.h"
#include "sitesim/pes/ParkEventServer.h"
#include "sitesim/site/PlateGenerator.h"
#include "sitesim/storage/PictureService.h"

#include <map>
#include <mutex>
#include <optional>

namespace sitesim {

// The catalog exists from construction on, so Start can register records before any peer runs.
SitePeers::SitePeers()
    : pictures(std::make_shared<CPictureCatalog>())
{
}

SitePeers::~SitePeers() = default;

std::string PortLine(const std::string& kind, const std::string& id, int port)
{
    return kind + " " + id + " 127.0.0.1:" + std::to_string(port);
}

struct CWholeSite::Impl {
    // Built before the peers, so their session checks always reach it; it
    // serves the description with the peers' ports once they listen.
    std::unique_ptr<CCentralServer> central;
    SitePeers peers;
    std::unique_ptr<CPlateGenerator> plates;
    std::shared_ptr<CTraffic> traffic = std::make_shared<CTraffic>();
    std::mutex stayLock;
    // Filled by ExpectStay and consumed by the passage callback: each expected stay goes into one
    // passage record and is then forgotten.
    std::map<std::string, std::int64_t> stays; // by exit record id
    bool started = false;
};

namespace {

// Maps a vehicle a park event server pushed to a central passage record. The extra texts and
// values carry owner, contact, department, country, gender and release rule.
SitePassageRecord PassageRecordOf(const SiteDescription& site, const CConsoleRequests::Vehicle& v)
{
    SitePassageRecord record;
    record.id = v.recordId;
    record.plate = v.plateNo;
    record.vehicleType = v.parkingType;
    record.color = VehicleColorOf(v.plateNo);
    // A list vehicle's record names its list.
    if (v.parkingType == 0)
        if (const SiteVehicleList* list = VehicleListOfPlate(site, v.parkingLotId, v.plateNo))
            record.vehicleListName = list->name;
    record.ownerName = v.extraText1;
    record.contact = v.extraText2;
    record.department = v.extraText3;
    record.country = v.extraValue2 + 1; // the central server counts from 1
    record.gender = v.extraValue3;
    record.releaseRule = v.extraValue1;
    record.passageType = v.direction;
    record.vehicleImageUrl = v.vehiclePictureUrl;
    record.plateImageUrl = v.extraText4;
    record.passTime = v.passTime;
    record.parkingLot = v.parkingLotId;
    record.passageId = v.laneId;
    // The gateway is found by lane id within the pushed parking lot. With no match gatewayId keeps
    // its default; with several, the last one wins.
    for (const SiteParkingLot& lot : site.parkingLots) {
        if (lot.indexCode != v.parkingLotId)
            continue;
        for (const SiteGateway& gateway : lot.gateways)
            for (const SitePassage& passage : gateway.passages)
                if (passage.id == v.laneId)
                    record.gatewayId = gateway.id;
    }
    return record;
}

} // namespace

CWholeSite::CWholeSite(SiteDescription site)
    : m_site(std::move(site)),
      m_impl(std::make_unique<Impl>())
{
    // The central server gets the description before any peer has a port; Start replaces it once
    // they listen.
    m_impl->central = std::make_unique<CCentralServer>(m_site);
    m_impl->plates = std::make_unique<CPlateGenerator>(*this);
    CCentralSite& central = m_impl->central->Site();
    // Both checks hold a reference to the central site, which Impl keeps alive as long as the
    // peers that call them.
    m_impl->peers.sessionCheck = [&central](const std::string&, const std::string& sessionId) {
        return central.HasSession(sessionId);
    };
    m_impl->peers.userSessionCheck = [&central](unsigned userId, const std::string& sessionId) {
        const std::optional<int> owner = central.SessionUser(sessionId);
        // False when the session has no user or belongs to a different one.
        return owner && static_cast<unsigned>(*owner) == userId;
    };
}

CWholeSite::~CWholeSite()
{
    Stop();
}

bool CWholeSite::Start(int centralPort, std::string& error, bool peers)
{
    if (m_impl->started) {
        error = "the site runs already";
        return false;
    }
    // Records go into the catalog before any peer starts, so their pictures can be fetched from
    // the first request on.
    for (const SitePassageRecord& record : m_site.passageRecords)
        m_impl->peers.pictures->AddRecord(record.id, record.plate);
    for (const SiteRecognition& recognition : m_site.recognitions)
        m_impl->peers.pictures->AddRecord(recognition.id, recognition.plate);
    // The cameras saw the vehicles of the records the site starts with.
    for (const SitePassageRecord& record : m_site.passageRecords)
        if (const int camera = LaneCamera(record.passageId))
            m_impl->traffic->Add(camera, record.passTime * 1000, record.plate);
    for (const SiteRecognition& recognition : m_site.recognitions)
        m_impl->traffic->Add(recognition.cameraId, recognition.triggerTime * 1000, recognition.plate);
    using Step = bool (*)(SiteDescription&, SitePeers&, std::string&);
    // Order matters: StartMedia needs the devices and storage servers already started.
    const Step steps[] = {&StartParkEventServers, &StartStoragePictures, &StartNvrPictures, &StartDevices,
                          &StartEventServers, &StartMedia};
    for (Step step : steps) {
        // With peers false, no step runs, but validation and the central server still do. On a
        // failing step, Stop tears down whatever already started.
        if (peers && !step(m_site, m_impl->peers, error)) {
            Stop();
            return false;
        }
    }
    // Validation comes after the steps, because they write ports and addresses into the
    // description.
    const std::string invalid = ValidateSite(m_site);
    if (!invalid.empty()) {
        error = invalid;
        Stop();
        return false;
    }
    if (m_impl->peers.media) {
        m_impl->peers.media->SetSite(m_site);
        m_impl->peers.media->SetTraffic(m_impl->traffic);
    }
    // Every passage a park event server pushes becomes the central server's
    // record too (same id, the pictures where the push's record has them),
    // so today's passages and the record search find it.
    CCentralSite& central = m_impl->central->Site();
    for (auto& pes : m_impl->peers.parkEventServers)
        pes.second->Console().SetPassageKept([this, &central](const CConsoleRequests::Vehicle& v) {
            SitePassageRecord record = PassageRecordOf(m_site, v);
            {
                std::lock_guard<std::mutex> guard(m_impl->stayLock);
                // An expected stay is used once: the record it goes into removes it from the map.
                const auto stay = m_impl->stays.find(v.recordId);
                if (stay != m_impl->stays.end()) {
                    record.stayTime = stay->second;
                    m_impl->stays.erase(stay);
                }
            }
            central.AddPassageRecord(std::move(record));
        });
    // So is a plate the console corrects at the park event server: a record
    // search finds the new plate.
    for (auto& pes : m_impl->peers.parkEventServers)
        pes.second->Console().SetPlateCorrected([&central](const CConsoleRequests::Request& request) {
            central.CorrectPassagePlate(request.recordId, request.plateNo);
        });
    // An acknowledgement a server takes is in the central server's alarm
    // log too, as their records are shared: a search finds the alarm confirmed.
    for (auto& pes : m_impl->peers.parkEventServers)
        pes.second->Console().SetAlarmConfirmed([&central](const CConsoleRequests::Request& request) {
            central.ConfirmParkingAlarmLog(request.alarmId, request.remark);
        });
    for (auto& es : m_impl->peers.eventServers)
        es.second->SetConfirmed([&central](const CEventServer::Confirm& confirm) {
            central.ConfirmAlarmLog(confirm.alarmId, confirm.alarmTime, confirm.remark);
        });
    // Hands the central server the description with every peer's port before it starts to listen.
    central.Replace(m_site);
    if (!m_impl->central->Start(centralPort)) {
        error = "the central server cannot listen on 127.0.0.1:" + std::to_string(centralPort);
        Stop();
        return false;
    }
    m_impl->started = true;
    return true;
}

void CWholeSite::Stop()
{
    // The generator stops first so that no plate is pushed to servers being stopped. The media hub
    // stops last, after the peers that hand connections to it.
    m_impl->plates->Stop();
    m_impl->central->Stop();
    for (auto& pes : m_impl->peers.parkEventServers)
        pes.second->Stop();
    for (auto& storage : m_impl->peers.storage)
        storage.second->Stop();
    for (auto& nvr : m_impl->peers.nvrPictures)
        nvr.second->Stop();
    for (auto& es : m_impl->peers.eventServers)
        es.second->Stop();
    for (CDeviceSimulator* devices :
         {m_impl->peers.encodeDevices.get(), m_impl->peers.nvrDevices.get(), m_impl->peers.cvrDevices.get()})
        if (devices)
            devices->Stop();
    for (auto& peer : m_impl->peers.mediaPeers)
        peer->Stop();
    if (m_impl->peers.media)
        m_impl->peers.media->Stop();
    m_impl->started = false;
}

CCentralServer& CWholeSite::Central()
{
    return *m_impl->central;
}

CDeviceSimulator* CWholeSite::Devices()
{
    return m_impl->peers.encodeDevices.get();
}

CDeviceSimulator* CWholeSite::NvrDevices()
{
    return m_impl->peers.nvrDevices.get();
}

CDeviceSimulator* CWholeSite::CvrDevices()
{
    return m_impl->peers.cvrDevices.get();
}

CMediaHub* CWholeSite::Media()
{
    return m_impl->peers.media.get();
}

CParkEventServer* CWholeSite::ParkEventServer(const std::string& indexCode)
{
    auto it = m_impl->peers.parkEventServers.find(indexCode);
    return it == m_impl->peers.parkEventServers.end() ? nullptr : it->second.get();
}

CParkEventServer* CWholeSite::ParkEventServerOf(const std::string& parkingLot)
{
    // Null when the lot is unknown or its park event server is not running.
    for (const SiteParkingLot& lot : m_site.parkingLots)
        if (lot.indexCode == parkingLot)
            return ParkEventServer(lot.pesIndexCode);
    return nullptr;
}

CPictureService* CWholeSite::Storage(int serverId)
{
    auto it = m_impl->peers.storage.find(serverId);
    return it == m_impl->peers.storage.end() ? nullptr : it->second.get();
}

CNvrHttpServer* CWholeSite::NvrPictures(int serverId)
{
    auto it = m_impl->peers.nvrPictures.find(serverId);
    return it == m_impl->peers.nvrPictures.end() ? nullptr : it->second.get();
}

CPictureCatalog& CWholeSite::Pictures()
{
    return *m_impl->peers.pictures;
}

CEventServer* CWholeSite::EventServer(int serverId)
{
    auto it = m_impl->peers.eventServers.find(serverId);
    return it == m_impl->peers.eventServers.end() ? nullptr : it->second.get();
}

CPlateGenerator& CWholeSite::Plates()
{
    return *m_impl->plates;
}

CTraffic& CWholeSite::Traffic()
{
    return *m_impl->traffic;
}

void CWholeSite::ExpectStay(const std::string& recordId, std::int64_t seconds)
{
    std::lock_guard<std::mutex> guard(m_impl->stayLock);
    // A later call for the same record replaces the earlier stay.
    m_impl->stays[recordId] = seconds;
}

int CWholeSite::LaneCamera(const std::string& passageId) const
{
    // Returns 0 when no lot has that passage; otherwise the first match in description order wins.
    for (const SiteParkingLot& lot : m_site.parkingLots)
        for (const SiteGateway& gateway : lot.gateways)
            for (const SitePassage& passage : gateway.passages)
                if (passage.id == passageId)
                    return passage.cameraId;
    return 0;
}

const SiteVehicleList* VehicleListOfPlate(const SiteDescription& site, const std::string& parkingLot,
                                          const std::string& plate)
{
    const SiteParkingLot* lot = nullptr;
    // No break here, so with a repeated index code the last lot wins.
    for (const SiteParkingLot& candidate : site.parkingLots)
        if (candidate.indexCode == parkingLot)
            lot = &candidate;
    // The upper 16 bits of the plate's look decide, and a draw divisible by 3 gets a list.
    // Example: draw 9 with two lists in the lot gives 9 / 3 % 2 = 1, the lot's second list.
    const std::uint32_t draw = VehicleLookOf(plate) >> 16;
    if (!lot || lot->vehicleLists.empty() || draw % 3 != 0)
        return nullptr;
    const std::string& code = lot->vehicleLists[draw / 3 % lot->vehicleLists.size()];
    for (const SiteVehicleList& list : site.vehicleLists)
        if (list.indexCode == code)
            return &list;
    // Null when the lot names a list code the site does not define.
    return nullptr;
}

std::vector<std::string> CWholeSite::PortLines() const
{
    std::vector<std::string> lines;
    // The central server's line comes first, then the peers' lines in the order the peers started.
    lines.push_back(PortLine("central-server", "1", m_impl->central->Port()));
    lines.insert(lines.end(), m_impl->peers.lines.begin(), m_impl->peers.lines.end());
    return lines;
}

void CWholeSite::PlayScenario(CPesScenario& scenario, const std::atomic<bool>& stop)
{
    scenario.SetPlateSteps([this](const std::string& camera, int count, int periodMs, const std::atomic<bool>& halt) {
        // Plate steps run Play directly on the scenario's thread with the scenario's halt flag, so
        // Start's running flag and WaitDone never see them.
        m_impl->plates->Play(periodMs, count, camera, halt);
    });
    scenario.Play(
        [this](const std::string& parkingLot) -> std::pair<CParkEventServer*, std::string> {
            for (const SiteParkingLot& lot : m_site.parkingLots)
                if (lot.indexCode == parkingLot || parkingLot.empty())
                    if (CParkEventServer* pes = ParkEventServer(lot.pesIndexCode))
                        return {pes, lot.pesIndexCode};
            if (m_impl->peers.parkEventServers.empty())
                return {nullptr, std::string()};
            auto first = m_impl->peers.parkEventServers.begin();
            return {first->second.get(), first->first};
        },
        stop);
}

} // namespace sitesim
