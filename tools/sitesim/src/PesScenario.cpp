/*
 * Loads a JSON scenario whose "steps" array is played in order against park event servers. Each
 * step may first wait "delay_ms". It then does one of these: waits for a gateway to be armed,
 * makes the server refuse logins, runs a passage or alarm generator until it finishes, pushes one
 * built message, or hands a "plates" step to the callback set through SetPlateSteps. One Play
 * overload sends every step to a single server. The other picks a server for each step by its car
 * park through serverOf and skips steps that get no server. A shared atomic stop flag is checked
 * between steps and inside every wait.
 */
#include "sitesim/PesScenario.h"

#include "sitesim/pes/ParkEventServer.h"
#include "sitesim/pes/PesAlarmPushes.h"
#include "sitesim/pes/PesPushes.h"
#include "sitesim/pictures/PictureMaker.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <chrono>
#include <thread>

namespace sitesim {
namespace {

using Clock = std::chrono::steady_clock;

// A missing or non-string value gives an empty string.
std::string Text(const QJsonObject& o, const char* key)
{
    return o.value(QLatin1String(key)).toString().toStdString();
}

// The fallback is returned when the key is missing or does not hold a whole number.
int Int(const QJsonObject& o, const char* key, int fallback = 0)
{
    return o.value(QLatin1String(key)).toInt(fallback);
}

std::int64_t Int64(const QJsonObject& o, const char* key)
{
    // JSON numbers are read as doubles and truncated, so integers beyond 2^53 lose precision. A
    // missing key gives 0.
    return static_cast<std::int64_t>(o.value(QLatin1String(key)).toDouble(0));
}

// Bytes standing in for a picture; capped so a scenario cannot exhaust memory.
std::string Picture(const QJsonObject& o, const char* key)
{
    // A missing or negative size gives no bytes, and a size over 8 MiB is cut down: 10000000
    // becomes 8388608.
    const int size = std::min(std::max(Int(o, key), 0), 8 * 1024 * 1024);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 31u + 7u);
    return bytes;
}

// Sleeps in short steps so that a stop is seen.
void Pause(int ms, const std::atomic<bool>& stop)
{
    // Negative delays count as zero. Each sleep lasts at most 20 ms, so a stop ends the pause
    // within about that long.
    const Clock::time_point until = Clock::now() + std::chrono::milliseconds(std::max(ms, 0));
    while (!stop && Clock::now() < until)
        std::this_thread::sleep_for(std::min<Clock::duration>(until - Clock::now(), std::chrono::milliseconds(20)));
}

void PlayAlarmGenerator(CParkEventServer& server, const std::string& lot, const QJsonObject& g,
                        const std::atomic<bool>& stop)
{
    CAlarmPushGenerator::Config config;
    // Rate and count default to 10. The GUID prefix keeps the config's own default unless the key
    // is present.
    config.alarmsPerSecond = g.value(QLatin1String("rate")).toDouble(10);
    config.count = Int(g, "count", 10);
    config.parkingLotId = lot;
    for (const QJsonValue& id : g.value(QLatin1String("event_ids")).toArray())
        config.eventIds.push_back(id.toString().toStdString());
    if (g.contains(QLatin1String("guid_prefix")))
        config.guidPrefix = Text(g, "guid_prefix");
    config.endEach = g.value(QLatin1String("end_each")).toBool(false);
    CAlarmPushGenerator generator(server, config);
    // WaitDone is polled in 100 ms slices until the generator finishes or stop is set. A generator
    // that fails to start is skipped silently.
    if (generator.Start())
        while (!stop && !generator.WaitDone(100)) {
        }
}

void PlayStep(CParkEventServer& server, const std::string& serverId, const QJsonObject& step,
              const std::atomic<bool>& stop)
{
    Pause(Int(step, "delay_ms"), stop);
    // Step kinds are tried in a fixed order and the first key present wins. A push kind nobody
    // recognises does nothing.
    if (stop)
        return;
    const std::string lot = Text(step, "parking_lot");
    const std::string gateway = Text(step, "gateway");

    if (step.contains(QLatin1String("wait_armed"))) {
        const QJsonObject wait = step.value(QLatin1String("wait_armed")).toObject();
        // The timeout is read from the step itself, not from the wait_armed object, and defaults
        // to 60 seconds. Reaching it ends the step without any error.
        const Clock::time_point until = Clock::now() + std::chrono::milliseconds(Int(step, "timeout_ms", 60000));
        while (!stop && Clock::now() < until && !server.IsArmed(Text(wait, "parking_lot"), Text(wait, "gateway")))
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return;
    }
    if (step.contains(QLatin1String("refuse_logins"))) {
        server.RefuseNextLogins(Int(step, "refuse_logins"));
        return;
    }
    if (step.contains(QLatin1String("generate"))) {
        const QJsonObject g = step.value(QLatin1String("generate")).toObject();
        CPassageGenerator::Config config;
        config.passagesPerSecond = g.value(QLatin1String("rate")).toDouble(10);
        config.count = Int(g, "count", 10);
        config.serverId = serverId;
        config.platePicture = Picture(g, "plate_picture_bytes");
        config.vehiclePicture = Picture(g, "vehicle_picture_bytes");
        // At least one lane is made. Lanes are named lane-0, lane-1 and so on, all on the parking
        // lot and gateway named inside the generate object.
        for (int i = 0; i < std::max(Int(g, "lanes", 1), 1); ++i)
            config.lanes.push_back({Text(g, "parking_lot"), Text(g, "gateway"), "lane-" + std::to_string(i)});
        CPassageGenerator generator(server, config);
        if (generator.Start())
            while (!stop && !generator.WaitDone(100)) {
            }
        return;
    }

    if (step.contains(QLatin1String("generate_alarms"))) {
        PlayAlarmGenerator(server, lot, step.value(QLatin1String("generate_alarms")).toObject(), stop);
        return;
    }

    const std::string kind = Text(step, "push");
    if (kind == "passage") {
        std::vector<linkmoor::wire::VehicleRecord> records;
        for (const QJsonValue& value : step.value(QLatin1String("vehicles")).toArray()) {
            const QJsonObject v = value.toObject();
            linkmoor::wire::VehicleRecord r;
            r.set_record_id(Text(v, "record_id"));
            r.set_parking_lot_id(lot);
            r.set_lane_id(Text(v, "lane"));
            r.set_direction(Int(v, "direction"));
            r.set_plate_no(Text(v, "plate"));
            r.set_parking_type(Int(v, "parking_type"));
            r.set_pass_time(Int64(v, "pass_time"));
            r.set_skip_flag(Int(v, "skip"));
            // If either picture size key is present, both pictures are built from sizes and a
            // missing one becomes empty. Otherwise the pictures are made from the record id and
            // plate.
            if (v.contains(QLatin1String("plate_picture_bytes")) || v.contains(QLatin1String("vehicle_picture_bytes"))) {
                r.set_plate_picture(Picture(v, "plate_picture_bytes"));
                r.set_vehicle_picture(Picture(v, "vehicle_picture_bytes"));
            } else {
                PassagePictures pictures = MakePassagePictures(r.record_id(), r.plate_no());
                r.set_plate_picture(std::move(pictures.plate));
                r.set_vehicle_picture(std::move(pictures.vehicle));
            }
            if (v.contains(QLatin1String("vehicle_picture_path")))
                r.set_vehicle_picture_url(VehiclePictureUrl(serverId, Text(v, "vehicle_picture_path")));
            records.push_back(r);
        }
        server.Push(lot, gateway, MakePassagePush(records));
    } else if (kind == "space_count") {
        server.Push(lot, std::string(), MakeSpaceCountPush(lot, Int(step, "total"), Int(step, "remain")));
    } else if (kind == "snap_result") {
        linkmoor::wire::ManualSnapResultPush r;
        r.set_record_id(Text(step, "record_id"));
        r.set_parking_lot_id(lot);
        r.set_lane_id(Text(step, "lane"));
        r.set_direction(Int(step, "direction"));
        r.set_plate_no(Text(step, "plate"));
        r.set_result(Int(step, "result"));
        server.Push(lot, gateway, MakeSnapResultPush(r));
    } else if (kind == "alarm") {
        linkmoor::wire::AlarmPush a;
        a.set_alarm_guid(Text(step, "alarm_guid"));
        a.set_event_id(Text(step, "event_id"));
        a.set_alarm_status(Int(step, "status", 1));
        a.set_plate_no(Text(step, "plate"));
        a.set_happen_time(Int64(step, "happen_time"));
        a.set_end_time(Int64(step, "end_time"));
        a.set_plate_number(-1);
        a.set_vehicle_code3(-1);
        server.Push(lot, std::string(), MakeAlarmPush(a));
    } else if (kind == "change_notice") {
        server.Push(lot, std::string(), MakeChangeNoticePush(Text(step, "xml")));
    }
}

// The car park a step is about.
std::string StepParkingLot(const QJsonObject& step)
{
    if (step.contains(QLatin1String("wait_armed")))
        return Text(step.value(QLatin1String("wait_armed")).toObject(), "parking_lot");
    if (step.contains(QLatin1String("generate")))
        return Text(step.value(QLatin1String("generate")).toObject(), "parking_lot");
    return Text(step, "parking_lot");
}

} // namespace

// Holds the loaded steps and the optional callback that plays "plates" steps.
struct CPesScenario::Impl {
    QJsonArray steps;
    PlateSteps plateSteps;

    // Plays the step when it is a "plates" step; false for other steps.
    bool PlayPlates(const QJsonObject& step, const std::atomic<bool>& stop) const
    {
        if (!step.contains(QLatin1String("plates")))
            return false;
        // The delay applies even when no callback is set. Count is raised to at least 1, and the
        // period defaults to 1000 ms.
        Pause(Int(step, "delay_ms"), stop);
        const QJsonObject plates = step.value(QLatin1String("plates")).toObject();
        if (plateSteps && !stop)
            plateSteps(Text(plates, "camera"), std::max(Int(plates, "count", 1), 1), Int(plates, "period_ms", 1000),
                       stop);
        return true;
    }
};

CPesScenario::CPesScenario()
    : m_impl(std::make_unique<Impl>())
{
}

CPesScenario::~CPesScenario() = default;

bool CPesScenario::LoadFile(const std::string& path, std::string& error)
{
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) {
        error = "cannot read " + path;
        return false;
    }
    // The whole file is read and parsed as text. A file that cannot be opened leaves the loaded
    // steps unchanged.
    return LoadText(file.readAll().toStdString(), error);
}

bool CPesScenario::LoadText(const std::string& json, std::string& error)
{
    QJsonParseError parseError{};
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(json), &parseError);
    // On any failure the previously loaded steps are kept, and a parse error's description is
    // appended to the message.
    if (parseError.error != QJsonParseError::NoError || !document.isObject() ||
        !document.object().value(QLatin1String("steps")).isArray()) {
        error = "a park-event-server scenario is an object with a \"steps\" array";
        if (parseError.error != QJsonParseError::NoError)
            error += ": " + parseError.errorString().toStdString();
        return false;
    }
    m_impl->steps = document.object().value(QLatin1String("steps")).toArray();
    return true;
}

void CPesScenario::Play(CParkEventServer& server, const std::string& serverId, const std::atomic<bool>& stop) const
{
    // A step that is not an object becomes an empty object and does nothing.
    for (const QJsonValue& step : m_impl->steps) {
        if (stop)
            return;
        if (!m_impl->PlayPlates(step.toObject(), stop))
            PlayStep(server, serverId, step.toObject(), stop);
    }
}

void CPesScenario::SetPlateSteps(PlateSteps steps)
{
    m_impl->plateSteps = std::move(steps);
}

void CPesScenario::Play(const ServerOf& serverOf, const std::atomic<bool>& stop) const
{
    for (const QJsonValue& value : m_impl->steps) {
        if (stop)
            return;
        const QJsonObject step = value.toObject();
        if (m_impl->PlayPlates(step, stop))
            continue;
        // serverOf returns a server pointer and its server id. A null pointer skips the step;
        // plates steps are played before this lookup and need no server.
        const std::pair<CParkEventServer*, std::string> server = serverOf(StepParkingLot(step));
        if (server.first)
            PlayStep(*server.first, server.second, step, stop);
    }
}

} // namespace sitesim
