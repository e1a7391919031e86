/*
 * Forwards the event server's configuration notices to the central-server manager and ignores
 * alarms.
 */
#include "logical/EventServerComm/SPMConfigChangedListenerImpl.h"

#include "logical/SPM/SPMManager.h"

namespace ParkingLot {

SPMConfigChangedListenerImpl::~SPMConfigChangedListenerImpl() = default;

void SPMConfigChangedListenerImpl::OnAlarm(const linkmoor::EsNonManualAlarmMsg&) {}

void SPMConfigChangedListenerImpl::OnConfigChanged(const linkmoor::EsConfigChangedMsg& msg)
{
    CSPMManager::Instance().NotifyConfigChanged(msg.nId, msg.strText, msg.nValue);
}

void SPMConfigChangedListenerImpl::OnServerConfigChanged(const linkmoor::EsServerConfigChangedMsg& msg)
{
    // A server-configuration notice of type -1 is dropped. Every other type triggers the same
    // notification, which takes no arguments.
    if (msg.nType != -1)
        CSPMManager::Instance().NotifyServerConfigChanged();
}

} // namespace ParkingLot
