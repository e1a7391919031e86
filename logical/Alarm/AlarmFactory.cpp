#include "logical/Alarm/AlarmFactory.h"

#include "logical/AlarmWorkThread.h"

#include <Linkmoor/AlarmMsg.h>
#include <Plinth/Log.h>
#include <Plinth/Task.h>

#include <utility>

namespace ParkingLot {
namespace {

const char kLogger[] = "AlarmFactory";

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

CAlarmFactory::ClearHook& TheClearHook()
{
    static CAlarmFactory::ClearHook hook;
    return hook;
}

} // namespace

void CAlarmFactory::SetConsumer(Consumer consumer)
{
    std::lock_guard<std::mutex> guard(HooksMutex());
    TheConsumer() = std::move(consumer);
}

void CAlarmFactory::SetClearHook(ClearHook hook)
{
    std::lock_guard<std::mutex> guard(HooksMutex());
    TheClearHook() = std::move(hook);
}

CAlarmFactory::CAlarmFactory()
    : m_life(std::make_shared<Life>())
{
    m_life->pFactory = this;
}

CAlarmFactory::~CAlarmFactory()
{
    {
        std::lock_guard<std::recursive_mutex> guard(m_life->mutex);
        m_life->pFactory = nullptr;
    }
    Clear();
}

void CAlarmFactory::ProduceAlarm(const linkmoor::VUZIAlarmMsg& msg)
{
    const std::shared_ptr<Life> life = m_life;
    auto copy = std::make_shared<linkmoor::VUZIAlarmMsg>(msg);
    const bool posted = CAlarmWorkThread::Instance().PostTask(Plinth::NewTask([life, copy] {
        std::lock_guard<std::recursive_mutex> guard(life->mutex);
        if (life->pFactory)
            life->pFactory->ProduceEITAlarm(*copy);
    }));
    if (!posted)
        PLINTH_LOG_INFO(kLogger, "[%s] the alarm thread does not run; alarm %s dropped", __PRETTY_FUNCTION__,
                        msg.nKind == 0 ? msg.struPESAlarm.strAlarmGuid.c_str() : msg.struEsAlarm.strAlarmId.c_str());
}

void CAlarmFactory::ProduceEITAlarm(const linkmoor::VUZIAlarmMsg& msg)
{
    Consumer consumer;
    {
        std::lock_guard<std::mutex> guard(HooksMutex());
        consumer = TheConsumer();
    }
    if (consumer)
        consumer(*this, msg);
}

void CAlarmFactory::Clear()
{
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        m_mapEventTime.clear();
    }
    ClearHook hook;
    {
        std::lock_guard<std::mutex> guard(HooksMutex());
        hook = TheClearHook();
    }
    if (hook)
        hook();
}

bool CAlarmFactory::GetEventTime(std::int64_t& tmTrigger, const std::string& strEventId) const
{
    std::lock_guard<std::mutex> guard(m_mutex);
    const auto it = m_mapEventTime.find(strEventId);
    if (it == m_mapEventTime.end())
        return false;
    tmTrigger = it->second;
    return true;
}

void CAlarmFactory::SetEventTime(const std::string& strEventId, std::int64_t tmTrigger)
{
    std::lock_guard<std::mutex> guard(m_mutex);
    m_mapEventTime[strEventId] = tmTrigger;
}

} // namespace ParkingLot
