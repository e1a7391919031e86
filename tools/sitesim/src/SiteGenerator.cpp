// The generated demo site: every kind filled, ids and index codes consistent
// across kinds, the same site for the same size.
#include "sitesim/SiteDescription.h"

#include "sitesim/CapabilityDocuments.h"
#include "sitesim/pictures/PictureCatalog.h"
#include "sitesim/pictures/PictureMaker.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <iterator>
#include <limits>

namespace sitesim {

namespace {

constexpr std::int64_t kFirstRecordTime = 1718092800; // 2024-06-11 08:00:00 UTC
constexpr int kDigitalStartChannel = 33;
// Cameras with an event of their own for a plate on a vehicle list (the
// first ones; a site of thousands of cameras gets no thousands of events).
constexpr int kVehicleListEventCameras = 64;
// What an operator wrote when acknowledging a stored alarm; one nobody
// acknowledged has no remark.
constexpr const char* kOperatorRemark = "Checked on site";

// Formats a code or name into a 64-byte buffer, so anything longer is cut at 63 characters. The
// second argument is always passed, and a format with a single conversion ignores it. For example,
// Code("CAM%06d", 7) gives "CAM000007".
std::string Code(const char* format, int a, int b = 0)
{
    char text[64];
    std::snprintf(text, sizeof(text), format, a, b);
    return text;
}

// The kind is written as four hex digits and the id as twelve zero-padded decimal digits, so
// Guid(0x10, 7) gives "{5A1E0010-0000-4000-8000-000000000007}". Kinds 1 to 6 belong to the server
// kinds, and 0x10 and 0x14 to camera storage media, which keeps the GUIDs of different kinds
// apart.
std::string Guid(int kind, int id)
{
    char text[64];
    std::snprintf(text, sizeof(text), "{5A1E%04X-0000-4000-8000-%012d}", kind, id);
    return text;
}

// Rounds the quotient up, so CeilDiv(40, 16) is 3. A divisor of zero or less yields 0 instead of
// dividing, which is how a site with no encoding devices and no cameras gets zero cameras per
// device.
int CeilDiv(int a, int b)
{
    return b <= 0 ? 0 : (a + b - 1) / b;
}

// Makes `count` servers with ids 1..count; every server kind of the site calls this with the same
// count, so server ids coincide across kinds. Every fifth server (id 5, 10, ...) gets status 1 and
// exception number 1, and CPU and memory use grow with the id, e.g. id 3 shows 15.5 and 2096.
std::vector<SiteServer> MakeServers(int count, const char* codeFormat, const char* nameFormat, int guidKind)
{
    std::vector<SiteServer> servers;
    for (int id = 1; id <= count; ++id) {
        SiteServer server;
        server.id = id;
        server.indexCode = Code(codeFormat, id);
        server.name = Code(nameFormat, id);
        server.guid = Guid(guidKind, id);
        server.status = id % 5 == 0 ? 1 : 0;
        server.exceptionNo = server.status == 1 ? 1 : 0;
        server.cpu = 12.5 + id;
        server.memoryTotal = 8192;
        server.memoryUse = 2048 + 16 * id;
        servers.push_back(std::move(server));
    }
    return servers;
}

// What the generated logs record: the operation or system type, the log
// text and the kind of element an operation acted on (L car park, P plate,
// C camera).
struct LogKind {
    int minorType;
    const char* text;
    char element;
};

constexpr LogKind kOperationLogs[] = {
    {1, "Car park added", 'L'},          {4, "Gateway added", 'L'},
    {53, "Camera settings changed", 'C'}, {19, "Plate corrected at the gate", 'P'},
    {2300, "Plate corrected", 'P'},       {107, "Vehicle added to the list", 'P'},
    {18, "Passages exported", 'L'},       {1001, "Camera enabled", 'C'},
    {77, "Operation logs exported", 'C'},
};

constexpr LogKind kSystemLogs[] = {
    {10000, "Client logged in", 0}, {10002, "Client locked", 0},      {10003, "Client unlocked", 0},
    {10001, "Client logged off", 0}, {10004, "System turned off", 0}, {10005, "System restarted", 0},
};

// The alarm types of a car park's alarm log.
// The car-park alarm types in turn, each log named as its type reads.
constexpr struct {
    int type;
    const char* name;
} kCarParkAlarms[] = {{60106, "Vehicle list expired"},   {60107, "Vehicle on a vehicle list"},
                      {60108, "No free spaces left"},    {60103, "Entry in a forbidden period"},
                      {60105, "Parking time exceeded"},  {60104, "Parked after closing time"}};

// One passage with the gateway and car park that hold it. The pointers refer into
// site.parkingLots, so they stay valid only while that vector is not changed.
struct Lane {
    const SiteParkingLot* lot;
    const SiteGateway* gateway;
    const SitePassage* passage;
};

} // namespace

// Builds the whole site from the requested size, kind after kind. Later kinds refer to earlier
// ones by id or index code, so the order of the sections matters: users, servers, areas and
// devices with their cameras, vehicle lists, car parks, events, then records and logs. Every value
// comes from counters and modulo arithmetic, so the same size always yields the same site.
SiteDescription GenerateSite(const SiteSize& requested)
{
    SiteSize size = requested;
    // Negative counts become zero. size.logs is left alone, because a negative value there means
    // "as many as records" further down.
    for (int* knob : {&size.parkingLots, &size.lanes, &size.encodeDevices, &size.cameras, &size.servers, &size.users,
                      &size.vehicleLists, &size.records})
        *knob = std::max(0, *knob);
    // Cameras without devices get one encoding device per sixteen cameras, e.g. 40 cameras make 3
    // devices.
    if (size.cameras > 0 && size.encodeDevices == 0)
        size.encodeDevices = CeilDiv(size.cameras, 16);
    // Without car parks there is nowhere to put lanes. This also keeps the lane split below from
    // dividing by zero.
    if (size.parkingLots == 0)
        size.lanes = 0;

    SiteDescription site;

    // Users: the administrator, then operators, the last of three or more a customer.
    for (int id = 1; id <= size.users; ++id) {
        SiteUser user;
        user.id = id;
        if (id == 1) {
            user.name = "admin";
            user.password = "Admin12345";
            user.role = 1;
            // Only the administrator (id 1) gets role 1 and this single module permission; every
            // other user follows the else branch.
            user.permissions.push_back(SitePermission{1, 5, {}, {}});
        } else {
            user.name = Code("operator%d", id - 1);
            user.password = Code("Operator%d!", id - 1);
            // Role 3 goes only to the last user, and only when there are three or more users, so a
            // two-user site has just the administrator and one operator with role 2.
            user.role = (id == size.users && id >= 3) ? 3 : 2;
            SitePermission preview{10001, 1, {}, {}};
            // Preview covers the first ten cameras at most. The index codes use the same "CAM%06d"
            // format and sequential ids as the cameras made below, so they name real cameras.
            for (int camera = 1; camera <= std::min(size.cameras, 10); ++camera) {
                preview.ids.push_back(camera);
                preview.indexCodes.push_back(Code("CAM%06d", camera));
            }
            user.permissions.push_back(std::move(preview));
            if (id == 2) {
                // The first operator's modules: the administrator's but the
                // plate recognition (60007) and the alarm centre (60004).
                for (int module : {60001, 60002, 60003, 60005, 60006})
                    user.permissions.push_back(SitePermission{module, 5, {}, {}});
            }
        }
        user.email = user.name + "@site.example";
        site.users.push_back(std::move(user));
    }

    site.streamMediaServers = MakeServers(size.servers, "SMS%03d", "Stream media server %d", 1);
    for (SiteServer& server : site.streamMediaServers) {
        server.configPort = 7554;
        server.rtspPort = 554;
        server.snmpPort = 161;
        server.clients = 3;
        server.sessions = 5;
    }
    site.storageServers = MakeServers(size.servers, "SS%03d", "Storage server %d", 2);
    for (SiteServer& server : site.storageServers) {
        server.controlPort = 0; // the picture service chooses its port at run time
        server.rtspPort = 6012;
        server.snmpPort = 161;
        server.httpPort = 6120;
    }
    site.cvrs = MakeServers(size.servers, "CVR%03d", "CVR %d", 3);
    for (SiteServer& server : site.cvrs) {
        server.userName = "admin";
        server.password = Code("Cvr%04d!", server.id);
        server.serialNo = Code("SIM-CVR-%06d", server.id);
        server.deviceType = 30;
        server.channels = 16;
        // The capability and record-ability documents take 300 + id for CVRs and 200 + id for
        // NVRs, while encoders take their bare id.
        server.basicCapability = MakeBasicCapabilityDocument(300 + server.id, 0, server.channels);
        server.recordAbility = MakeRecordAbilityDocument(300 + server.id);
    }
    site.nvrs = MakeServers(size.servers, "NVR%03d", "NVR %d", 4);
    for (SiteServer& server : site.nvrs) {
        server.userName = "admin";
        server.password = Code("Nvr%04d!", server.id);
        server.serialNo = Code("SIM-NVR-%06d", server.id);
        server.deviceType = 20;
        server.channels = 16;
        server.basicCapability = MakeBasicCapabilityDocument(200 + server.id, 0, server.channels);
        server.recordAbility = MakeRecordAbilityDocument(200 + server.id);
    }
    site.eventServers = MakeServers(size.servers, "ES%03d", "Event server %d", 5);
    for (SiteServer& server : site.eventServers) {
        server.httpPort = 7660;
        server.snmpPort = 161;
        server.dataPort = 7661;
    }
    site.parkEventServers = MakeServers(size.servers, "PES%03d", "Park event server %d", 6);

    // Encoding devices, their cameras and alarm inputs; areas of eight devices.
    const int camerasPerDevice = CeilDiv(size.cameras, size.encodeDevices);
    const int areaCount = CeilDiv(size.encodeDevices, 8);
    for (int id = 1; id <= areaCount; ++id) {
        SiteArea area;
        area.id = id;
        area.indexCode = Code("AREA%04d", id);
        area.name = Code("Area %d", id);
        // Every area uses the first stream media server, or 0 when the site has none.
        area.smsId = site.streamMediaServers.empty() ? 0 : site.streamMediaServers.front().id;
        site.areas.push_back(std::move(area));
    }
    // Running counters across all devices, so camera and alarm-input ids are sequential site-wide,
    // starting at 1.
    int cameraId = 0;
    int alarmInputId = 0;
    for (int id = 1; id <= size.encodeDevices; ++id) {
        SiteEncodeDevice device;
        device.id = id;
        device.indexCode = Code("ENC%04d", id);
        device.name = Code("Encoder %d", id);
        device.serialNo = Code("SIM-ENC-%06d", id);
        device.password = Code("Enc%04d!", id);
        device.digitalStartChannel = kDigitalStartChannel;
        // The last devices take what is left. Because cameraId never exceeds size.cameras, this is
        // never negative, and surplus devices get zero cameras.
        device.ipChannels = std::min(camerasPerDevice, size.cameras - cameraId);
        device.alarmInputs = 2;
        // Every tenth device is offline. Its cameras follow at the camera.online line below.
        device.online = id % 10 != 0;
        device.exceptionNo = device.online ? 0 : 1;
        device.basicCapability = MakeBasicCapabilityDocument(id, device.analogChannels, device.ipChannels);
        device.recordAbility = MakeRecordAbilityDocument(id);
        // The device is copied into the site before its cameras are made; the cameras refer to it
        // only by id.
        site.encodeDevices.push_back(device);

        for (int channel = 0; channel < device.ipChannels; ++channel) {
            SiteCamera camera;
            camera.id = ++cameraId;
            camera.indexCode = Code("CAM%06d", camera.id);
            camera.name = Code("Encoder %d camera %d", id, channel + 1);
            camera.deviceId = id;
            camera.channelNo = kDigitalStartChannel + channel;
            // Matches the areas of eight devices made above, so device 9 lies in area 2.
            camera.areaId = (id - 1) / 8 + 1;
            // Every camera has a medium on its own encoder. With NVRs present it also gets one on
            // NVR (camera id mod NVR count); with 3 NVRs, camera 1 lands on nvrs[1], whose id is
            // 2.
            camera.storage.push_back(SiteStorageMedium{1, id, Guid(0x10, camera.id)});
            if (!site.nvrs.empty()) {
                const int nvr = site.nvrs[static_cast<std::size_t>(camera.id) % site.nvrs.size()].id;
                camera.storage.push_back(SiteStorageMedium{4, nvr, Guid(0x14, camera.id)});
            }
            // A camera is offline when its device is, and every 25th camera is offline anyway.
            // Every 40th camera has a signal fault and every 30th is not recording.
            camera.online = device.online && camera.id % 25 != 0;
            camera.signal = camera.id % 40 == 0 ? 1 : 0;
            camera.recording = camera.id % 30 != 0;
            if (camera.id % 7 == 3) // some cameras are fish-eye cameras
                camera.fishEyeAbility = MakeFishEyeAbilityDocument(camera.id, camera.channelNo);
            site.cameras.push_back(std::move(camera));
        }
        for (int channel = 1; channel <= device.alarmInputs; ++channel) {
            SiteAlarmInput input;
            input.id = ++alarmInputId;
            input.indexCode = Code("ALM%06d", input.id);
            input.name = Code("Encoder %d alarm input %d", id, channel);
            input.deviceId = id;
            input.channelNo = channel;
            site.alarmInputs.push_back(std::move(input));
        }
    }

    static const char* const kColors[] = {"#FF0000", "#00FF00", "#0000FF", "#FFFF00"};
    for (int id = 1; id <= size.vehicleLists; ++id) {
        SiteVehicleList list;
        list.indexCode = Code("VL%06d", id);
        list.name = Code("Vehicle list %d", id);
        // The colour index is id mod 4, so list 1 takes the second entry and list 4 the first.
        list.color = kColors[id % 4];
        site.vehicleLists.push_back(std::move(list));
    }

    // Car parks: the lanes spread evenly, an entry and an exit lane a gateway.
    int laneNumber = 0;
    for (int id = 1; id <= size.parkingLots; ++id) {
        SiteParkingLot lot;
        lot.indexCode = Code("PL%04d", id);
        lot.id = id;
        lot.name = Code("Car park %d", id);
        lot.totalSpaces = 200;
        lot.freeSpaces = 150;
        if (!site.parkEventServers.empty())
            lot.pesIndexCode = site.parkEventServers[static_cast<std::size_t>(id - 1) % site.parkEventServers.size()]
                                   .indexCode;
        // Lanes are split evenly, and the remainder goes to the first car parks: 7 lanes over 3
        // car parks give 3, 2 and 2.
        const int lanes = size.lanes / size.parkingLots + (id <= size.lanes % size.parkingLots ? 1 : 0);
        for (int gate = 1; gate <= CeilDiv(lanes, 2); ++gate) {
            SiteGateway gateway;
            gateway.id = Code("GW%04d-%02d", id, gate);
            gateway.name = Code("Gate %d", gate);
            // Each gateway holds an entry (direction 0) and an exit (direction 1) until the car
            // park's lanes run out. With 3 lanes, gate 2 gets only an entry, because (2-1)*2+1 = 3
            // is not below 3.
            for (int direction = 0; direction < 2 && (gate - 1) * 2 + direction < lanes; ++direction) {
                SitePassage passage;
                passage.id = Code(direction == 0 ? "PS%04d-%02d-IN" : "PS%04d-%02d-OUT", id, gate);
                passage.type = direction;
                // Lane cameras go round-robin over the whole site through laneNumber, which keeps
                // counting across car parks; without cameras the id is 0.
                passage.cameraId = size.cameras > 0 ? laneNumber % size.cameras + 1 : 0;
                passage.barrier.enabled = true;
                passage.barrier.name = Code(direction == 0 ? "Entry barrier %d" : "Exit barrier %d", gate);
                passage.screen.enabled = true;
                passage.screen.name = Code(direction == 0 ? "Entry screen %d" : "Exit screen %d", gate);
                passage.screen.defaultContent = "Welcome";
                // An entrance screen's passage text is shown as it stands
                // (only exits fill in the plate and the fee).
                passage.screen.displayContent = direction == 0 ? "Please drive in" : "${licencePlate} ${charges}";
                gateway.passages.push_back(std::move(passage));
                ++laneNumber;
            }
            lot.gateways.push_back(std::move(gateway));
        }
        // Up to three lists per car park, starting at the car park's own offset: car park 2 with 5
        // lists takes lists 2, 3 and 4. The loop bound guarantees a non-zero divisor.
        for (int list = 0; list < std::min(3, size.vehicleLists); ++list)
            lot.vehicleLists.push_back(site.vehicleLists[static_cast<std::size_t>((id - 1 + list) % size.vehicleLists)]
                                           .indexCode);

        // Rules: temporary vehicles pay by duration (by period in even car
        // parks), white-list vehicles are free, exception vehicles pay a fixed fee.
        SiteChargingRule temporary;
        temporary.indexCode = Code("CR%04d-T", id);
        temporary.parkingLot = lot.indexCode;
        temporary.vehicleType = 2;
        // Odd car parks keep the rule's default fee type; even ones charge by day and night
        // period.
        if (id % 2 == 0) {
            temporary.feeType = 2;
            temporary.periods = {SitePeriod{"08:00", "20:00", 2.0}, SitePeriod{"20:00", "08:00", 1.0}};
        }
        SiteChargingRule white;
        white.indexCode = Code("CR%04d-W", id);
        white.parkingLot = lot.indexCode;
        white.vehicleType = 0;
        white.feeType = 3;
        SiteChargingRule exception;
        exception.indexCode = Code("CR%04d-E", id);
        exception.parkingLot = lot.indexCode;
        exception.vehicleType = 3;
        exception.feeType = 4;
        exception.exceptionStart = kFirstRecordTime;
        // The exception fee applies for one day (86400 s) from the first record time.
        exception.exceptionEnd = kFirstRecordTime + 86400;
        exception.exceptionCharge = 50;
        site.chargingRules.push_back(std::move(temporary));
        site.chargingRules.push_back(std::move(white));
        site.chargingRules.push_back(std::move(exception));

        SiteParkingEvent event;
        event.id = id;
        // The same "PEV%04d" code is rebuilt from the lot id for each parking alarm log, so each
        // alarm points at its car park's event.
        event.indexCode = Code("PEV%04d", id);
        // A vehicle of a vehicle list came: the demo's car-park alarms name one.
        event.name = Code("Vehicle list alarm in car park %d", id);
        event.eventType = 60107;
        event.parkingLot = lot.indexCode;
        event.soundText = "Vehicle list alarm";
        // Every other car park's alarms ask for the pop-up (the client
        // trigger's picture pop-up setting 0); the others do not.
        event.imagePopup = id % 2 == 1 ? 0 : 1;
        site.parkingEvents.push_back(std::move(event));

        site.parkingLots.push_back(std::move(lot));
    }

    // Video loss of the first cameras; none asks for the pop-up, so the
    // demo's car-park alarms alone bring it up, now and then.
    const int lossEvents = std::min(4, size.cameras);
    for (int id = 1; id <= lossEvents; ++id) {
        SiteEvent event;
        event.id = id;
        event.indexCode = Code("EV%04d", id);
        event.name = Code("Video loss at camera %d", id);
        event.eventType = 10000; // video loss, a camera's event: the console names its source
        event.sourceId = id;
        event.level = id % 3 + 1;
        event.soundText = "Video loss";
        site.events.push_back(std::move(event));
    }
    // A plate of a vehicle list read by a camera: the plate cameras' own event.
    for (int camera = 1; camera <= std::min(kVehicleListEventCameras, size.cameras); ++camera) {
        SiteEvent event;
        // Ids continue after the loss events so all event ids stay unique: with 4 loss events,
        // camera 1's event gets id 5.
        event.id = lossEvents + camera;
        event.indexCode = Code("EVL%04d", camera);
        event.name = Code("Vehicle list alarm at camera %d", camera);
        event.eventType = 10114;
        event.sourceId = camera;
        event.level = 2;
        event.soundText = "Vehicle list alarm";
        site.events.push_back(std::move(event));
    }

    // Records over the lanes, cameras, events and users there are.
    std::vector<Lane> lanes;
    // Collected only once every car park is in site.parkingLots, so the stored pointers do not
    // move.
    for (const SiteParkingLot& lot : site.parkingLots)
        for (const SiteGateway& gateway : lot.gateways)
            for (const SitePassage& passage : gateway.passages)
                lanes.push_back(Lane{&lot, &gateway, &passage});
    for (int i = 0; i < size.records; ++i) {
        // Records are ten minutes apart, so record 6 comes one hour after the first.
        const std::int64_t time = kFirstRecordTime + 600LL * i;
        const std::string plate = Code("B-SM %04d", i + 1);
        // Pictures come from the site's storage servers (NVRs of the same id
        // hold them too), in turn; the console downloads them by server id.
        const int pictureServer = size.servers > 0 ? 1 + i % size.servers : 1;
        const std::string passageId = Code("PR%08d", i + 1);
        const std::string vehicleUrl = CPictureCatalog::Url(pictureServer, CPictureCatalog::VehiclePath(passageId));
        const std::string plateUrl = CPictureCatalog::Url(pictureServer, CPictureCatalog::PlatePath(passageId));
        // The car-park alarm of the same number says what kind of vehicle it
        // is: those about vehicle lists are of list vehicles (parking type
        // 0), which every record of the plate names.
        const auto& kind = kCarParkAlarms[static_cast<std::size_t>(i) % std::size(kCarParkAlarms)];
        const bool listed = !site.vehicleLists.empty() && (kind.type == 60106 || kind.type == 60107);
        std::string listName;
        if (listed) {
            // The site-wide list is only a fallback; a list of the lane's own car park takes over.
            // That lane is the same one the passage record below uses, so the record names a list
            // of its own car park.
            std::string code = site.vehicleLists[static_cast<std::size_t>(i) % site.vehicleLists.size()].indexCode;
            if (!lanes.empty()) {
                const SiteParkingLot& lot = *lanes[static_cast<std::size_t>(i) % lanes.size()].lot;
                if (!lot.vehicleLists.empty())
                    code = lot.vehicleLists[static_cast<std::size_t>(i) % lot.vehicleLists.size()];
            }
            // The code is then turned into its name. Index codes are unique, so at most one list
            // matches.
            for (const SiteVehicleList& list : site.vehicleLists)
                if (list.indexCode == code)
                    listName = list.name;
        }
        const int parkingType = listed ? 0 : 1 + i % 3;
        // Passage records and car-park alarm logs exist only when there are lanes; recognitions
        // and alarm logs depend on cameras instead.
        if (!lanes.empty()) {
            const Lane& lane = lanes[static_cast<std::size_t>(i) % lanes.size()];
            SitePassageRecord record;
            record.id = passageId;
            record.plate = plate;
            record.vehicleType = parkingType;
            record.ownerName = Code("Owner %d", i + 1);
            record.gender = i % 3;
            record.department = "Facilities";
            record.contact = Code("+49 30 %07d", i + 1);
            record.color = VehicleColorOf(plate);
            record.country = i % 7 == 0 ? -1 : 4;
            record.passageType = lane.passage->type;
            record.vehicleImageUrl = vehicleUrl;
            record.plateImageUrl = plateUrl;
            // Only exits charge and record a stay of an hour.
            record.charge = lane.passage->type == 1 ? "2.50" : "0.00";
            record.passTime = time;
            record.parkingLot = lane.lot->indexCode;
            record.gatewayId = lane.gateway->id;
            record.passageId = lane.passage->id;
            record.stayTime = lane.passage->type == 1 ? 3600 : 0;
            record.vehicleListName = listName;
            site.passageRecords.push_back(std::move(record));

            SiteParkingAlarmLog alarm;
            alarm.id = Code("PA%08d", i + 1);
            alarm.confirmStatus = i % 2;
            alarm.parkingLot = lane.lot->indexCode;
            alarm.passageId = lane.passage->id;
            alarm.passType = lane.passage->type;
            alarm.plate = plate;
            alarm.ownerName = Code("Owner %d", i + 1);
            alarm.parkingType = parkingType;
            alarm.eventId = Code("PEV%04d", lane.lot->id);
            alarm.triggerTime = time;
            alarm.mainType = 0;
            alarm.minorType = kind.type;
            alarm.name = kind.name;
            alarm.vehicleImageUrl = vehicleUrl;
            alarm.plateImageUrl = plateUrl;
            // Only records whose i mod 2 equals kLogConfirmed carry the operator's remark.
            if (alarm.confirmStatus == kLogConfirmed)
                alarm.text = kOperatorRemark;
            alarm.level = i % 3 + 1;
            alarm.vehicleListName = listName;
            site.parkingAlarmLogs.push_back(std::move(alarm));
        }
        const SiteRecognition* recognized = nullptr;
        if (!site.cameras.empty()) {
            const SiteCamera& camera = site.cameras[static_cast<std::size_t>(i) % site.cameras.size()];
            SiteRecognition recognition;
            recognition.id = Code("RC%08d", i + 1);
            recognition.plate = plate;
            recognition.vehicleType = VehicleTypeOf(plate);
            recognition.vehicleColor = VehicleColorOf(plate);
            recognition.plateColor = 2; // the site's plates are white
            recognition.imageUrl =
                CPictureCatalog::Url(pictureServer, CPictureCatalog::VehiclePath(recognition.id));
            recognition.triggerTime = time;
            recognition.cameraId = camera.id;
            recognition.vehicleListName = listName;
            site.recognitions.push_back(std::move(recognition));
            // The pointer is valid only until the next push into site.recognitions, which is why
            // it is used within this iteration only.
            recognized = &site.recognitions.back();
        }
        // A listed plate a camera read with a vehicle-list event of its own
        // raised that event's alarm with the plate's picture; else a camera
        // lost its video, which concerns no vehicle.
        const SiteEvent* listEvent = nullptr;
        // Only list events have type 10114 and each has its own camera as source, so at most one
        // event matches.
        for (const SiteEvent& event : site.events)
            if (recognized && listed && event.eventType == 10114 && event.sourceId == recognized->cameraId)
                listEvent = &event;
        if (listEvent) {
            SiteAlarmLog alarm;
            alarm.id = Code("AL%08d", i + 1);
            alarm.alarmType = listEvent->eventType;
            alarm.eventId = listEvent->id;
            alarm.sourceId = listEvent->sourceId;
            alarm.minorType = listEvent->eventType;
            alarm.triggerTime = time;
            alarm.endTime = time;
            alarm.name = listEvent->name;
            alarm.plate = plate;
            alarm.vehicleImageUrl = recognized->imageUrl;
            alarm.level = listEvent->level;
            // This log keeps its confirm status as a string, so the check below compares against
            // the text of kLogConfirmed.
            alarm.confirmStatus = i % 2 == 0 ? "0" : "1";
            alarm.vehicleListName = listName;
            site.alarmLogs.push_back(std::move(alarm));
        } else if (lossEvents > 0) {
            // Loss alarms cycle over the loss events by record number and last 30 seconds.
            const SiteEvent& event = site.events[static_cast<std::size_t>(i % lossEvents)];
            SiteAlarmLog alarm;
            alarm.id = Code("AL%08d", i + 1);
            alarm.alarmType = event.eventType;
            alarm.eventId = event.id;
            alarm.sourceId = event.sourceId;
            alarm.minorType = event.eventType;
            alarm.triggerTime = time;
            alarm.endTime = time + 30;
            alarm.name = event.name;
            alarm.level = event.level;
            alarm.confirmStatus = i % 2 == 0 ? "0" : "1";
            if (alarm.confirmStatus == std::to_string(kLogConfirmed))
                alarm.remark = kOperatorRemark;
            site.alarmLogs.push_back(std::move(alarm));
        }
    }

    // Operation and system logs, alternating, by the site's users in turn.
    const int logs = size.logs < 0 ? size.records : size.logs;
    // A site without users gets no logs, since every log names a user.
    for (int i = 0; i < logs && !site.users.empty(); ++i) {
        const SiteUser& user = site.users[static_cast<std::size_t>(i) % site.users.size()];
        SiteOperationLog log;
        log.id = Code("OL%08d", i + 1);
        log.userId = user.id;
        log.triggerTime = kFirstRecordTime + 600LL * i;
        log.address = "127.0.0.1";
        if (i % 2 == 0) {
            // Even entries walk through the operation kinds in order, so log 0 takes the first
            // kind and log 2 the second. Odd entries do the same with the system kinds.
            const LogKind& kind = kOperationLogs[static_cast<std::size_t>(i / 2) % std::size(kOperationLogs)];
            log.mainType = 3200;
            log.minorType = kind.minorType;
            log.text = kind.text;
            if (kind.element == 'L' && !site.parkingLots.empty()) {
                const SiteParkingLot& lot = site.parkingLots[static_cast<std::size_t>(i / 2) % site.parkingLots.size()];
                log.elementId = lot.indexCode;
                log.elementName = lot.name;
            } else if (kind.element == 'P') {
                // A plate element uses the same "RC%08d" and "B-SM %04d" formats as record i/2, so
                // it names that record's recognition and plate.
                log.elementId = Code("RC%08d", i / 2 + 1);
                log.elementName = Code("B-SM %04d", i / 2 + 1);
            } else if (!site.cameras.empty()) {
                const SiteCamera& camera = site.cameras[static_cast<std::size_t>(i / 2) % site.cameras.size()];
                log.elementId = camera.indexCode;
                log.elementName = camera.name;
            }
        } else {
            const LogKind& kind = kSystemLogs[static_cast<std::size_t>(i / 2) % std::size(kSystemLogs)];
            log.mainType = 4200;
            log.minorType = kind.minorType;
            log.text = kind.text;
        }
        site.operationLogs.push_back(std::move(log));
    }
    return site;
}

// Shifts every operation log by one amount so the latest lands on `newest`, keeping the ten-minute
// spacing. An empty log list is left untouched.
void MoveLogsTo(SiteDescription& site, std::int64_t newest)
{
    if (site.operationLogs.empty())
        return;
    const auto latest = std::max_element(
        site.operationLogs.begin(), site.operationLogs.end(),
        [](const SiteOperationLog& a, const SiteOperationLog& b) { return a.triggerTime < b.triggerTime; });
    const std::int64_t shift = newest - latest->triggerTime;
    for (SiteOperationLog& log : site.operationLogs)
        log.triggerTime += shift;
}

void MoveRecordsTo(SiteDescription& site, std::int64_t newest)
{
    // Starts from the smallest value as a marker. If it survives, there were neither passage
    // records nor recognitions, and nothing moves.
    std::int64_t latest = std::numeric_limits<std::int64_t>::min();
    for (const SitePassageRecord& record : site.passageRecords)
        latest = std::max(latest, record.passTime);
    for (const SiteRecognition& recognition : site.recognitions)
        latest = std::max(latest, recognition.triggerTime);
    if (latest == std::numeric_limits<std::int64_t>::min())
        return;
    // One shift for all record kinds keeps each alarm at the same time as the record it was made
    // with.
    const std::int64_t shift = newest - latest;
    for (SitePassageRecord& record : site.passageRecords)
        record.passTime += shift;
    for (SiteRecognition& recognition : site.recognitions)
        recognition.triggerTime += shift;
    // The alarm logs made with them move along.
    for (SiteAlarmLog& alarm : site.alarmLogs) {
        alarm.triggerTime += shift;
        alarm.endTime += shift;
    }
    for (SiteParkingAlarmLog& alarm : site.parkingAlarmLogs)
        alarm.triggerTime += shift;
}

// Squeezes the passage records into today: the newest becomes `newest`, and the oldest becomes one
// minute past local midnight, or `newest` itself if that comes sooner. Only passage records
// change, and they are left sorted newest first.
void FitPassagesToToday(SiteDescription& site, std::int64_t newest)
{
    std::vector<SitePassageRecord>& records = site.passageRecords;
    if (records.empty())
        return;
    // Newest first, so front() is the latest record and back() the oldest; stable_sort keeps
    // records with equal times in their order.
    std::stable_sort(records.begin(), records.end(),
                     [](const SitePassageRecord& a, const SitePassageRecord& b) { return a.passTime > b.passTime; });
    const std::time_t now = static_cast<std::time_t>(newest);
    std::tm local{};
    localtime_r(&now, &local);
    local.tm_hour = local.tm_min = local.tm_sec = 0;
    // Letting mktime decide on daylight saving gives the real local midnight on days when the
    // offset changes.
    local.tm_isdst = -1;
    const std::int64_t midnight = static_cast<std::int64_t>(std::mktime(&local));
    const std::int64_t oldest = records.back().passTime;
    const std::int64_t first = std::min(midnight + 60, newest);
    // Nothing to do when every record already lies within today, or when all records share one
    // time, which would make the span below zero.
    if (oldest >= first || records.front().passTime <= oldest)
        return;
    // Example: newest at local noon gives a target span of 43140 s. Ninety records span 53400 s,
    // so the scale is about 0.808, and a record 600 s before the latest ends up about 484 s before
    // noon.
    const double scale = static_cast<double>(newest - first) / static_cast<double>(records.front().passTime - oldest);
    const std::int64_t latest = records.front().passTime;
    for (SitePassageRecord& record : records)
        record.passTime = newest - static_cast<std::int64_t>(static_cast<double>(latest - record.passTime) * scale);
}

// Forces faults on the demo site: the last encoding device goes offline along with every camera on
// it, and the last storage server shows status 1 with an exception.
void MarkDemoFaults(SiteDescription& site)
{
    if (!site.encodeDevices.empty()) {
        SiteEncodeDevice& device = site.encodeDevices.back();
        device.online = false;
        device.exceptionNo = 1;
        for (SiteCamera& camera : site.cameras)
            if (camera.deviceId == device.id)
                camera.online = false;
    }
    if (!site.storageServers.empty()) {
        site.storageServers.back().status = 1;
        site.storageServers.back().exceptionNo = 1;
    }
}

} // namespace sitesim
