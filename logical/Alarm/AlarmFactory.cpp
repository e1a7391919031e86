/*
 * Turns alarm messages into console alarms on the alarm worker thread. ProduceAlarm copies a
 * message into a task, and the task reaches ProduceEITAlarm through the shared Life record.
 * ProduceEITAlarm gives the message to an installed consumer, or routes it by nKind to the PES or
 * the event-server producer. Both producers look up the message's parking event, turn an alarm
 * status of 0 into an end notice, and otherwise fill a ParkingLotAlarmData that HandOver passes to
 * the alarm centre. The two hooks are process-wide under one mutex, while the per-event trigger
 * times sit under m_mutex and are used to suppress repeated after-closing alarms.
 */
#include "logical/Alarm/AlarmFactory.h"

#include "logical/Alarm/AlarmCenter.h"
#include "logical/Alarm/ParkingLotAlarm.h"
#include "logical/AlarmWorkThread.h"
#include "logical/LogicalResource/EventManager.h"
#include "logical/LogicalResource/ParkEventStruct.h"

#include <Linkmoor/AlarmMsg.h>
#include <Plinth/Assert.h>
#include <Plinth/Log.h>

#include <new>
#include <utility>

namespace ParkingLot {
namespace {

const char kAlarmFactoryLogger[] = "AlarmFactory";

// "Parking after closing time": repeats of one event within this many
// seconds are one alarm.
const std::int32_t kAfterClosingAlarm = 60104;
const std::int64_t kRepeatSeconds = 10;

// These are compared with ParkEventStruct::sourceKind and decide which message fields a producer
// copies into the alarm.
enum SourceKind {
    kCameraSource = 1,
    kAlarmInputSource = 2,
    kParkingLotSource = 6,
    kDeviceSource = 7,
    kServerSource = 8,
    kIgnoredSource = 9,
    kModuleSource = 10,
};

// One mutex guards both hooks. The function-local statics are built on first call, and C++11 makes
// that initialisation thread-safe, so the hooks may be set from any thread.
std::mutex& HooksMutex()
{
    static std::mutex mutex;
    return mutex;
}

CAlarmFactory::Consumer& TheConsumer()
{
    static CAlarmFactory::Consumer consumer;
    return consumer;
}

CAlarmFactory::EventLookup& TheEventLookup()
{
    static CAlarmFactory::EventLookup lookup;
    return lookup;
}

bool FindEvent(const std::string& strEventId, ParkEventStruct& event)
{
    // The hook is copied under the lock and called after the lock is released. A slow hook
    // therefore does not block SetEventLookup, and a hook that calls SetEventLookup does not
    // deadlock on the non-recursive mutex.
    CAlarmFactory::EventLookup lookup;
    {
        std::lock_guard<std::mutex> guard(HooksMutex());
        lookup = TheEventLookup();
    }
    if (lookup)
        return lookup(strEventId, event);
    std::shared_ptr<CParkEvent> spEvent;
    // The lookup fails both when the id is unknown and when the manager answers with a null
    // pointer.
    if (!CEventManager::Instance().Find(spEvent, strEventId) || !spEvent)
        return false;
    event = spEvent->GetParkEventStruct();
    return true;
}

// The parts of the base that come from the parking event.
void FillFromEvent(AlarmDataBase& base, const ParkEventStruct& event)
{
    base.nAlarmType = event.eventType;
    base.strEventName = event.eventName;
    base.strEventId = event.eventKey;
    base.strSoundText = event.soundText;
    base.nLevel = event.level;
    base.byPopup = event.noImagePopup ? 1 : 0;
}

void HandOver(const ParkingLotAlarmData& data)
{
    // The alarm copies data into its own record, so the local data may go out of scope after this
    // returns.
    CAlarmCenter::Instance().AddAlarm(new CParkingLotAlarm(data));
}

} // namespace

void CAlarmFactory::SetConsumer(Consumer consumer)
{
    std::lock_guard<std::mutex> guard(HooksMutex());
    // An empty consumer restores the default production, because ProduceEITAlarm tests it before
    // calling.
    TheConsumer() = std::move(consumer);
}

void CAlarmFactory::SetEventLookup(EventLookup lookup)
{
    std::lock_guard<std::mutex> guard(HooksMutex());
    TheEventLookup() = std::move(lookup);
}

// The message is copied to the heap, so the caller's message may disappear as soon as ProduceAlarm
// returns.
CAlarmFactory::CCommonAlarmTask::CCommonAlarmTask(const linkmoor::VUZIAlarmMsg& msg, Produce produce)
    : m_pMsg(std::make_unique<linkmoor::VUZIAlarmMsg>(msg)), m_produce(std::move(produce))
{
}

CAlarmFactory::CCommonAlarmTask::~CCommonAlarmTask() = default;

void CAlarmFactory::CCommonAlarmTask::Run()
{
    // A task built with an empty callback does nothing when it runs.
    if (m_produce)
        m_produce(*m_pMsg);
}

// Every posted task shares this record, and the destructor nulls pFactory so that late tasks skip
// production.
CAlarmFactory::CAlarmFactory() : m_life(std::make_shared<Life>())
{
    m_life->pFactory = this;
}

CAlarmFactory::~CAlarmFactory()
{
    {
        // Taking the lock waits for a task that is currently inside ProduceEITAlarm. Tasks that
        // run after this point see null and return.
        std::lock_guard<std::recursive_mutex> guard(m_life->mutex);
        m_life->pFactory = nullptr;
    }
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        m_mapEventTime.clear();
    }
    // At exit the alarm centre may be gone already; never build it again then.
    if (CAlarmCenter::Exists())
        CAlarmCenter::Instance().Clear();
}

void CAlarmFactory::ProduceAlarm(const linkmoor::VUZIAlarmMsg& msg)
{
    // The callback captures a copy of the shared pointer, so Life outlives the factory for as long
    // as a task still holds it.
    const std::shared_ptr<Life> life = m_life;
    bool posted = false;
    try {
        posted =
            CAlarmWorkThread::Instance().PostTask(new CCommonAlarmTask(msg, [life](const linkmoor::VUZIAlarmMsg& m) {
                std::lock_guard<std::recursive_mutex> guard(life->mutex);
                if (life->pFactory)
                    life->pFactory->ProduceEITAlarm(m);
            }));
    } catch (const std::bad_alloc&) {
        // Allocating the task or its callback can throw. The message is then logged and dropped.
        PLINTH_LOG_ERROR(kAlarmFactoryLogger, "[%s] out of memory; an alarm is dropped", __PRETTY_FUNCTION__);
        return;
    }
    // The log names the PES guid when nKind is 0, and the event-server alarm id otherwise.
    if (!posted)
        PLINTH_LOG_INFO(kAlarmFactoryLogger, "[%s] the alarm thread does not run; alarm %s dropped",
                        __PRETTY_FUNCTION__,
                        msg.nKind == 0 ? msg.struPESAlarm.strAlarmGuid.c_str() : msg.struEsAlarm.strAlarmId.c_str());
}

void CAlarmFactory::ProduceEITAlarm(const linkmoor::VUZIAlarmMsg& msg)
{
    Consumer consumer;
    {
        std::lock_guard<std::mutex> guard(HooksMutex());
        consumer = TheConsumer();
    }
    // Only bad_alloc is caught here; any other exception leaves this method.
    try {
        if (consumer)
            consumer(*this, msg);
        else if (msg.nKind == 0)
            ProduceEITPESAlarm(msg.struPESAlarm);
        else
            ProduceEITESAlarm(msg.struEsAlarm);
    } catch (const std::bad_alloc&) {
        // The alarm thread goes on with the next message.
        PLINTH_LOG_ERROR(kAlarmFactoryLogger, "[%s] out of memory; an alarm is dropped", __PRETTY_FUNCTION__);
    }
}

void CAlarmFactory::ProduceEITPESAlarm(const linkmoor::PESAlarmMsg& msg)
{
    PLINTH_LOG_INFO(kAlarmFactoryLogger,
                    "[%s] , guid is %s. eventid is %s. alarmstatus is %d. plate is %s.happend time is %lld.",
                    __PRETTY_FUNCTION__, msg.strAlarmGuid.c_str(), msg.strEventId.c_str(), msg.nAlarmStatus,
                    msg.strPlateNo.c_str(), static_cast<long long>(msg.tmHappenTime));
    ParkEventStruct event;
    // When the event is unknown, the message is dropped, and this includes end notices.
    if (!FindEvent(msg.strEventId, event)) {
        PLINTH_LOG_INFO(kAlarmFactoryLogger, "[%s] , find the event faild, the event id is %s.", __PRETTY_FUNCTION__,
                        msg.strEventId.c_str());
        return;
    }

    // The end notice is sent before the source check, so ends are forwarded for an event of any
    // source kind.
    if (msg.nAlarmStatus == 0) {
        AlarmEndNotice notice;
        notice.strAlarmId = msg.strAlarmGuid;
        notice.strEventId = msg.strEventId;
        notice.tmFirstTime = msg.tmHappenTime;
        notice.tmSecondTime = msg.tmEndTime;
        CAlarmCenter::Instance().AddEndNotice(notice);
        return;
    }

    // Only car park events produce PES alarms. Others are reported through PLINTH_ASSERT and
    // dropped.
    if (event.sourceKind != kParkingLotSource) {
        (void)PLINTH_ASSERT(0);
        return;
    }

    ParkingLotAlarmData data;
    AlarmDataBase& base = data.struBase;
    base.struPlate.nNumber = msg.nPlateNumber;
    base.struPlate.strText1 = msg.strPlateText1;
    base.struPlate.strText2 = msg.strPlateText2;
    base.struPlate.byFlag = msg.bPlateFlag ? 1 : 0;

    // IsRepeat records the new trigger time as well, so each after-closing message moves the
    // window on. For these alarms the plate number, the third vehicle text and the first two
    // vehicle codes stay at their defaults.
    const bool bAfterClosing = event.eventType == kAfterClosingAlarm;
    if (bAfterClosing && IsRepeat(msg.strEventId, msg.tmHappenTime))
        return;

    base.strAlarmId = msg.strAlarmGuid;
    FillFromEvent(base, event);
    base.tmStartTime = msg.tmHappenTime;
    // The end time starts at -1 here, and SetEndTime on the alarm can replace it later.
    base.tmEndTime = -1;
    base.strVehicleListId = msg.strVehicleListId;
    base.strExtraText = msg.strExtraText;

    AlarmVehicleStruct& vehicle = data.struVehicle;
    vehicle.strSourceId = event.sourceId;
    vehicle.strSourceName = event.sourceName;
    vehicle.strVehicleText1 = msg.strVehicleText1;
    vehicle.nVehicleNumber = msg.nVehicleNumber;
    vehicle.strVehicleText2 = msg.strVehicleText2;
    vehicle.nVehicleCode3 = msg.nVehicleCode3;
    if (!bAfterClosing) {
        vehicle.strPlateNo = msg.strPlateNo;
        vehicle.strVehicleText3 = msg.strVehicleText3;
        vehicle.nVehicleCode1 = msg.nVehicleCode1;
        vehicle.nVehicleCode2 = msg.nVehicleCode2;
    }
    data.nSourceKind = event.sourceKind;
    HandOver(data);
}

void CAlarmFactory::ProduceEITESAlarm(const linkmoor::EsNonManualAlarmMsg& msg)
{
    // Event-server ids are numeric, so the id is converted to its decimal text to match the event
    // key, for example 42 becomes "42".
    const std::string strEventId = std::to_string(msg.nEventId);
    ParkEventStruct event;
    if (!FindEvent(strEventId, event)) {
        PLINTH_LOG_INFO(kAlarmFactoryLogger, "[%s] , find the base event faild, the base event id is %u.",
                        __PRETTY_FUNCTION__, msg.nEventId);
        return;
    }

    if (msg.nAlarmStatus == 0) {
        AlarmEndNotice notice;
        notice.strAlarmId = msg.strAlarmId;
        notice.strEventId = strEventId;
        notice.tmFirstTime = msg.tmTriggerTime;
        notice.tmSecondTime = msg.tmEndTime;
        CAlarmCenter::Instance().AddEndNotice(notice);
        return;
    }

    ParkingLotAlarmData data;
    AlarmDataBase& base = data.struBase;
    base.struPlate.nNumber = msg.nPlateNumber;
    base.struPlate.strText1 = msg.strPlateText1;
    base.struPlate.strText2 = msg.strPlateText2;
    base.struPlate.byFlag = msg.bPlateFlag ? 1 : 0;
    base.struPlate.nValue = msg.nPlateValue;
    base.strAlarmId = msg.strAlarmId;
    FillFromEvent(base, event);
    base.tmStartTime = msg.tmTriggerTime;
    base.tmEndTime = msg.tmEndTime;
    base.nExtraNumber1 = msg.nExtraNumber1;
    base.nExtraNumber2 = msg.nExtraNumber2;
    // The event server names the camera, an alarm input's linked camera and
    // a one-off alarm in three integers the rest of the record leaves alone.
    base.nCameraId = msg.nValue1;
    base.nLinkCameraId = msg.nGroupValue;
    base.bPulse = msg.nValue2 != 0;

    switch (event.sourceKind) {
    // The channel number is appended to the alarm id. For example, alarm id "A1" with
    // nExtraNumber2 3 becomes "A13".
    case kCameraSource:
        // One alarm per camera channel.
        base.strAlarmId += std::to_string(msg.nExtraNumber2);
        base.strPictureData = msg.strPictureData;
        base.strVehicleListId = msg.strVehicleListId;
        base.strExtraText = msg.strExtraText;
        data.struVehicle.strPlateNo = msg.strVehiclePlateNo;
        break;
    case kAlarmInputSource:
    case kDeviceSource:
    case kServerSource:
        base.strVehicleListId = msg.strVehicleListId;
        base.strExtraText = msg.strExtraText;
        break;
    case kModuleSource:
        // One alarm per module.
        base.strAlarmId += std::to_string(msg.nExtraNumber2);
        break;
    // No alarm is built, although end notices for such events still go out above.
    case kIgnoredSource:
        return;
    // Any other kind lands here, including kParkingLotSource, which this path has no case for.
    default:
        (void)PLINTH_ASSERT(0);
        return;
    }
    data.nSourceKind = event.sourceKind;
    HandOver(data);
}

// The first sighting of an event stores its time and answers false. Later sightings always
// overwrite the stored time.
bool CAlarmFactory::IsRepeat(const std::string& strEventId, std::int64_t tmTrigger)
{
    std::lock_guard<std::mutex> guard(m_mutex);
    const auto it = m_mapEventTime.find(strEventId);
    if (it == m_mapEventTime.end()) {
        m_mapEventTime.emplace(strEventId, tmTrigger);
        return false;
    }
    const std::int64_t tmStored = it->second;
    it->second = tmTrigger;
    // A stored 0, for example one written by SetEventTime, makes the next alarm count as new.
    if (tmStored == 0)
        return false;
    // Signed: an older time counts as a repeat too. Peers send any 64-bit
    // time: a difference beyond the range is far older (a repeat) or far
    // newer (none).
    std::int64_t diff = 0;
    // With stored 100, a trigger of 108 gives 8, a repeat, and 111 gives 11, not a repeat. A
    // trigger of 90 gives -10, which also counts as a repeat. The GCC/Clang builtin returns true
    // when the difference does not fit in 64 bits.
    if (__builtin_sub_overflow(tmTrigger, tmStored, &diff))
        return tmTrigger < tmStored;
    return diff <= kRepeatSeconds;
}

// The repeat state is cleared first under its own lock, then the alarm centre is cleared outside
// that lock.
void CAlarmFactory::Clear()
{
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        m_mapEventTime.clear();
    }
    CAlarmCenter::Instance().Clear();
}

bool CAlarmFactory::GetEventTime(std::int64_t& tmTrigger, const std::string& strEventId) const
{
    std::lock_guard<std::mutex> guard(m_mutex);
    const auto it = m_mapEventTime.find(strEventId);
    // When the id is unknown, tmTrigger is left untouched.
    if (it == m_mapEventTime.end())
        return false;
    tmTrigger = it->second;
    return true;
}

void CAlarmFactory::SetEventTime(const std::string& strEventId, std::int64_t tmTrigger)
{
    std::lock_guard<std::mutex> guard(m_mutex);
    // This inserts or overwrites the time. Writing 0 makes the next IsRepeat for this event answer
    // false.
    m_mapEventTime[strEventId] = tmTrigger;
}

} // namespace ParkingLot
