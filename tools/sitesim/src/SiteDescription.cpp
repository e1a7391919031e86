// The site description's JSON form and its consistency check.
#include "sitesim/SiteDescription.h"

#include <QByteArray>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QSaveFile>
#include <QString>

#include <cmath>
#include <map>
#include <set>
#include <utility>

namespace sitesim {

// ---------------------------------------------------------------------------
// Field lists: one per record, in the order the JSON shows them.

template <class V>
void Fields(V& v, SitePermission& p)
{
    // One field list serves both directions: CWriter copies each field into a JSON object, and
    // CReader fills it from one, so a field added here is both saved and loaded. The first
    // argument is the JSON key. Renaming a key makes existing files' values for it go unread, and
    // the default stands instead.
    v("type", p.type);
    v("sourceType", p.sourceType);
    // Lists of plain values become JSON arrays, and lists of records become arrays of objects
    // through their own field lists.
    v("ids", p.ids);
    v("indexCodes", p.indexCodes);
}

template <class V>
void Fields(V& v, SiteUser& u)
{
    // id, name and indexCode are always written, even at their defaults; every other field at its
    // default is left out of the file.
    v("id", u.id);
    v("name", u.name);
    v("password", u.password);
    v("email", u.email);
    v("role", u.role);
    v("ptzPriority", u.ptzPriority);
    // ValidateSite does not look inside permissions; any type or source numbers are accepted as
    // they stand.
    v("permissions", u.permissions);
}

template <class V>
void Fields(V& v, SiteDisk& d)
{
    v("no", d.no);
    v("totalMb", d.totalMb);
    v("freeMb", d.freeMb);
    v("status", d.status);
}

template <class V>
void Fields(V& v, SiteRecordState& r)
{
    v("cameraId", r.cameraId);
    v("status", r.status);
}

template <class V>
void Fields(V& v, SiteEncodeDevice& d)
{
    v("id", d.id);
    v("indexCode", d.indexCode);
    v("name", d.name);
    v("serialNo", d.serialNo);
    v("address", d.address);
    v("port", d.port);
    v("userName", d.userName);
    v("password", d.password);
    v("registerType", d.registerType);
    v("deviceCode", d.deviceCode);
    v("company", d.company);
    v("deviceType", d.deviceType);
    v("analogChannels", d.analogChannels);
    v("analogStartChannel", d.analogStartChannel);
    v("ipChannels", d.ipChannels);
    v("digitalStartChannel", d.digitalStartChannel);
    v("zeroChannels", d.zeroChannels);
    v("talkChannels", d.talkChannels);
    v("alarmInputs", d.alarmInputs);
    v("ipAlarmInputs", d.ipAlarmInputs);
    v("online", d.online);
    v("exceptionNo", d.exceptionNo);
    v("disks", d.disks);
    v("diskList", d.diskList);
    v("basicCapability", d.basicCapability);
    v("recordAbility", d.recordAbility);
    v("ipTalkAbility", d.ipTalkAbility);
    v("deviceFamily", d.deviceFamily);
}

template <class V>
void Fields(V& v, SiteStorageMedium& m)
{
    v("type", m.type);
    v("id", m.id);
    v("guid", m.guid);
}

template <class V>
void Fields(V& v, SiteCamera& c)
{
    v("id", c.id);
    v("indexCode", c.indexCode);
    v("name", c.name);
    v("deviceId", c.deviceId);
    v("channelNo", c.channelNo);
    v("channelType", c.channelType);
    v("connectType", c.connectType);
    v("streamType", c.streamType);
    v("areaId", c.areaId);
    // Each medium must name a known store of the kind its type selects (see ValidateSite).
    v("storage", c.storage);
    v("online", c.online);
    v("signal", c.signal);
    v("recording", c.recording);
    v("fishEyeAbility", c.fishEyeAbility);
    // Not checked by ValidateSite, so any number is accepted.
    v("linkedCameraId", c.linkedCameraId);
}

template <class V>
void Fields(V& v, SiteAlarmInput& a)
{
    v("id", a.id);
    v("indexCode", a.indexCode);
    v("name", a.name);
    v("deviceId", a.deviceId);
    v("channelNo", a.channelNo);
}

template <class V>
void Fields(V& v, SiteArea& a)
{
    v("id", a.id);
    v("indexCode", a.indexCode);
    v("name", a.name);
    v("smsId", a.smsId);
}

template <class V>
void Fields(V& v, SiteServer& s)
{
    v("id", s.id);
    v("indexCode", s.indexCode);
    v("name", s.name);
    v("guid", s.guid);
    v("address", s.address);
    v("netZoneId", s.netZoneId);
    v("userName", s.userName);
    v("password", s.password);
    v("serialNo", s.serialNo);
    v("deviceType", s.deviceType);
    v("channels", s.channels);
    v("port", s.port);
    v("controlPort", s.controlPort);
    v("commandPort", s.commandPort);
    v("httpPort", s.httpPort);
    v("rtspPort", s.rtspPort);
    v("snmpPort", s.snmpPort);
    v("configPort", s.configPort);
    v("dataPort", s.dataPort);
    v("status", s.status);
    v("cpu", s.cpu);
    v("memoryTotal", s.memoryTotal);
    v("memoryUse", s.memoryUse);
    v("exceptionNo", s.exceptionNo);
    v("clients", s.clients);
    v("sessions", s.sessions);
    v("recordStatus", s.recordStatus);
    v("recordStates", s.recordStates);
    v("basicCapability", s.basicCapability);
    v("recordAbility", s.recordAbility);
}

template <class V>
void Fields(V& v, SiteBarrier& b)
{
    v("enabled", b.enabled);
    v("name", b.name);
    v("type", b.type);
    v("openRelay", b.openRelay);
    v("closeRelay", b.closeRelay);
    v("serialPort", b.serialPort);
    v("baudRate", b.baudRate);
}

template <class V>
void Fields(V& v, SiteScreen& s)
{
    v("enabled", s.enabled);
    v("name", s.name);
    v("mode", s.mode);
    v("address", s.address);
    v("serialPort", s.serialPort);
    v("controlPort", s.controlPort);
    v("fontColor", s.fontColor);
    v("rollingMode", s.rollingMode);
    v("rollingSpeed", s.rollingSpeed);
    v("defaultContent", s.defaultContent);
    v("displayContent", s.displayContent);
    v("firmType", s.firmType);
}

template <class V>
void Fields(V& v, SitePassage& p)
{
    v("id", p.id);
    v("type", p.type);
    v("cameraId", p.cameraId);
    // barrier and screen are written and read through the SiteBarrier and SiteScreen field lists.
    v("barrier", p.barrier);
    v("screen", p.screen);
}

template <class V>
void Fields(V& v, SiteGateway& g)
{
    v("id", g.id);
    v("name", g.name);
    v("passages", g.passages);
}

template <class V>
void Fields(V& v, SiteParkingLot& p)
{
    v("indexCode", p.indexCode);
    v("id", p.id);
    v("name", p.name);
    v("releaseRule", p.releaseRule);
    v("totalSpaces", p.totalSpaces);
    v("freeSpaces", p.freeSpaces);
    // Must be empty or the indexCode of one of parkEventServers.
    v("pesIndexCode", p.pesIndexCode);
    // Gateways hold passages, and passage ids must be unique within one car park, across all of
    // its gateways.
    v("gateways", p.gateways);
    // Each entry must be the indexCode of a known vehicle list.
    v("vehicleLists", p.vehicleLists);
}

template <class V>
void Fields(V& v, SitePeriod& p)
{
    v("start", p.start);
    v("end", p.end);
    v("charge", p.charge);
}

template <class V>
void Fields(V& v, SiteChargingRule& r)
{
    v("indexCode", r.indexCode);
    // Must be the indexCode of a known car park; unlike several other links, it has no empty form.
    v("parkingLot", r.parkingLot);
    v("vehicleType", r.vehicleType);
    v("feeType", r.feeType);
    v("freeMinutes", r.freeMinutes);
    v("firstPeriodMinutes", r.firstPeriodMinutes);
    v("firstPeriodCharge", r.firstPeriodCharge);
    v("intervalMinutes", r.intervalMinutes);
    v("intervalCharge", r.intervalCharge);
    v("dailyCeilingType", r.dailyCeilingType);
    v("dailyCeiling", r.dailyCeiling);
    v("periods", r.periods);
    v("exceptionStart", r.exceptionStart);
    v("exceptionEnd", r.exceptionEnd);
    v("exceptionCharge", r.exceptionCharge);
}

template <class V>
void Fields(V& v, SiteVehicleList& l)
{
    v("indexCode", l.indexCode);
    v("name", l.name);
    v("color", l.color);
}

template <class V>
void Fields(V& v, SiteEvent& e)
{
    v("id", e.id);
    v("indexCode", e.indexCode);
    v("name", e.name);
    v("eventType", e.eventType);
    v("sourceId", e.sourceId);
    v("level", e.level);
    v("processLevel", e.processLevel);
    v("soundText", e.soundText);
    v("imagePopup", e.imagePopup);
}

template <class V>
void Fields(V& v, SiteParkingEvent& e)
{
    v("id", e.id);
    v("indexCode", e.indexCode);
    v("name", e.name);
    v("eventType", e.eventType);
    // Must be the indexCode of a known car park.
    v("parkingLot", e.parkingLot);
    v("level", e.level);
    v("processLevel", e.processLevel);
    v("soundText", e.soundText);
    v("imagePopup", e.imagePopup);
}

template <class V>
void Fields(V& v, SitePassageRecord& r)
{
    v("id", r.id);
    v("plate", r.plate);
    v("vehicleType", r.vehicleType);
    v("ownerName", r.ownerName);
    v("gender", r.gender);
    v("department", r.department);
    v("contact", r.contact);
    v("color", r.color);
    v("country", r.country);
    v("releaseRule", r.releaseRule);
    v("passageType", r.passageType);
    v("vehicleImageUrl", r.vehicleImageUrl);
    v("plateImageUrl", r.plateImageUrl);
    v("charge", r.charge);
    v("passTime", r.passTime);
    // parkingLot, gatewayId and passageId must together name an existing lane, and the passage
    // must belong to that gateway.
    v("parkingLot", r.parkingLot);
    v("gatewayId", r.gatewayId);
    v("passageId", r.passageId);
    v("stayTime", r.stayTime);
    v("vehicleListName", r.vehicleListName);
}

template <class V>
void Fields(V& v, SiteRecognition& r)
{
    v("id", r.id);
    v("plate", r.plate);
    v("vehicleType", r.vehicleType);
    v("vehicleColor", r.vehicleColor);
    v("vehicleLogo", r.vehicleLogo);
    v("imageUrl", r.imageUrl);
    v("triggerTime", r.triggerTime);
    // Must be a known camera; 0 is not accepted here.
    v("cameraId", r.cameraId);
    v("plateColor", r.plateColor);
    v("vehicleListName", r.vehicleListName);
}

template <class V>
void Fields(V& v, SiteAlarmLog& a)
{
    v("id", a.id);
    v("alarmType", a.alarmType);
    // eventId and sourceId may be 0; any other value must be a known event or camera.
    v("eventId", a.eventId);
    v("sourceId", a.sourceId);
    v("mainType", a.mainType);
    v("minorType", a.minorType);
    v("triggerTime", a.triggerTime);
    v("endTime", a.endTime);
    v("name", a.name);
    v("processLevel", a.processLevel);
    v("plate", a.plate);
    v("vehicleImageUrl", a.vehicleImageUrl);
    v("remark", a.remark);
    v("level", a.level);
    v("color", a.color);
    v("confirmStatus", a.confirmStatus);
    v("vehicleListName", a.vehicleListName);
}

template <class V>
void Fields(V& v, SiteParkingAlarmLog& a)
{
    v("id", a.id);
    v("confirmStatus", a.confirmStatus);
    v("parkingLot", a.parkingLot);
    // Must be a passage of parkingLot, under any gateway.
    v("passageId", a.passageId);
    v("passType", a.passType);
    v("plate", a.plate);
    v("ownerName", a.ownerName);
    v("country", a.country);
    v("parkingType", a.parkingType);
    v("eventId", a.eventId);
    v("triggerTime", a.triggerTime);
    v("mainType", a.mainType);
    v("minorType", a.minorType);
    v("name", a.name);
    v("processLevel", a.processLevel);
    v("vehicleImageUrl", a.vehicleImageUrl);
    v("plateImageUrl", a.plateImageUrl);
    v("text", a.text);
    v("level", a.level);
    v("color", a.color);
    v("vehicleListName", a.vehicleListName);
}

template <class V>
void Fields(V& v, SiteOperationLog& o)
{
    v("id", o.id);
    v("elementId", o.elementId);
    v("elementType", o.elementType);
    v("elementName", o.elementName);
    v("text", o.text);
    v("mainType", o.mainType);
    v("minorType", o.minorType);
    // Must be a known user id.
    v("userId", o.userId);
    v("triggerTime", o.triggerTime);
    v("address", o.address);
}

template <class V>
void Fields(V& v, SiteDescription& s)
{
    // The top-level keys. The top level is read with an empty path, so errors name keys directly,
    // as in "users[2].name: expected a text".
    v("protocolVersion", s.protocolVersion);
    v("showCountry", s.showCountry);
    v("clockOffsetSeconds", s.clockOffsetSeconds);
    v("requireVerifyCode", s.requireVerifyCode);
    v("loginTries", s.loginTries);
    v("users", s.users);
    v("encodeDevices", s.encodeDevices);
    v("cameras", s.cameras);
    v("alarmInputs", s.alarmInputs);
    v("areas", s.areas);
    v("streamMediaServers", s.streamMediaServers);
    v("storageServers", s.storageServers);
    v("cvrs", s.cvrs);
    v("nvrs", s.nvrs);
    v("eventServers", s.eventServers);
    v("parkEventServers", s.parkEventServers);
    v("parkingLots", s.parkingLots);
    v("chargingRules", s.chargingRules);
    v("vehicleLists", s.vehicleLists);
    v("events", s.events);
    v("parkingEvents", s.parkingEvents);
    v("passageRecords", s.passageRecords);
    v("recognitions", s.recognitions);
    v("alarmLogs", s.alarmLogs);
    v("parkingAlarmLogs", s.parkingAlarmLogs);
    v("operationLogs", s.operationLogs);
}

namespace {

// ---------------------------------------------------------------------------
// Writing

QJsonValue ToJson(int value)
{
    // Every int fits a JSON number exactly.
    return value;
}
QJsonValue ToJson(std::int64_t value)
{
    // JSON numbers are doubles. The reader accepts only magnitudes up to 2^53, the range a double
    // holds exactly.
    return static_cast<double>(value);
}
QJsonValue ToJson(bool value)
{
    return value;
}
QJsonValue ToJson(double value)
{
    return value;
}
QJsonValue ToJson(const std::string& value)
{
    return QString::fromStdString(value);
}

class CWriter;

// Declared ahead so that the vector overload and CWriter can reach it. The trailing decltype keeps
// it out of overload resolution for any type without a Fields overload, which leaves int, bool,
// double and text to the plain overloads.
template <class T>
auto ToJson(const T& value) -> decltype(Fields(std::declval<CWriter&>(), const_cast<T&>(value)), QJsonValue());

template <class T>
QJsonValue ToJson(const std::vector<T>& values)
{
    // Each element goes through the matching overload, so lists of records nest as arrays of
    // objects.
    QJsonArray array;
    for (const T& value : values)
        array.append(ToJson(value));
    return array;
}

class CWriter {
public:
    template <class T>
    void operator()(const char* key, const T& value)
    {
        // Each key is visited once per record, so insert never overwrites a value written earlier
        // in the same pass.
        m_object.insert(QLatin1String(key), ToJson(value));
    }
    QJsonObject& Object() { return m_object; }

private:
    QJsonObject m_object;
};

// A record's fields, without those that hold their default (identity fields
// stay), which keeps large sites small.
template <class T>
auto ToJson(const T& value) -> decltype(Fields(std::declval<CWriter&>(), const_cast<T&>(value)), QJsonValue())
{
    CWriter writer;
    // Fields takes a non-const reference because CReader shares it; CWriter only reads the fields.
    Fields(writer, const_cast<T&>(value));
    // A default-constructed record gives the values to leave out. Changing a record's default
    // therefore changes what an omitted key means in files that are already saved.
    T defaults;
    CWriter defaultWriter;
    Fields(defaultWriter, defaults);
    QJsonObject& object = writer.Object();
    for (auto it = defaultWriter.Object().constBegin(); it != defaultWriter.Object().constEnd(); ++it) {
        const QString& key = it.key();
        if (key == QLatin1String("id") || key == QLatin1String("indexCode") || key == QLatin1String("name"))
            continue;
        // Nested lists and records compare as whole JSON values. An empty list matches the default
        // empty array, so it is dropped.
        if (object.value(key) == it.value())
            object.remove(key);
    }
    return object;
}

// ---------------------------------------------------------------------------
// Reading

bool Fail(std::string& error, const std::string& path, const char* expected)
{
    // Only the first failure is kept. Returning false lets callers write "return Fail(...)".
    if (error.empty())
        error = path + ": expected " + expected;
    return false;
}

bool FromJson(const QJsonValue& json, int& value, const std::string& path, std::string& error)
{
    // 3.0 is accepted as 3. 3.5 and 3e9 are rejected, the latter because it lies outside int. A
    // non-number fails the isDouble test before the number matters.
    const double number = json.toDouble(NAN);
    if (!json.isDouble() || std::trunc(number) != number || number < -2147483648.0 || number > 2147483647.0)
        return Fail(error, path, "an integer");
    value = static_cast<int>(number);
    return true;
}

bool FromJson(const QJsonValue& json, std::int64_t& value, const std::string& path, std::string& error)
{
    const double number = json.toDouble(NAN);
    // 9007199254740992 is 2^53, the largest magnitude a double represents with every integer below
    // it exact.
    if (!json.isDouble() || std::trunc(number) != number || std::fabs(number) > 9007199254740992.0)
        return Fail(error, path, "an integer");
    value = static_cast<std::int64_t>(number);
    return true;
}

bool FromJson(const QJsonValue& json, bool& value, const std::string& path, std::string& error)
{
    if (!json.isBool())
        return Fail(error, path, "true or false");
    value = json.toBool();
    return true;
}

bool FromJson(const QJsonValue& json, double& value, const std::string& path, std::string& error)
{
    if (!json.isDouble())
        return Fail(error, path, "a number");
    value = json.toDouble();
    return true;
}

bool FromJson(const QJsonValue& json, std::string& value, const std::string& path, std::string& error)
{
    if (!json.isString())
        return Fail(error, path, "a text");
    value = json.toString().toStdString();
    return true;
}

class CReader;

// Same selection as the writer's forward declaration, so that the vector overload can call the
// record overload for each element.
template <class T>
auto FromJson(const QJsonValue& json, T& value, const std::string& path, std::string& error)
    -> decltype(Fields(std::declval<CReader&>(), value), bool());

template <class T>
bool FromJson(const QJsonValue& json, std::vector<T>& values, const std::string& path, std::string& error)
{
    if (!json.isArray())
        return Fail(error, path, "a list");
    const QJsonArray array = json.toArray();
    // The list is replaced, not appended to. A failure partway leaves only the elements read so
    // far, which SiteFromJson then discards.
    values.clear();
    values.reserve(static_cast<std::size_t>(array.size()));
    for (int i = 0; i < array.size(); ++i) {
        T value;
        // Paths nest: "cameras[3]" here, then CReader makes "cameras[3].name".
        if (!FromJson(array.at(i), value, path + "[" + std::to_string(i) + "]", error))
            return false;
        values.push_back(std::move(value));
    }
    return true;
}

class CReader {
public:
    CReader(const QJsonObject& object, std::string path, std::string& error)
        : m_object(object), m_path(std::move(path)), m_error(error)
    {
    }

    template <class T>
    void operator()(const char* key, T& value)
    {
        // After the first error, the remaining fields of every record are skipped.
        if (!m_error.empty())
            return;
        const auto it = m_object.constFind(QLatin1String(key));
        // Absent keys keep the value the record already had, which is its default because every
        // read starts from a new record.
        if (it == m_object.constEnd())
            return; // the default stands
        // At the top level, the path is empty, so the key stands alone.
        FromJson(it.value(), value, m_path.empty() ? std::string(key) : m_path + "." + key, m_error);
    }

private:
    // A reference: the QJsonObject it refers to must outlive the reader, as the local object in
    // FromJson does.
    const QJsonObject& m_object;
    std::string m_path;
    std::string& m_error;
};

template <class T>
auto FromJson(const QJsonValue& json, T& value, const std::string& path, std::string& error)
    -> decltype(Fields(std::declval<CReader&>(), value), bool())
{
    // An empty path means the whole document, which the message calls "the site".
    if (!json.isObject())
        return Fail(error, path.empty() ? std::string("the site") : path, "an object");
    const QJsonObject object = json.toObject();
    CReader reader(object, path, error);
    Fields(reader, value);
    // error must start empty: a leftover message makes every CReader call skip, and this returns
    // false.
    return error.empty();
}

// ---------------------------------------------------------------------------
// Consistency

class CChecker {
public:
    bool Ok() const { return m_error.empty(); }
    const std::string& Error() const { return m_error; }

    void Require(bool condition, const std::string& what)
    {
        // The first broken rule wins. Later calls change nothing, so the message names the first
        // problem in check order.
        if (!condition && m_error.empty())
            m_error = what;
    }

    // Ids of one kind: positive and unique.
    template <class T, class Key>
    std::set<Key> Unique(const std::vector<T>& items, Key T::*key, const std::string& kind)
    {
        // Returns every key seen, bad ones included, so that the reference checks after it still
        // run. For ids {3, 0, 3}, the message is "[1] has no id", and the repeat at [2] is not
        // reported.
        std::set<Key> keys;
        for (std::size_t i = 0; i < items.size(); ++i) {
            const Key& value = items[i].*key;
            Require(Valid(value), kind + "[" + std::to_string(i) + "] has no id");
            Require(keys.insert(value).second, kind + "[" + std::to_string(i) + "] repeats an id");
        }
        return keys;
    }

private:
    // Integer ids must be positive, and text ids (see below) must be non-empty; these two are the
    // only key types Unique accepts.
    static bool Valid(int id) { return id > 0; }
    static bool Valid(const std::string& id) { return !id.empty(); }

    std::string m_error;
};

std::string Item(const char* kind, std::size_t index)
{
    // Gives "cameras[2]", the same form the reader uses in its paths.
    return std::string(kind) + "[" + std::to_string(index) + "]";
}

} // namespace

// Returns an empty string when the site is consistent, and otherwise the first problem found.
// Every kind's ids are checked first, then the links between records.
std::string ValidateSite(const SiteDescription& site)
{
    CChecker check;
    // Kept for the user check on operation logs at the end.
    const auto users = check.Unique(site.users, &SiteUser::id, "users");
    {
        std::set<std::string> names;
        // Names must also be unique, because log-in looks users up by name.
        for (std::size_t i = 0; i < site.users.size(); ++i)
            check.Require(names.insert(site.users[i].name).second, Item("users", i) + " repeats a name");
    }
    const auto devices = check.Unique(site.encodeDevices, &SiteEncodeDevice::id, "encodeDevices");
    const auto cameras = check.Unique(site.cameras, &SiteCamera::id, "cameras");
    check.Unique(site.alarmInputs, &SiteAlarmInput::id, "alarmInputs");
    const auto areas = check.Unique(site.areas, &SiteArea::id, "areas");
    const auto sms = check.Unique(site.streamMediaServers, &SiteServer::id, "streamMediaServers");
    const auto storage = check.Unique(site.storageServers, &SiteServer::id, "storageServers");
    const auto cvrs = check.Unique(site.cvrs, &SiteServer::id, "cvrs");
    const auto nvrs = check.Unique(site.nvrs, &SiteServer::id, "nvrs");
    check.Unique(site.eventServers, &SiteServer::id, "eventServers");
    check.Unique(site.parkEventServers, &SiteServer::id, "parkEventServers");
    // Park event servers are checked twice, by id and by indexCode, because car parks refer to
    // them by indexCode.
    const auto pes = check.Unique(site.parkEventServers, &SiteServer::indexCode, "parkEventServers");
    const auto lots = check.Unique(site.parkingLots, &SiteParkingLot::indexCode, "parkingLots");
    check.Unique(site.chargingRules, &SiteChargingRule::indexCode, "chargingRules");
    const auto lists = check.Unique(site.vehicleLists, &SiteVehicleList::indexCode, "vehicleLists");
    const auto events = check.Unique(site.events, &SiteEvent::id, "events");
    check.Unique(site.parkingEvents, &SiteParkingEvent::indexCode, "parkingEvents");
    check.Unique(site.passageRecords, &SitePassageRecord::id, "passageRecords");
    check.Unique(site.recognitions, &SiteRecognition::id, "recognitions");
    check.Unique(site.alarmLogs, &SiteAlarmLog::id, "alarmLogs");
    check.Unique(site.parkingAlarmLogs, &SiteParkingAlarmLog::id, "parkingAlarmLogs");
    check.Unique(site.operationLogs, &SiteOperationLog::id, "operationLogs");

    for (std::size_t i = 0; i < site.cameras.size(); ++i) {
        const SiteCamera& camera = site.cameras[i];
        // A camera must sit on a known device. Its area, unlike its device, may be 0 for none.
        check.Require(devices.count(camera.deviceId), Item("cameras", i) + " is on no known encoding device");
        check.Require(camera.areaId == 0 || areas.count(camera.areaId), Item("cameras", i) + " is in no known area");
        for (const SiteStorageMedium& medium : camera.storage) {
            // Type 1 looks among encoding devices, 2 among storage servers, 3 among cvrs and 4
            // among nvrs; any other type fails. For example, {type 3, id 7} needs a cvr with id 7.
            const std::set<int>* known = medium.type == 1   ? &devices
                                         : medium.type == 2 ? &storage
                                         : medium.type == 3 ? &cvrs
                                         : medium.type == 4 ? &nvrs
                                                            : nullptr;
            check.Require(known && known->count(medium.id), Item("cameras", i) + " records on no known store");
        }
    }
    for (std::size_t i = 0; i < site.alarmInputs.size(); ++i)
        check.Require(devices.count(site.alarmInputs[i].deviceId),
                      Item("alarmInputs", i) + " is on no known encoding device");
    for (std::size_t i = 0; i < site.areas.size(); ++i)
        check.Require(site.areas[i].smsId == 0 || sms.count(site.areas[i].smsId),
                      Item("areas", i) + " names no known stream media server");

    // Car parks: their park event server, lane cameras and vehicle lists.
    std::map<std::string, std::map<std::string, std::string>> passages; // lot -> passage -> gateway
    for (std::size_t i = 0; i < site.parkingLots.size(); ++i) {
        const SiteParkingLot& lot = site.parkingLots[i];
        check.Require(lot.pesIndexCode.empty() || pes.count(lot.pesIndexCode),
                      Item("parkingLots", i) + " names no known park event server");
        for (const std::string& list : lot.vehicleLists)
            check.Require(lists.count(list), Item("parkingLots", i) + " names no known vehicle list");
        for (const SiteGateway& gateway : lot.gateways) {
            check.Require(!gateway.id.empty(), Item("parkingLots", i) + " has a gateway without id");
            for (const SitePassage& passage : gateway.passages) {
                check.Require(!passage.id.empty(), Item("parkingLots", i) + " has a passage without id");
                check.Require(passage.type == 0 || passage.type == 1,
                              Item("parkingLots", i) + " has a passage neither entry nor exit");
                check.Require(passage.cameraId == 0 || cameras.count(passage.cameraId),
                              Item("parkingLots", i) + " has a lane camera that is not known");
                // emplace returns false for a passage id already seen in this car park, whichever
                // gateway holds it.
                check.Require(passages[lot.indexCode].emplace(passage.id, gateway.id).second,
                              Item("parkingLots", i) + " repeats a passage id");
            }
        }
    }
    for (std::size_t i = 0; i < site.chargingRules.size(); ++i)
        check.Require(lots.count(site.chargingRules[i].parkingLot),
                      Item("chargingRules", i) + " belongs to no known car park");
    for (std::size_t i = 0; i < site.events.size(); ++i)
        check.Require(site.events[i].sourceId == 0 || cameras.count(site.events[i].sourceId),
                      Item("events", i) + " has no known source camera");
    for (std::size_t i = 0; i < site.parkingEvents.size(); ++i)
        check.Require(lots.count(site.parkingEvents[i].parkingLot),
                      Item("parkingEvents", i) + " names no known car park");

    // Uses find so that a lookup never adds an empty car park to passages.
    auto knownPassage = [&](const std::string& lot, const std::string& passage) {
        const auto it = passages.find(lot);
        return it != passages.end() && it->second.count(passage) != 0;
    };
    for (std::size_t i = 0; i < site.passageRecords.size(); ++i) {
        const SitePassageRecord& record = site.passageRecords[i];
        // The operator[] lookups run only after knownPassage has succeeded, so they add nothing.
        // The gateway must also be the one that holds the passage.
        check.Require(knownPassage(record.parkingLot, record.passageId)
                          && passages[record.parkingLot][record.passageId] == record.gatewayId,
                      Item("passageRecords", i) + " names no known lane");
    }
    for (std::size_t i = 0; i < site.recognitions.size(); ++i)
        check.Require(cameras.count(site.recognitions[i].cameraId),
                      Item("recognitions", i) + " names no known camera");
    for (std::size_t i = 0; i < site.alarmLogs.size(); ++i) {
        check.Require(site.alarmLogs[i].eventId == 0 || events.count(site.alarmLogs[i].eventId),
                      Item("alarmLogs", i) + " names no known event");
        check.Require(site.alarmLogs[i].sourceId == 0 || cameras.count(site.alarmLogs[i].sourceId),
                      Item("alarmLogs", i) + " names no known camera");
    }
    for (std::size_t i = 0; i < site.parkingAlarmLogs.size(); ++i)
        check.Require(knownPassage(site.parkingAlarmLogs[i].parkingLot, site.parkingAlarmLogs[i].passageId),
                      Item("parkingAlarmLogs", i) + " names no known lane");
    for (std::size_t i = 0; i < site.operationLogs.size(); ++i)
        check.Require(users.count(site.operationLogs[i].userId), Item("operationLogs", i) + " names no known user");
    return check.Error();
}

bool SiteFromJson(const std::string& json, SiteDescription& site, std::string& error)
{
    QJsonParseError parseError{};
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray::fromRawData(json.data(), static_cast<int>(json.size())), &parseError);
    if (document.isNull()) {
        // Reports Qt's parse message with the byte offset, as in "not JSON: ... at offset 17".
        error = "not JSON: " + parseError.errorString().toStdString() + " at offset "
            + std::to_string(parseError.offset);
        return false;
    }
    if (!document.isObject()) {
        error = "the site: expected an object";
        return false;
    }
    // Reads into a new description, so site changes only when both the read and the checks
    // succeed.
    SiteDescription read;
    // Must be cleared because FromJson reports success as error.empty().
    error.clear();
    if (!FromJson(QJsonValue(document.object()), read, std::string(), error))
        return false;
    error = ValidateSite(read);
    if (!error.empty())
        return false;
    site = std::move(read);
    return true;
}

std::string SiteToJson(const SiteDescription& site)
{
    // The description is a record, so ToJson gives an object, with default fields left out.
    return QJsonDocument(ToJson(site).toObject()).toJson(QJsonDocument::Indented).toStdString();
}

bool LoadSite(const std::string& path, SiteDescription& site, std::string& error)
{
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) {
        error = "cannot read " + path + ": " + file.errorString().toStdString();
        return false;
    }
    const QByteArray bytes = file.readAll();
    if (!SiteFromJson(bytes.toStdString(), site, error)) {
        // The file path is prefixed, as in "site.json: cameras[2] is on no known encoding device".
        error = path + ": " + error;
        return false;
    }
    return true;
}

bool SaveSite(const std::string& path, const SiteDescription& site, std::string& error)
{
    // QSaveFile writes to a temporary and replaces the target only on commit, so a failed save
    // leaves the old file in place.
    QSaveFile file(QString::fromStdString(path));
    const std::string json = SiteToJson(site);
    // A short write also counts as failure, and commit is then never reached.
    if (!file.open(QIODevice::WriteOnly)
        || file.write(json.data(), static_cast<qint64>(json.size())) != static_cast<qint64>(json.size())
        || !file.commit()) {
        error = "cannot write " + path + ": " + file.errorString().toStdString();
        return false;
    }
    return true;
}

} // namespace sitesim
