/*
 * Gives the alarm listener its module type and empty default callbacks, so a subclass overrides
 * only the pushes it handles.
 */
#include <Linkmoor/AlarmCommListener.h>

namespace linkmoor {

AlarmCommListener::~AlarmCommListener() = default;

int AlarmCommListener::GetModuleType() const
{
    return kModuleType;
}

void AlarmCommListener::OnAlarm(const EsNonManualAlarmMsg&) {}
void AlarmCommListener::OnConfigChanged(const EsConfigChangedMsg&) {}
void AlarmCommListener::OnServerConfigChanged(const EsServerConfigChangedMsg&) {}

} // namespace linkmoor
