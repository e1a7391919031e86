/*
 * Wraps each event-server alarm in a linkmoor::VUZIAlarmMsg and hands it to this listener's own
 * alarm factory; both configuration notices are ignored here.
 */
#include "logical/EventServerComm/AlarmCommListenerImpl.h"

#include "logical/Alarm/AlarmFactory.h"

#include <Linkmoor/AlarmMsg.h>

namespace ParkingLot {

AlarmCommListenerImpl::AlarmCommListenerImpl() : m_pAlarmFactory(std::make_unique<CAlarmFactory>()) {}

AlarmCommListenerImpl::~AlarmCommListenerImpl() = default;

void AlarmCommListenerImpl::OnAlarm(const linkmoor::EsNonManualAlarmMsg& alarm)
{
    if (!m_pAlarmFactory)
        return;
    // The event-server alarm is copied whole into the message that the factory takes.
    linkmoor::VUZIAlarmMsg msg;
    msg.nKind = 1; // an event server's alarm
    msg.struEsAlarm = alarm;
    m_pAlarmFactory->ProduceAlarm(msg);
}

void AlarmCommListenerImpl::OnConfigChanged(const linkmoor::EsConfigChangedMsg&) {}

void AlarmCommListenerImpl::OnServerConfigChanged(const linkmoor::EsServerConfigChangedMsg&) {}

} // namespace ParkingLot
